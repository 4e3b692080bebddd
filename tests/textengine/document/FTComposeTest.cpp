// Page composition: cutting paragraphs into slices on pages, incremental refilling, normal
// view and the page geometry.
#include "PaginationFixture.h"

#include "textengine/document/FTInsertionPoint.h"

#include <algorithm>
#include <functional>

namespace {

// A paragraph in short notation. Each height becomes one picture wide enough to take a line to
// itself, so {400, 248} is a paragraph of two lines.
struct Para {
    std::vector<int> heights;
    bool pageBreak = false;
    double beforePixels = 0;
};

struct ComposeCase {
    const char* name;
    std::vector<Para> paragraphs;
    const char* layout; // PaginationFixture::layout()
    int pages;
};

std::vector<int> twenty(int n) {
    return std::vector<int>(static_cast<size_t>(n), 20);
}

} // namespace

class FTComposeTest : public PaginationFixture {
protected:
    // Adds to what the document already holds and does not compose; the caller clears beforehand
    // and composes afterwards.
    void build(const std::vector<Para>& paragraphs) {
        for (const Para& notation : paragraphs) {
            std::vector<std::shared_ptr<FTObject>> items;
            for (int h : notation.heights)
                items.push_back(picture(170, h));
            auto p = paragraph(items);
            p->setPageBreak(notation.pageBreak);
            // Spaces are set in inches, 72 pixels each, so 36 pixels become 0.5.
            p->setBeforeSpace(notation.beforePixels / 72.0);
        }
    }

    // n paragraphs of one 100-pixel line: six to a page.
    void hundreds(int n) {
        for (int i = 0; i < n; ++i)
            lines({100});
        doc().compose(0);
    }
};

TEST_F(FTComposeTest, PageViewSlicesAndPages) {
    // The text area is 648 pixels high. A whole paragraph may fill it exactly, but when a
    // paragraph has to be cut, its running sum must stay below the space left: after 400 there are
    // 248, and 124 + 124 reaches 248, so the second line goes to the next page. In the
    // before-space case 10 + 40 is more than the 48 left after 600; the paragraph moves and takes
    // its space along, which puts the next one at 10 + 40 + 20 = 70. After a page break that space
    // is dropped, so the next one stands at 100, not 136.
    const std::vector<ComposeCase> cases = {
        {"a paragraph of 648 fills the text area", {{{400, 248}}}, "0:0-1@0", 1},
        {"one of 648.5 overflows", {{{400, 248}, false, 0.5}}, "0:0-0@0 1:1-1@0", 2},
        {"lines that fit go to the foot of the page, the rest to the next",
         {{{400}}, {twenty(20)}, {{20}}},
         "0:0-0@0 | 0:0-11@400 1:12-19@0 | 1:0-0@160",
         2},
        {"a running sum equal to the space left does not fit",
         {{{400}}, {{124, 124, 10}}},
         "0:0-0@0 | 0:0-0@400 1:1-2@0",
         2},
        {"a page break opens a page; its before-space is not counted there",
         {{{100}}, {{100}, true, 36}, {{20}}},
         "0:0-0@0 | 1:0-0@0 | 1:0-0@100",
         2},
        {"a paragraph whose first line does not fit moves whole, before-space counted",
         {{{600}}, {{40, 20}, false, 10}, {{20}}},
         "0:0-0@0 | 1:0-1@0 | 1:0-0@70",
         2},
        {"a first line taller than a page gets a page of its own, the rest follows",
         {{{100}}, {{700, 20, 20}}, {{20}}},
         "0:0-0@0 | 1:0-0@0 2:1-2@0 | 2:0-0@40",
         3},
        {"a later line taller than a page gets a page of its own",
         {{{300, 700, 20}}, {{20}}},
         "0:0-0@0 1:1-1@0 2:2-2@0 | 2:0-0@20",
         3},
        {"an over-tall opening line leaves no blank page before it",
         {{{700}}, {{20}}},
         "0:0-0@0 | 1:0-0@0",
         2},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages hold slices of the old paragraphs and dirty marks are paragraph indexes, so both
        // go with the paragraphs; left behind, they would speak of the previous case.
        doc().clearParagraphs();
        doc().clearPages();
        doc().clearDirtyParagraphs();
        build(c.paragraphs);
        doc().compose(0);
        EXPECT_EQ(layout(), c.layout);
        EXPECT_EQ(doc().getNumberOfPages(), c.pages);
        // The violations come back as a list and are compared with an empty one, so a failure
        // prints what was broken.
        EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});
    }
}

// The fixture's 170-pixel pictures are held to the text height; one limited by the width keeps
// a height past it.
TEST_F(FTComposeTest, OverTallFirstLineOfPageZeroLeavesNoBlankPage) {
    auto p = paragraph({picture(360, 1400), picture(170, 20)});
    doc().compose(0);
    ASSERT_EQ(p->getLineCount(), 2);
    // Makes sure the picture really stayed taller than the 648-pixel text area; otherwise the test
    // would pass without an over-tall line.
    ASSERT_GE(p->getLine(0)->getHeight(1), 700);
    EXPECT_EQ(layout(), "0:0-0@0 1:1-1@0");
    EXPECT_EQ(doc().getNumberOfPages(), 2);
    EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});
}

TEST_F(FTComposeTest, DeletingMarksTheParagraphForComposing) {
    auto p = paragraph({run("abcdefghij")});
    doc().compose(0);
    // Offsets 2 to 5 cover "cde". The test does not mark the paragraph dirty itself, so the second
    // composition lays it out again only if the deletion marked it.
    doc().deleteSegment(FTInsertionOffset(&doc(), 0, 2, false), FTInsertionOffset(&doc(), 0, 5, false));
    doc().compose(0);
    ASSERT_EQ(p->getLineCount(), 1);
    // Read from the line and not from the paragraph, because the line holds what the last layout
    // saw.
    EXPECT_EQ(toQString(p->getLine(0)->getText()), "abfghij");
}

TEST_F(FTComposeTest, FirstParagraphWithPageBreakGainsAnEmptyParagraph) {
    build({{{100}, true}});
    doc().compose(0);
    // The added paragraph takes index 0 and carries no break, so the original becomes paragraph 1
    // and opens page 1.
    ASSERT_EQ(doc().getParagraphCount(), 2);
    EXPECT_FALSE(doc().getParagraph(0)->getPageBreak());
    EXPECT_EQ(slices(1), "1:0-0@0");
    EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});
}

TEST_F(FTComposeTest, TrailingPagesAreDroppedAndTheBackgroundRepainted) {
    hundreds(20);
    ASSERT_EQ(doc().getNumberOfPages(), 4);
    control.hasMoved = false;
    // Going from the end down keeps the indexes still to be removed valid. Seven paragraphs
    // remain, six on page 0 and one on page 1.
    for (int i = 19; i >= 7; --i)
        doc().removeParagraph(i);
    doc().updateParagraphIndexes(0);
    doc().markAllPagesDirty();
    doc().compose(0);
    EXPECT_EQ(doc().getNumberOfPages(), 2);
    EXPECT_TRUE(control.hasMoved);
    EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});

    control.hasMoved = false;
    // A dirty paragraph of unchanged height is laid out again but leaves two pages, so hasMoved
    // must stay false.
    doc().getParagraph(0)->makeDirty();
    doc().compose(0);
    EXPECT_FALSE(control.hasMoved) << "the page count did not change";
}

// A marker slice (one the paragraph does not know) tells a page that was refilled from one
// left alone.
TEST_F(FTComposeTest, AnEditRefillsOnlyThePagesAroundIt) {
    struct Row {
        const char* name;
        bool heightChanges;
        std::vector<bool> markerKept; // pages 0, 1, 5, 6, 9
    };
    const std::vector<Row> rows = {
        {"same height and line count", false, {true, false, false, true, true}},
        // Paragraph 25 starts where it did: it and the pages after it are left as they are.
        {"height changed: until the slices settle", true, {true, false, false, true, true}},
    };
    const std::vector<int> marked = {0, 1, 5, 6, 9};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc().clearParagraphs();
        doc().clearPages();
        doc().clearDirtyParagraphs();
        hundreds(60);
        ASSERT_EQ(doc().getNumberOfPages(), 10);
        std::vector<std::shared_ptr<FTParagraphProxy>> markers;
        for (int page : marked) {
            const auto onPage = doc().getPage(page);
            // The slice is added to the page alone and the paragraph is not told, so refilling the
            // page from its paragraphs cannot bring it back.
            onPage->addParagraph(doc().getParagraph(0).get(), 0);
            markers.push_back(onPage->getParagraph(onPage->getParagraphCount() - 1));
        }
        // Paragraph 20 is on page 3: the window is pages 1 to 5.
        auto edited = doc().getParagraph(20);
        // One pixel more makes page 3 601 of 648 pixels high, so it still holds paragraphs 18 to
        // 23 and paragraph 24 still opens page 4.
        if (row.heightChanges)
            edited->setAfterSpace(1.0 / 72.0);
        else
            edited->makeDirty();
        doc().compose(0);
        for (size_t k = 0; k < marked.size(); ++k) {
            const auto page = doc().getPage(marked[k]);
            // The comparison is by identity. markers keeps the old slices alive, so a new slice
            // cannot turn up at an old one's address and pass for it.
            const bool kept = page && page->getParagraph(page->getParagraphCount() - 1) == markers[k];
            EXPECT_EQ(kept, row.markerKept[k]) << "page " << marked[k];
        }
    }
}

// Slicing stops at the first paragraph after the change that starts where it did before; what
// it leaves must be what slicing everything again gives.
TEST_F(FTComposeTest, SettledSlicesMatchAFullComposition) {
    // Lists the slices page by page, such as "[ 0:0-3 1:0-1 ]", where layout() goes by paragraph.
    // A slice left on the wrong page, or listed there in the wrong order, shows here.
    const auto pagesText = [this] {
        std::string out;
        for (int n = 0; n < doc().getNumberOfPages(); ++n) {
            out += "[";
            const auto page = doc().getPage(n);
            for (int j = 0; j < page->getParagraphCount(); ++j) {
                const auto s = page->getParagraph(j);
                out += " " + std::to_string(s->getParent()->getAbsoluteIndex()) + ":" +
                       std::to_string(s->getLineStart()) + "-" + std::to_string(s->getLineEnd());
            }
            out += " ]";
        }
        return out;
    };
    // Paragraphs k..last go, as selecting them whole and deleting does.
    const auto deleteParagraphs = [this](int k, int last) {
        doc().deleteSegment(FTInsertionOffset(&doc(), k - 1, doc().getParagraph(k - 1)->getLength(), true),
                            FTInsertionOffset(&doc(), last, doc().getParagraph(last)->getLength(), true));
    };
    const auto deleteParagraph = [&](int k) { deleteParagraphs(k, k); };
    // The search starts with k itself and ends at the last paragraph when no break is found, so
    // the result is a valid index in either case.
    const auto firstPageBreakAfter = [this](int k) {
        while (k < doc().getParagraphCount() - 1 && !doc().getParagraph(k)->getPageBreak())
            ++k;
        return k;
    };
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    // The edits run in this order on one document, each on the result of the one before. Moving or
    // removing a row changes what later indexes mean: "shorter" takes back the four inches that
    // "much taller" gave to paragraph 3.
    const std::vector<Edit> edits = {
        {"delete a short paragraph", [&] { deleteParagraph(20); }},
        {"delete a long paragraph", [&] { deleteParagraph(7); }},
        {"taller by a pixel", [&] { doc().getParagraph(12)->setAfterSpace(1.0 / 72.0); }},
        {"much taller", [&] { doc().getParagraph(3)->setAfterSpace(4.0); }},
        {"shorter", [&] { doc().getParagraph(3)->setAfterSpace(0); }},
        {"page break and a deletion", [&] {
             // The break is set on paragraph 30, which the deletion then makes paragraph 29,
             // before a composition has seen either change.
             doc().getParagraph(30)->setPageBreak(true);
             deleteParagraph(5);
         }},
        {"page break alone", [&] {
             doc().getParagraph(15)->setPageBreak(true);
             doc().markAllPagesDirty();
         }},
        {"the last paragraph", [&] { deleteParagraph(doc().getParagraphCount() - 1); }},
        // A paragraph changed but not laid out yet, then moved by an edit before it.
        {"a dirty paragraph moved down by a split", [&] {
             // The return at the start of paragraph 2 makes paragraph 25 number 26. The dirty mark
             // has to move with it, or the wrong paragraph would be laid out.
             doc().getParagraph(25)->setAfterSpace(3.0);
             doc().setInsertionPoint(FTInsertionOffset(&doc(), 2, 0, true), false);
             doc().insertString(QStringLiteral("\r"), nullptr);
         }},
        {"a dirty paragraph moved up by a deletion", [&] {
             // The opposite direction: the marked paragraph 28 becomes 27.
             doc().getParagraph(28)->setAfterSpace(0.5);
             deleteParagraph(4);
         }},
        // Every paragraph after these moves across page boundaries: whole ones split, split
        // ones become whole, the page breaks pull the rest back.
        {"three paragraphs deleted at once", [&] { deleteParagraphs(9, 11); }},
        {"a dirty paragraph before a deletion", [&] {
             doc().getParagraph(2)->setAfterSpace(2.0);
             deleteParagraph(18);
         }},
        {"a dirty paragraph after a deletion of two", [&] {
             // Two paragraphs before it go at once, so the mark has to move from 27 to 25.
             doc().getParagraph(27)->setAfterSpace(1.5);
             deleteParagraphs(6, 7);
         }},
        {"the paragraph before a page break", [&] { deleteParagraph(firstPageBreakAfter(3) - 1); }},
        {"a page break deleted with its paragraph", [&] { deleteParagraph(firstPageBreakAfter(3)); }},
        {"splits push the rest down", [&] {
             // Three returns after the first item of paragraph 6 add three paragraphs, and the
             // rest of its items end up in the last of them.
             doc().setInsertionPoint(FTInsertionOffset(&doc(), 6, 1, true), false);
             doc().insertString(QStringLiteral("\r\r\r"), nullptr);
         }},
        {"deleted in normal view, back to pages", [&] {
             // Composing in normal view replaces the pages by a single one, and the deletion is
             // composed there too. Back in page view the pages are marked dirty, so the loop's own
             // composition has to build them anew.
             control.Mode = 1;
             doc().compose(0);
             deleteParagraph(12);
             doc().compose(0);
             control.Mode = 0;
             doc().markAllPagesDirty();
         }},
        {"two deletions before one composition", [&] {
             // The count is taken after the first deletion, so the second index fits the shortened
             // document.
             deleteParagraph(3);
             deleteParagraph(doc().getParagraphCount() - 5);
         }},
    };
    // A fixed seed with unsigned arithmetic, which wraps by definition, builds the same document
    // on each run, so a failure can be repeated.
    unsigned seed = 11;
    for (int i = 0; i < 45; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Paragraphs have 1 to 6 lines, but those with i % 9 == 4 have up to 40, enough to run
        // over several pages. Lines are 20 to 79 pixels high.
        const int count = 1 + static_cast<int>((seed >> 16) % (i % 9 == 4 ? 40 : 6));
        std::vector<int> heights;
        for (int k = 0; k < count; ++k)
            heights.push_back(20 + static_cast<int>((seed >> (k % 8)) % 60));
        std::vector<std::shared_ptr<FTObject>> items;
        for (int h : heights)
            items.push_back(picture(170, h));
        // Paragraphs 16 and 33 of the 45 open a new page.
        paragraph(items)->setPageBreak(i % 17 == 16);
    }
    doc().compose(0);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        doc().compose(0);
        EXPECT_EQ(brokenInvariants(), std::vector<std::string>{});
        // Both texts are taken before everything is marked dirty; after the next composition the
        // same calls describe the full result they are compared with.
        const std::string slicesNow = layout();
        const std::string pagesNow = pagesText();
        doc().markAllParagraphsDirty();
        doc().markAllPagesDirty();
        doc().compose(0);
        EXPECT_EQ(slicesNow, layout());
        EXPECT_EQ(pagesNow, pagesText());
    }
}

TEST_F(FTComposeTest, FindStartParagraph) {
    hundreds(60);
    EXPECT_EQ(doc().findStartParagraph(0), 0);
    // The answer is the paragraph before the one that opens the page. Page 9 opens with 9 x 6 = 54
    // and gives 53; page 0 has none before it and gives 0.
    EXPECT_EQ(doc().findStartParagraph(1), 5) << "page 1 opens with paragraph 6";
    EXPECT_EQ(doc().findStartParagraph(9), 53);
}

TEST_F(FTComposeTest, NormalViewKeepsOnePage) {
    lines({100, 50});
    lines({30});
    lines(30, 20);
    doc().compose(0);
    // The 780 pixels of lines need more than one 648-pixel page, so the single page checked below
    // really comes from the change of view.
    ASSERT_GT(doc().getNumberOfPages(), 1);

    control.Mode = 1;
    doc().markAllParagraphsDirty();
    doc().compose(0);
    ASSERT_EQ(doc().getNumberOfPages(), 1);
    const auto page = doc().getPage(0);
    ASSERT_EQ(page->getParagraphCount(), 3);
    std::vector<double> tops;
    for (int i = 0; i < 3; ++i) {
        const auto p = doc().getParagraph(i);
        ASSERT_EQ(p->getProxyItemCount(), 1);
        // Slices in normal view have no place on a page and carry -1; their position is the y
        // position alone.
        EXPECT_EQ(p->getProxyItem(0)->getComposePosition(), -1);
        EXPECT_EQ(page->getParagraph(i), p->getProxyItem(0));
        tops.push_back(p->getProxyItem(0)->getYPosition());
    }
    // The first paragraph starts below the 72-pixel margin, the next ones after 150 and 30 pixels
    // more. The page height below is the content without margins: 150 + 30 + 30 x 20 = 780.
    EXPECT_EQ(tops, (std::vector<double>{72, 222, 252}));
    EXPECT_DOUBLE_EQ(doc().normalViewPageHeight, 780.0 / 72.0);
}

TEST_F(FTComposeTest, PageGeometry) {
    hundreds(20);
    // A page of 792 pixels and a gap of 10 make 802, times 3. At half scale the page shrinks to
    // 396 but the gap stays 10, so page 3 starts at 3 x 406 = 1218.
    EXPECT_EQ(doc().getPageTop(3, 1.0), 2406);
    EXPECT_EQ(doc().getPageTop(3, 0.5), 1218);
    EXPECT_DOUBLE_EQ(doc().getTotalPageLength(), 4 * 802.0);
    // The gap belongs to the page above it: 801 is still page 0 and 802 is the first row of page
    // 1.
    EXPECT_EQ(doc().findVisiblePage(801), 0);
    EXPECT_EQ(doc().findVisiblePage(802), 1);
    control.setScale(0.5, false);
    EXPECT_EQ(doc().getStartOfPageDistance(3), 1218);
    EXPECT_DOUBLE_EQ(doc().getTotalPageLength(), 4 * 406.0);
    EXPECT_EQ(doc().findVisiblePage(406), 1);
}

TEST_F(FTComposeTest, NormalViewLengthAtTwoScales) {
    lines({250});
    lines({250});
    control.Mode = 1;
    struct Row {
        double scale;
        double total;
    };
    // 1000 pixels of content at display scale 2, plus 2 x 72 x (1 + 1) of margins; at 0.5
    // the content is measured at display scale 1 and shrunk: 250 + 0.5 x 144.
    for (const Row& row : {Row{2.0, 1288.0}, Row{0.5, 322.0}, Row{1.0, 644.0}}) {
        SCOPED_TRACE(row.scale);
        control.setScale(row.scale, false);
        // Line sizes depend on the scale, so the paragraphs have to be laid out again for each
        // row. At 1.0 the total is 500 of content plus 144 of margins.
        doc().markAllParagraphsDirty();
        doc().compose(0);
        EXPECT_DOUBLE_EQ(control.getScale(), row.scale) << "compose gives the scale back";
        EXPECT_DOUBLE_EQ(doc().getTotalPageLength(), row.total);
    }
}

TEST_F(FTComposeTest, CaretWithoutParagraphGoesToTheStart) {
    lines({20});
    lines({20});
    // Leaves the caret without a paragraph, which the assertion confirms; compose has to give it
    // one before it returns.
    doc().getInsertionPoint()->reset();
    ASSERT_EQ(doc().getInsertionPoint()->getCurrentParagraph(), nullptr);
    doc().compose(0);
    EXPECT_EQ(doc().getInsertionPoint()->getCurrentParagraph(), doc().getParagraph(0));
    EXPECT_EQ(doc().getInsertionPoint()->getOffset().offset, 0);
}

TEST_F(FTComposeTest, AddNewPage) {
    std::shared_ptr<FTPage> owners;
    control.NewPage = [&]() {
        owners = std::make_shared<FTPage>(&control);
        // A number the page cannot keep: the check for 0 below shows that the document numbers the
        // page itself, even one made by the callback.
        owners->setAbsolutePage(42);
        return owners;
    };
    const auto made = doc().addNewPage(0, false);
    ASSERT_NE(owners, nullptr);
    EXPECT_EQ(made, owners);
    EXPECT_EQ(made->getAbsolutePage(), 0);
    EXPECT_EQ(doc().addNewPage(0, false), made) << "an existing page is reused";
    control.NewPage.clear();
    // Index 7 is far past the single page there is. One page is appended, not seven, and with the
    // callback cleared the document makes it itself.
    const auto plain = doc().addNewPage(7, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getAbsolutePage(), 1) << "numbered by its index";
}

TEST_F(FTComposeTest, LookupsAndVisibleDirtyMarking) {
    hundreds(20);
    const auto p = doc().getParagraph(7);
    EXPECT_EQ(doc().findParagraphHeightOffset(doc().getParagraph(0)->getId()), 0);
    // Seven paragraphs of 100 pixels stand before it. An id that no paragraph has gives -1.
    EXPECT_EQ(doc().findParagraphHeightOffset(p->getId()), 700);
    EXPECT_EQ(doc().findParagraphHeightOffset(-3), -1);
    // With six paragraphs to a page, paragraph 7 is on page 1, whichever value the last argument
    // has.
    EXPECT_EQ(doc().findParagraphPage(p.get(), 0, false, -1), 1);
    EXPECT_EQ(doc().findParagraphPage(p.get(), 0, false, 3), 1) << "found beyond the near pages";

    control.displayHeight = 100;
    doc().markAllVisibleParagraphsDirty(0, 1);
    std::vector<int> dirty = doc().getDirtyIndexes();
    std::sort(dirty.begin(), dirty.end());
    // These are the twelve paragraphs of pages 0 and 1, although the display is only 100 pixels
    // high. They are sorted first because their order is not under test.
    EXPECT_EQ(dirty, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}
