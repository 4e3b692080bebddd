// Document positions: clamping, moving by characters, distance, ordering, paragraph ends
// and line boundaries.
#include "PositionFixture.h"

class FTInsertionOffsetTest : public PositionFixture {
protected:
    void SetUp() override {
        PositionFixture::SetUp();
        // The expected values below rest on this document: paragraphs 0, 1 and 2 hold 5, 0 and 3
        // characters. The base SetUp has to run first.
        fiveZeroThree();
    }
};

TEST_F(FTInsertionOffsetTest, MovingByCharactersCountsParagraphEndsAndStopsAtTheEnds) {
    struct Case {
        int paragraph, offset, n;
        const char* expected;
    };
    // Expected strings read (paragraph, offset, bias). Crossing a paragraph end costs one step:
    // from (0, 4), three steps pass the last character, the end of paragraph 0 and the end of the
    // empty paragraph 1, arriving at (2, 0). Moves that overshoot stop at the document's start or
    // end.
    for (const Case& c : std::vector<Case>{{0, 5, 1, "(1, 0, true)"},
                                           {0, 5, 2, "(2, 0, true)"},
                                           {0, 4, 3, "(2, 0, true)"},
                                           {2, 0, -1, "(1, 0, true)"},
                                           {2, 0, -2, "(0, 5, false)"},
                                           {2, 3, 1, "(2, 3, false)"},
                                           {0, 0, -1, "(0, 0, true)"},
                                           {0, 2, 100, "(2, 3, false)"},
                                           {2, 1, -100, "(0, 0, true)"},
                                           {0, 1, 2, "(0, 3, false)"}}) {
        const auto from = at(c.paragraph, c.offset);
        SCOPED_TRACE(show(from) + " + " + std::to_string(c.n));
        EXPECT_EQ(show(from.operator_add(c.n)), c.expected);
        // Subtracting -n has to match adding n, so each row checks both operators.
        EXPECT_EQ(show(from.operator_subtract(-c.n)), c.expected);
    }
}

TEST_F(FTInsertionOffsetTest, MovingFromAPlaceOutsideTheDocumentGivesNil) {
    auto unset = at(0, 0);
    unset.clear();
    EXPECT_FALSE(unset.operator_add(1).has_value());
    // Even a backward move from a missing paragraph gives no value; it is not pulled back into the
    // document first.
    EXPECT_FALSE(at(7, 0).operator_add(-1).has_value());
}

TEST_F(FTInsertionOffsetTest, DistanceCountsNoParagraphEndsAndEmptyParagraphsAsOne) {
    struct Case {
        int p1, o1, p2, o2, expected;
    };
    // From (0, 0) to (2, 0) the distance is 6: five characters plus one for the empty paragraph.
    // Moving the same way with operator_add takes 7 steps, since it counts both paragraph ends, so
    // the two are not inverses across paragraphs.
    for (const Case& c : std::vector<Case>{{1, 0, 0, 5, 0}, {2, 0, 0, 0, 6}, {0, 0, 2, 0, -6}, {0, 4, 0, 1, 3},
                                           {2, 2, 0, 3, 5}}) {
        SCOPED_TRACE(show(at(c.p1, c.o1)) + " - " + show(at(c.p2, c.o2)));
        EXPECT_EQ(at(c.p1, c.o1).operator_subtract(at(c.p2, c.o2)), c.expected);
    }
}

TEST_F(FTInsertionOffsetTest, SetClampsToTheDocument) {
    struct Case {
        int paragraph, offset;
        const char* expected;
    };
    // The largest offset kept is one past the text, so 9 becomes 6 in the five-character
    // paragraph, while an empty paragraph allows just 0. A paragraph index past the end ignores
    // the offset and gives the end of the last text, (2, 3). Offset 0 comes out with bias true,
    // others with false.
    for (const Case& c : std::vector<Case>{{0, -3, "(0, 0, true)"},
                                           {0, 0, "(0, 0, true)"},
                                           {0, 2, "(0, 2, false)"},
                                           {0, 6, "(0, 6, false)"},
                                           {0, 9, "(0, 6, false)"},
                                           {1, 4, "(1, 0, true)"},
                                           {9, 1, "(2, 3, false)"}}) {
        SCOPED_TRACE(std::to_string(c.paragraph) + ", " + std::to_string(c.offset));
        auto p = at(0, 0);
        p.set(c.paragraph, c.offset);
        EXPECT_EQ(show(p), c.expected);
    }
    auto p = at(0, 3);
    p.set(nullptr);
    EXPECT_EQ(show(p), "(0, 0, true)");
    p.set(at(2, 8, true));
    EXPECT_EQ(show(p), "(2, 4, false)");
}

TEST_F(FTInsertionOffsetTest, SetPastAnEmptyLastParagraphGivesItsOnlyPlace) {
    paragraph({run("")});
    auto p = at(0, 0);
    p.set(10, 2);
    EXPECT_EQ(show(p), "(3, 0, true)");
}

TEST_F(FTInsertionOffsetTest, OrderingIgnoresTheBiasAndPutsUnsetPlacesFirst) {
    EXPECT_EQ(at(0, 2, true).operator_compare(at(0, 2, false)), 0);
    EXPECT_EQ(at(0, 5).operator_compare(at(1, 0)), -1);
    EXPECT_EQ(at(2, 0).operator_compare(at(0, 5)), 1);
    EXPECT_EQ(at(0, 3).operator_compare(at(0, 1)), 1);
    auto unset = at(0, 0);
    unset.clear();
    // A null or unset operand gives -1 on whichever side it stands, so -1 shows which position is
    // earlier only when both are set.
    EXPECT_EQ(at(0, 1).operator_compare(nullptr), -1);
    EXPECT_EQ(at(0, 1).operator_compare(unset), -1);
    EXPECT_EQ(unset.operator_compare(at(0, 1)), -1);
}

TEST_F(FTInsertionOffsetTest, AnEmptyParagraphsEndsAreToldApartByTheBias) {
    // In an empty paragraph start and end share offset 0, so bias true means the start and false
    // the end. Paragraph 0 needs no such help: offset 5 is its end with bias false.
    EXPECT_TRUE(at(1, 0, true).isBeginningOfParagraph());
    EXPECT_FALSE(at(1, 0, true).isEndOfParagraph());
    EXPECT_FALSE(at(1, 0, false).isBeginningOfParagraph());
    EXPECT_TRUE(at(1, 0, false).isEndOfParagraph());
    EXPECT_TRUE(at(0, 5).isEndOfParagraph());
    EXPECT_TRUE(at(2, 3).isEnd());
    EXPECT_FALSE(at(0, 5).isEnd());
    EXPECT_FALSE(at(5, 0).isEndOfParagraph());
}

TEST_F(FTInsertionOffsetTest, MovesInPlace) {
    auto p = at(2, 1);
    // Moving back lands on the end of the previous paragraph and moving forward on the start of
    // the next. Each step continues from the last result, and without a neighbour the position
    // stays put.
    p.moveToPreviousParagraph();
    EXPECT_EQ(show(p), "(1, 0, false)");
    p.moveToPreviousParagraph();
    EXPECT_EQ(show(p), "(0, 5, false)");
    p.moveToPreviousParagraph();
    EXPECT_EQ(show(p), "(0, 5, false)");
    p.moveToNextParagraph();
    EXPECT_EQ(show(p), "(1, 0, true)");
    p.moveToEnd();
    EXPECT_EQ(show(p), "(2, 3, false)");
    p.moveToNextParagraph();
    EXPECT_EQ(show(p), "(2, 3, false)");
    p.moveToBeginningOfParagraph();
    EXPECT_EQ(show(p), "(2, 0, true)");
    p.moveToEndOfParagraph();
    EXPECT_EQ(show(p), "(2, 3, false)");
    p.moveToBeginning();
    EXPECT_TRUE(p.isBeginning());
}

TEST_F(FTInsertionOffsetTest, SelectionEndBiases) {
    struct Case {
        int sp, so;
        bool sb;
        int ep, eo;
        bool eb;
        const char* start;
        const char* end;
    };
    // At a paragraph edge the bias is forced towards the text: true at a start, false at an end.
    // Inside the text it is kept, as in the third row. In an empty paragraph the start gets true
    // and the end false, so the pair spans the paragraph.
    for (const Case& c : std::vector<Case>{{0, 0, false, 0, 5, true, "(0, 0, true)", "(0, 5, false)"},
                                           {0, 5, true, 2, 0, false, "(0, 5, false)", "(2, 0, true)"},
                                           {0, 2, true, 2, 1, true, "(0, 2, true)", "(2, 1, true)"},
                                           {1, 0, false, 1, 0, true, "(1, 0, true)", "(1, 0, false)"}}) {
        auto s = at(c.sp, c.so, c.sb);
        auto e = at(c.ep, c.eo, c.eb);
        FTInsertionOffset::setRelativeEndBias(s, e);
        EXPECT_EQ(show(s), c.start);
        EXPECT_EQ(show(e), c.end);
    }
}

TEST_F(FTInsertionOffsetTest, LineBoundariesOfAWrappedParagraph) {
    wrapped(); // paragraph 3: "abcdef " | "ghijkl " | "mnop"
    struct Case {
        int offset;
        bool bias, between, atStart;
    };
    // The first line holds 7 characters, so offset 7 is both its end and the start of the second
    // line; the bias picks which. The paragraph's own ends, 0 and 18, count as boundaries too.
    for (const Case& c : std::vector<Case>{{0, true, true, true},
                                           {3, false, false, false},
                                           {7, false, true, false},
                                           {7, true, true, true},
                                           {18, false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.offset) + (c.bias ? " bias" : ""));
        // Preset to the opposite of the expected value, so a call that does not write the output
        // argument fails.
        bool atStart = !c.atStart;
        EXPECT_EQ(at(3, c.offset, c.bias).isBetweenLines(atStart), c.between);
        EXPECT_EQ(atStart, c.atStart);
    }
}
