// Caret geometry and hit-testing in a paragraph: lines of an offset, the bias, caret x by
// alignment, and offsets under an x.
#include "LayoutFixture.h"

class FTParagraphCaretTest : public LayoutFixture {
protected:
    // "abcdef ghijkl mnop" in a paragraph 108 pixels wide: "abcdef " | "ghijkl " | "mnop".
    std::shared_ptr<FTParagraph> threeLines(int alignment = 1) {
        auto p = paragraph({run("abcdef ghijkl mnop")});
        p->setRightMargin(1.0);
        p->setAlignment(alignment);
        p->composeLines(0);
        return p;
    }
};

TEST_F(FTParagraphCaretTest, FindLineAndTheBias) {
    auto p = threeLines();
    ASSERT_EQ(texts(*p), (std::vector<std::string>{"abcdef ", "ghijkl ", "mnop"}));
    struct Case {
        int offset;
        bool bias;
        int line;
        int inLine;
    };
    for (const Case& c : std::vector<Case>{{0, false, 0, 0},
                                           {3, true, 0, 3},
                                           {7, false, 0, 7},
                                           {7, true, 1, 7},
                                           {14, true, 2, 7},
                                           {18, false, 2, 4},
                                           {18, true, 2, 4},
                                           {25, false, 2, 4}}) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + (c.bias ? " with bias" : ""));
        int line = -9, inLine = -9;
        p->findLine(0, c.offset, c.bias, line, inLine);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(inLine, c.inLine);
        EXPECT_EQ(p->getInsertionLine(c.offset, c.bias, inLine), c.line);
    }
}

// The line ends exactly at a run's end and the next run starts with blanks, which breaking
// skips: they count on the line before, so every offset after them keeps its own place.
TEST_F(FTParagraphCaretTest, SkippedBlanksKeepOffsetsInPlace) {
    auto p = paragraph({run("abcdefg"), underlined("hijklmno"), run("  bb")});
    p->composeLines(0);
    ASSERT_EQ(texts(*p), (std::vector<std::string>{"abcdefghijklmno", "bb"}));
    EXPECT_EQ(p->getLine(1)->getLineStart(), 17);
    struct Case {
        int offset;
        bool bias;
        int line, x;
    };
    for (const Case& c : std::vector<Case>{{15, false, 0, 180}, {16, false, 0, 180}, {17, false, 0, 180},
                                           {17, true, 1, 0}, {18, false, 1, 12}, {19, true, 1, 24}}) {
        SCOPED_TRACE("offset " + std::to_string(c.offset) + (c.bias ? " with bias" : ""));
        int inLine = 0;
        EXPECT_EQ(p->getInsertionLine(c.offset, c.bias, inLine), c.line);
        EXPECT_EQ(p->getCaretOffset(c.offset, c.bias), c.x);
    }
    // A click past the first line's end lands after its last shown character.
    EXPECT_EQ(p->findOffsetInLine(0, 400, 1), 15);
    EXPECT_EQ(p->findOffsetInLine(1, 13, 1), 1);

    // Re-breaking after an edit in the second line counts the blanks once.
    p->insertString(19, toText(QStringLiteral("c")));
    p->setComposeLinesHint(19);
    p->makeDirty();
    p->composeLines(0);
    EXPECT_EQ(texts(*p), (std::vector<std::string>{"abcdefghijklmno", "bbc"}));
    EXPECT_EQ(p->getLineLength(0, 1), p->getLength());
}

TEST_F(FTParagraphCaretTest, CaretXAtALineBreakFollowsTheBias) {
    auto p = threeLines();
    double x = 0, y = 0, ascent = 0, descent = 0;
    p->getInsertionPoint(0, 7, false, x, y, ascent, descent);
    EXPECT_DOUBLE_EQ(x, 84);
    x = 0;
    p->getInsertionPoint(0, 7, true, x, y, ascent, descent);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(ascent, p->getLine(1)->getOffsetAscent(7, 1));
    // At the paragraph's end there is no next line: the caret stays after the last character.
    x = 0;
    p->getInsertionPoint(0, 18, true, x, y, ascent, descent);
    EXPECT_DOUBLE_EQ(x, 48);
    EXPECT_EQ(p->getCaretOffset(7, true), 0);
    EXPECT_EQ(p->getCaretOffset(7, false), 84);
    EXPECT_EQ(p->getCaretOffset(18, true), 48);
}

TEST_F(FTParagraphCaretTest, CaretXByAlignment) {
    struct Case {
        const char* name;
        int alignment;
        int offset;
        double expected;
    };
    // Widths: first-line 108 - 36 indent = 72; wrap 108; lines "abcdef " 84, "ghijkl " 84, "mnop" 48.
    for (const Case& c : std::vector<Case>{{"left, first line starts at the indent", 1, 0, 36},
                                           {"left, later lines start at 0", 1, 8, 12},
                                           {"centre, first line in the first-line width", 2, 0, 36 + (72 - 84) / 2.0},
                                           {"centre, later lines in the wrap width", 2, 11, 48 + 12},
                                           {"right, indent ignored", 3, 18, 48 + 108 - 48}}) {
        SCOPED_TRACE(c.name);
        auto p = paragraph({run("abcdef ghijkl mnop")});
        p->setRightMargin(1.0);
        p->setAlignment(c.alignment);
        p->composeLines(0);
        p->setFirstIndent(0.5);
        double x = 0, y = 0, a = 0, d = 0;
        p->getInsertionPoint(0, c.offset, false, x, y, a, d);
        EXPECT_DOUBLE_EQ(x, c.expected);
    }
}

TEST_F(FTParagraphCaretTest, RightAlignedCaretAtDisplayScale) {
    doc().setPageWidth(8.5);
    control.setDisplayScale(1.5);
    auto p = paragraph({run("abcdefgh")});
    p->setAlignment(3);
    p->composeLines(0);
    const double lineWidth = p->getLine(0)->getWidth(1.5);
    ASSERT_DOUBLE_EQ(lineWidth, 144);
    double x = 0, y = 0, a = 0, d = 0;
    p->getInsertionPoint(0, 4, false, x, y, a, d);
    EXPECT_DOUBLE_EQ(x, 72 + 702 - 144);
}

TEST_F(FTParagraphCaretTest, ParagraphWithoutLinesLeavesTheCaretAlone) {
    auto p = paragraph({run("abc")});
    double x = 3, y = 4, a = 5, d = 6;
    p->getInsertionPoint(0, 1, false, x, y, a, d);
    EXPECT_EQ(std::vector<double>({x, y, a, d}), std::vector<double>({3, 4, 5, 6}));
    EXPECT_EQ(p->getCaretOffset(1, false), 0);
}

TEST_F(FTParagraphCaretTest, PositionsAndInItemOffsets) {
    auto p = paragraph({run("ab"), tab(), run("cd")});
    EXPECT_EQ(p->getPosition(2, 2), 5);
    int item = 0, offset = 0;
    p->getIndexOffsetFromPosition(4, item, offset);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(offset, 1);
    p->getIndexOffsetFromPosition(9, item, offset);
    EXPECT_EQ(item, -1);
    EXPECT_EQ(offset, -1);
    p->composeLines(0);
    EXPECT_EQ(p->findOffsetInLine(0, 30, 1), 3);
    EXPECT_THROW(p->findOffsetInLine(4, 30, 1), NilObjectException);
}
