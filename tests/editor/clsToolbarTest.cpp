/*
 * Tests how a clsToolbar lays out, paints and tracks its items inside a real window. The fixture
 * fills the bar from OpenEvent, which runs when the host is shown, and Action logs the index of
 * each clicked item in actions. Items are placed from left to right, and the tests compute their
 * probe points from iLeft and iWidth. Presses, moves and releases go to the bar itself, which
 * finds the item under the pointer and keeps its bPressed up to date. The last test uses a bar
 * without items, to which a loose one is added before closing.
 */
#include "editor/window/clsToolbar.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "support/PictureTestSupport.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::PaintCounter;
using testsupport::solid;

using Item = clsToolbarItem;
const Color kIcon(0, 0, 220), kDisabledIcon(90, 90, 90), kSegment(250, 250, 250), kLogo(200, 0, 200);

// Makes an item with a normal and a disabled icon of different colours but no pressed one, so the
// bar has to derive that itself.
std::shared_ptr<Item> item(Item::enToolbarItemType kind, const QString& caption = "Cap") {
    return std::make_shared<Item>(kind, caption, solid(24, 24, kIcon), solid(24, 24, kDisabledIcon));
}

// A window 400 wide whose toolbar gets single, spacer, left, centre, right in its Open.
class Toolbar : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(400, 150);
        bar = new clsToolbar(&host);
        // Must be assigned before showActive() below, since showing the host is what opens the
        // bar.
        bar->OpenEvent = [this] {
            bar->pictSingleButton = solid(40, 40, kSegment);
            bar->pictLeftButton = solid(40, 40, kSegment);
            bar->pictCenterButton = solid(40, 40, kSegment);
            bar->pictRightButton = solid(40, 40, kSegment);
            for (auto kind : {Item::SingleButton, Item::Spacer, Item::LeftButton, Item::CenterButton, Item::RightButton})
                bar->Append(item(kind));
        };
        bar->Action = [this](int index) { actions << index; };
        ASSERT_TRUE(testsupport::showActive(&host));
    }
    QColor at(int x, int y) { return testsupport::pixelOf(bar, x, y); }
    QWidget host;
    clsToolbar* bar = nullptr;
    QList<int> actions;
};

TEST_F(Toolbar, OpensAcrossTheWindowAndAppends) {
    EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar->width(), 400);
    EXPECT_GT(bar->height(), 49);
    EXPECT_EQ(bar->BackColor, Color(0xB7, 0xB8, 0xBA));
    EXPECT_EQ(bar->BorderColor, Color(0x6B, 0x6C, 0x6E));
    ASSERT_EQ(bar->Count(), 5);
    // Each left edge is the previous one plus that item's width, starting at 3: segments are 40
    // wide and the spacer 6, so 3 + 40 = 43 and 43 + 6 = 49. The last item ends at 129 + 40 = 169.
    const int lefts[] = {3, 43, 49, 89, 129};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->Item(i)->iLeft, lefts[i]) << i;
    EXPECT_EQ(bar->Item(4)->iLeft + bar->Item(4)->iWidth, 169);
    EXPECT_EQ(bar->Item(1)->iWidth, 6);
    // Appending sets the item's pointer back to its bar; ToolbarEmpty checks that closing clears
    // it again.
    EXPECT_EQ(bar->Item(0)->oToolbar, bar);
    EXPECT_THROW(bar->Item(-1), OutOfBoundsException);
    EXPECT_THROW(bar->Item(5), OutOfBoundsException);
    host.resize(520, 150);
    EXPECT_EQ(bar->width(), 520);
}

TEST_F(Toolbar, DrawsSegmentsIconsAndLines) {
    // The height is read from the bar, because the tests ask just for more than 49 and do not fix
    // a number.
    const int H = bar->height();
    EXPECT_EQ(at(1, 20), QColor(0xB7, 0xB8, 0xBA));          // background
    EXPECT_EQ(at(200, H - 1), QColor(0x6B, 0x6C, 0x6E));      // bottom line
    EXPECT_EQ(at(4, 5), kSegment.toQColor());                 // segment at (iLeft, 3)
    // The 24 pixel icon is centred in the 40 pixel segment, (40 − 24) / 2 = 8 from its left edge.
    EXPECT_EQ(at(3 + 8, 11), kIcon.toQColor());               // icon at (iLeft + 8, 11)
    EXPECT_EQ(at(45, 20), QColor(0xB7, 0xB8, 0xBA));          // the spacer is not drawn
    // Captions are black, their strip in the background colour from y 43.
    bool black = false;
    const QImage shot = bar->grab().toImage();
    // Searches the columns of the first item, 3 to 42, from the strip's top down to the row above
    // the bottom line.
    for (int x = 3; x < 43 && !black; ++x)
        for (int y = 43; y < H - 1; ++y)
            if (shot.pixelColor(x, y).value() < 60)
                black = true;
    EXPECT_TRUE(black);

    QWidget other;
    other.move(600, 600);
    ASSERT_TRUE(testsupport::showActive(&other));
    // The item is still enabled; the inactive window alone brings up the disabled icon.
    EXPECT_EQ(at(3 + 8, 11), kDisabledIcon.toQColor());
    ASSERT_TRUE(testsupport::showActive(&host));
    bar->Item(0)->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(at(3 + 8, 11), kDisabledIcon.toQColor());
}

TEST_F(Toolbar, PressDragReleaseTable) {
    const int H = bar->height();
    struct Step {
        char kind;
        int x, y;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        // The expected indexes count the spacer too, and it can be clicked like the others. An
        // item owns its left edge but not its right one, so x = 43 belongs to item 1. Row 0 and
        // the row at the bar's height lie outside; the picture buttons, by contrast, accept a
        // release at their height.
        QList<int> actions;
    } rows[] = {
        {"click the first item", {{'p', 10, 20}, {'r', 10, 20}}, {0}},
        {"click the spacer", {{'p', 44, 20}, {'r', 44, 20}}, {1}},
        {"right edge belongs to the next", {{'p', 43, 20}, {'r', 43, 20}}, {1}},
        {"drag out, release out", {{'p', 10, 20}, {'m', 60, 20}, {'r', 60, 20}}, {}},
        {"drag out and back", {{'p', 10, 20}, {'m', 60, 20}, {'m', 12, 20}, {'r', 12, 20}}, {0}},
        {"top row pressed, released there", {{'p', 10, 0}, {'r', 10, 0}}, {}},
        {"release on the bottom edge row", {{'p', 10, 20}, {'r', 10, H}}, {}},
        {"press left of every item", {{'p', 1, 20}, {'r', 1, 20}}, {}},
        {"press below the bar", {{'p', 10, H + 1}, {'r', 10, 20}}, {}},
    };
    for (const auto& row : rows) {
        actions.clear();
        for (const Step& s : row.steps) {
            if (s.kind == 'p')
                QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(s.x, s.y));
            else if (s.kind == 'm')
                QTest::mouseMove(bar, QPoint(s.x, s.y));
            else
                QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(s.x, s.y));
        }
        EXPECT_EQ(actions, row.actions) << row.name;
        // Holds for releases outside as well. In the row "release on the bottom edge row" no move
        // comes first, so the release itself has to lift the item.
        for (int i = 0; i < bar->Count(); ++i)
            EXPECT_FALSE(bar->Item(i)->bPressed) << row.name;
    }
}

TEST_F(Toolbar, PressedLookFollowsThePointer) {
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_TRUE(bar->Item(0)->bPressed);
    // Must be checked before at() is called: the pressed icon is not made by the press but by the
    // first painting of the pressed item.
    ASSERT_TRUE(bar->Item(0)->pictIconPressed == nullptr);
    const QColor pressed = at(3 + 8, 11);
    // The value of the blue 220 drops to about 0.7 * 220 = 154.
    EXPECT_NEAR(pressed.valueF(), 0.7 * kIcon.toQColor().valueF(), 1.0 / 255 + 1e-6);
    ASSERT_TRUE(bar->Item(0)->pictIconPressed);
    // x = 100 lies on the item that spans 89 to 128, so the pointer has left the first item while
    // the button is held.
    QTest::mouseMove(bar, QPoint(100, 20));
    EXPECT_FALSE(bar->Item(0)->bPressed);
    EXPECT_EQ(at(3 + 8, 11), kIcon.toQColor());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(100, 20));
    // The pressed icon is kept: a new normal icon does not change it.
    auto made = bar->Item(0)->pictIconPressed;
    bar->Item(0)->pictIcon = solid(24, 24, Color(0, 200, 0));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 20));
    // Still the darkened blue, although the normal icon is green by now: the derived icon is
    // reused as long as pictIconPressed is set.
    EXPECT_EQ(at(3 + 8, 11), pressed);
    EXPECT_EQ(bar->Item(0)->pictIconPressed, made);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 20));
}

TEST_F(Toolbar, DisabledItemIsNotTaken) {
    bar->Item(0)->setEnabled(false);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_FALSE(bar->Item(0)->bPressed);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 20));
    // A full click on the disabled item must not reach Action.
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(Toolbar, UnchangedEnabledPaintsNothing) {
    QCoreApplication::processEvents();
    PaintCounter counter;
    bar->installEventFilter(&counter);
    // Items start out enabled, so this call changes nothing and must not cause a repaint.
    bar->Item(2)->setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    bar->Item(2)->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    bar->removeEventFilter(&counter);
    // An item that belongs to no bar has nothing to repaint, but must still accept and keep the
    // new state.
    Item loose(Item::SingleButton, "x", nullptr, nullptr);
    loose.setEnabled(false);
    EXPECT_FALSE(loose.Enabled());
}

TEST_F(Toolbar, LogoInWideAndNarrowBars) {
    bar->pictLogoRightSide = solid(60, 20, kLogo);
    const int H = bar->height();
    const int top = (H - 20) / 2;
    // pictLogoRightSide is a plain field, so the bar is told to repaint after it has been set.
    bar->Invalidate();
    // Wide: 20 pixels from the right edge.
    EXPECT_EQ(at(400 - 20 - 60, top), kLogo.toQColor());
    EXPECT_NE(at(400 - 20 - 61, top), kLogo.toQColor());
    EXPECT_NE(at(400 - 20, top), kLogo.toQColor());
    // Narrow: 16 after the last item's end (169), cut at the right edge.
    host.resize(230, 150);
    QCoreApplication::processEvents();
    // At a width of 230 the right-hand position would be 230 − 80 = 150, on top of the items, so
    // the logo starts at 169 + 16 = 185 instead. It would end at 245 and is cut off at the
    // window's edge.
    EXPECT_EQ(at(185, top), kLogo.toQColor());
    EXPECT_NE(at(184, top), kLogo.toQColor());
    EXPECT_EQ(at(229, top), kLogo.toQColor());
}

TEST(ToolbarEmpty, BackgroundAndLineOnly) {
    QWidget host;
    host.resize(200, 100);
    auto* bar = new clsToolbar(&host);
    ASSERT_TRUE(testsupport::showActive(&host));
    const QImage shot = bar->grab().toImage();
    // Every seventh column is sampled, which is enough to notice an item or a gap in the line.
    for (int x = 0; x < 200; x += 7) {
        EXPECT_EQ(shot.pixelColor(x, 10), QColor(0xB7, 0xB8, 0xBA));
        EXPECT_EQ(shot.pixelColor(x, bar->height() - 1), QColor(0x6B, 0x6C, 0x6E));
    }
    bool closed = false;
    bar->CloseEvent = [&closed] { closed = true; };
    // The test keeps its own shared pointer, so the item can still be examined after the bar has
    // closed.
    auto loose = std::make_shared<clsToolbarItem>(clsToolbarItem::SingleButton, "a", nullptr, nullptr);
    bar->Append(loose);
    bar->Close();
    EXPECT_TRUE(closed);
    // Closing has to clear the pointer back to the bar, or an item that outlives the bar would
    // keep pointing to a deleted object.
    EXPECT_EQ(loose->oToolbar, nullptr);
}

} // namespace
