// The custom object's painting and the local points it hands its subclass.
#include "../objects/ItemFixture.h"

#include "textengine/custom/FTCustom.h"

#include <memory>

namespace {

class FTCustomTest : public ItemFixture {};

TEST_F(FTCustomTest, OpenPaintsTheOriginalFromWhite) {
    FTCustom custom(&control, 2, 40, true);
    ASSERT_EQ(custom.getOriginalPicture()->width(), 3);  // at least 3 pixels a side
    int opened = 0;
    custom.Open = [&] { ++opened; };
    custom.Paint = [&](Graphics& g, bool printing, double scale) {
        EXPECT_FALSE(printing);
        EXPECT_DOUBLE_EQ(scale, 1);
        g.setForeColor(Color(0, 128, 0));
        g.fillRect(0, 0, 1, 1);
    };
    custom.getOriginalPicture()->setPixel(2, 2, Color(9, 9, 9));
    custom.open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(custom.getOriginalPicture()->pixel(0, 0), Color(0, 128, 0));
    EXPECT_EQ(custom.getOriginalPicture()->pixel(2, 2), Color::white());
}

TEST_F(FTCustomTest, MouseEventsGetPointsRelativeToThePicture) {
    FTCustom custom(&control, 30, 20, true);
    auto canvas = std::make_shared<Picture>(200, 200);
    // Drawn with its left edge at 50 and its bottom on the baseline 100: top-left (50, 80).
    custom.drawForeground(*canvas->graphics(), 0, 50, 100, 0, 200, 0, 0, false, 1);
    int lx = -1;
    int ly = -1;
    custom.MouseDown = [&](int x, int y) { lx = x, ly = y; };
    custom.callMouseDown(55, 85);
    EXPECT_EQ(lx, 5);
    EXPECT_EQ(ly, 5);
    custom.MouseWheel = [&](int x, int y, int dx, int dy) { return x == 0 && y == 20 && dx == 1 && dy == -2; };
    EXPECT_TRUE(custom.callMouseWheel(50, 100, 1, -2));
}

TEST_F(FTCustomTest, PrintingPaintsAFreshSheetAtThePrintSize) {
    FTCustom custom(&control, 30, 20, true);
    int sheetWidth = 0;
    bool printed = false;
    custom.Paint = [&](Graphics& g, bool printing, double) {
        printed = printing;
        sheetWidth = g.width();
        g.setForeColor(Color(0, 0, 200));
        g.fillRect(0, 0, g.width(), g.height());
    };
    auto page = std::make_shared<Picture>(100, 100);
    custom.drawForeground(*page->graphics(), 0, 10, 50, 0, 100, 0, 0, true, 2);
    EXPECT_TRUE(printed);
    EXPECT_EQ(sheetWidth, 60);
    EXPECT_EQ(page->pixel(10, 10), Color(0, 0, 200));  // bottom on the baseline: rows 10..49
    EXPECT_EQ(page->pixel(69, 49), Color(0, 0, 200));
    EXPECT_EQ(page->pixel(70, 49), Color::white());
}

} // namespace
