// Word boundaries from the caret, the word around a position, and same-word checks.
#include "EditingFixture.h"

class FTDocumentWordsTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        build({"  one two's well-done", "", "next word", "last", "ab\tcd"});
    }
};

TEST_F(FTDocumentWordsTest, BoundariesFromTheCaret) {
    struct {
        const char* name;
        int paragraph, offset;
        bool forward, dividers;
        const char* result;
    } rows[] = {
        {"backwards at the beginning", 0, 0, false, false, "(0, 0, false)"},
        {"backwards over leading blanks only", 0, 2, false, false, "(0, 0, true)"},
        {"forwards from inside a word: its end", 0, 3, true, false, "(0, 5, false)"},
        {"with dividers: the next word's start", 0, 3, true, true, "(0, 6, false)"},
        {"an apostrophe stays in the word", 0, 6, true, false, "(0, 11, false)"},
        {"a hyphen ends the word", 0, 12, true, false, "(0, 16, false)"},
        {"backwards from a word start: the previous word", 0, 6, false, false, "(0, 2, false)"},
        {"backwards from a word end: that word's start", 0, 11, false, false, "(0, 6, false)"},
        {"forwards into a following empty paragraph", 0, 21, true, false, "(1, 0, true)"},
        {"backwards into a preceding empty paragraph", 2, 0, false, false, "(1, 0, true)"},
        {"forwards over a paragraph end: the next first word", 2, 9, true, false, "(3, 4, false)"},
        {"with dividers past a paragraph end", 2, 6, true, true, "(3, 0, true)"},
        {"forwards at the end", 4, 5, true, true, "(4, 5, false)"},
        {"a tab divides", 4, 0, true, false, "(4, 2, false)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        doc().setInsertionPoint(at(r.paragraph, r.offset), false);
        const FTInsertionOffset before = doc().getInsertionOffset();
        EXPECT_EQ(show(doc().findWordBoundaryAtInsertion(r.forward, r.dividers)), r.result);
        EXPECT_EQ(show(doc().getInsertionOffset()), show(before));
    }
}

TEST_F(FTDocumentWordsTest, WordAroundAPosition) {
    struct {
        int paragraph, offset;
        bool found;
        int start, end;
    } rows[] = {{0, 3, true, 2, 5}, {0, 7, true, 6, 11}, {4, 1, true, 0, 2}, {0, 0, false, 0, 0},
                {0, 21, false, 0, 0}, {0, 5, false, 0, 0}, {0, 2, false, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.paragraph << "," << r.offset);
        FTInsertionOffset start = at(r.paragraph, 0);
        FTInsertionOffset end = at(r.paragraph, 0);
        EXPECT_EQ(doc().findWordBoundaryAtOffset(at(r.paragraph, r.offset), start, end), r.found);
        EXPECT_EQ(start.offset, r.start);
        EXPECT_EQ(end.offset, r.end);
    }
    // Unset ends start as the position itself; an unset position finds nothing.
    FTInsertionOffset start = FTInsertionOffset::unsetOf(&doc());
    FTInsertionOffset end = FTInsertionOffset::unsetOf(&doc());
    EXPECT_FALSE(doc().findWordBoundaryAtOffset(FTInsertionOffset::unsetOf(&doc()), start, end));
    EXPECT_FALSE(start.isSet());
    doc().setInsertionPoint(at(0, 8), false);
    EXPECT_TRUE(doc().findWordBoundaryAtInsertion(start, end));
    EXPECT_EQ(show(start), "(0, 6, false)");
    EXPECT_EQ(show(end), "(0, 11, false)");
}

TEST_F(FTDocumentWordsTest, SameWord) {
    EXPECT_TRUE(doc().inSameWord(at(0, 6), at(0, 10)));
    EXPECT_TRUE(doc().inSameWord(at(0, 3), at(0, 3)));
    EXPECT_FALSE(doc().inSameWord(at(0, 3), at(0, 7)));
    EXPECT_FALSE(doc().inSameWord(at(0, 3), at(2, 3)));
    EXPECT_FALSE(doc().inSameWord(at(4, 1), at(4, 4)));
    EXPECT_TRUE(doc().inSameWord(at(4, 5), at(4, 3)));
    EXPECT_FALSE(doc().inSameWord(FTInsertionOffset::unsetOf(&doc()), at(0, 3)));
}
