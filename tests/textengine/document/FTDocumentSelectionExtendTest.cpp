// Shift+arrow selection by characters and by lines: one table of key sequences from a caret
// (or a selection) against small documents with empty paragraphs and a wrapped paragraph.
#include "EditingFixture.h"

namespace {

// One case: the document to load, the caret and optional selection to start from, the keys to
// press, and the state expected afterwards.
struct ExtendRow {
    const char* name;
    // 'C': "abcde" | "xyz" | "" | "" | "mn"; 'W': "abcde" | the wrapped "abcdef " "ghijkl " "mnop".
    char document;
    int paragraph;
    int offset;
    // Tells apart two places that share an offset. In 'W', offset 7 of paragraph 1 is the end of
    // the first line when false and the start of the second when true.
    bool bias;
    // A selection set before the keys, with anchor none; none when startParagraph < 0.
    int startParagraph, startOffset, endParagraph, endOffset;
    // One letter a step: L and R by character, U and D by line.
    const char* keys;
    const char* selection;
    // Paragraph ends count nothing: (0, 2) to (1, 9) is 3 + 9 = 12. A selected empty paragraph
    // counts 1, its two ends differing only in bias.
    int length;
    // Which end the keys move: 0 the start, 1 the end, 2 neither. The caret sits at the moving
    // end.
    int anchor;
    const char* caret;
};

// To trace a row, take "down steps keep the caret's column": from (0, 2) the first D reaches (1,
// 2) on the next paragraph's first line, the second reaches 7 + 2 = 9 on its second line. In the
// row that goes past the paragraph end, the text is 18 characters long and the selection ends at
// 19, giving 19 - 7 = 12.
const ExtendRow kRows[] = {
    // By character.
    {"left at the beginning selects nothing", 'C', 0, 0, true, -1, 0, 0, 0, "L", "none", 0, 2, "(0, 0, true)"},
    {"right at the end selects nothing", 'C', 4, 2, false, -1, 0, 0, 0, "R", "none", 0, 2, "(4, 2, false)"},
    {"right at a paragraph end takes only the end", 'C', 0, 5, false, -1, 0, 0, 0, "R",
     "(0, 5, false)-(1, 0, true)", 0, 1, "(1, 0, true)"},
    {"a second right adds the next first character", 'C', 0, 5, false, -1, 0, 0, 0, "RR",
     "(0, 5, false)-(1, 1, false)", 1, 1, "(1, 1, false)"},
    {"right in an empty paragraph selects exactly it", 'C', 2, 0, true, -1, 0, 0, 0, "R",
     "(2, 0, true)-(2, 0, false)", 1, 1, "(2, 0, false)"},
    {"left from an empty paragraph after text selects nothing visible", 'C', 2, 0, true, -1, 0, 0, 0, "L",
     "(1, 3, false)-(1, 3, false)", 0, 0, "(1, 3, false)"},
    {"left from an empty paragraph after an empty one selects that one", 'C', 3, 0, true, -1, 0, 0, 0, "L",
     "(2, 0, true)-(2, 0, false)", 1, 0, "(2, 0, true)"},
    {"growing right over a paragraph end takes the next character", 'C', 0, 3, false, -1, 0, 0, 0, "RRR",
     "(0, 3, false)-(1, 1, false)", 3, 1, "(1, 1, false)"},
    {"shrinking right end comes back to the paragraph end", 'C', 0, 3, false, -1, 0, 0, 0, "RRRL",
     "(0, 3, false)-(0, 5, false)", 2, 1, "(0, 5, false)"},
    {"growing left over a paragraph start takes the last character before", 'C', 1, 2, false, -1, 0, 0, 0,
     "LLL", "(0, 4, false)-(1, 2, false)", 3, 0, "(0, 4, false)"},
    {"shrinking left start rests at the paragraph end", 'C', 1, 2, false, -1, 0, 0, 0, "LLLR",
     "(0, 5, false)-(1, 2, false)", 2, 0, "(0, 5, false)"},
    {"one character right then left collapses", 'C', 0, 2, false, -1, 0, 0, 0, "RL", "none", 0, 2,
     "(0, 2, false)"},
    {"one character left then right collapses", 'C', 0, 2, false, -1, 0, 0, 0, "LR", "none", 0, 2,
     "(0, 2, false)"},
    {"left with anchor left stops at the beginning", 'C', 0, 2, false, -1, 0, 0, 0, "LLLL",
     "(0, 0, true)-(0, 2, false)", 2, 0, "(0, 0, true)"},
    {"a step after a collapse starts afresh from the caret", 'C', 0, 2, false, -1, 0, 0, 0, "RLL",
     "(0, 1, false)-(0, 2, false)", 1, 0, "(0, 1, false)"},
    {"a selection without an active end is selected again", 'C', 0, 2, false, 0, 1, 0, 3, "R",
     "(0, 1, false)-(0, 3, false)", 2, 2, "(0, 1, false)"},
    // By line.
    {"up from the first line selects to the beginning", 'W', 0, 2, false, -1, 0, 0, 0, "U",
     "(0, 0, true)-(0, 2, false)", 2, 0, "(0, 0, true)"},
    {"down from the last line selects nothing", 'W', 1, 15, false, -1, 0, 0, 0, "D", "none", 0, 2,
     "(1, 15, false)"},
    {"down steps keep the caret's column", 'W', 0, 2, false, -1, 0, 0, 0, "DD", "(0, 2, false)-(1, 9, false)",
     12, 1, "(1, 9, false)"},
    {"down from column 0 selects whole lines", 'W', 1, 7, true, -1, 0, 0, 0, "D", "(1, 7, false)-(1, 14, false)",
     7, 1, "(1, 14, false)"},
    {"down from the start of the last line goes past the paragraph end", 'W', 1, 7, true, -1, 0, 0, 0, "DD",
     "(1, 7, false)-(1, 19, false)", 12, 1, "(1, 19, false)"},
    {"up then down meets and leaves a caret", 'W', 1, 9, false, -1, 0, 0, 0, "UD", "none", 0, 2,
     "(1, 9, false)"},
    {"up from inside the wrapped paragraph", 'W', 1, 9, false, -1, 0, 0, 0, "U", "(1, 2, false)-(1, 9, false)",
     7, 0, "(1, 2, false)"},
    {"down with a start at a paragraph end moves the start on", 'W', 0, 5, false, -1, 0, 0, 0, "RD",
     "(1, 0, true)-(1, 7, false)", 7, 1, "(1, 7, false)"},
    {"a line step drops a selection without an active end", 'W', 0, 1, false, 0, 1, 0, 3, "D", "none", 0, 2,
     "(0, 1, false)"},
};

} // namespace

// Loads one of the two documents afresh, so that no selection or text is left from the row before.
class FTDocumentSelectionExtendTest : public EditingFixture {
protected:
    void load(char which) {
        doc().deselectAll();
        doc().clearParagraphs();
        if (which == 'C') {
            build({"abcde", "xyz", "", "", "mn"});
        } else {
            build({"abcde", "abcdef ghijkl mnop"});
            // The right margin is what wraps the text into lines starting at offsets 0, 7 and 14.
            // It is set after build, so the layout must be done again before line steps can use
            // those lines.
            doc().paragraphs[1]->setRightMargin(1.0);
            layout();
        }
    }
};

TEST_F(FTDocumentSelectionExtendTest, KeySequences) {
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        load(row.document);
        // The caret is placed before the optional selection, which leaves it where it is: a row
        // can thus have a selection whose ends are not the caret and with no end active.
        caretAt(row.paragraph, row.offset, row.bias);
        if (row.startParagraph >= 0)
            doc().selectSegment(row.startParagraph, row.startOffset, row.endParagraph, row.endOffset);
        keys(row.keys);
        EXPECT_EQ(selection(), row.selection);
        EXPECT_EQ(doc().getSelectionLength(), row.length);
        // Checked as well as the range because it decides which end the next key would move.
        EXPECT_EQ(doc().anchor, row.anchor);
        EXPECT_EQ(where(), row.caret);
    }
}

TEST_F(FTDocumentSelectionExtendTest, CharacterStepsRecomputeTheColumnLineStepsKeepIt) {
    load('W');
    caretAt(1, 9);
    keys("R");
    // R moves to offset 10, the third column of the line that starts at 7, and characters are 12
    // px wide, so the column is 36. D then lands at 14 + 3 = 17 with the column unchanged.
    EXPECT_EQ(static_cast<int>(caret().getCaretOffset(false)), 3 * 12);
    keys("D");
    EXPECT_EQ(where(), "(1, 17, false)");
    EXPECT_EQ(static_cast<int>(caret().getCaretOffset(false)), 3 * 12);
}

TEST_F(FTDocumentSelectionExtendTest, InhibitedSelectionsStillMoveTheCaret) {
    load('C');
    caretAt(0, 2);
    control.InhibitSelections = true;
    keys("R");
    EXPECT_EQ(selection(), "none");
    EXPECT_EQ(where(), "(0, 3, false)");
    // The anchor is set as for a real selection although none is made, so it cannot be used to
    // tell whether something is selected.
    EXPECT_EQ(doc().anchor, FTDocument::AnchorRight);
    control.InhibitSelections = false;
}

TEST_F(FTDocumentSelectionExtendTest, RangeCheckCrossesParagraphs) {
    load('W');
    struct {
        int paragraph, line;
        bool result;
        int toParagraph, toLine;
    } rows[] = {{0, 1, true, 1, 0}, {1, -1, true, 0, 0}, {1, 3, false, 1, 3}, {0, -1, false, 0, -1}, {1, 1, false, 1, 1}};
    for (const auto& r : rows) {
        // Copies are needed because the call writes to its arguments and the rows are const here.
        int p = r.paragraph;
        int l = r.line;
        EXPECT_EQ(doc().addToSelectionByLineRangeCheck(p, l), r.result) << r.paragraph << "," << r.line;
        EXPECT_EQ(p, r.toParagraph) << r.paragraph << "," << r.line;
        EXPECT_EQ(l, r.toLine) << r.paragraph << "," << r.line;
    }
}
