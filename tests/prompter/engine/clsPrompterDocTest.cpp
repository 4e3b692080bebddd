/*
 * Draws bands of a composed document into white pictures and checks where each line lands. Each
 * test adds paragraphs, calls compose() to wrap them, and then draws through band(), which also
 * leaves every drawn line with the position the tests read back. A line is drawn at its document
 * row plus the cue row minus the band's top. The text column is 520 pixels wide, and alignments 1,
 * 2 and 3 mean left, centred and right.
 */
#include "PrompterFixture.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

class PromptingDocTest : public PrompterFixture {
protected:
    // The band top..top + height drawn into a new white picture of the frame's width.
    std::unique_ptr<Picture> band(int top, int bandHeight, int left = 0) {
        // The graphics object is released before the picture is read, so the caller gets finished
        // pixels.
        auto picture = std::make_unique<Picture>(kWidth, bandHeight);
        auto g = picture->graphics();
        doc->DrawText(*g, top, left, bandHeight);
        g.reset();
        picture->image();
        return picture;
    }
    // Counts the pixels that are not white; 0 means that the band drew nothing.
    static int inked(const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                n += p.pixel(x, y) != Color::white() ? 1 : 0;
        return n;
    }
    void fill() {
        add("Good evening and welcome to the late news from the studios in the city tonight.");
        add("Centred", 2);
        add("Right", 3);
        compose();
    }
};

// The document's row 0 is drawn at the cue row, not at the top of the frame, so a script at
// position 0 starts with its first line at the cue.
TEST_F(PromptingDocTest, TopZeroDrawsTheFirstLineAtTheOffset) {
    fill();
    auto picture = band(0, kHeight);
    EXPECT_EQ(doc->getParagraph(0)->getLine(0)->getTop(), kCue);
    EXPECT_GT(inked(*picture), 0);
}

TEST_F(PromptingDocTest, BandsOutsideTheTextDrawNothing) {
    fill();
    EXPECT_EQ(inked(*band(0, kCue)), 0) << "the band ends where the text starts";
    // The cue offset also applies at the end: the text stops at the document's height plus kCue.
    const int end = static_cast<int>(height()) + kCue;
    EXPECT_EQ(inked(*band(end + 1, 100)), 0) << "the band starts below the text";
    EXPECT_GT(inked(*band(end - 20, 100)), 0) << "the band holds the last line";
}

TEST_F(PromptingDocTest, AlignmentsPlaceEachLine) {
    fill();
    // Drawn for its side effect, as getDrawnPosition reports where DrawText last put the line.
    band(0, kHeight);
    FTLine& centred = *doc->getParagraph(1)->getLine(0);
    FTLine& right = *doc->getParagraph(2)->getLine(0);
    int x = 0, y = 0;
    centred.getDrawnPosition(x, y);
    // The drawn x is cut to a whole pixel, while textStartX below keeps the fraction and adds the
    // left edge it is given, here 50.
    EXPECT_EQ(x, static_cast<int>((520 - centred.getWidth(1)) / 2));
    right.getDrawnPosition(x, y);
    EXPECT_EQ(x, static_cast<int>(520 - right.getWidth(1)));
    auto slice = page().getParagraph(1);
    EXPECT_DOUBLE_EQ(doc->textStartX(*slice, 0, 50), 50 + (520 - centred.getWidth(1)) / 2);
}

// A paragraph that starts in a right-to-left script starts each line at the right margin, as
// the editor shows it; its stored alignment stays left, and a Latin paragraph keeps the left.
TEST_F(PromptingDocTest, RightToLeftParagraphLinesEndAtTheRightMargin) {
    const auto arabic = add("نشرة الأخبار المسائية من الاستوديو في المدينة الليلة مع آخر الأنباء والطقس");
    add("Good evening and welcome to the late news from the studios in the city tonight.");
    compose();
    band(0, kHeight);
    // At least two lines are needed, so that wrapped lines are checked as well as the first.
    ASSERT_GT(arabic->getLineCount(), 1);
    EXPECT_EQ(arabic->getAlignment(), 1);
    for (int k = 0; k < arabic->getLineCount(); ++k) {
        FTLine& line = *arabic->getLine(k);
        int x = 0, y = 0;
        line.getDrawnPosition(x, y);
        EXPECT_EQ(x, static_cast<int>(520 - line.getWidth(1))) << "line " << k;
    }
    FTLine& latin = *doc->getParagraph(1)->getLine(1);
    int x = 0, y = 0;
    latin.getDrawnPosition(x, y);
    EXPECT_EQ(x, 0);
}

// As in the editor, a right-to-left paragraph's first-line indent is taken from the right, and
// its left margin stands at the right, its right margin at the left.
TEST_F(PromptingDocTest, RightToLeftParagraphMirrorsItsIndents) {
    const auto hebrew = add("מבזק חדשות הערב מבזק חדשות הערב מבזק חדשות הערב מבזק חדשות הערב מבזק");
    hebrew->setFirstIndent(0.5);
    hebrew->setLeftMargin(0.25);
    hebrew->setRightMargin(0.125);
    compose();
    band(0, kHeight);
    ASSERT_TRUE(hebrew->isRightToLeft());
    ASSERT_GT(hebrew->getLineCount(), 1);
    for (int k = 0; k < hebrew->getLineCount(); ++k) {
        FTLine& line = *hebrew->getLine(k);
        int x = 0, y = 0;
        line.getDrawnPosition(x, y);
        const double end = 520 - 18 - (k == 0 ? 36 : 0);
        EXPECT_NEAR(x + line.getWidth(1), end, 1) << "line " << k;
        EXPECT_NEAR(doc->textStartX(*page().getParagraph(0), k, 0), x, 1) << "line " << k;
    }
    EXPECT_NEAR(page().getParagraph(0)->getXPosition(), 9, 1e-9);
}

// At 12 pixels a character the 102 characters take 1224, so centring alone would give (520 - 1224)
// / 2 = -352. The start is held at the left edge instead, both when drawing and in textStartX.
TEST_F(PromptingDocTest, CentredLineWiderThanTheWrapStartsAtTheSlice) {
    add("ab" + std::string(100, ' '), 2); // the trailing blanks stay on the line
    compose();
    FTLine& line = *doc->getParagraph(0)->getLine(0);
    ASSERT_GT(line.getWidth(1), doc->getParagraph(0)->getWrapWidth());
    band(0, kHeight, 50);
    int x = 0, y = 0;
    line.getDrawnPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(doc->textStartX(*page().getParagraph(0), 0, 50), 50.0);
}

TEST_F(PromptingDocTest, UnknownAlignmentDrawsNothingAndKeepsTheRest) {
    add("Hidden words");
    add("Shown words");
    compose();
    // The alignment is changed after compose(), so the lines keep their layout and only the
    // drawing meets the unknown value.
    auto attributes = doc->getParagraph(0)->getParagraphAttributes();
    attributes.alignment = 4;
    doc->getParagraph(0)->setParagraphAttributes(attributes);
    // A top of kCue moves the first line to row 0 of the picture, and row(1) is the height of
    // paragraph 0, so the band holds exactly that paragraph.
    auto picture = band(kCue, row(1));
    EXPECT_EQ(inked(*picture), 0) << "paragraph 0's rows stay blank";
    band(0, kHeight);
    EXPECT_EQ(doc->getParagraph(1)->getLine(0)->getTop(), kCue + row(1));
}

// Drawing a band must leave nothing behind that alters the next one, and a left offset must move
// the pixels without changing them. Columns that the shift pushes past the right edge are left out
// of the comparison.
TEST_F(PromptingDocTest, SameBandTwiceAndMovedSideways) {
    fill();
    auto a = band(150, 128);
    auto b = band(150, 128);
    EXPECT_EQ(a->image(), b->image());
    auto moved = band(150, 128, 30);
    int differing = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x + 30 < kWidth; ++x)
            differing += a->pixel(x, y) != moved->pixel(x + 30, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked(*a), 0);
}

TEST_F(PromptingDocTest, NewDocumentReplacesTheControlsOwn) {
    EXPECT_NE(dynamic_cast<clsPrompterDoc*>(control.getDoc()), nullptr);
    FormattedText plain;
    plain.callNewDocument(); // no owner: the control keeps its own document
    EXPECT_EQ(dynamic_cast<clsPrompterDoc*>(plain.getDoc()), nullptr);
    EXPECT_NE(plain.getDoc(), nullptr);
}

} // namespace
