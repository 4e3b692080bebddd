#include "DrawFixture.h"

#include <algorithm>

namespace {
const Color kGrey(200, 200, 200);
const Color kRed(255, 0, 0);
} // namespace

class FTDocumentDrawTest : public DrawFixture {};

// Normal view with a 1-inch top margin, scrolled 300 pixels, over 10-pixel one-line
// paragraphs: every row of the display shows a paragraph's background, none is left blank.
TEST_F(FTDocumentDrawTest, NormalViewScrolledFillsTheWholeDisplay) {
    for (int i = 0; i < 100; ++i) {
        auto p = paragraph({picture(100, 10)});
        p->setBackgroundColor(kGrey);
    }
    composeAndDraw(1, 400, 400, -300);
    // Column 180 lies in the background (72..251) but right of the 100-pixel pictures.
    int blank = -1;
    for (int y = 0; y < 400 && blank < 0; ++y)
        if (!(at(180, y) == kGrey))
            blank = y;
    EXPECT_EQ(blank, -1) << "first row without a paragraph: " << blank;
    EXPECT_LE(doc().getPage(0)->startParagraphNormalMode, 22);
    EXPECT_GE(doc().getPage(0)->endParagraphNormalMode, 63);
}

TEST_F(FTDocumentDrawTest, PageViewDrawsShadowMarginGuidesAndBackgroundOverBothSpaces) {
    paragraph({run("first")});
    auto grey = paragraph({run("grey")});
    grey->setBackgroundColor(kGrey);
    grey->setBeforeSpace(0.25);
    grey->setAfterSpace(0.25);
    control.ShowMarginGuides = true;
    control.MarginGuideColor = Color(0, 0, 255);
    composeAndDraw(0, 400, 820);

    // Shadow: the outermost of the seven frames shows right of and below the page.
    const int pageW = truncateToInt(doc().getPageWidthLength()), pageH = doc().getPageHeightLength();
    EXPECT_EQ(str(at(kPageX + pageW + 5, 300)), str(doc().getPageBorderColor(6)));
    EXPECT_EQ(str(at(300, pageH + 5)), str(doc().getPageBorderColor(6)));
    EXPECT_EQ(str(at(kPageX + pageW - 1, 300)), str(Color::white()))
        << "the page covers the frames' inner edges";

    // Margin guide 2 pixels outside the text area.
    EXPECT_EQ(str(at(kPageX + 70, 400)), str(control.MarginGuideColor));
    EXPECT_EQ(str(at(kPageX + 71, 400)), str(Color::white()));

    // The grey slice: its before-space (18 px), its text and its after-space are filled.
    const auto slice = grey->getProxyItem(0);
    const int top = truncateToInt(slice->getYPosition());
    const int height = truncateToInt(slice->getHeight(true, 1.0));
    EXPECT_EQ(str(at(kPageX + 240, top + 2)), str(kGrey));
    EXPECT_EQ(str(at(kPageX + 240, top + height - 2)), str(kGrey));
    EXPECT_EQ(str(at(kPageX + 240, top + height + 1)), str(Color::white()));
    EXPECT_EQ(str(at(kPageX + 240, top - 1)), str(Color::white()));
}

TEST_F(FTDocumentDrawTest, PageTwoOfAScrolledDisplayIsDrawnFirstAtItsRemainder) {
    for (int i = 0; i < 3; ++i) {
        auto p = paragraph({picture(100, 600)});
        p->setBackgroundColor(kGrey);
    }
    control.Mode = 0;
    const int pitch = truncateToInt(doc().getPageHeightLength() + doc().getPageSpace());
    composeAndDraw(0, 400, 300, -(2 * pitch + 96));
    ASSERT_EQ(doc().getNumberOfPages(), 3);
    // Page 2's top is at -96, so its text (72 below the top) fills the display from row 0.
    EXPECT_EQ(str(at(kPageX + 240, 0)), str(kGrey));
    EXPECT_TRUE(doc().isPageVisible(2, -(2 * pitch + 96), 300));
    EXPECT_FALSE(doc().isPageVisible(1, -(2 * pitch + 96), 300));
}

TEST_F(FTDocumentDrawTest, CaretIsDrawnOnlyWithFocusWithoutSelectionOrResizeOrReadOnly) {
    struct Row {
        const char* name;
        bool focus;
        bool select;
        bool readOnly;
        bool resize;
        bool drawn;
    };
    const Row rows[] = {
        {"focused", true, false, false, false, true},
        {"no focus", false, false, false, false, false},
        {"selection", true, true, false, false, false},
        {"read-only", true, false, true, false, false},
        {"picture in resize mode", true, false, false, true, false},
    };
    control.CaretColor = kRed;
    auto p = paragraph({run("abc"), picture(20, 20)});
    auto pic = std::dynamic_pointer_cast<FTPicture>(p->getItem(1));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        doc().deselectAll();
        doc().clearResizePicture();
        control.ReadOnly = false;
        composeAndDraw(0, 400, 400);
        doc().setInsertionPoint(0, 1, true);
        control.setFocusState(r.focus);
        doc().blinkCaret(true);
        if (r.select)
            doc().selectSegment(0, 0, 0, 2);
        if (r.resize)
            doc().setResizePicture(pic, p);
        control.ReadOnly = r.readOnly;
        doc().compose(0);
        control.draw(); // the caret goes over the drawn pages
        EXPECT_EQ(count(kRed) > 0, r.drawn) << count(kRed) << " red pixels";
    }
}

TEST_F(FTDocumentDrawTest, PrePageAndPostPageDrawAreRaisedOncePerVisiblePageOnScreen) {
    paragraph({run("a")});
    std::vector<std::string> calls;
    control.PrePageDraw = [&](Graphics&, FTPage* page, bool printing, double scale) {
        calls.push_back("pre " + std::to_string(page->getAbsolutePage()) +
                        (printing ? " print " : " screen ") + QString::number(scale).toStdString());
    };
    control.PostPageDraw = [&](Graphics&, FTPage*, bool, double) { calls.push_back("post"); };
    composeAndDraw(0, 400, 400);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre 0 screen 1", "post"}));
}

TEST_F(FTDocumentDrawTest, MoveToPageStopsAtTheScrollBarMaximum) {
    control.Mode = 0;
    control.zoomScale = 2.0;
    doc().moveToPage(3); // no scroll bar: nothing
    FTScrollbar bar(Qt::Vertical, false);
    control.GetVerticalScrollbar = [&] { return &bar; };
    control.openScrollbars();
    bar.setMaximum(100000);
    doc().moveToPage(3);
    EXPECT_EQ(bar.Value(), 3 * truncateToInt(2 * doc().getPageHeightLength() + doc().getPageSpace()));
    bar.setMaximum(500);
    doc().moveToPage(30);
    EXPECT_EQ(bar.Value(), 500);
}

// Pasted text keeps its tab characters inside its run. Such a tab is a blank, measured and
// drawn alike: the run reads and hit-tests as the same text with blanks, in every script and at
// every zoom, so the caret after it stands where the text ends.
TEST_F(FTDocumentDrawTest, ATabInsideARunIsMeasuredAndDrawnAsABlank) {
    struct Row {
        const char* font;
        const char* tabbed;
    };
    const Row rows[] = {
        {"Liberation Sans", "name\tpart\tcue"},
        {"DejaVu Serif", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xAD\t\xCE\xBA\xCF\x8C\xCF\x83\t\xE6\x97\xA5\xE6\x9C\xAC"},
        {"DejaVu Sans", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\t\xD8\xA8\xD9\x83\t\tx"},
    };
    for (const Row& row : rows) {
        std::string spaced = row.tabbed;
        std::replace(spaced.begin(), spaced.end(), '\t', ' ');
        for (const double scale : {1.0, 2.0}) {
            const std::string where = std::string(row.font) + " @" + std::to_string(scale);
            control.setDisplayScale(scale);
            const auto drawn = [&](const std::string& text) {
                doc().paragraphs.clear();
                paragraph({run(text, QString::fromLatin1(row.font), 12)});
                composeAndDraw(1, 500, 120);
                return display().image().copy();
            };
            auto tabbed = run(row.tabbed, QString::fromLatin1(row.font), 12);
            auto blanks = run(spaced, QString::fromLatin1(row.font), 12);
            EXPECT_EQ(tabbed->getWidth(scale, 0), blanks->getWidth(scale, 0)) << where;
            for (int k = 1; k <= tabbed->getLength(); ++k)
                EXPECT_EQ(tabbed->getWidth(1, k, scale, 0), blanks->getWidth(1, k, scale, 0)) << where << " " << k;
            EXPECT_TRUE(drawn(row.tabbed) == drawn(spaced)) << where;
        }
    }
}

// The page picture is taller than the display: lines wholly below the display are placed where
// they stand, so clicks and keys find them, but not painted, since those rows never show. The
// rows the display shows are the same pixels a display tall enough for the page shows.
TEST_F(FTDocumentDrawTest, LinesBelowTheDisplayArePlacedNotPainted) {
    for (int i = 0; i < 30; ++i)
        paragraph({run("line " + std::to_string(i))});
    composeAndDraw(0, 400, 1000);
    const QImage tall = display().image().copy(0, 0, 400, 300);
    composeAndDraw(0, 400, 300);
    EXPECT_TRUE(display().image() == tall) << "the rows in view differ from a tall display's";

    Picture& page = *doc().getClippingPage();
    const QImage pixels = page.image();
    const Color background = doc().getPageBackgroundColor();
    int inked = -1;
    for (int y = 400; y < pixels.height() && inked < 0; ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (!(page.pixel(x, y) == background)) {
                inked = y;
                break;
            }
    EXPECT_EQ(inked, -1) << "row " << inked << " of the page was painted out of sight";

    const std::shared_ptr<FTParagraph> below = doc().getParagraph(20);
    const std::shared_ptr<FTLine> line = below->getLine(0);
    int x = 0, y = 0;
    line->getDrawnPosition(x, y);
    const int top = truncateToInt(below->getProxyItem(0)->getYPosition());
    EXPECT_GT(top, 400);
    EXPECT_TRUE(line->isPointInLine(x, top + 1, true)) << "the line below was not placed";
    EXPECT_GT(y, top);
}
