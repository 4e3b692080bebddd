// Pages: the height index of the continuous page, y lookups, hit testing, the caret at a
// page's ends and the slice list.
#include "PaginationFixture.h"

#include "textengine/document/FTInsertionPoint.h"

// Tests a page as an ordered list of slices that turns a y into a slice and back. The continuous
// page can hold very many slices, so it stores heights for blocks of 25, and a lookup goes to a
// block first and then to a slice within it. Lookups count y from the top of the text area, while
// slice positions and hit tests include the 72-pixel top margin. Other tests place the caret at a
// page's ends and check how adding and removing slices affects the paragraph that owns them.
class FTPageTest : public PaginationFixture {
protected:
    // n paragraphs of one line of height h, composed in normal view: page 0 holds n slices.
    FTPage& continuous(int n, int h, double beforePixels = 0) {
        // The mode must be set before composing, since composing is what puts all the slices on
        // page 0.
        control.Mode = 1;
        for (int i = 0; i < n; ++i)
            lines({h})->setBeforeSpace(beforePixels / 72.0);
        doc().compose(0);
        return *doc().getPage(0);
    }
};

TEST_F(FTPageTest, HeightIndexBlocksOfTwentyFive) {
    struct Row {
        int slices;
        int y;
        int block;
        double start;
    };
    // Only whole blocks before the last are stored: 60 slices keep two block heights, 50 one.
    const std::vector<Row> rows = {
        {60, 1600, 2, 1500}, {50, 1600, 1, 750}, {30, 750, 1, 750}, {30, 749, 0, 0}, {10, 500, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.slices << " slices, y " << row.y);
        // continuous() appends to the document, so the slices of the row before must go first.
        doc().clearParagraphs();
        FTPage& page = continuous(row.slices, 30);
        // A start that cannot be a result shows that the call fills it in even when it answers
        // block 0.
        double start = -1;
        EXPECT_EQ(page.findPositionSlot(row.y, start), row.block);
        EXPECT_DOUBLE_EQ(start, row.start);
    }
}

TEST_F(FTPageTest, YLookups) {
    FTPage& page = continuous(60, 30);
    EXPECT_DOUBLE_EQ(page.computePositions(), 1800);
    EXPECT_DOUBLE_EQ(page.getParagraph(2)->getYPosition(), 72 + 60) << "below the top margin";
    struct Row {
        int y;
        int index;
    };
    // A y on a slice's top belongs to the slice above.
    for (const Row& row : {Row{30, 0}, Row{31, 1}, Row{-5, 0}, Row{0, 0}, Row{750, 24}, Row{751, 25},
                           Row{1500, 49}, Row{1501, 50}, Row{10000, 59}}) {
        EXPECT_EQ(page.findParagraphIndex(row.y), row.index) << "y " << row.y;
    }
    EXPECT_EQ(page.findParagraphPosition(0), 0);
    EXPECT_EQ(page.findParagraphPosition(25), 750);
    EXPECT_EQ(page.findParagraphPosition(59), 1770);
}

// Slices after the first carry their before-space; the index, the lookups and the y the
// position pass gives must agree at every display scale.
TEST_F(FTPageTest, LookupsAgreeWithPositionsWithBeforeSpace) {
    // 40 slices give one stored block of 25 and 15 slices beyond it, so lookups are tried on both
    // sides of the boundary.
    FTPage& page = continuous(40, 30, 10);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        control.setScale(scale, false);
        // Positions depend on the scale, so they are computed again after each change, and the
        // margin grows with them.
        page.computePositions();
        const double top = 72 * scale;
        for (int j = 0; j < page.getParagraphCount(); ++j) {
            const int y = page.findParagraphPosition(j);
            EXPECT_DOUBLE_EQ(y, page.getParagraph(j)->getYPosition() - top) << "slice " << j;
            // One pixel is added because a y exactly on a slice's top belongs to the slice above.
            EXPECT_EQ(page.findParagraphIndex(y + 1), j) << "slice " << j;
        }
    }
}

TEST_F(FTPageTest, EmptyPage) {
    FTPage page(&control);
    EXPECT_DOUBLE_EQ(page.computePositions(), 0);
    double start = -1;
    EXPECT_EQ(page.findPositionSlot(100, start), 0);
    EXPECT_EQ(page.findParagraphIndex(100), 0);
    EXPECT_EQ(page.getFirstLineId(), -1);
    EXPECT_FALSE(page.isPointBeforeParagraphs(-10));
    EXPECT_FALSE(page.isPointAfterParagraphs(10000));
    EXPECT_EQ(page.getParagraph(0), nullptr);
    EXPECT_EQ(page.findParagraph(0, 0, 1.0, true), nullptr);
    // With no slices these two calls have nothing to act on; the test only asks that they return.
    page.setInsertionPointToEnd(true);
    page.removeParagraph(0);
}

TEST_F(FTPageTest, HitTestingAndEnds) {
    FTPage& page = continuous(30, 30);
    // Hit testing looks only at slices between these two indexes, both included. Nothing is drawn
    // here, so the test sets them itself.
    page.startParagraphNormalMode = 0;
    page.endParagraphNormalMode = 29;
    // 45 pixels below the margin falls in slice 1, which spans 30 to 60. The last argument true
    // leaves x out of the test.
    EXPECT_EQ(page.findParagraph(0, 72 + 45, 1.0, true), page.getParagraph(1));
    EXPECT_EQ(page.findParagraph(0, 72 + 45, 1.0, false), page.getParagraph(1));
    EXPECT_EQ(page.findParagraph(500, 72 + 45, 1.0, false), nullptr) << "right of the text width";
    page.startParagraphNormalMode = 5;
    page.endParagraphNormalMode = 10;
    EXPECT_EQ(page.findParagraph(0, 72 + 45, 1.0, true), nullptr) << "only the slices last drawn";

    EXPECT_TRUE(page.isPointBeforeParagraphs(71));
    EXPECT_FALSE(page.isPointBeforeParagraphs(72));
    // The slices end at 72 + 30 * 30 = 972, and that y still belongs to the last one.
    EXPECT_FALSE(page.isPointAfterParagraphs(72 + 900));
    EXPECT_TRUE(page.isPointAfterParagraphs(72 + 901));
    EXPECT_EQ(page.getFirstLineId(), doc().getParagraph(0)->getLine(0)->getId());

    // Paragraphs still dirty from building would otherwise be counted with those marked next.
    doc().clearDirtyParagraphs();
    page.markVisibleNormalModeParagraphsDirty();
    std::vector<int> dirty = doc().getDirtyIndexes();
    std::sort(dirty.begin(), dirty.end());
    EXPECT_EQ(dirty, (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(FTPageTest, CaretToThePageEnds) {
    // 15 characters of 12 pixels fill the 180-pixel line: three lines of 15.
    auto p = paragraph({run("aaaaaaaaaaaaaa bbbbbbbbbbbbbb cccccccccccccc")});
    p->composeLines(0);
    ASSERT_EQ(p->getLineCount(), 3);
    const int first = p->getLineLength(0, 0);
    FTPage top(&control);
    FTPage bottom(&control);
    p->addPartialProxy(0, 0, 0, 0);
    p->addPartialProxy(1, 1, 2, 0);
    top.addParagraph(p->getProxyItem(0));
    bottom.addParagraph(p->getProxyItem(1));
    struct Row {
        FTPage* page;
        bool atStart;
        int offset;
    };
    // A slice that stops inside its paragraph ends one character before its wrap point.
    for (const Row& row : {Row{&top, false, first - 1}, Row{&bottom, true, first}, Row{&top, true, 0},
                           Row{&bottom, false, p->getLength()}}) {
        row.page->setInsertionPointToEnd(row.atStart);
        EXPECT_EQ(doc().getInsertionPoint()->getOffset().offset, row.offset)
            << (row.page == &top ? "top" : "bottom") << (row.atStart ? " start" : " end");
    }
}

TEST_F(FTPageTest, SliceList) {
    auto p = lines({40, 40});
    p->composeLines(0);
    FTPage page(&control);
    page.setAbsolutePage(3);
    p->addFullProxy(0, 0);
    const auto slice = p->getProxyItem(0);
    page.addParagraph(slice);
    EXPECT_EQ(slice->getPage(), 3) << "the page numbers its slices";
    // Given a paragraph instead of a slice, the page makes its own slice over all the lines, here
    // 0..1.
    page.addParagraph(p.get(), 12);
    ASSERT_EQ(page.getParagraphCount(), 2);
    EXPECT_EQ(p->getProxyItemCount(), 1) << "the paragraph does not learn of the page's own slice";
    EXPECT_EQ(page.getParagraph(1)->getLineEnd(), 1);

    // An id that no slice on the page has leaves the list as it was.
    page.removeProxy(-4);
    EXPECT_EQ(page.getParagraphCount(), 2);
    page.clear();
    EXPECT_EQ(page.getParagraphCount(), 0);
    EXPECT_EQ(p->getProxyItemCount(), 1) << "clearing a page leaves the slices in their paragraphs";

    page.addParagraph(slice);
    // Unlike clear(), this also takes the slice out of its paragraph and cuts its link to the
    // parent.
    page.removeParagraph(0);
    EXPECT_EQ(page.getParagraphCount(), 0);
    EXPECT_EQ(p->getProxyItemCount(), 0);
    EXPECT_EQ(slice->getParent(), nullptr);
}
