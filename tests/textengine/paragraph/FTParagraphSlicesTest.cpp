// Page slices of a paragraph: the fitting rule, making, finding and clearing slices.
#include "LayoutFixture.h"

#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"

// Composed lines are divided into slices, each a range of lines on a page. getProxyLines proposes
// the next range for a height, and addPartialProxy stores it, so the next proposal can go on
// behind it. Stored slices can then be found by page, id or line and cleared again, while getProxy
// hands out a slice without storing it. Lines must be composed before slices are made.
class FTParagraphSlicesTest : public LayoutFixture {
protected:
    // Three lines of exactly 40 pixels: each a picture too wide to share its line.
    std::shared_ptr<FTParagraph> threeLines() {
        auto p = paragraph({picture(170, 40), picture(170, 40), picture(170, 40)});
        p->composeLines(0);
        return p;
    }
};

TEST_F(FTParagraphSlicesTest, FittingLinesIntoAHeight) {
    auto p = threeLines();
    ASSERT_EQ(p->getLineCount(), 3);
    ASSERT_DOUBLE_EQ(p->getLine(0)->getLineHeight(true, 1), 40);
    // Starting values that no answer uses, so the checks prove that the call wrote both.
    int first = -5, last = -5;
    // 40 + 40 < 120, and a line that would fill the height exactly does not fit.
    EXPECT_TRUE(p->getProxyLines(120, first, last, true));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    p->addPartialProxy(0, first, last, 0);
    EXPECT_TRUE(p->getProxyLines(120, first, last, false));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
    p->addPartialProxy(1, first, last, 0);
    EXPECT_FALSE(p->getProxyLines(120, first, last, false));
    // Once all lines are placed, first is the line count.
    EXPECT_EQ(first, 3);

    // 40 is not less than 40, so not even one line fits. The range is still filled in, so callers
    // must look at the result before using it.
    EXPECT_FALSE(p->getProxyLines(40, first, last, true));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_TRUE(p->getProxyLines(41, first, last, true));
    EXPECT_EQ(last, 0);
}

TEST_F(FTParagraphSlicesTest, ParagraphSpacesCountOnTheirLines) {
    auto p = threeLines();
    p->setBeforeSpace(0.25);
    p->setAfterSpace(0.25);
    // A quarter inch is 18 points. Lines are composed again so that their heights include it: the
    // first becomes 18 + 40 = 58.
    p->composeLines(0);
    int first = 0, last = 0;
    // 58 + 40 = 98 < 99; the last line carries its 18 after.
    EXPECT_TRUE(p->getProxyLines(99, first, last, true));
    EXPECT_EQ(last, 1);
    p->addPartialProxy(0, first, last, 0);
    // The last line needs 40 + 18 = 58, which must be less than the height, so 58 fails and 59
    // passes.
    EXPECT_FALSE(p->getProxyLines(58, first, last, false));
    EXPECT_TRUE(p->getProxyLines(59, first, last, false));
}

TEST_F(FTParagraphSlicesTest, MakingFindingAndClearingSlices) {
    auto p = threeLines();
    auto page = std::make_shared<FTPage>(&control);
    doc().pages.push_back(page);
    for (int i = 0; i < 4; ++i) {
        p->addPartialProxy(i * 2, 0, 0, 0);
        if (i == 0)
            page->addParagraph(p->getProxyItem(0));
    }
    ASSERT_EQ(p->getProxyItemCount(), 4);
    EXPECT_EQ(p->getFirstProxyPage(), 0);
    EXPECT_EQ(p->getLastProxyPage(), 6);
    EXPECT_TRUE(p->hasPageProxy(4));
    EXPECT_FALSE(p->hasPageProxy(3));
    const int id = p->getProxyItem(1)->getProxyId();
    EXPECT_EQ(p->getProxyById(id), p->getProxyItem(1));
    EXPECT_EQ(p->getProxyById(-7), nullptr);
    EXPECT_TRUE(p->hasLineId(p->getLine(0)->getId()));
    EXPECT_FALSE(p->hasLineId(p->getLine(1)->getId()));
    p->removeProxy(-7);
    EXPECT_EQ(p->getProxyItemCount(), 4);

    // The slices on pages 4 and 6 go and two remain; -1 below clears the rest.
    p->clearProxies(4);
    EXPECT_EQ(p->getProxyItemCount(), 2);
    p->clearProxies(-1);
    EXPECT_EQ(p->getProxyItemCount(), 0);
    // Clearing a slice takes it off its page too.
    EXPECT_EQ(page->getParagraphCount(), 0);
    // With no slices there is no page to return, and the query throws instead of giving a marker
    // value.
    EXPECT_THROW(p->getFirstProxyPage(), OutOfBoundsException);
    EXPECT_THROW(p->getProxyItem(0), OutOfBoundsException);

    p->addPartialProxy(3, 0, 1, 0);
    p->addFullProxy(5, 12.5);
    ASSERT_EQ(p->getProxyItemCount(), 1);
    EXPECT_EQ(p->getProxyItem(0)->getLineStart(), 0);
    EXPECT_EQ(p->getProxyItem(0)->getLineEnd(), 2);
    EXPECT_EQ(p->getProxyItem(0)->getPage(), 5);
    EXPECT_DOUBLE_EQ(p->getProxyItem(0)->getComposePosition(), 12.5);

    // Composing the lines again drops the slices.
    p->makeDirty();
    p->composeLines(0);
    EXPECT_EQ(p->getProxyItemCount(), 0);
}

TEST_F(FTParagraphSlicesTest, UnregisteredSliceForADisplayHeight) {
    auto p = threeLines();
    EXPECT_EQ(p->getProxy(0, 100, false, 0), nullptr) << "no slices yet";
    p->addFullProxy(0, 0);
    EXPECT_EQ(p->getProxy(0, 0, false, 0), nullptr);
    EXPECT_EQ(p->getProxy(0, 39, false, 0), nullptr);
    // Here a line that fills the height exactly does fit, unlike in getProxyLines.
    auto one = p->getProxy(0, 40, false, 0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getLineStart(), 0);
    EXPECT_EQ(one->getLineEnd(), 0);
    EXPECT_EQ(one->getPage(), 0);
    auto rest = p->getProxy(1, 500, false, 0);
    ASSERT_NE(rest, nullptr);
    // When the remaining lines all fit, the end is -1 and not the last line's number, 2.
    EXPECT_EQ(rest->getLineEnd(), -1);
    EXPECT_EQ(p->getProxyItemCount(), 1);
    control.setDisplayScale(2);
    // At scale 2 a line is 80 high, so 79 holds none and 161 holds two, 160 in all.
    EXPECT_EQ(p->getProxy(0, 79, false, 0), nullptr);
    EXPECT_EQ(p->getProxy(0, 161, false, 0)->getLineEnd(), 1);
}
