// Selection length, the paragraphs and lines a selection covers, and rebuilding the range
// from the paragraphs' marks.
#include "EditingFixture.h"

// Builds short documents, selects stretches by paragraph and caret offset, and checks what the
// document reports about them. A selection is held twice, as a recorded range and as marks on the
// paragraphs; the last test sets marks directly on paragraphs and has the document derive the
// range from them. Layout runs before lines are asked for, because line numbers depend on where
// the text wraps.
class FTDocumentSelectionInfoTest : public EditingFixture {};

TEST_F(FTDocumentSelectionInfoTest, Lengths) {
    build({"abcde", "xyz", "", "", "mn"});
    EXPECT_EQ(doc().getSelectionLength(), 0);
    struct {
        const char* name;
        int sp, so, ep, eo;
        int length;
    } rows[] = {
        {"an empty paragraph alone", 2, 0, 2, 0, 1},
        {"a paragraph end between two texts", 0, 5, 1, 0, 0},
        {"a whole paragraph ending at the next one's start", 0, 0, 1, 0, 5},
        {"ending at an empty paragraph takes its end mark", 1, 0, 2, 0, 4},
        {"an empty paragraph up to the next text", 3, 0, 4, 0, 1},
        {"across everything", 0, 1, 4, 1, 10},
        {"inside one paragraph", 0, 1, 0, 4, 3},
    };
    // Paragraph ends add nothing to the length, except that an empty paragraph counts as one.
    // Across everything that is 4 for "bcde", 3 for "xyz", 1 for each empty paragraph and 1 for
    // "m", 10 in all.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc().selectSegment(r.sp, r.so, r.ep, r.eo);
        EXPECT_EQ(doc().getSelectionLength(), r.length);
    }
}

TEST_F(FTDocumentSelectionInfoTest, SelectedParagraphIndexesAndDirtyMarks) {
    build({"abcde", "xyz", "", "", "mn"});
    doc().setInsertionPoint(at(1, 1), false);
    int first = -5, last = -5;
    doc().getSelectedParagraphIndexes(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);

    doc().selectSegment(1, 1, 3, 0);
    layout();
    doc().getSelectedParagraphIndexes(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    doc().markDirtySelectedParagraphs();
    std::string dirty;
    for (const auto& p : doc().paragraphs)
        dirty += p->isDirty() ? 'D' : '.';
    EXPECT_EQ(dirty, ".DDD.");
}

TEST_F(FTDocumentSelectionInfoTest, SelectionLines) {
    build({"abcde", "abcdef ghijkl mnop", "xy"});
    doc().paragraphs[1]->setRightMargin(1.0);
    layout();
    int sp = -1, sl = -1, ep = -1, el = -1;
    doc().setInsertionPoint(at(1, 9), false);
    doc().findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(std::vector<int>({sp, sl, ep, el}), std::vector<int>({1, 1, 1, 1}));

    doc().selectSegment(1, 8, 1, 15);
    layout();
    doc().findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(std::vector<int>({sp, sl, ep, el}), std::vector<int>({1, 1, 1, 2}));

    // An end at a paragraph's start reports the last line of the paragraph before.
    doc().selectSegment(0, 1, 2, 0);
    layout();
    doc().findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(std::vector<int>({sp, sl, ep, el}), std::vector<int>({0, 0, 1, 2}));
}

TEST_F(FTDocumentSelectionInfoTest, RangeRebuiltFromMarks) {
    build({"abcde", "xyz", "ab", "cd", "ef", "gh"});
    // Paragraph marks count characters from 1 with both ends included: 2 to 3 on "ab" is "b" plus
    // the end mark, so the range starts at offset 1; 1 to 1 on "ef" is "e", so it ends at offset
    // 1.
    doc().paragraphs[2]->selectSegment(2, 3);
    doc().paragraphs[3]->selectAll();
    doc().paragraphs[4]->selectSegment(1, 1);
    doc().findSelectionRange();
    EXPECT_EQ(selection(), "(2, 1, false)-(4, 1, false)");
    EXPECT_EQ(doc().getSelectionLength(), 1 + 2 + 1);

    // A recorded range without marks is dropped.
    doc().deselectAll();
    doc().setSelectionRange(0, 0, 0, 2);
    doc().findSelectionRange();
    EXPECT_EQ(selection(), "none");
}
