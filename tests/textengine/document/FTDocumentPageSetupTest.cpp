/*
 * Checks how a document turns its page setup into lengths, colours and a scratch picture for
 * drawing. Sizes and margins are held in inches and measured at 72 to the inch, while view mode,
 * scale and zoom come from the control, so the tests change the control and then ask the document.
 * Some calls also mark paragraphs dirty, which is read back through the dirty set. The last test
 * needs no document: it runs the clamp for page sizes and margins on plain values.
 */
#include "DocumentCoreFixture.h"

#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <cmath>
#include <limits>

namespace {

class FTDocumentPageSetup : public DocumentCoreFixture {};

TEST_F(FTDocumentPageSetup, AFreshDocumentHasTheDefaultLetterPage) {
    const FTDocument& d = doc();
    EXPECT_EQ(d.getPageWidth(), 8.5);
    EXPECT_EQ(d.getPageHeight(), 11.0);
    for (double margin : {d.getLeftMargin(), d.getRightMargin(), d.getTopMargin(), d.getBottomMargin()})
        EXPECT_EQ(margin, 1.0);
    // 8.5 less two margins of 1 is 6.5, and 11 less two is 9. The lengths below are inches times
    // 72: 612 for the width, 792 for the height.
    EXPECT_EQ(d.getMarginWidth(), 6.5);
    EXPECT_EQ(d.getMarginHeight(), 9.0);
    EXPECT_EQ(d.getPageWidthLength(), 612.0);
    EXPECT_EQ(d.getPageHeightLength(), 792);
    EXPECT_EQ(d.getLeftMarginWidth(), 72.0);
    EXPECT_EQ(d.getDocumentWidth(), 6);
    EXPECT_EQ(d.getPageSpace(), 10);
    EXPECT_EQ(d.getResolution(), 72.0);
    EXPECT_EQ(d.getPageBackgroundColor(), Color::white());
}

TEST_F(FTDocumentPageSetup, PixelLengthsUseSeventyTwoWhateverTheResolution) {
    doc().setLeftMargin(0.75);
    doc().setRightMargin(0.75);
    EXPECT_EQ(doc().getMarginWidth(), 7.0);
    EXPECT_EQ(doc().getLeftMarginWidth(), 54.0);
    doc().setResolution(96);
    EXPECT_EQ(doc().getResolution(), 96.0);
    // At 96 to the inch this would be 72; it stays 0.75 * 72 = 54, since the resolution is stored
    // but does not enter the lengths.
    EXPECT_EQ(doc().getLeftMarginWidth(), 54.0);
    EXPECT_EQ(doc().getPageWidthLength(), 612.0);

    // The height is cut to a whole number; rounding would give 792.
    doc().setPageHeight(10.999);  // 791.928
    EXPECT_EQ(doc().getPageHeightLength(), 791);
}

TEST_F(FTDocumentPageSetup, OtherViewsMeasureTheContinuousPage) {
    // In this mode the height comes from the normal view length and not from the page: 0 until
    // that is set, then 2.5 * 72 = 180.
    control.Mode = 1;
    EXPECT_EQ(doc().getPageHeightLength(), 0);
    doc().setNormalViewLength(2.5);
    EXPECT_EQ(doc().getPageHeightLength(), 180);
}

TEST_F(FTDocumentPageSetup, OnlySetMarginsAndScaleMakeParagraphsDirty) {
    fill({"a", "b"});
    doc().clearDirtyParagraphs();
    // These calls pass values already in force. So does the first setMargins below, yet it marks
    // both paragraphs, so it does not depend on a margin having changed.
    doc().setLeftMargin(1.0);
    doc().setPageSize(8.5, 11);
    doc().setDisplayMargins(doc().getDisplayMargins());
    EXPECT_FALSE(doc().hasDirtyParagraphs());

    doc().setMargins(1.0, 1.0, 1.0, 1.0);
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1}));
    doc().clearDirtyParagraphs();
    // Four different values, so that a mixed-up order of the sides would show.
    doc().setMargins(FTUtilities::DisplayMargins{0.5, 0.6, 0.7, 0.8});
    EXPECT_EQ(doc().getTopMargin(), 0.5);
    EXPECT_EQ(doc().getBottomMargin(), 0.6);
    EXPECT_EQ(doc().getLeftMargin(), 0.7);
    EXPECT_EQ(doc().getRightMargin(), 0.8);
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1}));
    doc().clearDirtyParagraphs();
    doc().scale();
    EXPECT_EQ(dirtyKeys(), (std::vector<int>{0, 1}));
}

TEST_F(FTDocumentPageSetup, BorderShadesScaleTheColourTowardBlack) {
    // The control's background colour (160, 173, 205) at one eighth, fractions dropped.
    EXPECT_EQ(doc().getPageBorderColor(0), Color(20, 21, 25));

    // Shade i is (i + 1) / 8 of the colour: for the 100 here, shade 0 is 12.5, kept as 12, and
    // shade 6 is 87.5, kept as 87. There are seven shades, 0 to 6, and an index outside them
    // throws.
    doc().computeBorderColors(Color(200, 100, 8));
    EXPECT_EQ(doc().getPageBorderColor(0), Color(25, 12, 1));
    EXPECT_EQ(doc().getPageBorderColor(6), Color(175, 87, 7));

    doc().computeBorderColors(Color::white());
    const int expected[] = {31, 63, 95, 127, 159, 191, 223};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(doc().getPageBorderColor(i), Color(expected[i], expected[i], expected[i])) << i;
    EXPECT_THROW(doc().getPageBorderColor(7), OutOfBoundsException);
    EXPECT_THROW(doc().getPageBorderColor(-1), OutOfBoundsException);
}

TEST_F(FTDocumentPageSetup, TheClippingPageFollowsTheViewAndIsKeptAtTheSameSize) {
    // None until a page is drawn: reading, writing and laying out need no page picture.
    doc().setPageSize(8.5, 11);
    doc().setDocumentMargins(doc().getDocumentMargins());
    EXPECT_FALSE(doc().getClippingPage());
    doc().adjustClippingPage();
    ASSERT_TRUE(doc().getClippingPage());
    EXPECT_EQ(doc().getClippingPage()->width(), 612);
    EXPECT_EQ(doc().getClippingPage()->height(), 792);
    const auto first = doc().getClippingPage();
    // An unchanged size has to give back the same picture instead of making a new one for each
    // call.
    doc().adjustClippingPage();
    EXPECT_EQ(doc().getClippingPage(), first);
    // Once made, it follows the page size.
    doc().setPageSize(11, 8.5);
    EXPECT_EQ(doc().getClippingPage()->width(), 792);
    doc().setPageSize(8.5, 11);

    // The display scale multiplies both sides: 612 * 1.5 = 918 and 792 * 1.5 = 1188.
    control.setDisplayScale(1.5);
    doc().adjustClippingPage();
    EXPECT_EQ(doc().getClippingPage()->width(), 918);
    EXPECT_EQ(doc().getClippingPage()->height(), 1188);

    control.Mode = 1;
    control.zoomScale = 0.5;
    control.displayWidth = 300;
    control.displayHeight = 201;
    // In this mode the display size divided by the zoom counts, not the page: 300 / 0.5 = 600 and
    // 201 / 0.5 = 402.
    doc().adjustClippingPage();
    EXPECT_EQ(doc().getClippingPage()->width(), 600);
    EXPECT_EQ(doc().getClippingPage()->height(), 402);

    // A page far beyond what a picture may hold gives a scratch page within the limits.
    control.Mode = 0;
    control.setDisplayScale(4);
    // 200 inches at 72 to the inch and scale 4 would ask for 57600 pixels a side.
    EXPECT_NO_THROW(doc().setPageSize(200, 200));
    EXPECT_TRUE(Picture::isAcceptableSize(doc().getClippingPage()->width(), doc().getClippingPage()->height()));
}

TEST_F(FTDocumentPageSetup, MarginGuidesAreTheControls) {
    EXPECT_EQ(doc().getMarginGuideColor(), Color(0xCA, 0xCA, 0xCA));
    EXPECT_FALSE(doc().showMarginGuides());
    control.ShowMarginGuides = true;
    EXPECT_TRUE(doc().showMarginGuides());
}

struct ClampCase {
    const char* name;
    FTUtilities::DocumentMargins page;
    FTUtilities::DisplayMargins margins;  // top, bottom, left, right
    FTUtilities::DocumentMargins pageOut;
    FTUtilities::DisplayMargins marginsOut;
};

// A side that is zero, negative or not a number takes its default, one above 200 is capped, and a
// small positive one is kept. Opposite margins must leave one inch: on a width of 8.5, left 5 and
// right 5 exceed 7.5 and come down to 3.75 each, while top 9 and bottom 1 just fit a height of 11.
// A width under an inch has no room for side margins, so both become 0.
TEST(FTPageSetupClamp, AFilesPageSetupIsBroughtIntoRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ClampCase cases[] = {
        {"valid A4 unchanged", {8.27, 11.69}, {0.5, 0.75, 1.25, 0.3}, {8.27, 11.69}, {0.5, 0.75, 1.25, 0.3}},
        {"zero sides take the default", {0, -3}, {1, 1, 1, 1}, {8.5, 11}, {1, 1, 1, 1}},
        {"not-a-number side", {nan, 11}, {1, 1, 1, 1}, {8.5, 11}, {1, 1, 1, 1}},
        {"huge sides capped", {500, inf}, {1, 1, 1, 1}, {200, 200}, {1, 1, 1, 1}},
        {"negative margins", {8.5, 11}, {-1, nan, -0.5, 2}, {8.5, 11}, {0, 0, 0, 2}},
        {"margins leave one inch", {8.5, 11}, {9, 1, 5, 5}, {8.5, 11}, {9, 1, 3.75, 3.75}},
        {"infinite margin", {8.5, 11}, {1, 1, inf, 0}, {8.5, 11}, {1, 1, 7.5, 0}},
        {"page under an inch keeps no margin", {0.5, 11}, {1, 1, 0.2, 0.2}, {0.5, 11}, {1, 1, 0, 0}},
    };
    for (const ClampCase& c : cases) {
        FTUtilities::DocumentMargins page = c.page;
        FTUtilities::DisplayMargins margins = c.margins;
        // Works on both arguments in place, hence the copies of the const case.
        FTUtilities::clampPageSetup(page, margins);
        EXPECT_DOUBLE_EQ(page.pageWidth, c.pageOut.pageWidth) << c.name;
        EXPECT_DOUBLE_EQ(page.pageHeight, c.pageOut.pageHeight) << c.name;
        EXPECT_DOUBLE_EQ(margins.top, c.marginsOut.top) << c.name;
        EXPECT_DOUBLE_EQ(margins.bottom, c.marginsOut.bottom) << c.name;
        EXPECT_DOUBLE_EQ(margins.left, c.marginsOut.left) << c.name;
        EXPECT_DOUBLE_EQ(margins.right, c.marginsOut.right) << c.name;
    }
}

} // namespace
