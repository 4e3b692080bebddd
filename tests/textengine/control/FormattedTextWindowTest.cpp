// The control in a real window: what it shows in each view and zoom, focus and redraws.
#include "support/TestSupport.h"

#include "platform/FTScrollbar.h"
#include "textengine/control/FTInsertionPointTimer.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

const QRgb kBackground = qRgb(0xA0, 0xAD, 0xCD);
const QRgb kWhite = qRgb(255, 255, 255);

class ControlWindowTest : public ::testing::Test {
protected:
    // Destroyed in reverse: the host (and with it the canvas and the bars' widgets), the bars,
    // then the control.
    FormattedText control;
    FTScrollbar hBar{Qt::Horizontal};
    FTScrollbar vBar{Qt::Vertical};
    QWidget host;
    FormattedTextCanvas* canvas = nullptr;
    QLineEdit* other = nullptr;

    void SetUp() override {
        host.resize(720, 560);
        canvas = new FormattedTextCanvas(control, &host);
        canvas->setGeometry(0, 0, 700, 500);
        other = new QLineEdit(&host);
        other->setGeometry(0, 520, 100, 30);
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.GetHorizontalScrollbar = [this] { return &hBar; };
        control.GetVerticalScrollbar = [this] { return &vBar; };
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Opens in mode, loads the fixture script (two pages: it has a page break) and zooms.
    void openWith(int mode, double scale) {
        control.Mode = mode;
        control.open();
        QFile file(testsupport::dataPath(QStringLiteral("script-all-content.xml")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        control.getDoc()->setXML(QString::fromUtf8(file.readAll()));
        control.setScale(scale, true);
        control.updateFull();
    }

    QImage shot() {
        QApplication::processEvents();
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A display pixel: the display picture is drawn one pixel in from the control's edges.
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x + 1, y + 1); }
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

class PageViewZoomTest : public ControlWindowTest, public ::testing::WithParamInterface<ZoomRow> {};

TEST_P(PageViewZoomTest, PageGapAndShadow) {
    const double s = GetParam().scale;
    openWith(0, s);
    const int pageW = static_cast<int>(612 * s);
    const int pageH = static_cast<int>(792 * s);
    // Scroll so that the end of page 0 and its gap are in view.
    const int scroll = std::max(0, pageH - 200);
    control.vScrollTo(scroll);
    const QImage image = shot();
    const int gapTop = pageH - scroll;
    EXPECT_EQ(at(image, 20, gapTop - 3), kWhite) << "page 0";
    EXPECT_EQ(at(image, 20, gapTop + 8), kBackground) << "the gap's lower part is the background";
    EXPECT_EQ(at(image, 20, gapTop + 11), kWhite) << "page 1 starts 10 pixels below";
    const QRgb shadow = at(image, 20, gapTop + 1);
    EXPECT_NE(shadow, kBackground);
    EXPECT_LT(qGray(shadow), qGray(kBackground)) << "the shadow is darker";
    if (pageW + 10 < control.getDisplayWidth()) {
        EXPECT_LT(qGray(at(image, pageW + 1, gapTop - 20)), qGray(kBackground)) << "shadow on the right";
        EXPECT_EQ(at(image, pageW + 8, gapTop - 20), kBackground);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xA0, 0xA0, 0xA0)) << "the border";
}

INSTANTIATE_TEST_SUITE_P(Zoom, PageViewZoomTest,
                         ::testing::Values(ZoomRow{"half", 0.5}, ZoomRow{"one", 1.0}, ZoomRow{"two", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_GT(darkPixels(image, QRect(1, 1, 400, 120)), 20) << "text is drawn";
    // Right of the page (page view) or anywhere empty (the continuous views).
    const QRgb empty = at(image, 650, 300);
    EXPECT_EQ(empty, row.mode == 0 ? kBackground : kWhite);
    EXPECT_EQ(hBar.Visible(), row.horizontalBar);
    EXPECT_TRUE(vBar.Visible());
    EXPECT_EQ(vBar.widget()->isVisible(), true);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewModeTest,
                         ::testing::Values(ViewRow{"page", 0, true}, ViewRow{"normal", 1, true},
                                           ViewRow{"edit", 2, false}, ViewRow{"single", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlWindowTest, TimersRunOnlyWhileFocused) {
    openWith(0, 1.0);
    EXPECT_EQ(control.getInsertionPointTimer()->mode(), Timer::Mode::Off);
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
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
    EXPECT_EQ(darkPixels(shot(), QRect(1, 1, 300, 60)), 0);
    control.getDoc()->setText(QStringLiteral("Words appear"));
    control.update(true, true, 0);
    EXPECT_GT(darkPixels(shot(), QRect(1, 1, 300, 60)), 20);
}

TEST_F(ControlWindowTest, ScrollBarsSitOnTheEdges) {
    openWith(0, 1.0);
    EXPECT_EQ(vBar.widget()->parentWidget(), canvas);
    EXPECT_EQ(vBar.widget()->geometry().right(), 699);
    EXPECT_EQ(hBar.widget()->geometry().bottom(), 499);
    EXPECT_EQ(vBar.Maximum(), static_cast<int>(control.getDoc()->getTotalPageLength() - control.getDisplayHeight()));
    // A user's move of the bar scrolls the view.
    vBar.widget()->setValue(40);
    EXPECT_EQ(control.getYDisplayPosition(), -40);
    canvas->setGeometry(0, 0, 600, 400);
    QApplication::processEvents();
    EXPECT_EQ(control.Width, 600);
    EXPECT_EQ(vBar.widget()->geometry().right(), 599);
}

} // namespace
