// Lines drawn on the display in the order of their scripts; spelling marks leave their words
// as they are shaped and ordered; right-to-left paragraphs mirror their indents and tab stops,
// and are hit where they are drawn.
#include "DrawFixture.h"

#include "platform/Graphics.h"

#include <cmath>
#include <optional>

namespace {

const std::string kHebrew = "מבזק חדשות הערב מבזק חדשות הערב";

// Where a line was drawn: the x its drawing starts at, its width, and the slice's left and
// the paragraph's text width then, at the drawing's scale.
struct DrawnLine {
    int index = 0;
    double x = 0, width = 0, sliceLeft = 0, pageLeft = 0, wrap = 0, scale = 1;
    bool printing = false;
};

class FTBidiDrawTest : public DrawFixture {
protected:
    // The display's rows top..bottom - 1 as one picture.
    QImage rows(int top, int bottom) {
        const QImage shot = display().image();
        return shot.copy(0, top, shot.width(), bottom - top);
    }
    // Every drawing of p's lines from now on.
    void recordLines(const std::shared_ptr<FTParagraph>& p) {
        control.DrawLine = [this, p](FTParagraphProxy* slice, FTLine* line, Graphics&, bool, int, int, double x,
                                     double, int, int, int, bool printing, double printScale) {
            if (slice->getParent() != p.get())
                return;
            const double s = printing ? printScale : control.getDisplayScale();
            int index = 0;
            while (p->getLine(index).get() != line)
                ++index;
            drawn.push_back({index, x, line->getWidth(s), slice->getXPosition(), doc().getLeftMarginWidth() * s,
                             p->getWrapWidth() * s, s, printing});
        };
    }
    // Page x of the caret at offset of p, drawn in page view.
    double caretX(const FTParagraph& p, int offset) {
        double x = 0, y = 0, ascent = 0, descent = 0;
        const_cast<FTParagraph&>(p).getInsertionPoint(0, offset, false, x, y, ascent, descent);
        return p.getProxyItem(0)->getXPosition() + x;
    }
    static int middleOf(const FTLine& line) { return (line.getTop() + line.getBottom()) / 2; }
    std::string caret() {
        const FTInsertionOffset o = doc().getInsertionOffset();
        return std::to_string(o.paragraph) + ":" + std::to_string(o.offset);
    }
    // A 300-dpi sheet of the page's size with no unprintable strip.
    static FTPrinterSetup printer300() {
        FTPrinterSetup s;
        s.horizontalResolution = 300;
        s.pageWidth = s.printableWidth = 1350;
        s.pageHeight = s.printableHeight = 3300;
        return s;
    }

    std::vector<DrawnLine> drawn;
};

// A mark on a word draws its line pixel for pixel as before, but for the mark itself under the
// baseline: a marked word is shaped with its neighbours and keeps its place among them.
TEST_F(FTBidiDrawTest, MarkedWordDrawsAsUnmarked) {
    struct Row {
        const char* name;
        QString text;
        int first, last;
    };
    const Row rows_[] = {
        {"ArabicAfterLatin", QStringLiteral(u"News: نشرة الأخبار اليوم."), 12, 18},
        {"Latin", QStringLiteral(u"Tonight the wrold, as seen today"), 13, 17},
    };
    for (const Row& r : rows_) {
        SCOPED_TRACE(r.name);
        doc().paragraphs.clear();
        const auto p = paragraph({run(r.text.toStdString(), QStringLiteral("Arial"), 14)});
        composeAndDraw(1, 400, 120);
        FTLine& line = *p->getLine(0);
        int x = 0, baseline = 0;
        line.getDrawnPosition(x, baseline);
        const QImage above = rows(0, baseline + 1);
        const QImage below = rows(baseline + 4, 120);

        p->changeMisspelledWord(r.first, r.last, true);
        composeAndDraw(1, 400, 120);
        ASSERT_GT(p->getItemCount(), 1) << "the mark cuts the run";
        ASSERT_GT(count(Color(255, 127, 127)), 0) << "the mark is drawn";
        EXPECT_EQ(rows(0, baseline + 1), above);
        EXPECT_EQ(rows(baseline + 4, 120), below);
    }
}

// A right-to-left paragraph starts at the right: its first-line indent is taken from the right
// margin, its left margin stands at the right and its right margin at the left, in the editor
// (page and normal view) and in print; a left-to-right paragraph keeps them where they were.
TEST_F(FTBidiDrawTest, RightToLeftParagraphsMirrorTheirIndents) {
    struct Row {
        const char* name;
        std::string text;
        int alignment;
        double firstIndent, leftMargin, rightMargin;
    };
    const Row rows_[] = {
        {"HebrewFirstIndent", kHebrew, 1, 0.5, 0, 0},
        {"HebrewIndentAndMargins", kHebrew, 1, 0.5, 0.25, 0.125},
        {"HebrewHangingIndent", kHebrew, 1, -0.25, 0.5, 0},
        {"HebrewRightAligned", kHebrew, 3, 0.5, 0.25, 0.125},
        {"HebrewCentred", kHebrew, 2, 0.5, 0.25, 0.125},
        {"LatinKeepsItsSides", "one two three four five six seven", 1, 0.5, 0.25, 0.125},
    };
    for (const Row& r : rows_) {
        SCOPED_TRACE(r.name);
        doc().paragraphs.clear();
        const auto p = paragraph({run(r.text)});
        p->setAlignment(r.alignment);
        p->setFirstIndent(r.firstIndent);
        p->setLeftMargin(r.leftMargin);
        p->setRightMargin(r.rightMargin);
        drawn.clear();
        recordLines(p);
        composeAndDraw(0, 400, 900);
        composeAndDraw(1, 400, 900);
        Picture sheet(100, 100);
        Graphics g(sheet);
        doc().print(g, printer300(), 0, 0);
        control.DrawLine = nullptr;
        ASSERT_GE(p->getLineCount(), 2);
        ASSERT_EQ(p->isRightToLeft(), r.text == kHebrew);
        const bool rtl = p->isRightToLeft();
        bool printed = false;
        for (const DrawnLine& d : drawn) {
            SCOPED_TRACE("line " + std::to_string(d.index) + (d.printing ? " printed" : " shown"));
            printed = printed || d.printing;
            const double indent = d.index == 0 ? r.firstIndent * 72 * d.scale : 0;
            const double left = (rtl ? r.rightMargin : r.leftMargin) * 72 * d.scale;
            EXPECT_NEAR(d.sliceLeft, d.pageLeft + left, 1);
            if (r.alignment == 2) {
                const double boxLeft = d.sliceLeft + (rtl ? 0 : indent);
                EXPECT_NEAR(d.x + d.width / 2, boxLeft + (d.wrap - indent) / 2, 1);
            } else if (rtl) {
                EXPECT_NEAR(d.x + d.width, d.sliceLeft + d.wrap - indent, 1);
            } else {
                EXPECT_NEAR(d.x, d.sliceLeft, 1) << "from the left; the line itself adds the indent";
            }
        }
        EXPECT_TRUE(printed);
    }
}

// The caret at the start of a right-to-left paragraph stands at the right end of its indented
// first line, and a click just inside that end puts it there; the paragraph's stored indents
// are what they were.
TEST_F(FTBidiDrawTest, CaretAndClickAtTheIndentedStart) {
    const auto p = paragraph({run(kHebrew)});
    p->setFirstIndent(0.5);
    p->setLeftMargin(0.25);
    p->setRightMargin(0.125);
    composeAndDraw(0, 400, 900);
    ASSERT_TRUE(p->isRightToLeft());
    FTLine& first = *p->getLine(0);
    // The text runs from 72 to 252; the left margin and the indent stand at the right.
    const double start = 252 - 18 - 36;
    int x = 0, y = 0;
    first.getDrawnPosition(x, y);
    EXPECT_NEAR(x + first.getWidth(1), start, 1);
    EXPECT_NEAR(caretX(*p, 0), start, 1);
    bool bias = false;
    doc().setInsertionPoint(0, 5, false);
    ASSERT_TRUE(doc().findInsertionPoint(kPageX + truncateToInt(start) - 3, middleOf(first), bias));
    EXPECT_EQ(caret(), "0:0");
    EXPECT_DOUBLE_EQ(p->getFirstIndent(), 0.5);
    EXPECT_DOUBLE_EQ(p->getLeftMargin(), 0.25);
    EXPECT_DOUBLE_EQ(p->getRightMargin(), 0.125);
}

// A tab in a right-to-left paragraph advances to the left, to its stop measured from where the
// line starts at the right (after the first-line indent), and its highlight fills the room it
// takes there.
TEST_F(FTBidiDrawTest, RightToLeftTabsReachTheirStopsFromTheRight) {
    struct Row {
        const char* name;
        double firstIndent;
    };
    for (const Row& r : {Row{"NoIndent", 0}, Row{"Indented", 0.5}}) {
        SCOPED_TRACE(r.name);
        doc().paragraphs.clear();
        doc().setPageWidth(6.5);
        const auto second = tab();
        const auto p = paragraph({run("אבג"), tab(), run("דהו"), second, run("זח")});
        p->addTabStop(1, 1.0);
        p->setFirstIndent(r.firstIndent);
        composeAndDraw(0, 600, 900);
        ASSERT_TRUE(p->isRightToLeft());
        ASSERT_EQ(p->getLineCount(), 1);
        const double start = 396 - r.firstIndent * 72;
        // The character after each tab starts (at its right) at the tab's stop from the start.
        EXPECT_NEAR(caretX(*p, 4), start - 72, 1);
        EXPECT_GT(second->getTabPosition(), 1.0);
        EXPECT_NEAR(caretX(*p, 8), start - second->getTabPosition() * 72, 1) << "a default stop";
        doc().selectAll();
        composeAndDraw(0, 600, 900);
        FTLine& line = *p->getLine(0);
        const int y = middleOf(line);
        for (const int k : {3, 7}) {
            SCOPED_TRACE("tab at " + std::to_string(k));
            const int right = truncateToInt(caretX(*p, k)), left = truncateToInt(caretX(*p, k + 1));
            ASSERT_GT(right - left, 6);
            for (int x = left + 1; x < right - 1; ++x)
                EXPECT_NE(str(at(kPageX + x, y)), str(Color::white())) << "x " << x;
        }
    }
}

// A picture inside right-to-left text is hit where it is drawn; a click just beside it puts
// the caret next to it on that side, and the word under the pointer is the one drawn there.
TEST_F(FTBidiDrawTest, RightToLeftPictureAndWordsAreHitWhereDrawn) {
    const auto shown = picture(24, 20);
    const auto p = paragraph({run("אבג "), shown, run(" דהו")});
    composeAndDraw(0, 400, 900);
    ASSERT_TRUE(p->isRightToLeft());
    int page = 0, px = 0, baseline = 0;
    shown->getLastDrawnCoordinates(page, px, baseline);
    FTLine& line = *p->getLine(0);
    // Drawn right to left: the first word at the right, then the picture.
    EXPECT_NEAR(px + 24, caretX(*p, 4), 1);
    std::shared_ptr<FTParagraph> hitParagraph;
    std::shared_ptr<FTPicture> hit;
    EXPECT_TRUE(doc().isPointInPicture(kPageX + px + 12, baseline - 10, 0, 900, hitParagraph, hit));
    EXPECT_EQ(hit, shown);
    EXPECT_EQ(hitParagraph, p);
    bool bias = false;
    ASSERT_TRUE(doc().findInsertionPoint(kPageX + px + 24 + 1, middleOf(line), bias));
    EXPECT_EQ(caret(), "0:4") << "right of the picture: before it";
    ASSERT_TRUE(doc().findInsertionPoint(kPageX + px - 1, middleOf(line), bias));
    EXPECT_EQ(caret(), "0:5") << "left of the picture: after it";
    // The first character stands at the right end, the last at the left.
    const std::optional<FTInsertionOffset> rightmost =
        doc().findCharacterUnder(kPageX + truncateToInt(caretX(*p, 0)) - 3, middleOf(line));
    ASSERT_TRUE(rightmost.has_value());
    EXPECT_EQ(rightmost->offset, 0);
    const std::optional<FTInsertionOffset> leftmost =
        doc().findCharacterUnder(kPageX + truncateToInt(caretX(*p, p->getLength())) + 3, middleOf(line));
    ASSERT_TRUE(leftmost.has_value());
    EXPECT_EQ(leftmost->offset, p->getLength() - 1);
}

} // namespace
