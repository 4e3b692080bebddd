/*
 * Moves the engine through a script by line, by cue point and to either end, and compares the
 * position with line tops worked out from the paragraphs. Position is the document row that stands
 * at the cue, so a jump to a line makes Position its top and LineTop the cue row. After
 * setPosition, GotoEnd or the like the tests call AdvancePrompter(0), which takes no time but
 * finds the line now under the cue. Further tests check the bounds of the word being read and
 * compare line tops with the drawn ones.
 */
#include "PrompterFixture.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <set>
#include <utility>
#include <vector>

namespace {

const std::string kLong =
    "Good evening and welcome to the late news from the studios in the city, where the rain has "
    "stopped at last and the streets are full again of people walking home after the long day.";
// The asterisk has to fall on a wrapped line after the first, which FixtureHasWrappingParagraphs
// checks; changing the wording can move it.
const std::string kStarred =
    "This paragraph runs over several lines and only one of them holds the cue mark that we look for "
    "here * and then the text goes on to the end of the paragraph without another one.";

class NavigationTest : public PrompterFixture {
protected:
    // P0 long, P1 centred, P2 starred, P3 long with "*" on a later line, P4 last line starred.
    void SetUp() override {
        PrompterFixture::SetUp();
        add(kLong);
        add("Centred words here", 2);
        add("Cue * point one");
        add(kStarred);
        add("The end *");
        compose();
    }

    // Document rows of every line's top, in reading order, with (paragraph, line).
    struct LineRow {
        int paragraph;
        int line;
        int top;
    };
    std::vector<LineRow> allLines() {
        std::vector<LineRow> rows;
        for (int i = 0; i < doc->getParagraphCount(); ++i) {
            FTParagraph& p = *doc->getParagraph(i);
            double acc = 0;
            for (int k = 0; k < p.getLineCount(); ++k) {
                rows.push_back({i, k, row(i) + static_cast<int>(acc)});
                acc += lineHeight(p, k);
            }
        }
        return rows;
    }
    // Returns the first line that holds an asterisk, or -1 without one.
    int lineWithStar(int paragraph) {
        FTParagraph& p = *doc->getParagraph(paragraph);
        for (int k = 0; k < p.getLineCount(); ++k)
            if (p.getLine(k)->getText().find(U'*') != Text::npos)
                return k;
        return -1;
    }
    int topOf(int paragraph, int line) {
        for (const LineRow& r : allLines())
            if (r.paragraph == paragraph && r.line == line)
                return r.top;
        // Records the failure and goes on, so the caller's comparison with -1 fails as well.
        ADD_FAILURE() << "no line " << paragraph << "/" << line;
        return -1;
    }
};

TEST_F(NavigationTest, FixtureHasWrappingParagraphs) {
    ASSERT_GE(doc->getParagraph(0)->getLineCount(), 4);
    ASSERT_GE(lineWithStar(3), 1) << "the asterisk is not on the paragraph's first line";
}

TEST_F(NavigationTest, NextLineVisitsEveryLineThenStops) {
    const std::vector<LineRow> lines = allLines();
    EXPECT_EQ(lineTopRow(), 0);
    for (size_t n = 1; n < lines.size(); ++n) {
        engine.GotoNextLine();
        SCOPED_TRACE("line " + std::to_string(n));
        EXPECT_EQ(engine.Position(), lines[n].top);
        EXPECT_EQ(engine.LineTop(), kCue);
    }
    const double last = engine.Position();
    engine.GotoNextLine();
    EXPECT_EQ(engine.Position(), last) << "the last line has no next one";
}

// The step goes to the line before the current one, wherever the cue stands inside the current
// line. The first line has none before it, so there the step goes to its own top, and from that
// top nowhere.
TEST_F(NavigationTest, PreviousLineRules) {
    const std::vector<LineRow> lines = allLines();
    engine.setPosition(5); // the cue line in the middle of the first line
    engine.AdvancePrompter(0);
    engine.GotoPreviousLine();
    EXPECT_EQ(engine.Position(), 0.0);
    engine.GotoPreviousLine();
    EXPECT_EQ(engine.Position(), 0.0) << "on the first line's top nothing moves";
    engine.setPosition(lines[3].top);
    engine.AdvancePrompter(0);
    engine.GotoPreviousLine();
    EXPECT_EQ(engine.Position(), lines[2].top);
    engine.setPosition(lines[3].top + 7); // inside line 3: back to line 2, not to line 3's top
    engine.AdvancePrompter(0);
    engine.GotoPreviousLine();
    EXPECT_EQ(engine.Position(), lines[2].top);
}

TEST_F(NavigationTest, PreviousLineAfterAShortLine) {
    // A line shorter than 5 rows: the probe above the current line lands on the line before it.
    doc->clearParagraphs();
    add("First");
    auto tiny = add("x", 1, 2);
    // Without the space after it, the 2-pixel paragraph stays below the 5 rows this case needs.
    tiny->setAfterSpace(0);
    add("Third");
    compose();
    FTParagraph& small = *doc->getParagraph(1);
    ASSERT_LT(lineHeight(small, 0), 5);
    engine.setPosition(row(2));
    engine.AdvancePrompter(0);
    engine.GotoPreviousLine();
    // The tiny line is passed over: the probe is already on it, and the step goes to the line
    // before that one.
    EXPECT_EQ(engine.Position(), row(0));
}

// A cue point is a line that holds an asterisk, and the jump goes to that line's top, not to its
// paragraph's. The script has three: P2, a later line of P3, and P4. Past the last or the first
// one the position stays as it is.
TEST_F(NavigationTest, CuePointsForwardAndBack) {
    const int starred = lineWithStar(3);
    engine.GotoNextCuePoint();
    EXPECT_EQ(engine.Position(), topOf(2, 0));
    engine.GotoNextCuePoint(); // skips the asterisk on the current line
    EXPECT_EQ(engine.Position(), topOf(3, starred));
    EXPECT_EQ(engine.LineTop(), kCue);
    engine.GotoNextCuePoint();
    EXPECT_EQ(engine.Position(), topOf(4, 0));
    engine.GotoNextCuePoint();
    EXPECT_EQ(engine.Position(), topOf(4, 0)) << "no later cue point";

    engine.GotoPreviousCuePoint();
    EXPECT_EQ(engine.Position(), topOf(3, starred));
    engine.GotoPreviousCuePoint();
    EXPECT_EQ(engine.Position(), topOf(2, 0));
    engine.GotoPreviousCuePoint();
    EXPECT_EQ(engine.Position(), topOf(2, 0)) << "no earlier cue point";
}

TEST_F(NavigationTest, PreviousCuePointFromTheEndLandsOnTheCueLine) {
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    ASSERT_EQ(engine.LinePosition(), 1.0) << "no line under the cue line";
    engine.GotoPreviousCuePoint();
    EXPECT_EQ(engine.Position(), topOf(4, 0));
    EXPECT_EQ(engine.LineTop(), kCue);
    EXPECT_EQ(engine.LinePosition(), 0.0);
}

// GotoEnd only moves; the end rules take effect at the next AdvancePrompter. Without the loop that
// call stops the engine and sets Speed to 0, which is why Speed is set again for the second half.
// With the loop it returns to 0 and keeps running.
TEST_F(NavigationTest, BeginningAndEndKeepTheStateAndApplyTheEndRules) {
    engine.Speed = 0.5;
    engine.Resume();
    engine.GotoEnd();
    EXPECT_EQ(engine.Position(), height());
    EXPECT_EQ(engine.ScriptPosition(), 1.0);
    EXPECT_TRUE(engine.IsRunning());
    engine.AdvancePrompter(100);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(engine.Speed, 0.0);

    engine.ContinuousLoop = true;
    engine.Speed = 0.5;
    engine.Resume();
    engine.GotoEnd();
    engine.AdvancePrompter(100);
    EXPECT_EQ(engine.Position(), 0.0);
    EXPECT_TRUE(engine.IsRunning());
    engine.GotoBeginning();
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(engine.ScriptPosition(), 0.0);
}

class WordBoundsTest : public PrompterFixture {
protected:
    // Every box FindCurrentWordBounds gives while the cue line moves down through line 0 of
    // paragraph i, and whether it also gave none.
    std::set<std::pair<int, int>> boxes(int i, bool& none) {
        none = false;
        std::set<std::pair<int, int>> found;
        const int h = static_cast<int>(lineHeight(*doc->getParagraph(i), 0));
        // Each row further down moves the reading point further along the line, so one pass over
        // the line's height sweeps from its start to its end. Many rows hit the same word, and the
        // set keeps each box once.
        for (int d = 0; d < h; ++d) {
            engine.setPosition(row(i) + d);
            engine.AdvancePrompter(0);
            int left = -1, width = -1;
            engine.FindCurrentWordBounds(left, width);
            if (width == 0)
                none = true;
            else
                found.insert({left, width});
        }
        return found;
    }
};

// Boxes are in frame pixels. In "Good evening, all" the words start at characters 0, 5 and 14,
// giving 50, 50 + 60 = 110 and 50 + 168 = 218. Widths count characters, not bytes: the last word
// of the third paragraph takes 5 bytes in UTF-8 but is 4 * 12 = 48 wide, without the exclamation
// mark.
TEST_F(WordBoundsTest, WordsAtTheirDrawnColumns) {
    add("Good evening, all");
    add("Good evening", 2);
    add("don't caf\xc3\xa9!");
    compose();
    bool none = false;
    using Boxes = std::set<std::pair<int, int>>;
    // Left-aligned: the text starts at the column's left edge, 50; 12 pixels a character.
    EXPECT_EQ(boxes(0, none), (Boxes{{50, 48}, {110, 84}, {218, 36}}));
    EXPECT_TRUE(none) << "the space and the comma";
    // Centred: 12 characters (144 pixels) in 520 start at 50 + 188.
    EXPECT_EQ(boxes(1, none), (Boxes{{238, 48}, {298, 84}}));
    EXPECT_TRUE(none) << "the reading point left of the text";
    // The apostrophe and characters from 128 up belong to the word.
    EXPECT_EQ(boxes(2, none), (Boxes{{50, 60}, {122, 48}}));
}

TEST_F(WordBoundsTest, NoWordWithoutALineUnderTheCue) {
    add("Good evening");
    compose();
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    // Starting from 5 shows that both values are set to 0 when there is no word, not left as they
    // were.
    int left = 5, width = 5;
    engine.FindCurrentWordBounds(left, width);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(width, 0);
}

TEST_F(PrompterFixture, LineTopsMatchTheDrawnLinesDownALongParagraph) {
    // 100-pixel text: 8 characters a line, 60 lines, then another paragraph.
    std::string text;
    // Each repetition is 8 characters with its blank and fills one line, which gives the 60 lines
    // asserted below.
    for (int i = 0; i < 60; ++i)
        text += "abcdefg ";
    auto big = add(text, 1, 100);
    auto next = add("Next", 1, 100);
    compose();
    ASSERT_EQ(big->getLineCount(), 60);
    // With whole line heights the sums would need no rounding, and the test could not notice a
    // drift between the engine and the drawing.
    ASSERT_NE(lineHeight(*big, 0), std::floor(lineHeight(*big, 0))) << "a fractional line height";

    // Everything drawn once, from the top: a line's drawn top is its document row + the cue row.
    Picture frame(kWidth, static_cast<int>(height()) + kCue + 10);
    {
        auto g = frame.graphics();
        doc->DrawText(*g, 0, static_cast<int>(engine.LeftMarginWidth()), frame.height());
    }
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE("line " + std::to_string(k));
        // The engine's current line and the drawn one are compared in the same terms: LineTop plus
        // the rounded position is the row in a picture drawn from the top.
        EXPECT_EQ(engine.LineTop() + std::lround(engine.Position()), big->getLine(k)->getTop());
        EXPECT_EQ(engine.LineTop(), kCue);
        if (k == 59) {
            EXPECT_EQ(engine.LineTop() + engine.LineHeight() + std::lround(engine.Position()),
                      next->getLine(0)->getTop())
                << "the last line ends where the next paragraph starts";
        }
        engine.GotoNextLine();
    }
    // The 60th step leaves the long paragraph and lands on the next one's first line.
    EXPECT_EQ(engine.Position(), row(1));
}

} // namespace
