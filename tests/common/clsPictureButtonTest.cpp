/*
 * Reads single pixels of a painted clsPictureButton and feeds it simulated mouse input, to pin
 * down its state colours, the placement of its icon, the pressed and disabled icons it derives and
 * the events it raises. The fixture tests share a host window, a button of 24 × 24 and the events
 * string, which gains letters as the button reports. A test sets Value, Enabled or the icon first
 * and then reads the outcome through at(), in button coordinates. The last test builds its own
 * host, because Backdrop and OpenEvent have to be in place before the window is shown.
 */
#include "common/clsPictureButton.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "PictureButtonFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::qc;
using testsupport::solid;

// The host is a green window of its own, so that a transparent button shows it.
class PictureButton : public PictureButtonFixture<clsPictureButton> {
protected:
    // The host gets its colours before the base SetUp runs, so they are set whatever the fixture
    // then does with the window. Auto fill makes Qt paint the palette's Window colour behind the
    // children, the green that TransparentBorderlessShowsTheHost looks for.
    void SetUp() override {
        host.setWindowFlags(Qt::Window);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, QColor(10, 200, 10));
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        PictureButtonFixture::SetUp();
    }
};

TEST_F(PictureButton, FaceAndBorderPerState) {
    EXPECT_EQ(at(0, 0), qc(clsPictureButton::kNormalBorder));
    EXPECT_EQ(at(23, 23), qc(clsPictureButton::kNormalBorder));
    EXPECT_EQ(at(5, 5), qc(clsPictureButton::kNormalFace));
    button->setValue(true);
    EXPECT_EQ(at(0, 5), qc(clsPictureButton::kPressedBorder));
    EXPECT_EQ(at(5, 5), qc(clsPictureButton::kPressedFace));
    // Value is still true here, so these probes also show that the disabled look wins over the
    // pressed one.
    button->setEnabled(false);
    EXPECT_EQ(at(0, 5), qc(clsPictureButton::kDisabledBorder));
    EXPECT_EQ(at(5, 5), qc(clsPictureButton::kDisabledFace));
    button->setEnabled(true);
    button->setValue(false);
    button->HasBorder = false;
    EXPECT_EQ(at(0, 0), qc(clsPictureButton::kNormalFace));
}

TEST_F(PictureButton, InactiveWindowLooksDisabled) {
    QWidget other;
    other.resize(50, 50);
    other.move(300, 300);
    // Showing another window takes the activation from the host. The button stays enabled, yet has
    // to paint with the disabled face until the host is active again.
    ASSERT_TRUE(testsupport::showActive(&other));
    EXPECT_FALSE(button->Active());
    EXPECT_EQ(at(5, 5), qc(clsPictureButton::kDisabledFace));
    ASSERT_TRUE(testsupport::showActive(&host));
    EXPECT_EQ(at(5, 5), qc(clsPictureButton::kNormalFace));
}

TEST_F(PictureButton, IconCentredOddRemainderRightAndBottom) {
    // With 25 × 24 both directions leave 15 pixels around a 10 × 9 icon: 7 go to the left and top,
    // 8 to the right and bottom.
    button->resize(25, 24);
    button->setIcon(solid(10, 9, Color(0, 0, 255)));
    // (25 − 10) / 2 = 7 and (24 − 9) / 2 = 7: columns 7..16, rows 7..15.
    const struct {
        int x, y;
        bool icon;
    } probes[] = {{7, 7, true}, {6, 7, false}, {7, 6, false}, {16, 15, true}, {17, 15, false}, {16, 16, false}};
    for (const auto& p : probes)
        EXPECT_EQ(at(p.x, p.y), p.icon ? QColor(0, 0, 255) : qc(clsPictureButton::kNormalFace)) << p.x << "," << p.y;
    button->setIcon(solid(30, 30, Color(0, 0, 255)));
    EXPECT_EQ(at(0, 0), QColor(0, 0, 255)); // from the top-left, over the border
    EXPECT_EQ(at(23, 23), QColor(0, 0, 255));
}

TEST_F(PictureButton, PressedIconAtSevenTenthsOfValue) {
    const Color colours[] = {Color(200, 100, 50), Color(255, 255, 255), Color(30, 200, 90), Color(128, 128, 128)};
    for (Color c : colours) {
        button->setIcon(solid(24, 24, c));
        button->setValue(true);
        const QColor pressed = at(12, 12);
        // The darkening acts on the HSV value: 200, 100, 50 has the value 200, so the pressed
        // pixel should have about 140. One step of 1/255 is allowed for rounding to 8 bits.
        EXPECT_NEAR(pressed.valueF(), 0.7 * c.toQColor().valueF(), 1.0 / 255 + 1e-6) << int(c.red);
        // Greys have no hue to compare; in this list they are the colours whose red equals their
        // green.
        if (c.red != c.green) {
            EXPECT_NEAR(pressed.hsvHueF(), c.toQColor().hsvHueF(), 0.01) << int(c.red);
        }
        button->setValue(false);
        // The undarkened colour has to return on release, so the pressed icon must be a picture
        // apart from the normal one.
        EXPECT_EQ(at(12, 12), c.toQColor());
    }
}

TEST_F(PictureButton, DisabledIconKeepsTheVisibleShape) {
    // Left half shown, right half transparent.
    auto icon = solid(24, 24, Color(0, 0, 0));
    QImage mask(24, 24, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // In a mask black shows the picture and white hides it. Columns 0 to 5 are black, 6 to 11 a
    // dark grey of 60, and 12 to 23 keep the white of the fill.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x)
            mask.setPixel(x, y, x < 6 ? qRgb(0, 0, 0) : qRgb(60, 60, 60));
    icon->setMask(mask);
    button->setIcon(icon);
    ASSERT_TRUE(button->DisabledIcon()->hasMask());
    const QImage dm = button->DisabledIcon()->mask();
    // A mask level of 0x7D, which is 125, leaves an opacity of 255 − 125 = 130. The black and the
    // dark grey part both end at this one level, while white stays white.
    EXPECT_EQ(qGray(dm.pixel(2, 5)), 0x7D);
    EXPECT_EQ(qGray(dm.pixel(8, 5)), 0x7D);
    EXPECT_EQ(qGray(dm.pixel(18, 5)), 0xFF);
    button->setEnabled(false);
    // Black at opacity 130/255 over the disabled face 239.
    const int blended = 239 * 125 / 255;
    // The integer division gives 239 * 125 / 255 = 117; the margin of 2 takes up rounding in the
    // blending.
    EXPECT_NEAR(at(2, 5).red(), blended, 2);
    EXPECT_NEAR(at(8, 5).red(), blended, 2);
    EXPECT_EQ(at(18, 5), qc(clsPictureButton::kDisabledFace));

    // Without a mask the whole picture is shown half transparent.
    button->setIcon(solid(24, 24, Color(0, 0, 0)));
    EXPECT_EQ(qGray(button->DisabledIcon()->mask().pixel(20, 20)), 0x7D);
    // The button gives a picture without a mask one of its own, black throughout, which means
    // fully opaque.
    EXPECT_TRUE(button->Icon()->hasMask());
    EXPECT_EQ(qGray(button->Icon()->mask().pixel(20, 20)), 0);
}

TEST_F(PictureButton, MouseTracking) {
    struct Step {
        char kind; // p press, m move, r release
        int x, y;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* events;
    } rows[] = {
        {"click inside", {{'p', 5, 5}, {'r', 5, 5}}, "DAU"},
        {"release at x = width counts", {{'p', 5, 5}, {'r', 24, 5}}, "DAU"},
        {"release at y = height counts", {{'p', 5, 5}, {'r', 5, 24}}, "DAU"},
        {"release past the right edge", {{'p', 5, 5}, {'r', 25, 5}}, "D"},
        {"out and released", {{'p', 5, 5}, {'m', 60, 5}, {'r', 60, 5}}, "D"},
        {"out and back in", {{'p', 5, 5}, {'m', 60, 5}, {'m', 6, 6}, {'r', 6, 6}}, "DAU"},
        {"left through the top", {{'p', 5, 5}, {'m', 5, -1}, {'r', 5, -1}}, "D"},
    };
    for (const auto& row : rows) {
        events.clear();
        for (const Step& s : row.steps) {
            const QPoint p(s.x, s.y);
            if (s.kind == 'p') {
                QTest::mousePress(button, Qt::LeftButton, {}, p);
                EXPECT_TRUE(button->isPressed()) << row.name;
                EXPECT_EQ(at(5, 5), qc(clsPictureButton::kPressedFace)) << row.name;
            } else if (s.kind == 'm') {
                QTest::mouseMove(button, p);
                // Both far edges are inclusive: the last pixel of the button is 23, but 24 still
                // counts as inside. The release rows at 24 and 25 test the same limit.
                const bool in = s.x >= 0 && s.x <= 24 && s.y >= 0 && s.y <= 24;
                EXPECT_EQ(button->isPressed(), in) << row.name;
                EXPECT_EQ(at(5, 5), qc(in ? clsPictureButton::kPressedFace : clsPictureButton::kNormalFace))
                    << row.name;
            } else {
                QTest::mouseRelease(button, Qt::LeftButton, {}, p);
            }
        }
        // In the row "release past the right edge" no move comes before the release, so
        // isPressed() is still true afterwards. The click below then resets the button for the
        // next row; the letters it adds are dropped by the clear() there.
        EXPECT_EQ(events, QString::fromLatin1(row.events)) << row.name;
        // A release outside changes nothing: the flag stays as the last drag report left it.
        if (button->isPressed())
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(at(5, 5), qc(clsPictureButton::kNormalFace)) << row.name;
    }
    // Five clicks have been completed by now, counting the resetting one. A Value that toggled
    // with each click would be true after this odd number.
    EXPECT_FALSE(button->Value());
}

TEST_F(PictureButton, DisabledPressOnlyRaisesMouseDown) {
    button->setEnabled(false);
    // The press is still reported as D, but the button does not become pressed and the release
    // adds no letter.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button->isPressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, "D");
}

TEST_F(PictureButton, TransparentBorderlessShowsTheHost) {
    button->Transparent = true;
    button->HasBorder = false;
    button->setIcon(solid(10, 10, Color(200, 0, 0)));
    // The picture is taken from the host, not from the button, so that the green behind the button
    // is part of it. The icon covers 7 to 16 both ways, hence 0, 0 shows the host and 12, 12 the
    // icon.
    const QImage shot = host.grab(button->geometry()).toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(10, 200, 10));
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(200, 0, 0));
}

TEST_F(PictureButton, MissingIconFailsAndKeepsIcons) {
    button->setIcon(solid(4, 4, Color(1, 2, 3)));
    auto before = button->Icon();
    EXPECT_THROW(button->setIcon(nullptr), NilObjectException);
    // Compares the pointers, not the pixels: the failed call must leave the very same picture in
    // place.
    EXPECT_EQ(button->Icon(), before);
}

TEST(PictureButtonOpen, BackdropBecomesTheIconsUnlessOpenSetsOne) {
    QWidget host;
    auto* fromBackdrop = new clsPictureButton(&host);
    fromBackdrop->Backdrop = solid(8, 8, Color(0, 200, 0));
    auto* ownIcon = new clsPictureButton(&host);
    ownIcon->Backdrop = solid(8, 8, Color(0, 200, 0));
    ownIcon->OpenEvent = [ownIcon] { ownIcon->setIcon(solid(8, 8, Color(0, 0, 200))); };
    // Showing the host opens both buttons. By then one has just a Backdrop, while the other also
    // sets an icon in its OpenEvent, and that icon has to win.
    host.show();
    for (auto* b : {fromBackdrop, ownIcon}) {
        EXPECT_TRUE(b->isOpened());
        // The Backdrop is emptied after opening in both cases, even where it was not used as the
        // icon.
        EXPECT_FALSE(b->Backdrop);
        ASSERT_TRUE(b->Icon() && b->PressedIcon() && b->DisabledIcon());
    }
    EXPECT_EQ(fromBackdrop->Icon()->pixel(1, 1), Color(0, 200, 0));
    EXPECT_EQ(ownIcon->Icon()->pixel(1, 1), Color(0, 0, 200));
    // The derived icons follow the icon set in OpenEvent: 0.7 * 200 = 140 in blue.
    EXPECT_EQ(ownIcon->PressedIcon()->pixel(1, 1), Color(0, 0, 140));
}

} // namespace
