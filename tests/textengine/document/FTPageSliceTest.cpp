// Page slices: heights, heights to an offset, point tests and the character under a point.
#include "PaginationFixture.h"

#include "platform/Graphics.h"

// Checks the geometry of one paragraph slice: its height, the height down to a character, and
// which points fall inside, before or after it. Most numbers come from threeLines(), whose lines
// add up to 120 pixels, giving 126 with the after-space and 136 with the before-space too. The
// slice holds no text of its own but measures the lines of its parent paragraph, so lines must be
// composed before a slice is added. The derived fixture further down also draws the lines, which
// the search for a character under a point depends on.
class FTPageSliceTest : public PaginationFixture {
protected:
    // Three lines of 40 pixels with 10 before and 6 after, one slice of lines 0..2.
    std::shared_ptr<FTParagraphProxy> threeLines() {
        auto p = lines({40, 40, 40});
        // Spaces are set in inches, and 72 pixels make an inch at scale 1, so n / 72.0 gives
        // exactly n pixels.
        p->setBeforeSpace(10 / 72.0);
        p->setAfterSpace(6 / 72.0);
        p->composeLines(0);
        p->addFullProxy(0, 0);
        return p->getProxyItem(0);
    }
};

TEST_F(FTPageSliceTest, HeightPerBeforeSpaceFlagAndScale) {
    auto slice = threeLines();
    FTParagraph& p = *slice->getParent();
    // Each flag keeps its own value at scale 1, whichever is asked first.
    EXPECT_DOUBLE_EQ(slice->getHeight(false, 1.0), 126);
    EXPECT_DOUBLE_EQ(slice->getHeight(true, 1.0), 136);
    EXPECT_DOUBLE_EQ(slice->getHeight(false, 0.5), 63);
    EXPECT_DOUBLE_EQ(slice->getHeight(true, 0.3), 40) << "rounded down from 40.8";
    // Other scales are measured anew, scale 1 stays as first measured.
    p.setAfterSpace(0);
    // The lines alone give 120 * 2 = 240, while the old after-space would have made it 252. The
    // next check still gets 126, so a change of spacing does not reach a height already measured
    // at scale 1.
    EXPECT_DOUBLE_EQ(slice->getHeight(false, 2.0), 240);
    EXPECT_DOUBLE_EQ(slice->getHeight(false, 1.0), 126);

    FTParagraphProxy orphan(&control, &p, -1, 0, 0, 0);
    EXPECT_EQ(orphan.getPage(), 0) << "a negative page is not stored";
}

TEST_F(FTPageSliceTest, HeightToAnOffset) {
    auto slice = threeLines();
    struct Row {
        int offset;
        bool toTop;
        double scale;
        double height;
    };
    // Each line holds one picture, one character; the before-space is not counted.
    for (const Row& row :
         {Row{0, true, 1, 0}, Row{0, false, 1, 40}, Row{1, true, 1, 40}, Row{1, false, 1, 80},
          Row{2, false, 2, 240}, Row{7, true, 1, 80}, Row{7, false, 1, 120}, Row{-1, false, 1, 120}}) {
        EXPECT_DOUBLE_EQ(slice->findLineHeightToOffset(row.offset, row.toTop, row.scale), row.height)
            << "offset " << row.offset << (row.toTop ? " top" : " bottom") << " at " << row.scale;
    }
    // A first line of 1 and a last line of 0 make an empty range, which has height 0 even for an
    // offset the paragraph does hold.
    FTParagraphProxy none(&control, slice->getParent(), 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(none.findLineHeightToOffset(0, false, 1), 0);
}

TEST_F(FTPageSliceTest, PointTestsIncludeBothEnds) {
    auto slice = threeLines();
    slice->setXPosition(20);
    slice->setYPosition(100);
    // 126 pixels without the before-space.
    EXPECT_TRUE(slice->isPointInParagraph(false, 0, 226, true, 1.0));
    EXPECT_FALSE(slice->isPointInParagraph(false, 0, 227, true, 1.0));
    EXPECT_TRUE(slice->isPointInParagraph(false, 20, 100, false, 1.0));
    EXPECT_TRUE(slice->isPointInParagraph(false, 200, 100, false, 1.0)) << "20 + the 180-pixel wrap width";
    EXPECT_FALSE(slice->isPointInParagraph(false, 201, 100, false, 1.0));
    EXPECT_FALSE(slice->isPointInParagraph(false, 19, 100, false, 1.0));
    EXPECT_FALSE(slice->isPointAfterParagraph(false, 226));
    EXPECT_TRUE(slice->isPointAfterParagraph(false, 227));
    // Counting the before-space moves the bottom edge to 100 + 136 = 236, so 237 is the first y
    // after it.
    EXPECT_TRUE(slice->isPointAfterParagraph(true, 237));
    EXPECT_TRUE(slice->isPointBeforeParagraph(99));
    EXPECT_FALSE(slice->isPointBeforeParagraph(100));
    EXPECT_EQ(slice->getParagraphStart(), 100);

    slice->clear();
    // clear() cuts the slice from its paragraph. The point tests then answer false, while asking
    // for the parent's id throws.
    EXPECT_FALSE(slice->isPointInParagraph(false, 20, 120, true, 1.0));
    EXPECT_FALSE(slice->isPointAfterParagraph(false, 10000));
    EXPECT_THROW(slice->getParentId(), NilObjectException);
}

TEST_F(FTPageSliceTest, FirstOnItsPage) {
    // Two lines of 40 pixels fit the 648-pixel text area together, so both slices land on one page
    // and only their order tells them apart.
    lines({40});
    lines({40});
    doc().compose(0);
    const auto first = doc().getParagraph(0)->getProxyItem(0);
    const auto second = doc().getParagraph(1)->getProxyItem(0);
    EXPECT_TRUE(first->isFirstParagraphOnPage());
    EXPECT_FALSE(second->isFirstParagraphOnPage());
    EXPECT_EQ(second->getParentId(), doc().getParagraph(1)->getId());
}

// Adds the drawing step that must come before findOffset: a line's place on the page is set when
// it is drawn, not when it is composed.
class FTPageSliceOffsetTest : public FTPageSliceTest {
protected:
    // Draws every line of the slice from y, one below the other, where hit testing finds them.
    void drawAt(FTParagraphProxy& slice, double x, double y) {
        // The picture is thrown away; the drawing is done for the positions it leaves in the
        // lines. They must agree with the x and y given to the slice.
        Picture canvas(300, 400);
        Graphics g(canvas);
        FTParagraph& p = *slice.getParent();
        slice.setXPosition(x);
        slice.setYPosition(y);
        for (int i = slice.getLineStart(); i <= slice.getLineEnd(); ++i)
            y += p.getLine(i)->draw(&slice, g, false, 0, 0, x, y, 0, 300, p.getAlignment(), false, 1, false,
                                    false);
    }
};

TEST_F(FTPageSliceOffsetTest, CharacterUnderAPoint) {
    // "aaaaaaaaaaaaaa " and "bbbbb": lines of 15 and 5 characters, 12 pixels each.
    auto p = paragraph({run("aaaaaaaaaaaaaa bbbbb")});
    p->composeLines(0);
    ASSERT_EQ(p->getLineCount(), 2);
    p->addFullProxy(0, 0);
    auto slice = p->getProxyItem(0);
    drawAt(*slice, 10, 50);
    // The height is truncated, so the rows add 3 pixels to be sure of landing inside the second
    // line.
    const int lineHeight = static_cast<int>(p->getLine(0)->getHeight(1));
    struct Row {
        const char* name;
        int x;
        int y;
        int offset;
        bool bias;
    };
    // Offset 15 is both the end of the first line and the start of the second, and bias true marks
    // the second. Below the last line the answer is the paragraph's end, 15 + 5 = 20.
    const std::vector<Row> rows = {
        {"above a slice that starts its paragraph", 40, 40, 0, true},
        {"third character of the first line", 10 + 12 * 2 + 2, 55, 2, false},
        {"left of the second line's start", 0, 50 + lineHeight + 3, 15, true},
        {"second character of the second line", 10 + 12 + 2, 50 + lineHeight + 3, 16, false},
        {"below every line", 40, 50 + 3 * lineHeight, 20, false},
    };
    for (const Row& row : rows) {
        // Starting from the opposite value shows that findOffset writes bias in each row and does
        // not merely leave it alone.
        bool bias = !row.bias;
        EXPECT_EQ(slice->findOffset(row.x, row.y, 0, -1, bias), row.offset) << row.name;
        EXPECT_EQ(bias, row.bias) << row.name;
    }
}

TEST_F(FTPageSliceOffsetTest, CentredFirstLineWithIndent) {
    auto p = paragraph({run("abc")});
    p->setAlignment(2);
    p->setFirstIndent(0.5);
    p->composeLines(0);
    p->addFullProxy(0, 0);
    auto slice = p->getProxyItem(0);
    drawAt(*slice, 0, 0);
    // The first line starts at indent + (first line width - text width) / 2 = 36 + (144 - 36) / 2.
    bool bias = true;
    // The text starts at x 36 + 54 = 90, so 92 lies in the first character and 104, one 12-pixel
    // character further, in the second.
    EXPECT_EQ(slice->findOffset(36 + 54 + 2, 5, 0, -1, bias), 0);
    EXPECT_FALSE(bias);
    EXPECT_EQ(slice->findOffset(36 + 54 + 12 + 2, 5, 0, -1, bias), 1);
}
