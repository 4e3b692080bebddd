/*
 * Checks clsEditorPictureButton through the same fixture as the common picture button: pixels are
 * read with at(), mouse reports are collected in events, and PaintCounter counts paint events
 * through an event filter. Here the inside keeps the editor background in the states tested, and
 * the border carries the state. One icon yields a pressed and a disabled one, and missing icons
 * clear the button instead of raising an error. Where paints are counted, pending events are
 * processed before the counter is installed, so that earlier paints do not count.
 */
#include "editor/window/clsEditorPictureButton.h"
#include "platform/Picture.h"
#include "../common/PictureButtonFixture.h"

#include <QPaintEvent>
#include <gtest/gtest.h>

namespace {

using B = clsEditorPictureButton;
using testsupport::PaintCounter;
using testsupport::qc;
using testsupport::solid;

class EditorButton : public PictureButtonFixture<B> {};

TEST_F(EditorButton, BordersOnTheEditorBackground) {
    EXPECT_EQ(at(0, 0), qc(B::kNormalBorder));
    EXPECT_EQ(at(5, 5), qc(B::kEditorBackcolor));
    button->setValue(true);
    EXPECT_EQ(at(23, 0), qc(B::kPressedBorder));
    // The inside does not change with Value; just the border shows that the button is pressed.
    EXPECT_EQ(at(5, 5), qc(B::kEditorBackcolor));
    button->setEnabled(false);
    EXPECT_EQ(at(0, 23), qc(B::kDisabledBorder));
    button->setEnabled(true);
    button->setValue(false);

    QCoreApplication::processEvents();
    PaintCounter counter;
    button->installEventFilter(&counter);
    QWidget other;
    other.resize(50, 50);
    other.move(400, 400);
    ASSERT_TRUE(testsupport::showActive(&other));
    QCoreApplication::processEvents();
    // The number of repaints on losing the activation is left open, so at least one is asked for.
    EXPECT_GE(counter.paints, 1); // repainted when its window became inactive
    button->removeEventFilter(&counter);
    EXPECT_EQ(at(0, 0), qc(B::kDisabledBorder));
    ASSERT_TRUE(testsupport::showActive(&host));
    EXPECT_EQ(at(0, 0), qc(B::kNormalBorder));
}

TEST_F(EditorButton, IconPlacement) {
    button->HasBorder = false;
    button->setIcon(solid(20, 15, Color(250, 0, 0)));
    // A 20 × 15 icon leaves 4 and 9 pixels, so it starts at 2, 4, with the odd pixel left at the
    // bottom. It covers columns 2 to 21 and rows 4 to 18.
    EXPECT_EQ(at(2, 4), QColor(250, 0, 0));
    EXPECT_EQ(at(1, 4), qc(B::kEditorBackcolor));
    EXPECT_EQ(at(2, 3), qc(B::kEditorBackcolor));
    EXPECT_EQ(at(21, 18), QColor(250, 0, 0));
    EXPECT_EQ(at(22, 18), qc(B::kEditorBackcolor));
    button->setIcon(solid(30, 30, Color(0, 250, 0)));
    EXPECT_EQ(at(0, 0), QColor(0, 250, 0));
    EXPECT_EQ(at(23, 23), QColor(0, 250, 0));
}

TEST_F(EditorButton, PressedIconKeepsHueAndAlpha) {
    auto icon = std::make_shared<Picture>(16, 16);
    QImage mask(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Gives a different colour at each pixel. Green runs from 255 down to 105, so no pixel
            // is black and the factor 0.7 has something to act on throughout.
            icon->setPixel(x, y, Color(x * 16, 255 - y * 10, (x * y) % 256));
            // The mask level grows by 16 per row, from 0 to 240, so that partly transparent levels
            // are compared too.
            mask.setPixel(x, y, qRgb(y * 16, y * 16, y * 16));
        }
    icon->setMask(mask);
    button->setIcon(icon);
    auto pressed = button->PressedIcon();
    ASSERT_TRUE(pressed && pressed->hasMask());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor before = icon->image().pixelColor(x, y), after = pressed->image().pixelColor(x, y);
            // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 256 of
            // them. The margin of one 8-bit step covers rounding.
            ASSERT_NEAR(after.valueF(), 0.7 * before.valueF(), 1.0 / 255 + 1e-6) << x << "," << y;
            ASSERT_EQ(pressed->mask().pixel(x, y), icon->mask().pixel(x, y)) << x << "," << y;
        }
    // Drawn: the pressed icon shows while Value holds.
    button->HasBorder = false;
    button->setIcon(solid(24, 24, Color(200, 100, 0)));
    button->setValue(true);
    EXPECT_NEAR(at(12, 12).valueF(), 0.7 * QColor(200, 100, 0).valueF(), 1.0 / 255 + 1e-6);
}

TEST_F(EditorButton, DisabledSilhouetteInsideTheMask) {
    auto icon = solid(24, 24, Color(10, 200, 30));
    QImage mask(24, 24, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x)
            mask.setPixel(x, y, qRgb(0, 0, 0));
    icon->setMask(mask);
    button->HasBorder = false;
    button->setIcon(icon);
    button->setEnabled(false);
    // The disabled icon is an opaque grey wherever the mask shows the picture, whatever its
    // colours were. The common button differs: it lowers the opacity and lets its face shine
    // through.
    EXPECT_EQ(at(5, 5), QColor(0x7D, 0x7D, 0x7D));
    EXPECT_EQ(at(18, 5), qc(B::kEditorBackcolor));
    // A picture without a mask: opaque icon, opaque silhouette.
    button->setIcon(solid(24, 24, Color(10, 200, 30)));
    // The same point showed the background a moment ago, when the mask hid the right half.
    EXPECT_EQ(at(18, 5), QColor(0x7D, 0x7D, 0x7D));
    EXPECT_EQ(qGray(button->Icon()->mask().pixel(3, 3)), 0);
}

TEST_F(EditorButton, MissingIconsClearInsteadOfFailing) {
    button->setIcon(solid(8, 8, Color(1, 2, 3)));
    button->setPressedIcon(solid(8, 8, Color(9, 9, 9)));
    EXPECT_EQ(button->PressedIcon()->pixel(0, 0), Color(9, 9, 9));
    // Clearing the pressed icon touches that one alone and does not bring back the derived one.
    button->setPressedIcon(nullptr);
    EXPECT_FALSE(button->PressedIcon());
    EXPECT_TRUE(button->Icon());
    // Clearing the normal icon takes the derived ones with it. The common button throws
    // NilObjectException for the same call and keeps its icon.
    button->setIcon(nullptr);
    EXPECT_FALSE(button->Icon() || button->DisabledIcon() || button->PressedIcon());
    EXPECT_EQ(at(12, 12), qc(B::kEditorBackcolor));
    EXPECT_EQ(at(0, 0), qc(B::kNormalBorder));
}

TEST_F(EditorButton, MouseSequences) {
    struct Step {
        char kind;
        int x, y;
    };
    const struct {
        const char* name;
        bool enabled;
        std::vector<Step> steps;
        const char* events;
    } rows[] = {
        {"click", true, {{'p', 5, 5}, {'r', 5, 5}}, "DAU"},
        {"release at x = width", true, {{'p', 5, 5}, {'r', 24, 3}}, "DAU"},
        {"release at y = height", true, {{'p', 5, 5}, {'r', 3, 24}}, "DAU"},
        {"drag out, release out", true, {{'p', 5, 5}, {'m', 30, 5}, {'r', 30, 5}}, "D"},
        {"drag out and back", true, {{'p', 5, 5}, {'m', -3, 5}, {'m', 4, 4}, {'r', 4, 4}}, "DAU"},
        {"disabled press", false, {{'p', 5, 5}, {'m', 6, 6}, {'r', 5, 5}}, "D"},
    };
    for (const auto& row : rows) {
        button->setEnabled(row.enabled);
        // The one row that releases outside has a move that leaves the button first, so no row
        // hands a pressed button to the next and no resetting click is needed.
        events.clear();
        for (const Step& s : row.steps) {
            if (s.kind == 'p') {
                QTest::mousePress(button, Qt::LeftButton, {}, QPoint(s.x, s.y));
                EXPECT_EQ(button->isPressed(), row.enabled) << row.name;
                // A disabled button does not show the pressed border, so the pixel check is
                // skipped for that row.
                if (!row.enabled)
                    continue;
                EXPECT_EQ(at(0, 0), qc(B::kPressedBorder)) << row.name;
            } else if (s.kind == 'm') {
                QTest::mouseMove(button, QPoint(s.x, s.y));
                if (row.enabled) {
                    // Testing x is enough, because the moves in the table leave the button
                    // sideways only. The edge 24 still counts as inside.
                    EXPECT_EQ(at(0, 0), qc(s.x < 0 || s.x > 24 ? B::kNormalBorder : B::kPressedBorder)) << row.name;
                }
            } else {
                QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(s.x, s.y));
            }
        }
        EXPECT_EQ(events, QString::fromLatin1(row.events)) << row.name;
        EXPECT_FALSE(button->Value()) << row.name;
    }
}

TEST_F(EditorButton, UnchangedValuePaintsNothing) {
    QCoreApplication::processEvents(); // the paints of the activation
    PaintCounter counter;
    button->installEventFilter(&counter);
    button->setValue(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    button->setValue(true);
    // No events are processed between the call and this check, so setValue has to paint directly
    // and not queue the paint.
    EXPECT_EQ(counter.paints, 1); // at once
    button->setValue(true);
    QCoreApplication::processEvents();
    // Still one after the queue has run: the repeated value painted nothing, and the first change
    // left no second paint waiting.
    EXPECT_EQ(counter.paints, 1);
    button->removeEventFilter(&counter);
}

} // namespace
