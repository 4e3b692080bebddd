// The picture item's sizing, fitting, caches, copies and painting. The page is the
// document's default: a text area of 6.5 × 9 inches, 468 × 648 pixels at scale 1.
#include "ItemFixture.h"
#include "PictureTestSupport.h"

#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "textengine/objects/FTPicture.h"

#include <memory>
#include <string>

using picturetest::filled;
using picturetest::patterned;

namespace {

class FTPictureTest : public ItemFixture {
protected:
    // Covers tests where just the size matters; the overload below takes a ready picture for those
    // that check colours.
    std::shared_ptr<FTPicture> make(int w, int h) {
        return std::make_shared<FTPicture>(&control, patterned(w, h), true, false);
    }
    std::shared_ptr<FTPicture> make(const std::shared_ptr<Picture>& p) {
        return std::make_shared<FTPicture>(&control, p, true, false);
    }
    static std::string shownSize(const FTPicture& item) {
        const auto p = item.getPicture();
        return std::to_string(p->width()) + "x" + std::to_string(p->height());
    }
};

// The descent enters the height twice: the ascent is 40 + 3 = 43 and another 3 lie below the
// baseline, which makes 46. The item counts as one character, so a width asked for any part of it
// is the full width, multiplied by the scale.
TEST_F(FTPictureTest, MetricsFollowShownSizeAndDescent) {
    auto item = make(30, 40);
    item->setDescent(3);
    EXPECT_EQ(item->getLength(), 1);
    EXPECT_DOUBLE_EQ(item->getAscent(1), 43);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 46);
    EXPECT_DOUBLE_EQ(item->getDescent(1), 3);
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 30);
    EXPECT_DOUBLE_EQ(item->getWidth(1, 1, 1, 17), 30);  // any part is the whole picture
    EXPECT_DOUBLE_EQ(item->getWidth(2, 0), 60);
    EXPECT_EQ(item->seekEndPosition(1, 1000), 0);
    int w = 0;
    int h = 0;
    item->getCurrentSize(w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 46);
}

// Display fitting at scale 1: the text area limits, one limit only (the width's first), and
// the 3-pixel minimum raising the smaller side.
TEST_F(FTPictureTest, DisplayIsFittedToTextArea) {
    struct Row {
        const char* name;
        int pw, ph;
        const char* shown;
    };
    // 936 × 2000 is halved to fit the width and keeps its 1000 rows although the limit is 648. 100
    // × 2 grows by 3 ÷ 2 to 150 × 3. For 2000 × 1 the width stays at 468 while the height is
    // raised to 3, so the ratio gives way. 333 × 0.468 = 155.8 becomes 156.
    const Row rows[] = {
        {"fits", 200, 100, "200x100"},
        {"wider than text area", 936, 100, "468x50"},
        {"only taller than text area", 100, 1296, "50x648"},
        {"wide and tall: width limit only", 936, 2000, "468x1000"},
        {"thin strip raised by ratio", 100, 2, "150x3"},
        {"thin column raised by ratio", 2, 100, "3x150"},
        {"2x1", 2, 1, "6x3"},
        {"1x1", 1, 1, "3x3"},
        {"hair-thin strip kept within width", 2000, 1, "468x3"},
        {"width-limited height rounds a half or more up", 1000, 333, "468x156"},
    };
    for (const Row& r : rows) {
        auto item = make(r.pw, r.ph);
        EXPECT_EQ(shownSize(*item), r.shown) << r.name;
        // Fitting makes a separate display picture: the original keeps its pixels, and no scaled
        // copy exists until someone resizes the item.
        EXPECT_EQ(item->getOriginalPicture()->width(), r.pw) << r.name;
        EXPECT_EQ(item->getOriginalPicture()->height(), r.ph) << r.name;
        EXPECT_EQ(item->getScaledPicture(), nullptr) << r.name;
    }
}

TEST_F(FTPictureTest, CheckDimensionsWithoutAspectClampsEachSide) {
    auto item = make(10, 10);
    struct Row {
        const char* name;
        int w, h, maxW, maxH;
        int expectW, expectH;
    };
    // Without the aspect a side is clamped on its own, so 1 × 700 becomes 3 × 648. A maximum width
    // of 0 turns the whole check off, the minimum included: the width of 1 stays and the height
    // passes 648.
    const Row rows[] = {
        {"narrow and too tall", 1, 700, 468, 648, 3, 648},
        {"too wide and flat", 500, 2, 468, 648, 468, 3},
        {"inside", 50, 60, 468, 648, 50, 60},
        {"no limit when max is not positive", 1, 9999, 0, 648, 1, 9999},
    };
    for (const Row& r : rows) {
        // checkDimensions changes its first two arguments in place, hence the copies of the row's
        // values.
        int w = r.w;
        int h = r.h;
        item->checkDimensions(w, h, r.maxW, r.maxH, false);
        EXPECT_EQ(w, r.expectW) << r.name;
        EXPECT_EQ(h, r.expectH) << r.name;
    }
}

TEST_F(FTPictureTest, SetPictureRefusesNoPictureAndKeepsTheItem) {
    auto item = make(20, 10);
    const auto before = item->getOriginalPicture();
    // No picture and a picture without pixels are both refused before anything changes. The
    // pointer comparison below shows that the item still holds the very same original.
    EXPECT_THROW(item->setPicture(nullptr), NilObjectException);
    EXPECT_THROW(item->setPicture(std::make_shared<Picture>(0, 0)), NilObjectException);
    EXPECT_EQ(item->getOriginalPicture(), before);
    EXPECT_EQ(shownSize(*item), "20x10");
}

TEST_F(FTPictureTest, PictureSizeScalesAndReturnsToFittedSize) {
    auto item = make(100, 50);
    item->setPictureSize(150, 75);
    EXPECT_EQ(shownSize(*item), "150x75");
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 150);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 75);
    ASSERT_NE(item->getScaledPicture(), nullptr);
    EXPECT_EQ(item->getPictureHeight(), 75);

    // Asking for the fitted size is the way back: the scaled copy goes, and the item counts as
    // unresized once more.
    item->setPictureSize(100, 50);
    EXPECT_EQ(item->getScaledPicture(), nullptr);
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 100);

    // A picture fitted down to the page goes back to its own pixel size.
    auto wide = make(936, 100);
    // No resize came before this call. The display picture is 468 × 50, yet afterwards the item
    // measures its original 936 × 100.
    wide->resetSize();
    EXPECT_DOUBLE_EQ(wide->getWidth(1, 0), 936);
    EXPECT_DOUBLE_EQ(wide->getHeight(1), 100);
}

TEST_F(FTPictureTest, ScalePictureReplacesOriginalWithFittedPixels) {
    auto item = make(936, 100);
    // The factor applies to the fitted size, 468 × 50, and not to the 936 × 100 original. The
    // result, 234 × 25, becomes the new original, so the finer pixels are gone for good.
    item->scalePicture(0.5);
    EXPECT_EQ(item->getOriginalPicture()->width(), 234);
    EXPECT_EQ(item->getOriginalPicture()->height(), 25);
    EXPECT_EQ(shownSize(*item), "234x25");
}

TEST_F(FTPictureTest, CachesWaitForUpdateAndResetWithNewPicture) {
    auto item = make(4, 3);
    EXPECT_TRUE(item->isUpdateNeeded());
    item->updateData(false);
    EXPECT_FALSE(item->isUpdateNeeded());
    const QString data = item->getPictureHexData();
    // 4 × 3 pixels of 3 bytes make 36 bytes. Base64 turns each 3 bytes into 4 characters and the +
    // 2 rounds up, giving 12 × 4 = 48; hexadecimal digits would need 72.
    EXPECT_EQ(data.size(), 4 * ((4 * 3 * 3 + 2) / 3));

    // Replacing the picture marks the caches as stale. Were the old text still returned, a save
    // would write the previous image.
    item->setPicture(filled(4, 3, Color(1, 2, 3)));
    EXPECT_TRUE(item->isUpdateNeeded());
    EXPECT_NE(item->getPictureHexData(), data);

    // Held back: the clone's first picture does not empty what it inherited.
    FTPicture held(&control, patterned(4, 3), true, true);
    EXPECT_FALSE(held.isUpdateNeeded());
}

TEST_F(FTPictureTest, CloneKeepsIdDecorationAndShownSize) {
    auto item = make(100, 50);
    item->setPictureSize(150, 75);
    item->setDescent(4);
    item->setResizeMode(true);
    item->changeStyle(3);
    // Fills the caches before cloning, as the checks below expect the copy to start with them and
    // to need no update.
    item->updateData(true);

    auto copy = item->clonePicture();
    EXPECT_EQ(copy->getId(), item->getId());
    EXPECT_TRUE(copy->underline);
    // Resize mode stays behind with the source, while the size that it may have produced travels
    // along.
    EXPECT_FALSE(copy->isResizeMode());
    EXPECT_FALSE(copy->isUpdateNeeded());
    EXPECT_EQ(copy->getPictureHexData(), item->getPictureHexData());
    // Undo of a deletion, copy and paste and moves all go through clones.
    EXPECT_DOUBLE_EQ(copy->getWidth(1, 0), 150);
    EXPECT_DOUBLE_EQ(copy->getHeight(1), 75);
    EXPECT_DOUBLE_EQ(make(100, 50)->clonePicture()->getWidth(1, 0), 100) << "an unresized one stays fitted";
    // Different picture objects, so a change to the pixels of one does not show in the other.
    EXPECT_NE(copy->getOriginalPicture(), item->getOriginalPicture());
}

TEST_F(FTPictureTest, OneArgumentChangeStyleTogglesLines) {
    auto item = make(5, 5);
    // Style number 3 flips underline and 4 flips strike-through; a second 3 switches underline off
    // and leaves the other line alone. Number 0 is no toggle: it clears strike-through and returns
    // the text colour to black.
    item->changeStyle(3);
    item->changeStyle(4);
    EXPECT_TRUE(item->underline);
    EXPECT_TRUE(item->strikeThrough);
    item->changeStyle(3);
    EXPECT_FALSE(item->underline);
    item->textColor = Color(9, 9, 9);
    item->changeStyle(0);
    EXPECT_FALSE(item->strikeThrough);
    EXPECT_EQ(item->textColor, Color::black());
}

TEST_F(FTPictureTest, ScaleChangeRebuildsPicturesAtDisplayScale) {
    auto item = make(100, 50);
    item->setPictureSize(150, 75);
    control.setDisplayScale(2);
    // The call carries no scale, so the control's new scale has to be set first. The 150 × 75
    // points then become 300 × 150 pixels.
    item->callScaleChanged();
    EXPECT_EQ(shownSize(*item), "300x150");
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 150);  // points do not change
    // This height counts pixels of the shown picture and doubles with the scale, unlike getHeight,
    // which answers for the scale it is given.
    EXPECT_EQ(item->getPictureHeight(), 150);
}

TEST_F(FTPictureTest, ScreenShowsSelectionTintPrintingDoesNot) {
    const Color red(255, 0, 0);
    auto item = make(filled(10, 10, red));
    // Baseline 20: the picture covers rows 10..19 from x 5.
    auto screen = render(40, 30, [&](Graphics& g) { item->drawForeground(g, 0, 5, 20, 0, 40, 0, 0, false, 1); });
    EXPECT_EQ(screen->pixel(6, 10), red);
    EXPECT_EQ(screen->pixel(6, 9), Color::white());

    // A nudge moves the picture down: with 2 its first row is 12 instead of 10, so row 11 shows
    // the paper.
    item->setNudge(2);
    auto nudged = render(40, 30, [&](Graphics& g) { item->drawForeground(g, 0, 5, 20, 0, 40, 0, 0, false, 1); });
    EXPECT_EQ(nudged->pixel(6, 11), Color::white());
    EXPECT_EQ(nudged->pixel(6, 12), red);
    // Put back to 0, because the same item is drawn again below at its normal place.
    item->setNudge(0);

    item->selectAll();
    auto selected = render(40, 30, [&](Graphics& g) { item->drawForeground(g, 0, 5, 20, 0, 40, 0, 0, false, 1); });
    // The tinted pixel may be neither the picture's red nor the plain selection grey, so the
    // picture has to show through the tint.
    const Color tinted = selected->pixel(8, 15);
    EXPECT_NE(tinted, red);
    EXPECT_NE(tinted, Color(218, 218, 218));

    // Printing at scale 2: the original stretched to 20 × 20 above the baseline, no tint.
    auto printed = render(40, 30, [&](Graphics& g) { item->drawForeground(g, 0, 5, 25, 0, 40, 0, 0, true, 2); });
    // Baseline 25 less 20 rows puts the top at row 5, so the print covers 5 to 24 both ways and
    // column 25 is the first one outside. The item is still selected here, which makes the pure
    // red meaningful.
    EXPECT_EQ(printed->pixel(5, 5), red);
    EXPECT_EQ(printed->pixel(24, 24), red);
    EXPECT_EQ(printed->pixel(25, 24), Color::white());
}

TEST_F(FTPictureTest, BackgroundShowsSelectionButNotInResizeMode) {
    auto item = make(filled(10, 10, Color(255, 0, 0)));
    item->selectAll();
    const Color grey(218, 218, 218);
    auto painted = render(40, 30, [&](Graphics& g) { item->drawBackground(g, 5, 0, 0, 40, 2, 20, false, 1); });
    // The band is as wide as the picture, columns 5 to 14, but takes the height passed in: 20 rows
    // from row 2, although the picture has just 10.
    EXPECT_EQ(columnsOf(*painted, 10, grey), "5..14");
    EXPECT_EQ(rowsOf(*painted, 5, grey), "2..21");

    // In resize mode the handles and border mark the item, and the background pass must leave the
    // sheet blank.
    item->setResizeMode(true);
    auto resizing = render(40, 30, [&](Graphics& g) { item->drawBackground(g, 5, 0, 0, 40, 2, 20, false, 1); });
    EXPECT_FALSE(anyInk(*resizing, 0, 0, 39, 29));
}

TEST_F(FTPictureTest, ResizeModeDrawsHandlesAndFrame) {
    auto item = make(filled(30, 30, Color(0, 0, 255)));
    item->setResizeMode(true);
    // x 0, baseline 30: picture rows 0..29; corner handle at (20, 20), right handle at (20, 10).
    auto painted = render(40, 40, [&](Graphics& g) { item->drawForeground(g, 0, 0, 30, 0, 40, 0, 0, false, 1); });
    const Color handle(202, 202, 202);
    // The first three probes hit the centres of 10 × 10 squares: the corner starts at (20, 20),
    // the right middle at (20, 30 ÷ 2 - 5 = 10) and the bottom middle at (10, 20). The middle ones
    // are drawn because 30 is more than 20.
    EXPECT_EQ(painted->pixel(25, 25), handle);  // corner
    EXPECT_EQ(painted->pixel(25, 15), handle);  // right middle, h > 20
    EXPECT_EQ(painted->pixel(15, 25), handle);  // bottom middle, w > 20
    EXPECT_EQ(painted->pixel(20, 20), Color::black());  // handle frame
    EXPECT_EQ(painted->pixel(0, 5), Color::black());    // border
    EXPECT_EQ(painted->pixel(5, 5), Color(0, 0, 255));

    // Resize mode stays on. Handles and border have their own switches, and with both off the
    // picture's blue is back at the places probed before.
    item->setDrawHandles(false);
    item->setDrawBorder(false);
    auto plain = render(40, 40, [&](Graphics& g) { item->drawForeground(g, 0, 0, 30, 0, 40, 0, 0, false, 1); });
    EXPECT_EQ(plain->pixel(25, 25), Color(0, 0, 255));
    EXPECT_EQ(plain->pixel(0, 5), Color(0, 0, 255));
}

} // namespace
