// Selection inside a paragraph: item ranges, the end mark and the offsets read back.
#include "ParagraphFixture.h"

namespace {

// Paragraph positions go in, and each item ends up with its own local range, which the tests read
// back both per item and as paragraph offsets. The start offset is one less than the first
// selected position, while the end offset equals the last. The end mark is kept apart from the
// characters in selectPilcrow, and an item without selected characters can carry a mark of its
// own. Some tests set these marks directly on items to check how the paragraph reads them.
class FTParagraphSelectionTest : public ParagraphFixture {
protected:
    // A paragraph that is not the document's last (one follows it).
    std::shared_ptr<FTParagraph> notLast(const std::string& notation) {
        // The order matters: the second paragraph has to be made after p to stand behind it.
        auto p = make(notation);
        newParagraph();
        return p;
    }
};

TEST_F(FTParagraphSelectionTest, SegmentsSelectItemsAndTheEndMark) {
    // The items column gives local ranges, with - for nothing selected and e for an item selected
    // by its mark alone. In ab | cd:B, positions 2..3 become 2..2 in the first run and 1..1 in the
    // second, with offsets 1 and 3. Position 5 is the end mark, which exists only when another
    // paragraph follows.
    struct Case {
        const char* name;
        const char* notation;
        bool last;
        int first, lastPosition;
        const char* items;
        int start, end;
        bool pilcrow;
    } cases[] = {
        {"across two runs", "ab | cd:B", false, 2, 3, "2..2 1..1", 1, 3, false},
        {"into the end mark", "ab | cd:B", false, 2, 5, "2..2 1..2", 1, 4, true},
        {"the last paragraph has no end mark", "ab | cd:B", true, 2, 5, "2..2 1..2", 1, 4, false},
        {"the last character of a paragraph", "abcd", false, 4, 4, "4..4", 3, 4, true},
        {"an empty run inside the range", "ab | TAB | \"\" | TAB | cd", false, 2, 5, "2..2 1..1 e 1..1 1..1", 1, 5,
         false},
        {"from 0 over a tab", "TAB | ab", false, 0, 2, "1..1 1..1", 0, 2, false},
        {"outside the paragraph", "ab", true, 5, 9, "-", 2, 0, false},
    };
    for (const auto& c : cases) {
        auto p = c.last ? make(c.notation) : notLast(c.notation);
        p->selectSegment(c.first, c.lastPosition);
        EXPECT_EQ(selections(*p), c.items) << c.name;
        EXPECT_EQ(p->getSelectionStartOffset(), c.start) << c.name;
        EXPECT_EQ(p->getSelectionEndOffset(), c.end) << c.name;
        EXPECT_EQ(p->selectPilcrow, c.pilcrow) << c.name;
        // The flag is set even for the row outside the paragraph, where no item is selected, so it
        // does not prove that characters are selected.
        EXPECT_TRUE(p->selected) << c.name;
        // Each row leaves at least one character out.
        EXPECT_FALSE(p->isAllSelected()) << c.name;
    }
}

TEST_F(FTParagraphSelectionTest, SelectAllOfAnEmptyParagraph) {
    auto p = make("\"\"");
    p->selectAll();
    // The empty run gets a range of no characters, yet the paragraph counts as selected. Its end
    // mark is set although no paragraph follows.
    EXPECT_EQ(selections(*p), "1..0");
    EXPECT_TRUE(p->selectPilcrow);
    EXPECT_TRUE(p->hasSelection());
    EXPECT_TRUE(p->isAllSelected());
    EXPECT_EQ(p->getSelectionStartOffset(), 0);
    EXPECT_EQ(p->getSelectionEndOffset(), 0);

    auto q = make("ab | TAB | cd");
    q->selectAll();
    EXPECT_TRUE(q->isAllSelected());
    EXPECT_EQ(q->getSelectionStartOffset(), 0);
    EXPECT_EQ(q->getSelectionEndOffset(), 5);
}

TEST_F(FTParagraphSelectionTest, AnItemSelectedOnlyByItsMarkCountsAtItsPlace) {
    // Without characters selected, the offsets are where the item stands, never -1 based.
    auto p = make("ab | :S | cd");
    p->items[1]->setEmptySelect(true);
    p->selected = true;
    // Two characters stand before the marked run, so start and end are both 2.
    EXPECT_EQ(p->getSelectionStartOffset(), 2);
    EXPECT_EQ(p->getSelectionEndOffset(), 2);

    auto q = make(":S | ab");
    q->items[0]->setEmptySelect(true);
    EXPECT_EQ(q->getSelectionStartOffset(), 0);
    EXPECT_EQ(q->getSelectionEndOffset(), 0);

    auto r = make("ab | :S");
    // Start comes from the character and end from the mark: position 2 gives offset 1, and the
    // marked run stands at offset 2.
    r->items[0]->selectSegment(2, 2);
    r->items[1]->setEmptySelect(true);
    EXPECT_EQ(r->getSelectionStartOffset(), 1);
    EXPECT_EQ(r->getSelectionEndOffset(), 2);
}

TEST_F(FTParagraphSelectionTest, DeselectAllMarksOnlyWhatWasSelected) {
    auto p = make("ab");
    p->dirty = false;
    p->deselectAll();
    EXPECT_FALSE(p->isDirty());

    auto q = notLast("ab");
    // Position 3 is one past the two characters, so this reaches the end mark and no item.
    q->selectSegment(3, 3);
    EXPECT_TRUE(q->selectPilcrow);
    EXPECT_FALSE(q->hasSelection()) << "only the end mark is selected";
    q->dirty = false;
    q->deselectAll();
    EXPECT_FALSE(q->selectPilcrow);
    // Taking away just the end mark does not ask for a redraw, whereas the selected characters
    // below do.
    EXPECT_FALSE(q->isDirty());

    auto r = make("ab | cd:B");
    r->selectSegment(1, 4);
    r->dirty = false;
    r->deselectAll();
    EXPECT_EQ(selections(*r), "- -");
    EXPECT_FALSE(r->selected);
    EXPECT_TRUE(r->isDirty());
}

TEST_F(FTParagraphSelectionTest, FirstAndLastPositionQueries) {
    auto p = make("\"\" | TAB | bc");
    p->items[2]->selectSegment(1, 2);
    // The empty run in front is passed over, so the answer depends on the tab.
    EXPECT_FALSE(p->isFirstPositionSelected()) << "the tab is the first item with characters";
    EXPECT_TRUE(p->isLastPositionSelected());
    p->items[1]->selectAll();
    EXPECT_TRUE(p->isFirstPositionSelected());
    // Empty notation gives a paragraph without items, and having nothing unselected does not count
    // as all selected.
    EXPECT_FALSE(make("")->isAllSelected());
}

TEST_F(FTParagraphSelectionTest, InhibitedSelectionsChangeNothing) {
    control.InhibitSelections = true;
    auto p = make("ab | cd");
    p->selectAll();
    p->selectSegment(1, 2);
    EXPECT_EQ(selections(*p), "- -");
    EXPECT_FALSE(p->selected);
    // The runs share one style, so a merge would have shown abcd.
    EXPECT_EQ(describe(*p), "ab | cd") << "not even merged";
}

} // namespace
