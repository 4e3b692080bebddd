// Resize mode of the picture item: handle hit tests, drag steps, cursor and resize redraw.
// Text area at scale 1: 468 × 648 pixels.
#include "ItemFixture.h"
#include "PictureTestSupport.h"

#include "textengine/custom/FTCustom.h"
#include "textengine/objects/FTPicture.h"

#include <memory>
#include <string>

using picturetest::filled;
using picturetest::patterned;

namespace {

class FTPictureResizeTest : public ItemFixture {
protected:
    // With false as the last argument the new item starts with its caches marked for an update;
    // the drag tests need nothing from them.
    std::shared_ptr<FTPicture> make(int w, int h) {
        return std::make_shared<FTPicture>(&control, patterned(w, h), true, false);
    }
    // Measures the picture now on display: the scaled copy after a resize, otherwise the one
    // fitted to the page. These are pixels, not points.
    static std::string shownSize(const FTPicture& item) {
        const auto p = item.getPicture();
        return std::to_string(p->width()) + "x" + std::to_string(p->height());
    }
};

// A 20 × 40 picture: no bottom-middle handle is drawn (w ≤ 20), yet the test finds it.
TEST_F(FTPictureResizeTest, HandleUnderPoint) {
    auto item = make(20, 40);
    struct Row {
        const char* name;
        int x, y, handle;
    };
    // The squares have sides of 10 and their bounds count as inside. For 20 × 40 the corner spans
    // x 10 to 20 and y 30 to 40, the right middle y 15 to 25, and the bottom middle x 5 to 15.
    // Point (10, 35) lies in two of them, and the right column wins.
    const Row rows[] = {
        {"bottom middle though not drawn", 7, 35, 7},
        {"corner at the far edge", 20, 40, 8},
        {"right middle", 15, 20, 5},
        {"right column tested before the middle", 10, 35, 8},
        {"bottom middle left bound", 5, 30, 7},
        {"left of the middle square", 4, 35, 0},
        {"right column between squares", 15, 14, 0},
        {"top-left corner", 0, 0, 0},
        {"past the right edge", 21, 40, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(item->isPointInHandle(r.x, r.y), r.handle) << r.name;

    // Both far edges count as inside, so x may be 0 to 20 for a picture 20 pixels wide.
    EXPECT_TRUE(item->isPointWithin(20, 40));
    EXPECT_TRUE(item->isPointWithin(0, 0));
    EXPECT_FALSE(item->isPointWithin(-1, 0));
    EXPECT_FALSE(item->isPointWithin(20, 41));
}

// One drag step of a 100 × 50 picture whose top-left corner is at (0, 0).
TEST_F(FTPictureResizeTest, DragStep) {
    struct Row {
        const char* name;
        int handle, mouseX, mouseY;
        bool keepAspect;
        double descent;
        const char* shown;
        bool scaled;
        double slope;
    };
    // With the aspect kept, width = (slope × x + y) ÷ (2 × slope), and a side handle puts the
    // current size in place of the other coordinate. Right handle at 200: (0.5 × 200 + 50) ÷ 1 =
    // 150, height 75. A free drag takes the mouse position as it is and stores a new slope, such
    // as 50 ÷ 160 = 0.3125.
    const Row rows[] = {
        {"right, kept aspect: half the mouse's way", 5, 200, 0, true, 0, "150x75", true, 0.5},
        {"bottom, kept aspect", 7, 0, 100, true, 0, "150x75", true, 0.5},
        {"corner, kept aspect", 8, 120, 90, true, 0, "150x75", true, 0.5},
        {"right, free: only the width", 5, 160, 0, false, 0, "160x50", true, 0.3125},
        {"bottom, free: only the height", 7, 0, 80, false, 0, "100x80", true, 0.8},
        {"corner, free", 8, 130, 70, false, 0, "130x70", true, 70.0 / 130},
        {"past the text width, kept aspect", 8, 2000, 2000, true, 0, "468x234", true, 0.5},
        {"past the text width, free", 5, 1000, 0, false, 0, "468x50", true, 50.0 / 468},
        {"below the minimum, free", 8, 1, 1, false, 0, "3x3", true, 1.0},
        {"below the minimum, kept aspect", 8, -100, -100, true, 0, "6x3", true, 0.5},
        {"other handle, free: nothing", 0, 300, 300, false, 0, "100x50", false, 0.5},
        {"other handle, kept aspect: as the corner", 0, 120, 90, true, 0, "150x75", true, 0.5},
        {"back to the display size", 8, 100, 50, false, 0, "100x50", false, 0.5},
        {"descent counts in the current height", 5, 200, 0, true, 5, "150x65", true, 0.5},
    };
    for (const Row& r : rows) {
        // A drag changes both size and slope, so every row needs a fresh item.
        auto item = make(100, 50);
        item->setDescent(r.descent);
        item->setResizeMode(true);
        item->resizePictureMouseDrag(r.handle, 0, 0, r.mouseX, r.mouseY, r.keepAspect);
        EXPECT_EQ(shownSize(*item), r.shown) << r.name;
        // A drag that ends at the display size leaves no scaled copy, which is why the flag is
        // false there.
        EXPECT_EQ(item->getScaledPicture() != nullptr, r.scaled) << r.name;
        EXPECT_DOUBLE_EQ(item->getSlope(), r.slope) << r.name;
    }
}

TEST_F(FTPictureResizeTest, FreeDragShapeHoldsForLaterAspectDrags) {
    auto item = make(100, 50);
    // The stretched shape becomes the one that later aspect drags keep. With the first slope of
    // 0.5 the next step would give (0.5 × 200 + 100) ÷ 1 = 200 by 100 instead.
    item->resizePictureMouseDrag(5, 0, 0, 200, 0, false);  // 200 × 50, slope 0.25
    ASSERT_EQ(shownSize(*item), "200x50");
    // findDeltas(200, 100): width (0.25 × 200 + 100) ÷ 0.5 = 300, height 75.
    item->resizePictureMouseDrag(7, 0, 0, 0, 100, true);
    EXPECT_EQ(shownSize(*item), "300x75");
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 300);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 75);
}

TEST_F(FTPictureResizeTest, DraggingFittedPictureBackToDisplaySizeShowsOriginalSize) {
    auto item = make(936, 100);  // fitted to 468 × 50
    // This first drag gives the item a shown size of its own. The second one, ending on the
    // display size, has to drop it again, and the item then reports its original 936 × 100 and not
    // 468 × 50.
    item->resizePictureMouseDrag(8, 0, 0, 300, 30, false);
    item->resizePictureMouseDrag(8, 0, 0, 468, 50, false);
    EXPECT_DOUBLE_EQ(item->getWidth(1, 0), 936);
    EXPECT_DOUBLE_EQ(item->getHeight(1), 100);
}

TEST_F(FTPictureResizeTest, ResizeRedrawsScaledPictureFromDisplay) {
    FTPicture item(&control, filled(100, 50, Color(255, 0, 0)), true, false);
    item.callResize();  // no scaled picture: nothing to do
    EXPECT_EQ(item.getScaledPicture(), nullptr);

    // The probe at (140, 70) lies inside the new 150 × 75 but outside the old 100 × 50, so red
    // there proves the display picture was stretched and not just copied.
    item.resizePictureMouseDrag(8, 0, 0, 150, 75, false);
    ASSERT_NE(item.getScaledPicture(), nullptr);
    EXPECT_EQ(item.getPicture()->pixel(140, 70), Color::white());  // blank until redrawn
    item.callResize();
    EXPECT_EQ(item.getPicture()->pixel(140, 70), Color(255, 0, 0));
}

TEST_F(FTPictureResizeTest, CursorIsSetOnlyWhenItDiffersFromTheControls) {
    auto item = make(10, 10);
    item->setCursor(Qt::SizeHorCursor);
    EXPECT_EQ(control.MouseCursor, Qt::SizeHorCursor);
    EXPECT_EQ(item->getCurrentCursor(), Qt::SizeHorCursor);

    control.MouseCursor = Qt::SizeVerCursor;  // put there by someone else
    // The request equals what the control already shows, so nothing happens, and the item's own
    // record keeps the earlier cursor. That record can therefore differ from the control's.
    item->setCursor(Qt::SizeVerCursor);
    EXPECT_EQ(item->getCurrentCursor(), Qt::SizeHorCursor);

    item->setCursor(std::nullopt);
    EXPECT_EQ(control.MouseCursor, std::nullopt);
    EXPECT_EQ(item->getCurrentCursor(), std::nullopt);
}

TEST_F(FTPictureResizeTest, ResizeModeTellsFocusOnceEachWay) {
    FTCustom custom(&control, 30, 30, true);
    int gained = 0;
    int lost = 0;
    // The comma expression counts the call and then gives 0, as this hook has to return a value;
    // LostFocus returns none.
    custom.GotFocus = [&] { return ++gained, 0; };
    custom.LostFocus = [&] { ++lost; };
    EXPECT_FALSE(custom.getDrawHandles());

    custom.setResizeMode(true);
    // The mode is already on, so a repeated call must not report the focus again. The same holds
    // for the second switch-off below.
    custom.setResizeMode(true);
    EXPECT_EQ(gained, 1);
    EXPECT_TRUE(custom.getDrawHandles());
    EXPECT_TRUE(custom.isResizeMode());

    custom.setDrawHandles(false);
    custom.setResizeMode(false);
    custom.setResizeMode(false);
    EXPECT_EQ(lost, 1);
    // Leaving resize mode turns the handles back on, so a setDrawHandles(false) does not last into
    // the next resize.
    EXPECT_TRUE(custom.getDrawHandles());
}

} // namespace
