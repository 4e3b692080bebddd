// The control in a real window: what it shows in each view and zoom, focus and redraws.
#include "support/RejectedWords.h"
#include "support/TestSupport.h"

#include "platform/FTScrollbar.h"
#include "textengine/control/FTInsertionPointTimer.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "platform/Numbers.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// Compared with pixels for exact equality. This works because qRgb() gives full alpha and shot()
// converts to RGB32, whose pixels read back with full alpha too.
const QRgb kBackground = qRgb(0xA0, 0xAD, 0xCD);
const QRgb kWhite = qRgb(255, 255, 255);

// SetUp() leaves the control unopened, so each test sets Mode first and then calls open(). The
// parameterized suites below derive from this class and share its window, bars and helpers.
class ControlWindowTest : public ::testing::Test {
protected:
    // Destroyed in reverse: the host (and with it the canvas and the bars' widgets), the bars,
    // then the control.
    FormattedText control;
    FTScrollbar hBar{Qt::Horizontal};
    FTScrollbar vBar{Qt::Vertical};
    QWidget host;
    // Both pointers are borrowed: the widgets are children of host, which deletes them.
    FormattedTextCanvas* canvas = nullptr;
    QLineEdit* other = nullptr;

    // The canvas takes 700 by 500 pixels at the host's corner, and edge checks such as 699 and 499
    // below follow from that. The line edit sits under it at row 520, outside the canvas, to give
    // the focus somewhere else to go.
    void SetUp() override {
        host.resize(720, 560);
        canvas = new FormattedTextCanvas(control, &host);
        canvas->setGeometry(0, 0, 700, 500);
        other = new QLineEdit(&host);
        other->setGeometry(0, 520, 100, 30);
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        // The control asks for its bars through these callbacks, so they are set before the window
        // is shown and before any test opens the control.
        control.GetHorizontalScrollbar = [this] { return &hBar; };
        control.GetVerticalScrollbar = [this] { return &vBar; };
        host.show();
        ASSERT_TRUE(testsupport::waitExposed(&host));
    }

    // Opens in mode, loads the fixture script (two pages: it has a page break) and zooms.
    void openWith(int mode, double scale) {
        // The mode has to be in place before open(), and the script is loaded only after it. The
        // ASSERT below returns from this helper alone: the calling test is marked as failed but
        // runs on.
        control.Mode = mode;
        control.open();
        QFile file(testsupport::dataPath(QStringLiteral("script-all-content.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        control.getDoc()->setXML(QString::fromUtf8(file.readAll()));
        control.setScale(scale, true);
        control.updateFull();
    }

    // Pending events are handled first so that queued repaints and layout changes are in the
    // picture. grab() renders the canvas through paint events of its own, so a test that logs
    // paint events must read its log before calling this and clear it afterwards.
    QImage shot() {
        QApplication::processEvents();
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A display pixel: the display picture is drawn one pixel in from the control's edges.
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x + 1, y + 1); }
    // The area is in image pixels, without the one pixel shift of at(), and both its edges count.
    // The limit of 100 separates ink from everything behind it: white has grey 255, the page view
    // background 173 and the border 160. The area must lie inside the image.
    static int darkPixels(const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    }
};

struct ZoomRow {
    const char* name;
    double scale;
};

// Rows print as their names, so test names stay short.
void PrintTo(const ZoomRow& row, std::ostream* os) { *os << row.name; }

// WithParamInterface adds GetParam() to the ordinary fixture, so the parameterized tests run with
// the same SetUp().
class PageViewZoomTest : public ControlWindowTest, public ::testing::WithParamInterface<ZoomRow> {};

// Samples single pixels around the end of page 0: the page, the shadow just below it, the
// background in the rest of the gap, then page 1. The same distances in pixels are used at each
// zoom, so the gap and the shadow must not grow with the page.
TEST_P(PageViewZoomTest, PageGapAndShadow) {
    const double s = GetParam().scale;
    openWith(0, s);
    const int pageW = static_cast<int>(612 * s);
    const int pageH = static_cast<int>(792 * s);
    // Scroll so that the end of page 0 and its gap are in view.
    const int scroll = std::max(0, pageH - 200);
    control.vScrollTo(scroll);
    const QImage image = shot();
    // The display row where page 0 ends. At zooms 0.5, 1 and 2 the page is 396, 792 and 1584
    // pixels high and the scroll 196, 592 and 1384, so this is 200 each time.
    const int gapTop = pageH - scroll;
    EXPECT_EQ(at(image, 20, gapTop - 3), kWhite) << "page 0";
    EXPECT_EQ(at(image, 20, gapTop + 8), kBackground) << "the gap's lower part is the background";
    EXPECT_EQ(at(image, 20, gapTop + 11), kWhite) << "page 1 starts 10 pixels below";
    const QRgb shadow = at(image, 20, gapTop + 1);
    EXPECT_NE(shadow, kBackground);
    EXPECT_LT(qGray(shadow), qGray(kBackground)) << "the shadow is darker";
    // The samples reach 8 pixels past the page's right edge, so they need that much display beside
    // it. At zoom 2 the page is 1224 pixels wide, more than the whole canvas, and the right side
    // is not checked.
    if (pageW + 10 < control.getDisplayWidth()) {
        EXPECT_LT(qGray(at(image, pageW + 1, gapTop - 20)), qGray(kBackground)) << "shadow on the right";
        EXPECT_EQ(at(image, pageW + 8, gapTop - 20), kBackground);
    }
    // Reads the image directly, since at() adds one to both coordinates and cannot reach the
    // border at 0.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xA0, 0xA0, 0xA0)) << "the border";
}

// The lambda turns each row's name into the end of the test's name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Zoom, PageViewZoomTest,
                         ::testing::Values(ZoomRow{"half", 0.5}, ZoomRow{"one", 1.0}, ZoomRow{"two", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows below pair mode 0 with the page view, 1 with normal, 2 with edit and 3 with single.
// horizontalBar is what hBar.Visible() must report; it is false for the edit view alone.
struct ViewRow {
    const char* name;
    int mode;
    bool horizontalBar;
};

void PrintTo(const ViewRow& row, std::ostream* os) { *os << row.name; }

class ViewModeTest : public ControlWindowTest, public ::testing::WithParamInterface<ViewRow> {};

TEST_P(ViewModeTest, ShowsTextOnItsBackground) {
    const ViewRow row = GetParam();
    control.Mode = row.mode;
    control.open();
    if (row.mode == 3)
        control.setSingleViewMode(0.06);
    control.getDoc()->setText(QStringLiteral("Hello there, a first line of text."));
    control.updateFull();
    const QImage image = shot();
    // The rectangle starts at 1,1 to leave out the border. Neither the white nor the blue-grey
    // background counts as dark, so more than 20 dark pixels means that glyphs were drawn.
    EXPECT_GT(darkPixels(image, QRect(1, 1, 400, 120)), 20) << "text is drawn";
    // Right of the page (page view) or anywhere empty (the continuous views).
    const QRgb empty = at(image, 650, 300);
    EXPECT_EQ(empty, row.mode == 0 ? kBackground : kWhite);
    EXPECT_EQ(hBar.Visible(), row.horizontalBar);
    EXPECT_TRUE(vBar.Visible());
    // The bar's own flag and its widget are checked separately. QWidget::isVisible() is true only
    // if the parents are shown as well, so this also proves that the bar sits in the shown window.
    EXPECT_EQ(vBar.widget()->isVisible(), true);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewModeTest,
                         ::testing::Values(ViewRow{"page", 0, true}, ViewRow{"normal", 1, true},
                                           ViewRow{"edit", 2, false}, ViewRow{"single", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the timer through three states: off after opening without focus, running once the canvas
// has the focus, and off again when the line edit takes it.
TEST_F(ControlWindowTest, TimersRunOnlyWhileFocused) {
    openWith(0, 1.0);
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Off);
    // A widget gets the keyboard focus only in an active window, and activation comes from the
    // window system with a delay. Without the wait, setFocus() could run too early and the focus
    // checks would fail at random.
    host.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&host));
    canvas->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(control.getFocusState());
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Multiple);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(control.getFocusState());
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Off);
}

TEST_F(ControlWindowTest, UnfocusedControlDrawsOnUpdate) {
    control.Mode = 2;
    control.open();
    ASSERT_FALSE(control.getFocusState());
    // The baseline: an empty control without focus shows no ink, not even a caret. Any dark pixels
    // in the second picture therefore come from the text.
    EXPECT_EQ(darkPixels(shot(), QRect(1, 1, 300, 60)), 0);
    control.getDoc()->setText(QStringLiteral("Words appear"));
    control.update(true, true, 0);
    EXPECT_GT(darkPixels(shot(), QRect(1, 1, 300, 60)), 20);
}

TEST_F(ControlWindowTest, ScrollBarsSitOnTheEdges) {
    openWith(0, 1.0);
    EXPECT_EQ(vBar.widget()->parentWidget(), canvas);
    // Geometry is relative to the canvas, and QRect::right() is x + width - 1, so a bar flush with
    // the edge of a 700 pixel canvas ends at 699. The bottom edge works the same way: 500 gives
    // 499.
    EXPECT_EQ(vBar.widget()->geometry().right(), 699);
    EXPECT_EQ(hBar.widget()->geometry().bottom(), 499);
    // The largest value is the scroll at which the document's last row meets the bottom of the
    // display.
    EXPECT_EQ(vBar.Maximum(), static_cast<int>(control.getDoc()->getTotalPageLength() - control.getDisplayHeight()));
    // A user's move of the bar scrolls the view.
    vBar.widget()->setValue(40);
    // The display position is the bar's value negated: a bar at 40 puts the document's top 40 rows
    // above the display. Later tests negate it, or take its absolute value, to get the scroll
    // back.
    EXPECT_EQ(control.getYDisplayPosition(), -40);
    canvas->setGeometry(0, 0, 600, 400);
    QApplication::processEvents();
    EXPECT_EQ(control.Width, 600);
    EXPECT_EQ(vBar.widget()->geometry().right(), 599);
}

// Page Down scrolls one display height down, Page Up one up, both within the bar's range;
// neither moves the caret.
TEST_F(ControlWindowTest, PageKeysScrollOneDisplay) {
    control.Mode = 2;
    control.open();
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs << QStringLiteral("Paragraph %1").arg(i);
    // setText() starts a new paragraph at each carriage return, so this gives 120 paragraphs.
    control.getDoc()->setText(paragraphs.join(QLatin1Char('\r')));
    control.updateFull();
    host.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&host));
    canvas->setFocus();
    const int H = control.getDisplayHeight();
    // Two full pages down must fit in the range. In a shorter document the second Page Down would
    // stop at the maximum and the expected 2 * H could not be reached.
    ASSERT_GT(vBar.Maximum(), 2 * H);
    struct Step {
        Qt::Key key;
        int value;
    };
    // The values are positions reached, not distances, and the steps run on from one another: down
    // to H and 2 * H, back to H and 0, then one more Page Up that must stay at 0.
    const Step steps[] = {{Qt::Key_PageDown, H}, {Qt::Key_PageDown, 2 * H}, {Qt::Key_PageUp, H},
                          {Qt::Key_PageUp, 0},   {Qt::Key_PageUp, 0}};
    for (const Step& step : steps) {
        QTest::keyClick(canvas, step.key);
        EXPECT_EQ(vBar.Value(), step.value) << (step.key == Qt::Key_PageUp ? "Page Up" : "Page Down");
    }
    // Starts 5 rows short of the end, so a whole page would overshoot and the key must stop at the
    // maximum.
    control.vScrollTo(vBar.Maximum() - 5);
    QTest::keyClick(canvas, Qt::Key_PageDown);
    EXPECT_EQ(vBar.Value(), vBar.Maximum());
    EXPECT_EQ(control.getDoc()->getInsertionOffset().paragraph, 0);
}

// Ctrl+End puts the caret at the end and keeps it in view: on a short script in page view
// the view stays at the top, on a long one it shows the end.
TEST_F(ControlWindowTest, DocumentEndKeepsTheCaretInView) {
    control.Mode = 0;
    control.open();
    host.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&host));
    canvas->setFocus();
    // Three lines fit on the display and 300 do not. Both rounds use the same document, so the
    // caret and the scroll are put back to the start before each key press.
    for (const int count : {3, 300}) {
        SCOPED_TRACE(count);
        QStringList paragraphs;
        for (int i = 1; i <= count; ++i)
            paragraphs << QStringLiteral("Line %1").arg(i);
        control.getDoc()->setText(paragraphs.join(QLatin1Char('\r')));
        control.getDoc()->setInsertionPoint(0, 0, true);
        control.vScrollTo(0);
        control.updateFull();
        QTest::keyClick(canvas, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        // Paragraphs count from 0, so the last of 3 is number 2.
        ASSERT_EQ(control.getDoc()->getInsertionOffset().paragraph, count - 1);
        // The last paragraph is on the display.
        int shownAt = -1;
        // Looks down the column at x 100, every second row, for the first place that hit testing
        // assigns to the last paragraph. shownAt stays -1 if there is none, which the check below
        // reports as a line off the display.
        for (int y = 1; y < control.getDisplayHeight() && shownAt < 0; y += 2) {
            const std::optional<FTInsertionOffset> at = control.getDoc()->findXYOffset(100, y);
            if (at && at->paragraph == count - 1)
                shownAt = y;
        }
        const int top = -control.getYDisplayPosition();
        EXPECT_GE(shownAt, 0) << "the last line is off the display, scrolled to " << top;
        // Everything fits on the display in the short script, so moving the caret to the end must
        // not scroll it.
        if (count == 3) {
            EXPECT_EQ(top, 0);
        }
    }
}

// A long script, each paragraph wrapping onto two lines: a click on a line's drawn middle or
// just below its top lands on that line, wherever the view is scrolled, in both views and
// at zooms 1 and 2 (the slices' bands and the lines as drawn must not drift apart).
TEST_F(ControlWindowTest, ClicksLandOnTheLineDrawnThere) {
    control.Mode = 0;
    control.open();
    QStringList paragraphs;
    for (int i = 1; i <= 40; ++i)
        paragraphs << QStringLiteral("Segment %1. evening council prices tonight traffic studio story bridge "
                                     "evening park studio team traffic lanes story river council.")
                          .arg(i);
    struct Row {
        const char* name;
        bool pageView;
        double scale;
        int scroll;
    };
    // The page 2 rows scroll beyond the height of the first page: 900 is past 792 at zoom 1, and
    // 1700 is past 1584 at zoom 2.
    const Row rows[] = {
        {"page, zoom 1, top", true, 1, 0},         {"page, zoom 1, 300 down", true, 1, 300},
        {"page, zoom 1, page 2", true, 1, 900},    {"page, zoom 2, 700 down", true, 2, 700},
        {"page, zoom 2, page 2", true, 2, 1700},   {"normal, zoom 1, top", false, 1, 0},
        {"normal, zoom 1, 300 down", false, 1, 300}, {"normal, zoom 1, 757 down", false, 1, 757},
        {"normal, zoom 2, 900 down", false, 2, 900},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Laid out afresh: only the lines drawn below carry a drawn place.
        control.getDoc()->setText(paragraphs.join(QLatin1Char('\r')));
        if (r.pageView)
            control.setPageViewMode();
        else
            control.setNormalViewMode();
        // The new view and zoom are laid out in full before scrolling. The second updateFull()
        // then draws at the new position, so the lines probed below have their places from that
        // frame.
        control.setScale(r.scale, true);
        control.updateFull();
        control.vScrollTo(r.scroll);
        control.updateFull();
        const QImage image = shot();
        FTDocument& d = *control.getDoc();
        const int Y = std::abs(control.getYDisplayPosition());
        // Counts the clicks tried, so that a row in which every line was skipped fails instead of
        // passing with nothing checked.
        int probed = 0;
        for (int k = 0; k < d.getParagraphCount(); ++k) {
            const std::shared_ptr<FTParagraph> p = d.getParagraph(k);
            ASSERT_EQ(p->getLineCount(), 2) << "paragraph " << k;
            // A paragraph may consist of several slices, each with its own page and its own range
            // of lines, last line included. The page decides the shift, so lines are reached
            // through their slice.
            for (int j = 0; j < p->getProxyItemCount(); ++j) {
                const std::shared_ptr<FTParagraphProxy> slice = p->getProxyItem(j);
                for (int i = slice->getLineStart(); i <= slice->getLineEnd(); ++i) {
                    FTLine& line = *p->getLine(i);
                    // Turns a line's own top into a display row. In page view the top counts from
                    // the line's page, so the page's top is added first; in normal view only the
                    // scroll is taken off. Scrolled 757 down, a line with top 800 is drawn at 43.
                    const int shift = r.pageView ? d.getPageTop(slice->getPage(), r.scale) - Y : -Y;
                    const int top = line.getTop() + shift, bottom = line.getBottom() + shift;
                    // Skips lines that have no drawn height, that begin above the display or end
                    // in its last 4 rows, and those on pages out of view. Only lines shown whole
                    // can be clicked at both heights.
                    if (bottom <= top || top < 0 || bottom > control.getDisplayHeight() - 4 ||
                        !d.isPageVisible(slice->getPage(), -Y, control.getDisplayHeight()))
                        continue;
                    // The drawn middle of the text (its after-space left out), ink there.
                    const int middle = top + truncateToInt(line.getHeight(r.scale) / 2);
                    // A column 20 units into the text, scaled with the zoom: 20 pixels at zoom 1
                    // and 40 at zoom 2.
                    const int x = truncateToInt(slice->getXPosition()) + control.xDisplayAlignmentOffset +
                                  truncateToInt(20 * r.scale);
                    // Proves that the computed place holds ink before any click relies on it. If
                    // drawing and layout disagreed, the failure would show here and not as a
                    // misplaced caret. The strip covers 7 rows around the middle.
                    ASSERT_GT(darkPixels(image, QRect(x - 19, middle - 3, 240, 7)), 0)
                        << "no text drawn at paragraph " << k << " line " << i;
                    for (const int y : {middle, top + 2}) {
                        bool bias = false;
                        ASSERT_TRUE(d.findInsertionPoint(x, y, bias));
                        const FTInsertionOffset c = d.getInsertionOffset();
                        const int start = p->getLineLength(0, i - 1);
                        EXPECT_TRUE(c.paragraph == k && c.offset >= start && c.offset < start + line.getLength())
                            << "paragraph " << k << " line " << i << " at y " << y << " (top " << top
                            << "): caret " << c.paragraph << "," << c.offset;
                        ++probed;
                    }
                }
            }
        }
        // Each line is probed at two heights, so more than 20 probes means that at least 11 lines
        // were in view.
        EXPECT_GT(probed, 20) << "lines in view";
    }
}

// Paint events that reach the canvas and its vertical bar.
class PaintLog : public QObject {
public:
    // Watches both widgets through event filters and does not own them. Qt drops the filters when
    // this object is destroyed, so a log may live for just part of a test.
    PaintLog(QWidget& canvas, QWidget& bar) : canvas_(&canvas), bar_(&bar) {
        canvas.installEventFilter(this);
        bar.installEventFilter(this);
    }
    // Adds up the regions of all paint events since the test last cleared it, in canvas pixels,
    // which match the pixels of shot().
    QRegion canvasPainted;
    int barPaints = 0;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (target == canvas_)
                canvasPainted += static_cast<QPaintEvent*>(event)->region();
            else if (target == bar_)
                ++barPaints;
        }
        // Returning false passes the event on. With true the widgets would never paint and the
        // pictures would be useless.
        return false;
    }

private:
    QWidget* canvas_;
    QWidget* bar_;
};

// The bounds of the pixels that differ; null when none do.
QRect changedArea(const QImage& a, const QImage& b) {
    // Starts null, and uniting a null rectangle with another gives the other. The result is a
    // bounding box and may hold unchanged pixels: differences at 3,4 and 10,4 give a box 8 wide
    // and 1 high. Both images must have the same size.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// One caret position to blink at. In the continuous views x is a display column as it stands; in
// page view it is scaled with the zoom and counted from the slice's left edge. With select set,
// five characters are selected and no caret may show.
struct BlinkRow {
    const char* name;
    int mode;
    int scroll;
    int paragraph; // clicked in the middle of its first line, x pixels in
    int x;
    bool select;
    double zoom = 1; // below 1 the pages are scaled onto the display, the caret with them
};

void PrintTo(const BlinkRow& row, std::ostream* os) { *os << row.name; }

class CaretBlinkTest : public ControlWindowTest, public ::testing::WithParamInterface<BlinkRow> {};

// A blink draws or clears the caret on the kept display and repaints its line alone (not
// the page, not the scroll bar); what shows equals the same phase drawn whole.
TEST_P(CaretBlinkTest, BlinkRepaintsOnlyTheCaret) {
    const BlinkRow row = GetParam();
    control.Mode = row.mode;
    control.open();
    // Paragraph 0 is short so that a click 600 pixels in falls beyond its end.
    QStringList paragraphs{QStringLiteral("Short line.")};
    for (int i = 1; i <= 60; ++i)
        paragraphs << QStringLiteral("Segment %1. evening council prices tonight traffic studio story bridge "
                                     "evening park studio team traffic lanes story river council.")
                          .arg(i);
    FTDocument& d = *control.getDoc();
    d.setText(paragraphs.join(QLatin1Char('\r')));
    control.setScale(row.zoom, true);
    control.updateFull();
    host.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&host));
    canvas->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control.getFocusState());
    FTInsertionPointTimer& blink = *control.getInsertionPointTimer();
    // Comes after the focus has settled, because gaining the focus starts the timer again.
    blink.setMode(Timer::Mode::Off); // blinks come from the test alone
    control.vScrollTo(row.scroll);

    const std::shared_ptr<FTParagraphProxy> slice = d.getParagraph(row.paragraph)->getProxyItem(0);
    FTLine& line = *d.getParagraph(row.paragraph)->getLine(0);
    const int Y = std::abs(control.getYDisplayPosition());
    // Lines are laid out at the display scale (never below 1); a zoom below 1 scales the page.
    const double z = row.zoom, shrink = std::min(z, 1.0), grow = std::max(z, 1.0);
    const int pageTop = control.isPageViewMode() ? d.getPageTop(slice->getPage(), z) : 0;
    const int top = pageTop + truncateToInt(line.getTop() * shrink) - Y;
    // The layout scale and the page's shrinking apply one after the other. An x of 150 becomes 300
    // at zoom 2 (grown by 2, not shrunk) and 75 at zoom 0.5 (not grown, halved).
    const int x = control.isPageViewMode() ? control.xDisplayAlignmentOffset +
                                                 truncateToInt((slice->getXPosition() + row.x * grow) * shrink)
                                           : row.x;
    // One pixel is added both ways because canvas coordinates include the border and display
    // coordinates do not. Aiming at half the line's height keeps rounding from landing the click
    // on a neighbouring line.
    QTest::mouseClick(canvas, Qt::LeftButton, {},
                      QPoint(x + 1, top + truncateToInt(line.getHeight(grow) * shrink / 2) + 1));
    ASSERT_EQ(d.getInsertionOffset().paragraph, row.paragraph) << "the click missed its line";
    if (row.select)
        d.selectSegment(row.paragraph, 0, row.paragraph, 5);
    control.update(true, true, 0);
    ASSERT_EQ(d.isSelected(false), row.select);

    PaintLog log(*canvas, *vBar.widget());
    // Two blinks in a row, so that both drawing the caret and clearing it are covered, whichever
    // comes first.
    for (int phase = 0; phase < 2; ++phase) {
        SCOPED_TRACE(phase);
        const QImage before = shot();
        // Cleared after the picture is taken, because the grab itself sends paint events to the
        // canvas.
        log.canvasPainted = QRegion();
        log.barPaints = 0;
        const int requests = control.updateRequests;
        blink.trigger();
        // Copied straight after the trigger, with no events handled in between, so it holds just
        // what the blink itself painted. The next shot() would add the whole canvas.
        const QRegion painted = log.canvasPainted;
        const int barPaints = log.barPaints;
        // A changed request count means that the blink asked for an ordinary update instead of
        // touching up the kept display.
        const bool whole = control.updateRequests != requests;
        const QImage blinked = shot();
        // Draws the same phase through the normal update, as the reference for the picture made by
        // the blink.
        control.update(false, true, 0);
        EXPECT_TRUE(blinked == shot()) << "the same phase drawn whole looks the same";
        // Moves the caret from display to image coordinates, past the one pixel border.
        const QRect caret = control.caretRect().translated(1, 1);
        const QRect changed = changedArea(before, blinked);
        // At zooms below 1 the caret is part of the scaled page, so the page must be drawn again
        // and the checks for a caret-only repaint do not apply.
        if (row.zoom < 1) {
            EXPECT_TRUE(whole) << "a scaled page draws its caret inside";
            EXPECT_FALSE(changed.isNull()) << "the caret blinks";
            continue;
        }
        EXPECT_FALSE(whole) << "the page was drawn again";
        EXPECT_EQ(barPaints, 0) << "the scroll bar was repainted";
        if (row.select) {
            EXPECT_TRUE(changed.isNull()) << "no caret in a selection";
            EXPECT_TRUE(painted.isEmpty());
            continue;
        }
        ASSERT_FALSE(caret.isEmpty());
        // The bounds of the change must equal the caret's rectangle exactly, so both a caret drawn
        // in part and a stray pixel elsewhere fail.
        EXPECT_EQ(changed, caret) << "the caret's line, and only it, changes";
        EXPECT_TRUE(painted.subtracted(caret).isEmpty()) << "repainted beyond the caret";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CaretBlinkTest,
    ::testing::Values(BlinkRow{"LineStart", 2, 0, 1, 2, false}, BlinkRow{"MidLine", 2, 0, 1, 150, false},
                      BlinkRow{"PastLineEnd", 2, 0, 0, 600, false}, BlinkRow{"InSelection", 2, 0, 1, 150, true},
                      BlinkRow{"AfterScrolling", 2, 700, 30, 150, false},
                      BlinkRow{"PageView", 0, 0, 1, 150, false}, BlinkRow{"PageZoomedIn", 0, 0, 1, 150, false, 2},
                      BlinkRow{"PageZoomedOut", 0, 0, 1, 150, false, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });


// What the last frame of a step drew: the rows that changed (few of them), or either those or
// everything.
enum class Drawn { Any, Changes, FewRows };

// run performs the edit and may draw several frames itself; drawn says what the last of them may
// cover.
struct RedrawStep {
    const char* name;
    std::function<void()> run;
    Drawn drawn;
};

struct RedrawRow {
    const char* name;
    int mode;
};

void PrintTo(const RedrawRow& row, std::ostream* os) { *os << row.name; }

// Runs the one long list of steps once for each view.
class ChangesOnlyTest : public ControlWindowTest, public ::testing::WithParamInterface<RedrawRow> {};

// Edits draw only the rows that changed over the display the last frame left; after every
// step what shows is what a full redraw of the same state shows, and every pixel that changed
// was repainted. Steps that scroll, zoom, select or scale the page draw everything.
TEST_P(ChangesOnlyTest, ShowsWhatAFullRedrawShows) {
    // Both spelling callbacks use this list, so the marks made while typing and those from
    // checking whole paragraphs agree. The word callback compares in lower case.
    const QStringList rejected{QStringLiteral("teh"), QStringLiteral("wrnog")};
    control.Mode = GetParam().mode;
    control.SpellCheckWhileTyping = true;
    control.SpellCheckWord = [&](const QString& word) { return rejected.contains(word.toLower()); };
    control.SpellCheckParagraph = [&](const QString& text) { return testsupport::rejectedWords(text, rejected); };
    control.open();
    QFile file(testsupport::dataPath(QStringLiteral("control/script-typing-redraw.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    FTDocument& d = *control.getDoc();
    d.setXML(QString::fromUtf8(file.readAll()));
    control.checkSpelling(false);
    control.updateFull();
    host.activateWindow();
    ASSERT_TRUE(testsupport::waitActive(&host));
    canvas->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(control.getFocusState());
    control.getInsertionPointTimer()->setMode(Timer::Mode::Off); // the caret stays as drawn

    // The caret's slice has its place once drawn: a caret on a page not yet in view is
    // scrolled to twice.
    const auto at = [&](int paragraph, int offset) {
        d.setInsertionPoint(paragraph, offset, true);
        for (int i = 0; i < 2; ++i) {
            control.scrollToCaret();
            control.update(true, true, 0);
        }
    };
    const auto keys = [&](const QString& text) {
        // Sends one UTF-16 unit at a time, which suits the characters used below. One outside the
        // basic plane would be split into two events.
        for (const QChar c : text) {
            if (c.unicode() > 0x7F) // no key of its own: the text alone, as an input method sends it
                QTest::sendKeyEvent(QTest::Click, canvas, Qt::Key_unknown, QString(c), Qt::NoModifier);
            else
                QTest::keyClicks(canvas, QString(c));
        }
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(canvas, k, modifiers);
    };
    // Scrolls the caret's line to the middle of the display, by dy more.
    const auto centre = [&](int dy) {
        // The bar's value plus the caret's row on the display is the caret's row in the document;
        // half a display less puts it in the middle. With the bar at 500, the caret at row 300 and
        // 400 rows shown, the bar goes to 600 and the caret to row 200.
        control.vScrollTo(vBar.Value() + control.caretRect().center().y() - control.getDisplayHeight() / 2 + dy);
    };
    // The paragraph before the last on the first page, so that new lines push lines onto the
    // next page (in page view).
    const auto endOfFirstPage = [&] {
        const std::shared_ptr<FTPage> page = d.getPage(0);
        const std::shared_ptr<FTParagraphProxy> last = page->getParagraph(page->getParagraphCount() - 1);
        at(last->getParent()->getAbsoluteIndex() - 1, 3);
        centre(0);
    };
    // The steps share one document and each starts from what the one before left, so the order
    // matters: "delete" removes characters typed just before it, and "join" undoes "split".
    // Adding, moving or dropping a step can shift the paragraph numbers and offsets that later
    // ones use.
    const std::vector<RedrawStep> steps = {
        {"type", [&] { at(2, 30), keys(QStringLiteral("xyz")); }, Drawn::FewRows},
        {"type beyond Latin", [&] { keys(QStringLiteral("ÜñΩЖ漢字")); }, Drawn::FewRows},
        {"delete", [&] { key(Qt::Key_Backspace, Qt::NoModifier, 2); }, Drawn::FewRows},
        {"misspell", [&] { keys(QStringLiteral(" wrnog ")); }, Drawn::FewRows},
        {"unmark", [&] { key(Qt::Key_Backspace, Qt::NoModifier, 4), keys(QStringLiteral("ong ")); }, Drawn::FewRows},
        {"split", [&] { key(Qt::Key_Return); }, Drawn::Changes},
        {"join", [&] { key(Qt::Key_Backspace); }, Drawn::Changes},
        {"beside the picture", [&] { at(4, 21), keys(QStringLiteral("ab")); }, Drawn::FewRows},
        {"picture changed", // in place, as the line shows it
         [&] {
             // Changes the picture item directly, with no edit to the document. The redraw has to
             // notice the difference from the line's items. The cast gives null for items that are
             // not pictures, which are passed over.
             const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(4);
             for (int k = 0; k < paragraph->getLineCount(); ++k)
                 for (int i = 0; i < paragraph->getLine(k)->getItemCount(); ++i)
                     if (auto* picture = dynamic_cast<FTPicture*>(paragraph->getLine(k)->getItem(i).get())) {
                         picture->underline = true;
                         picture->textColor = Color(0, 160, 0);
                     }
             control.update(false, true, 0);
         },
         Drawn::FewRows},
        {"picture pushed down", [&] { at(4, 2), key(Qt::Key_Return); }, Drawn::Changes},
        {"big text", [&] { at(9, 2), keys(QStringLiteral("g")); }, Drawn::FewRows},
        {"Chinese", [&] { at(6, 10), keys(QStringLiteral("字")); }, Drawn::FewRows},
        {"right aligned", [&] { at(7, 5), keys(QStringLiteral("q")); }, Drawn::FewRows},
        {"tabs", [&] { at(11, 1), keys(QStringLiteral("e")); }, Drawn::FewRows},
        {"coloured heading", [&] { at(0, 7), keys(QStringLiteral("k")); }, Drawn::FewRows},
        {"paragraph colour", [&] { at(3, 0), control.changeParagraphBackgroundColor(Color(250, 230, 200)); },
         Drawn::Changes},
        {"wrap", [&] { at(2, 60), keys(QString(30, QLatin1Char('w'))); }, Drawn::Changes},
        {"undo", [&] { control.editUndoAction(); }, Drawn::Changes},
        {"select", [&] { key(Qt::Key_Left, Qt::ShiftModifier, 3); }, Drawn::Any},
        {"bold", [&] { control.changeBoldStyle(); }, Drawn::Any},
        {"deselect", [&] { key(Qt::Key_Right); }, Drawn::Any},
        {"type after", [&] { keys(QStringLiteral("m")); }, Drawn::FewRows},
        {"caret moved", [&] { key(Qt::Key_Down, Qt::NoModifier, 2), key(Qt::Key_End); }, Drawn::FewRows},
        {"delete a selection", [&] { key(Qt::Key_Down, Qt::ShiftModifier, 2), key(Qt::Key_Backspace); },
         Drawn::Any},
        {"scroll", [&] { at(14, 3), centre(3); }, Drawn::Any},
        {"type scrolled", [&] { keys(QStringLiteral("n")); }, Drawn::FewRows},
        {"tight lines", [&] { at(16, 150), keys(QStringLiteral("gy")); }, Drawn::FewRows},
        {"tight Chinese", [&] { at(16, 300), keys(QStringLiteral("字")); }, Drawn::FewRows},
        {"under tight lines", [&] { at(17, 10), keys(QStringLiteral("ab")); }, Drawn::Changes},
        // Forty marks on one letter climb, forty more hang, far past the line's rows.
        {"stacked marks",
         [&] {
             at(18, 0);
             // Types 82 characters: two letters with 40 combining marks each. Shift+Home then
             // selects them for the font change, and Right drops the selection. The later step at
             // offset 83 therefore types just past the marked letters.
             keys(QStringLiteral("a") + QString(40, QChar(0x0301)) + QStringLiteral("o") + QString(40, QChar(0x0323)));
             key(Qt::Key_Home, Qt::ShiftModifier);
             control.changeFont(QStringLiteral("DejaVu Sans"));
             key(Qt::Key_Right);
         },
         Drawn::Any},
        {"above stacked marks", [&] { at(17, 3), keys(QStringLiteral("W")); }, Drawn::Changes},
        {"below stacked marks", [&] { at(19, 0), keys(QStringLiteral("W")); }, Drawn::Changes},
        {"beside stacked marks", [&] { at(18, 83), keys(QStringLiteral("W")); }, Drawn::Changes},
        {"onto the next page",
         [&] {
             endOfFirstPage();
             // The first line of the second page, or -1 if there is no such page. Comparing it
             // before and after Return shows that the new line really moved the page break,
             // without which the step would test nothing. Only page view has to pass this.
             const auto nextPageStart = [&] { return d.getPage(1) ? d.getPage(1)->getFirstLineId() : -1; };
             const int before = nextPageStart();
             key(Qt::Key_Return);
             control.updateDraw();
             EXPECT_TRUE(!control.isPageViewMode() || nextPageStart() != before) << "the page break stayed";
         },
         Drawn::Changes},
        {"back from it", [&] { key(Qt::Key_Backspace); }, Drawn::Changes},
        {"shorten the last paragraph", // its last line goes, nothing takes its place
         [&] {
             const int last = d.getParagraphCount() - 1;
             const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(last);
             const int lines = paragraph->getLineCount();
             at(last, paragraph->getLength());
             // Deletes one character more than the last line holds, so a line of 12 takes 13
             // presses and the caret ends up in the line above. The paragraph needs at least two
             // lines for this.
             key(Qt::Key_Backspace, Qt::NoModifier, paragraph->getLine(lines - 1)->getLength() + 1);
             control.updateDraw();
             EXPECT_EQ(paragraph->getLineCount(), lines - 1);
         },
         Drawn::FewRows},
        {"zoom in", [&] { control.setScale(2, true); }, Drawn::Any},
        {"type zoomed in", [&] { at(2, 12), keys(QStringLiteral("z")); }, Drawn::FewRows},
        {"zoom out", [&] { control.setScale(0.5, true); }, Drawn::Any},
        {"type zoomed out", [&] { at(2, 14), keys(QStringLiteral("o")); }, Drawn::Any},
        {"zoom back", [&] { control.setScale(1, true), at(2, 16); }, Drawn::Any},
        {"type again", [&] { keys(QStringLiteral("v")); }, Drawn::FewRows},
    };
    PaintLog log(*canvas, *vBar.widget());
    for (const RedrawStep& step : steps) {
        SCOPED_TRACE(step.name);
        const QImage before = shot();
        // Cleared after the picture, whose grab paints the canvas too, so that the log holds the
        // step's own repaints.
        log.canvasPainted = QRegion();
        step.run();
        QApplication::processEvents();
        control.updateDraw();
        // The log, the flag and the area describe the step's last frame. They are read now because
        // the grab and the full redraw below paint again.
        const QRegion painted = log.canvasPainted;
        const bool changesOnly = control.drewChangesOnly();
        const QRect drawnArea = control.lastDrawnArea();
        const QImage shown = shot();
        // Makes the update below draw everything instead of the changed rows. Without it the
        // picture under test could be compared with itself.
        control.setDisplayMoved(true);
        control.update(false, true, 0);
        const QImage whole = shot();
        EXPECT_EQ(changedArea(shown, whole), QRect()) << "what shows differs from a full redraw there";
        // Steps marked Any may draw all or part; the other two kinds must have drawn changes only.
        if (step.drawn != Drawn::Any) {
            EXPECT_TRUE(changesOnly) << "drew everything";
        }
        if (step.drawn == Drawn::FewRows) {
            // A third of the display is the limit for a few rows: with 480 rows shown, the drawn
            // area must be less than 160 high.
            EXPECT_LT(drawnArea.height(), control.getDisplayHeight() / 3) << "drew " << drawnArea.height() << " rows";
        }
        // grab() renders the canvas afresh, so the pictures look right even where the window was
        // not repainted. Counting changed pixels outside the logged region finds those places,
        // which would still show the old content on the screen.
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != before.pixel(x, y) && !painted.contains(QPoint(x, y)))
                    ++stale;
        EXPECT_EQ(stale, 0) << "pixels changed but not repainted";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ChangesOnlyTest,
                         ::testing::Values(RedrawRow{"Page", 0}, RedrawRow{"Normal", 1}, RedrawRow{"Edit", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
