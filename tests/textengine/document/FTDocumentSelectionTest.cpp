// Caret movement by characters, lines and line ends, and the selection range, marks and
// anchor of a document.
#include "PositionFixture.h"

// Moves the caret through short laid-out paragraphs and checks where it lands, then exercises
// selecting, reselecting and anchoring on a second fixture. A place is shown as paragraph, offset
// and a flag; where a line wraps, one offset belongs to two lines, and the flag true means the
// start of the lower one. The caret also remembers a pixel column, which line moves read back so
// that passing a short line does not lose it. In the selection tests the recorded range and the
// paragraphs' marks are checked separately.
class FTDocumentCaretMovementTest : public PositionFixture {
protected:
    // Paragraphs "abcde" and the wrapped "abcdef " | "ghijkl " | "mnop".
    void SetUp() override {
        PositionFixture::SetUp();
        paragraph({run("abcde")})->composeLines(0);
        wrapped();
    }
    std::string where() { return show(doc().getInsertionOffset()); }
    int column() { return static_cast<int>(caret().getCaretOffset(false)); }
};

TEST_F(FTDocumentCaretMovementTest, CharacterMovesCrossParagraphEndsAndStopAtTheEnds) {
    doc().setInsertionPoint(0, 5, true);
    doc().moveInsertionPoint(1, true);
    EXPECT_EQ(where(), "(1, 0, false)");
    doc().moveInsertionPoint(-1, true);
    EXPECT_EQ(where(), "(0, 5, false)");
    // Five steps back reach the very start of the document, where a further step changes nothing.
    // The same holds for a step forward from the last offset, 18.
    doc().moveInsertionPoint(-5, true);
    EXPECT_EQ(where(), "(0, 0, true)");
    doc().moveInsertionPoint(-1, true);
    EXPECT_EQ(where(), "(0, 0, true)");
    doc().moveInsertionPointToEnd(true);
    doc().moveInsertionPoint(1, true);
    EXPECT_EQ(where(), "(1, 18, false)");
}

TEST_F(FTDocumentCaretMovementTest, CharacterMovesOntoAWrapPointStayOnTheLineTheyCameFrom) {
    doc().setInsertionPoint(1, 8, true);
    // Offset 7 is both the end of "abcdef " and the start of "ghijkl ". Coming from 8 the caret
    // stays on the lower line, flag true; coming from 6 it stays on the upper one, flag false.
    doc().moveInsertionPoint(-1, true);
    EXPECT_EQ(where(), "(1, 7, true)");
    doc().setInsertionPoint(1, 6, true);
    doc().moveInsertionPoint(1, true);
    EXPECT_EQ(where(), "(1, 7, false)");
    EXPECT_TRUE(doc().isOffsetBetweenLines(doc().getInsertionOffset()));
    // Offset 18 ends the paragraph, and no line follows it there, so it is not a wrap point.
    EXPECT_FALSE(doc().isOffsetBetweenLines(doc().newInsertionOffset(1, 18)));
}

TEST_F(FTDocumentCaretMovementTest, LineMovesKeepTheColumnAcrossAShortLine) {
    doc().setInsertionPoint(1, 6, true);
    // Characters are 12 pixels wide here, so offset 6 stands at column 72. One line down, 72 / 12
    // = 6 characters from the line start at 7 gives offset 13.
    ASSERT_EQ(column(), 6 * 12);
    const double scale = 1.0;
    doc().moveInsertionPointByLine(1, column(), scale);
    EXPECT_EQ(where(), "(1, 13, false)");
    doc().moveInsertionPointByLine(1, column(), scale);
    // Beyond the short last line: its end, not the start of another line.
    EXPECT_EQ(where(), "(1, 18, false)");
    // The last line is only 48 pixels wide, yet the caret still remembers 72. If it had taken over
    // the column of offset 18, moving up would reach 11 instead of 13.
    doc().moveInsertionPointByLine(-1, column(), scale);
    EXPECT_EQ(where(), "(1, 13, false)");
    // Up from the first line of a paragraph: the last line of the one before.
    doc().moveInsertionPointByLine(-1, column(), scale);
    doc().moveInsertionPointByLine(-1, column(), scale);
    EXPECT_EQ(where(), "(0, 5, false)");
    // "abcde" ends at 60 pixels, so the caret stops at offset 5 but keeps the wanted column.
    EXPECT_EQ(column(), 72);
}

TEST_F(FTDocumentCaretMovementTest, LineMovesAtTheDocumentsEdges) {
    doc().setInsertionPoint(0, 3, true);
    doc().moveInsertionPointByLine(-1, column(), 1.0);
    EXPECT_EQ(where(), "(0, 0, true)");
    // Moving up from the first line goes to the start of the document, but the remembered column
    // stays at 3 * 12.
    EXPECT_EQ(column(), 36);
    doc().setInsertionPoint(1, 15, true);
    doc().moveInsertionPointByLine(1, column(), 1.0);
    EXPECT_EQ(where(), "(1, 18, false)");
    doc().moveInsertionPointByLine(1, column(), 1.0);
    EXPECT_EQ(where(), "(1, 18, false)");
}

TEST_F(FTDocumentCaretMovementTest, ColumnZeroLandsAtTheStartOfTheTargetLine) {
    doc().setInsertionPoint(1, 2, true);
    // Column 0 on the second line is the wrap point at offset 7. The flag has to be true, or the
    // caret would be shown at the end of the line it just left.
    doc().moveInsertionPointByLine(1, 0, 1.0);
    EXPECT_EQ(where(), "(1, 7, true)");
    // Stays on the caret's line: 24 / 12 = 2 characters after the line start at 7 gives 9.
    doc().moveInsertionPointInCurrentLine(24, 1.0);
    EXPECT_EQ(where(), "(1, 9, false)");
}

// The offset at column x: on the last line ("mnop", 48 px) x at exactly its width is past
// the paragraph's end (length + 1), one pixel less is its end; a line before the first gives
// 0, one past the last length + 1.
TEST_F(FTDocumentCaretMovementTest, LineOffsetAtTheLastLinesWidth) {
    const FTParagraph* p = doc().getParagraph(1).get();
    ASSERT_EQ(p->getLength(), 18);
    struct Row {
        int x, line, offset;
    };
    const Row rows[] = {{48, 2, 19}, {47, 2, 18}, {200, 2, 19}, {0, 2, 14}, {30, -1, 0}, {30, 3, 19}};
    for (const Row& r : rows)
        EXPECT_EQ(doc().findLineOffset(p, r.x, r.line, 1.0), r.offset) << "x " << r.x << " on line " << r.line;
}

TEST_F(FTDocumentCaretMovementTest, LineStartAndEnd) {
    // Places the caret on the lower side of the wrap point. The start move therefore leaves it
    // alone, and the end move goes to 14, the end of "ghijkl ", flagged false so that it still
    // belongs to that line. Without the flag the next start move would go to 14 instead of 7.
    caret().setInsertionPoint(1, 7, true, true);
    doc().moveInsertionPointToLineStart(true);
    EXPECT_EQ(where(), "(1, 7, true)");
    doc().moveInsertionPointToLineEnd(true);
    EXPECT_EQ(where(), "(1, 14, false)");
    doc().moveInsertionPointToLineStart(true);
    EXPECT_EQ(where(), "(1, 7, true)");
    doc().setInsertionPoint(1, 16, true);
    doc().moveInsertionPointToLineEnd(true);
    EXPECT_EQ(where(), "(1, 18, false)");
    doc().moveInsertionPointToBeginning(true);
    EXPECT_EQ(where(), "(0, 0, true)");
}

TEST_F(FTDocumentCaretMovementTest, NewPlacesAreNotClampedAndResetReturnsToTheStart) {
    // The document has only paragraphs 0 and 1, and index 3 is kept as given. A negative offset,
    // however, is raised to 0.
    EXPECT_EQ(show(doc().newInsertionOffset(3, -2)), "(3, 0, false)");
    doc().setInsertionPoint(1, 4, true);
    doc().resetInsertionCaret();
    EXPECT_EQ(where(), "(0, 0, true)");
}

// Works on three paragraphs of lengths 5, 0 and 3, the middle one testing how an empty paragraph
// carries a selection without characters.
class FTDocumentSelectionTest : public PositionFixture {
protected:
    void SetUp() override {
        PositionFixture::SetUp();
        fiveZeroThree();
        // Hooked up after the paragraphs are built, so building them is not counted.
        control.SelectionChanged = [this] { ++selectionEvents; };
    }
    std::string range() {
        FTInsertionOffset s, e;
        doc().getSelectionRange(s, e);
        return show(s) + "-" + show(e);
    }
    // Selected caret offsets per paragraph ("e": a selected empty paragraph) and the end
    // mark (P), e.g. "2..5 P | e P | 0..1".
    std::string marks() {
        // Reads the marks on the paragraphs, not the recorded range that range() shows. The two
        // can differ, which is why both helpers exist.
        std::string out;
        for (const auto& p : doc().paragraphs) {
            std::string one = p->getLength() == 0 ? (p->hasSelection() ? "e" : "-")
                              : p->hasSelection() ? std::to_string(p->getSelectionStartOffset()) + ".." +
                                                        std::to_string(p->getSelectionEndOffset())
                                                  : "-";
            out += (out.empty() ? "" : " | ") + one + (p->selectPilcrow ? " P" : "");
        }
        return out;
    }
    int selectionEvents = 0;
};

TEST_F(FTDocumentSelectionTest, AReversedSegmentSelectsTheSameRange) {
    doc().selectSegment(at(0, 2), at(2, 1));
    const std::string forward = range() + " " + marks();
    doc().selectSegment(at(2, 1), at(0, 2));
    EXPECT_EQ(range() + " " + marks(), forward);
    EXPECT_EQ(range(), "(0, 2, false)-(2, 1, false)");
    // From offset 2 the first paragraph is marked to its end with its end mark, the empty one
    // carries only its end mark, and the last is marked up to offset 1 without one.
    EXPECT_EQ(marks(), "2..5 P | e P | 0..1");
    EXPECT_FALSE(caret().getCaretState());
}

TEST_F(FTDocumentSelectionTest, ARangeFromAParagraphsEndMarksOnlyItsEnd) {
    doc().selectSegment(at(0, 5), at(2, 0));
    // No character lies between these places, only the ends of paragraphs 0 and 1, so paragraph 2
    // gets no mark.
    EXPECT_EQ(marks(), "- P | e P | -");
    EXPECT_EQ(range(), "(0, 5, false)-(2, 0, true)");
}

TEST_F(FTDocumentSelectionTest, ReversedOrUnsetRangesClearTheRecordedRange) {
    doc().setSelectionRange(0, 1, 0, 3);
    selectionEvents = 0;
    auto a = at(0, 1);
    auto b = at(2, 2);
    // Unlike selectSegment, this call does not swap reversed ends. It drops the range recorded
    // above and reports the change once.
    doc().setSelectionRange(&b, &a);
    EXPECT_FALSE(doc().isSelected(false));
    EXPECT_EQ(selectionEvents, 1);
    auto unset = at(0, 0);
    unset.clear();
    doc().selectSegment(&unset, &b);
    doc().selectSegment(nullptr, &b);
    EXPECT_FALSE(doc().isSelected(true));
}

TEST_F(FTDocumentSelectionTest, SelectAllEndsAtAnEmptyLastParagraph) {
    // Appends an empty fourth paragraph, whose start and end are the same place. Selecting all
    // must still give it an end mark, or it would be left out.
    paragraph({run("")});
    doc().selectAll();
    EXPECT_EQ(range(), "(0, 0, true)-(3, 0, false)");
    EXPECT_EQ(marks(), "0..5 P | e P | 0..3 P | e P");
}

TEST_F(FTDocumentSelectionTest, SelectionIsRefusedWhileInhibited) {
    control.InhibitSelections = true;
    doc().selectAll();
    doc().selectSegment(0, 1, 0, 2);
    EXPECT_FALSE(doc().isSelected(true));
}

TEST_F(FTDocumentSelectionTest, PositionSelectedIncludesBothEnds) {
    EXPECT_FALSE(doc().isPositionSelected(at(0, 1)));
    doc().selectSegment(0, 1, 2, 1);
    // Both ends count as selected, so with an end at (2, 1) that place is inside and (2, 2) is the
    // first one outside. With no selection, or for an unset place, the answer is false.
    EXPECT_TRUE(doc().isPositionSelected(at(0, 1)));
    EXPECT_TRUE(doc().isPositionSelected(at(2, 1)));
    EXPECT_TRUE(doc().isPositionSelected(at(1, 0)));
    EXPECT_FALSE(doc().isPositionSelected(at(2, 2)));
    auto unset = at(0, 0);
    unset.clear();
    EXPECT_FALSE(doc().isPositionSelected(unset));
}

TEST_F(FTDocumentSelectionTest, AnchorFollowsTheCaret) {
    // Without a selection there is no end to compare the caret with, so the anchor stays none.
    // With one, a caret at the start gives left and a caret at the end gives right.
    doc().setAnchor();
    EXPECT_EQ(doc().anchor, FTDocument::AnchorNone);
    doc().selectSegment(0, 2, 0, 4);
    doc().setInsertionPoint(0, 2, false);
    doc().setAnchor();
    EXPECT_EQ(doc().anchor, FTDocument::AnchorLeft);
    doc().setInsertionPoint(0, 4, false);
    doc().setAnchor();
    EXPECT_EQ(doc().anchor, FTDocument::AnchorRight);
}

TEST_F(FTDocumentSelectionTest, UpdateSelectionPutsTheCaretAtTheActiveEnd) {
    // The anchor has to be set before the call, because it decides which end receives the caret:
    // right puts it at (0, 5).
    doc().anchor = FTDocument::AnchorRight;
    auto s = at(0, 1);
    auto e = at(0, 5);
    doc().updateSelectionAndAnchor(true, s, e);
    EXPECT_EQ(range(), "(0, 1, false)-(0, 5, false)");
    EXPECT_EQ(show(doc().getInsertionOffset()), "(0, 5, false)");
    // False drops the selection and resets the anchor, but the caret stays where it was.
    doc().updateSelectionAndAnchor(false, s, e);
    EXPECT_FALSE(doc().isSelected(true));
    EXPECT_EQ(doc().anchor, FTDocument::AnchorNone);
    EXPECT_EQ(show(doc().getInsertionOffset()), "(0, 5, false)");
}

TEST_F(FTDocumentSelectionTest, ReselectRenewsTheMarksFromTheRange) {
    // Records the range without touching the paragraphs, so their marks are still missing until
    // reselect() derives them from it.
    doc().setSelectionRange(0, 1, 0, 3);
    EXPECT_EQ(marks(), "- | - | -");
    doc().reselect();
    EXPECT_EQ(marks(), "1..3 | - | -");
}

TEST_F(FTDocumentSelectionTest, SelectedParagraphsFollowTheRange) {
    struct Row {
        const char* name;
        int fromParagraph, fromOffset, toParagraph, toOffset; // -1: no selection
        std::vector<int> want;
    };
    // A paragraph touched only at its end is left out: starting at (0, 5) gives 1 and 2. The empty
    // paragraph still counts when the selection starts there, although its offset 0 is also its
    // end.
    const Row rows[] = {
        {"no selection: the caret's paragraph", -1, 0, 0, 0, {2}},
        {"inside one paragraph", 2, 1, 2, 2, {2}},
        {"across all three", 0, 2, 2, 1, {0, 1, 2}},
        {"from the first paragraph's end", 0, 5, 2, 1, {1, 2}},
        {"the last two", 1, 0, 2, 3, {1, 2}},
    };
    for (const Row& row : rows) {
        // Clears the previous row's selection and puts the caret in paragraph 2, which the row
        // without a selection expects back.
        doc().deselectAll();
        doc().setInsertionPoint(2, 1, true);
        if (row.fromParagraph >= 0)
            doc().selectSegment(at(row.fromParagraph, row.fromOffset), at(row.toParagraph, row.toOffset));
        std::vector<int> got;
        for (const auto& p : doc().getSelectedParagraphs())
            got.push_back(p->getAbsoluteIndex());
        EXPECT_EQ(got, row.want) << row.name;
    }
}
