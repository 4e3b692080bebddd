/*
 * Checks the tab strip by its pixels and by simulated clicks. The fixture puts three tabs of solid
 * colour on a host widget with a known background, so the colour read at one point tells which
 * tab, line or gap was drawn there. Each fixture test starts from a fresh strip with tab 0
 * selected. Selected and plain pictures may differ in width, and the expected positions come from
 * adding those widths up from x = 25.
 */
#include "editor/window/cCustomTabs.h"

#include "platform/Picture.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<Picture> solid(int w, int h, QColor c) {
    auto p = std::make_shared<Picture>(w, h);
    p->image().fill(c);
    return p;
}

// A mask opaque in its top half only.
std::shared_ptr<Picture> halfMask(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    p->image().fill(Qt::white);
    // Black is the opaque part: with h = 32, rows 0 to 15 show the picture and rows 16 to 31 let
    // the background through, so the tests look for tab colours at y = 5.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            p->image().setPixelColor(x, y, Qt::black);
    return p;
}

const QColor kSelected(0, 160, 0), kPlain(60, 60, 200), kBack(10, 20, 30), kLine(0x99, 0x99, 0x99);

class Tabs : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(400, 60);
        // Makes the host paint kBack itself, the colour expected wherever the strip draws nothing.
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, kBack);
        host.setPalette(pal);
        tabs = new cCustomTabs(&host);
        tabs->setGeometry(0, 0, 300, 32);
        tabs->Change = [this] { ++changes; };
        // Tab 0: 50 selected / 50 plain; tab 1: 60 selected / 40 plain; tab 2: 50 / 50.
        tabs->AddTab(solid(50, 32, kSelected), halfMask(50, 32), solid(50, 32, kPlain), halfMask(50, 32));
        tabs->AddTab(solid(60, 32, kSelected), halfMask(60, 32), solid(40, 32, kPlain), halfMask(40, 32));
        tabs->AddTab(solid(50, 32, kSelected), halfMask(50, 32), solid(50, 32, kPlain), halfMask(50, 32));
        ASSERT_TRUE(testsupport::showActive(&host));
    }
    QColor at(int x, int y) { return testsupport::pixelOf(&host, x, y); }
    void click(int pressX, int releaseX, int y = 5) {
        QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(pressX, y));
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(releaseX, y));
    }
    QWidget host;
    cCustomTabs* tabs = nullptr;
    int changes = 0;
};

TEST_F(Tabs, ComposesTabsOnTheBaseLine) {
    EXPECT_EQ(at(30, 5), kSelected) << "tab 0 selected from 25";
    EXPECT_EQ(at(80, 5), kPlain) << "tab 1 drawn at its plain width";
    EXPECT_EQ(at(80, 25), kBack) << "the mask lets the background through";
    // The plain tab 1 covers 75 to 114, so tab 2 covers 115 to 164 and x = 170 is already past it.
    EXPECT_EQ(at(120, 5), kPlain) << "tab 2 starts at 25 + 50 + 40";
    EXPECT_EQ(at(170, 5), kBack) << "right of the tabs";
    EXPECT_EQ(at(5, 31), kLine);
    EXPECT_EQ(at(250, 31), kLine);
    EXPECT_EQ(at(5, 20), kBack);
}

// Hit testing adds up selected widths whatever is drawn: 25 + 50 = 75, + 60 = 135, + 50 = 185.
// With tab 0 selected, x = 120 therefore hits tab 1 although tab 2 is painted there.
TEST_F(Tabs, HitTestUsesSelectedWidths) {
    struct Row {
        int x, tab;
    };
    // Spans by selected widths: 25–74, 75–134, 135–184.
    for (const Row& r : {Row{24, -1}, Row{25, 0}, Row{74, 0}, Row{75, 1}, Row{134, 1}, Row{135, 2}, Row{184, 2},
                         Row{185, -1}})
        EXPECT_EQ(tabs->TabAt(r.x), r.tab) << r.x;
}

TEST_F(Tabs, ClicksSelectAndRaiseChange) {
    struct Row {
        const char* name;
        int press, release, value, changes;
    };
    // The rows build on each other, since value and count carry over. A press beside the tabs
    // leads to nothing even when released on tab 1 (250 to 90); after a press on a tab, the tab
    // under the release decides.
    const Row rows[] = {
        {"click the selected tab", 30, 30, 0, 0},
        {"left of the first tab", 10, 10, 0, 0},
        {"right of the last tab", 250, 90, 0, 0},
        {"press on one, release on another", 30, 100, 1, 1},
        {"release beside every tab", 100, 200, 1, 1},
        {"tab 2", 140, 140, 2, 2},
    };
    for (const Row& r : rows) {
        click(r.press, r.release);
        EXPECT_EQ(tabs->Value(), r.value) << r.name;
        EXPECT_EQ(changes, r.changes) << r.name;
    }
    // A release above the strip selects by its horizontal place only.
    QTest::mousePress(tabs, Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(30, -40));
    EXPECT_EQ(tabs->Value(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(Tabs, ComposesOnlyOnChange) {
    const int before = tabs->ComposeCount();
    tabs->setValue(tabs->Value());
    tabs->repaint();
    EXPECT_EQ(tabs->ComposeCount(), before) << "same value, same size";
    tabs->setValue(5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tabs->ComposeCount(), before + 1);
    EXPECT_EQ(at(30, 5), kPlain) << "a value without a tab shows every tab plain";
    // A tab added later shows once the strip is composed again.
    tabs->AddTab(solid(30, 32, kSelected), halfMask(30, 32), solid(30, 32, kPlain), halfMask(30, 32));
    tabs->repaint();
    // With every tab plain the new one spans 165 to 194 (25 + 50 + 40 + 50), so x = 190 shows
    // whether it has been drawn.
    EXPECT_EQ(at(190, 5), kBack);
    tabs->CreateImage();
    tabs->repaint();
    EXPECT_EQ(at(190, 5), kPlain);
}

TEST(TabsEmpty, OneBaseLine) {
    QWidget host;
    host.resize(100, 40);
    auto* tabs = new cCustomTabs(&host);
    tabs->setGeometry(0, 0, 100, 32);
    tabs->AddTab(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(testsupport::showActive(&host));
    EXPECT_EQ(testsupport::pixelOf(&host, 50, 31), kLine) << "a tab without pictures counts as width 0";
    // A width of 0 leaves no x inside the tab, not even the 25 where it starts.
    EXPECT_EQ(tabs->TabAt(25), -1);
}

} // namespace
