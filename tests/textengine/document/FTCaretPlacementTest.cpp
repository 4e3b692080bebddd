/*
 * Checks how points on the control turn into text positions, and how text positions turn into flat
 * counts, items and characters. SetUp composes and draws two paragraphs first, because the hit
 * tests work on lines that have been laid out and placed. findInsertionPoint moves the caret to
 * the position it finds, while findXYOffset only returns one, so the tests put the caret at a
 * known place and look at it again afterwards. The last tests need no coordinates and ask the
 * document about paragraph and offset pairs, including pairs outside the text.
 */
#include "DrawFixture.h"

#include <optional>

class FTCaretPlacementTest : public DrawFixture {
protected:
    // Paragraph 0 wraps onto several lines; paragraph 1 is "end". Page view, drawn unscrolled.
    void SetUp() override {
        DrawFixture::SetUp();
        wrapped = paragraph({run("aaa bbb ccc ddd eee fff ggg hhh")});
        last = paragraph({run("end")});
        composeAndDraw(0, 400, 900);
        ASSERT_GE(wrapped->getLineCount(), 2);
    }
    // Control point of a page point.
    static int cx(int pageX) { return kPageX + pageX; }
    // Half way down the line, so that a rounding of its top or bottom cannot move the point onto a
    // neighbouring line.
    int middleOf(const FTLine& line) const { return (line.getTop() + line.getBottom()) / 2; }
    // Writes the caret as "paragraph:offset", with " bias" when the flag is set. At a wrap one
    // offset stands for two places, the end of one line and the start of the next, and the flag
    // tells them apart.
    std::string caret() {
        const FTInsertionOffset o = doc().getInsertionOffset();
        return std::to_string(o.paragraph) + ":" + std::to_string(o.offset) + (o.bias ? " bias" : "");
    }

    std::shared_ptr<FTParagraph> wrapped;
    std::shared_ptr<FTParagraph> last;
};

TEST_F(FTCaretPlacementTest, ClicksPlaceTheCaret) {
    FTLine& line0 = *wrapped->getLine(0);
    FTLine& line1 = *wrapped->getLine(1);
    const int start1 = line1.getLineStart();
    FTLine& endLine = *last->getLine(last->getLineCount() - 1);
    struct Row {
        const char* name;
        int x, y;
        std::string expected;
    };
    // The text begins 72 pixels into the page, so cx(60) is 12 pixels left of it, and 72 plus a
    // line's width plus 4 is just right of that line. The two ways past the end differ: beside
    // "end" the click gives 4, one more than its length, but below the last slice it gives 3.
    const Row rows[] = {
        // The caret itself shows offset 0 of a paragraph at the paragraph's start (bias set).
        {"top margin: first character of the page", cx(100), 30, "0:0 bias"},
        {"left of line 2: its first character, bias set", cx(60), middleOf(line1),
         "0:" + std::to_string(start1) + " bias"},
        {"right of line 1: the same offset, no bias", cx(72 + truncateToInt(line0.getWidth(1)) + 4),
         middleOf(line0), "0:" + std::to_string(start1)},
        {"right of a paragraph's end: length + 1", cx(72 + truncateToInt(endLine.getWidth(1)) + 20),
         middleOf(endLine), "1:4"},
        {"below the last slice: end of the document", cx(100), 700, "1:3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from 0:5, which no row expects, so a call that left the caret alone
        // could not pass on the previous row's result.
        doc().setInsertionPoint(0, 5, false);
        bool bias = false;
        EXPECT_TRUE(doc().findInsertionPoint(r.x, r.y, bias));
        EXPECT_EQ(caret(), r.expected);
    }
}

TEST_F(FTCaretPlacementTest, PointsOffThePagesChangeNothing) {
    doc().setInsertionPoint(0, 5, false);
    bool bias = false;
    EXPECT_FALSE(doc().findInsertionPoint(cx(100), 5000, bias)) << "past the last page";
    EXPECT_EQ(caret(), "0:5");
}

TEST_F(FTCaretPlacementTest, FindXYOffsetLeavesTheCaretAndKnowsThePageEdge) {
    doc().setInsertionPoint(0, 5, false);
    const int y = middleOf(*wrapped->getLine(0));
    const int right = truncateToInt(doc().getPageWidthLength());
    EXPECT_TRUE(doc().findXYOffset(cx(right), y).has_value()) << "the page's right edge still counts";
    EXPECT_FALSE(doc().findXYOffset(cx(right + 1), y).has_value());
    EXPECT_FALSE(doc().findXYOffset(cx(100), 30).has_value()) << "top margin";
    const std::optional<FTInsertionOffset> hit = doc().findXYOffset(cx(60), middleOf(*wrapped->getLine(1)));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->offset, wrapped->getLine(1)->getLineStart());
    EXPECT_TRUE(hit->bias);
    EXPECT_EQ(caret(), "0:5");
}

TEST_F(FTCaretPlacementTest, FlatCharacterCounts) {
    // The second paragraph, "end", adds three characters to the length of the first; paragraph
    // ends are not counted.
    const int a = wrapped->getLength(), total = a + 3;
    struct Row {
        int paragraph, offset, expected;
    };
    // Offsets are held inside their paragraph: 999 in paragraph 0 gives a, and -4 in paragraph 1
    // gives the a characters before it. A negative paragraph gives 0, and one past the last gives
    // the total whatever the offset.
    const Row rows[] = {{0, 5, 5},  {0, 999, a},   {1, -4, a},   {1, 2, a + 2},
                        {-1, 3, 0}, {2, 7, total}, {9, 7, total}};
    for (const Row& r : rows)
        EXPECT_EQ(doc().insertionPointToOffset(r.paragraph, r.offset), r.expected)
            << "(" << r.paragraph << ", " << r.offset << ")";
}

TEST_F(FTCaretPlacementTest, ItemAndCharacterAtAPosition) {
    auto abc = paragraph({run("abc")});
    auto mixed = paragraph({run("x"), tab(), picture(10, 10), run("y")});
    // SetUp has already added two paragraphs, so the number is read from the paragraph and not
    // assumed to be 0.
    const int p = abc->getAbsoluteIndex();
    struct Row {
        int offset;
        const char* item; // text of the copied run; nullptr for no item
    };
    // The item returned is the one character before the offset: 3 gives "c" and 1 gives "a".
    // Offset 0 has nothing before it and gives an empty run; 4 is past the length of 3 and gives
    // no item.
    const Row rows[] = {{3, "c"}, {1, "a"}, {0, ""}, {4, nullptr}};
    for (const Row& r : rows) {
        const std::shared_ptr<FTObject> item =
            doc().getObjectAtOffset(FTInsertionOffset(&doc(), p, r.offset, false));
        if (!r.item) {
            EXPECT_EQ(item, nullptr) << r.offset;
            continue;
        }
        auto run = std::dynamic_pointer_cast<FTStyleRun>(item);
        ASSERT_NE(run, nullptr) << r.offset;
        EXPECT_EQ(toQString(run->getText(false)).toStdString(), r.item) << r.offset;
        EXPECT_EQ(run->getFontSize(), kFixedSize) << "the copy keeps the run's style";
    }
    EXPECT_EQ(abc->getText(false), Text(U"abc")) << "the paragraph is not changed";
    EXPECT_EQ(doc().getObjectAtOffset(FTInsertionOffset(&doc(), 99, 0, false)), nullptr);

    // getCharacter reads the character after the offset, the opposite side from getObjectAtOffset:
    // 0 gives "a", and the end of the paragraph gives empty text.
    EXPECT_EQ(doc().getCharacter(FTInsertionOffset(&doc(), p, 0, false)), Text(U"a"));
    EXPECT_EQ(doc().getCharacter(FTInsertionOffset(&doc(), p, 3, false)), Text());
    // Each item of the mixed paragraph takes one offset: "x" at 0, the tab at 1, the picture at 2.
    // The picture has no character of its own and reads as a single NUL, which differs from the
    // empty text at a paragraph's end.
    const int m = mixed->getAbsoluteIndex();
    EXPECT_EQ(doc().getCharacter(FTInsertionOffset(&doc(), m, 1, false)), Text(U"\t"));
    EXPECT_EQ(doc().getCharacter(FTInsertionOffset(&doc(), m, 2, false)), Text(1, U'\0'));
}
