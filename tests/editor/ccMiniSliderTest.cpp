/*
 * Drives the slider inside a ccMiniSlider with mouse input and checks the value, the change
 * reports and the painted pixels. The pictures are written to a temporary folder that serves as
 * resource root just while the control is constructed. The track and knob widths give 100 pixels
 * of travel for the values −5 to 5, so one pixel is worth 0.1, and positions refer to the knob's
 * left edge. A gesture runs from press through move to release; the new value arrives with the
 * release and is logged in changes by ValueChanged.
 */
#include "common/FLM_Resources.h"
#include "editor/window/ccMiniSlider.h"
#include "editor/window/clsMiniPrompterSlider.h"
#include "platform/Picture.h"
#include "support/WindowTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The three colours differ clearly, so one pixel tells which picture lies on top at that point.
const QColor kTrack(40, 40, 200), kKnob(230, 230, 30), kKnobDown(30, 200, 30);

// The slider's pictures, made here: track 120 × 20, knobs 20 × 20, so L = 100.
class SliderPictures {
public:
    // The folder comes first because QImage::save does not create missing folders. Passing false
    // leaves out the pressed knob, for the test of a missing picture.
    explicit SliderPictures(bool withKnobDown = true) {
        QDir(dir.path()).mkpath("MiniPrompter");
        save(clsMiniPrompterSlider::kTrackPath, 120, kTrack);
        save(clsMiniPrompterSlider::kKnobPath, 20, kKnob);
        if (withKnobDown)
            save(clsMiniPrompterSlider::kKnobDownPath, 20, kKnobDown);
        FLM_Resources::SetRootForTesting(dir.path());
    }
    // This body runs before dir is destroyed, so the resource root no longer names the folder when
    // QTemporaryDir deletes it.
    ~SliderPictures() { FLM_Resources::SetRootForTesting(QString()); }

private:
    void save(const char* path, int w, QColor c) {
        QImage image(w, 20, QImage::Format_RGB32);
        image.fill(c);
        image.save(dir.filePath(QString::fromLatin1(path)));
    }
    QTemporaryDir dir;
};

// The editor's slider: a 179 × 46 container at 10, 10 of an active window.
class Slider : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(260, 80);
        {
            // The pictures live just for this block. The control must therefore load them in its
            // constructor; a later load would find the folder gone.
            SliderPictures pictures;
            box = new ccMiniSlider(&host);
        }
        box->setGeometry(10, 10, 179, 46);
        slider = box->clsMiniPrompterSlider1();
        box->ValueChanged = [this] { changes << box->Value(); };
        ASSERT_TRUE(testsupport::showActive(&host));
    }
    QColor at(int x, int y) { return testsupport::pixelOf(slider, x, y); }
    QWidget host;
    ccMiniSlider* box = nullptr;
    clsMiniPrompterSlider* slider = nullptr;
    QList<double> changes;
};

TEST_F(Slider, PositionsAndValues) {
    EXPECT_EQ(slider->geometry(), QRect(0, 0, 179, 46));
    EXPECT_EQ(slider->TrackStart(), 20);
    EXPECT_EQ(slider->TrackLength(), 100);
    EXPECT_EQ(slider->PictureTop(), 13);
    const struct {
        int x;
        // The position is clamped to the track and then scaled: 45 is 25 pixels past the start, 25
        // * 0.1 − 5 = −2.5, and 1000 counts as 120.
        double value;
    } rows[] = {{20, -5}, {70, 0}, {45, -2.5}, {120, 5}, {-1000, -5}, {1000, 5}, {21, -4.9}};
    for (const auto& r : rows)
        EXPECT_NEAR(slider->ValueFromXPosition(r.x), r.value, 1e-12) << r.x;
    EXPECT_EQ(slider->XPositionFromValue(0), 70);
    EXPECT_EQ(slider->XPositionFromValue(-5), 20);
    EXPECT_EQ(slider->XPositionFromValue(2.5), 95);
    // The way back is not clamped to the track: 20 + (10 + 5) * 10 = 170.
    EXPECT_EQ(slider->XPositionFromValue(10), 170); // beyond the track
    // The distance from the track's start is limited to 1000000000, so that even a huge value
    // gives a position that fits an int.
    EXPECT_EQ(slider->XPositionFromValue(1e300), 20 + 1000000000);
}

TEST_F(Slider, DrawsTrackKnobAndPressedKnob) {
    EXPECT_EQ(at(20, 13), kTrack);
    // At the value 0 the knob covers columns 70 to 89, so 90 is the first column of bare track to
    // its right.
    EXPECT_EQ(at(70, 20), kKnob);
    EXPECT_EQ(at(89, 20), kKnob);
    EXPECT_EQ(at(90, 20), kTrack);
    // Labels stand above the pictures, in grey.
    bool grey = false;
    const QImage shot = slider->grab().toImage();
    for (int x = 0; x < 179 && !grey; ++x)
        for (int y = 0; y < 13; ++y) {
            const QColor c = shot.pixelColor(x, y);
            // Equal red and blue fit the grey labels but neither the track nor the knobs; the
            // limit 0xC0 leaves out lighter greys.
            if (c.red() < 0xC0 && c.red() == c.blue())
                grey = true;
        }
    EXPECT_TRUE(grey);

    // A press at 80 hits the knob's centre, 10 pixels right of its edge, and the drag keeps this
    // distance.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(80, 20));
    QTest::mouseMove(slider, QPoint(100, 20));
    EXPECT_TRUE(slider->isDragging());
    EXPECT_EQ(at(91, 20), kKnobDown); // follows the mouse: edge at 100 − 10
    EXPECT_EQ(at(75, 20), kKnob);     // the resting knob stays at the value
    QTest::mouseMove(slider, QPoint(100, 60)); // out of the drag area: hidden
    EXPECT_FALSE(slider->isDragging());
    EXPECT_EQ(at(91, 20), kTrack);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(Slider, GrabAndReleaseTable) {
    // The knob's centre is at 80 for the value 0; a press at 80 keeps an offset of −10.
    const struct {
        const char* name;
        int press;
        // In slider coordinates a release counts for x from −99 to 278 and for y from 1 to 45. The
        // margin of 100 exists at the sides alone, and the limits themselves are outside.
        QPoint release;
        // The grab offset is taken off the release point: pressed at 71, one pixel right of the
        // edge 70, and released at 96 gives 95, so 2.5. Past the track's ends the value is
        // clamped, as with 278.
        double value;
        bool changed;
    } rows[] = {
        {"release where pressed", 80, {80, 20}, 0, false},
        {"three quarters", 80, {105, 20}, 2.5, true},
        {"grab 9 left of the centre", 71, {96, 20}, 2.5, true},
        {"grab 9 right of the centre", 89, {114, 20}, 2.5, true},
        {"grab 10 away fails", 90, {140, 20}, 0, false},
        {"grab 10 left fails", 70, {140, 20}, 0, false},
        {"far right inside the area", 80, {278, 20}, 5, true},
        {"far left inside the area", 80, {-99, 20}, -5, true},
        {"at Left - 100", 80, {-100, 20}, 0, false},
        {"at Left + Width + 100", 80, {279, 20}, 0, false},
        {"on the top row", 80, {105, 0}, 0, false},
        {"at Top + Height", 80, {105, 46}, 0, false},
    };
    for (const auto& r : rows) {
        // The reset may itself raise ValueChanged, so the log is cleared after it and not before.
        box->setValue(0);
        changes.clear();
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(r.press, 20));
        QTest::mouseMove(slider, r.release);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, r.release);
        EXPECT_DOUBLE_EQ(box->Value(), r.value) << r.name;
        EXPECT_EQ(changes.size(), r.changed ? 1 : 0) << r.name;
        EXPECT_FALSE(slider->isDragging()) << r.name;
    }
}

TEST_F(Slider, ValueSetFromOutside) {
    box->setValue(box->Value());
    EXPECT_TRUE(changes.isEmpty());
    box->setValue(3);
    EXPECT_EQ(changes, QList<double>{3});
    box->setValue(12); // outside the range: stored
    EXPECT_EQ(box->Value(), 12);
    // The minimum is −5 already. Setting it again must neither pull the stored 12 back into the
    // range nor add a third report.
    slider->setMinimum(-5);
    EXPECT_EQ(changes.size(), 2);
    // 20 + (12 + 5) * 10 = 190 lies beyond the slider's width of 179, so no knob is visible and
    // the track shows at 75.
    EXPECT_EQ(slider->XPositionFromValue(12), 190); // drawn beyond the track's end
    EXPECT_EQ(at(75, 20), kTrack);
}

TEST_F(Slider, OwnerMayTakeThePress) {
    QString seen;
    // Returning true tells the slider that the owner has taken the press, so no drag of the knob
    // begins.
    slider->MouseDownEvent = [&seen](int x, int) {
        seen += QStringLiteral("down %1 ").arg(x);
        return true;
    };
    slider->MouseDragEvent = [&seen](int x, int) { seen += QStringLiteral("drag %1 ").arg(x); };
    slider->MouseUpEvent = [&seen](int x, int) { seen += QStringLiteral("up %1").arg(x); };
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(30, 20)); // beside the knob
    EXPECT_FALSE(slider->isDragging());
    QTest::mouseMove(slider, QPoint(40, 20));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(45, 20));
    EXPECT_EQ(seen, "down 30 drag 40 up 45");
    // The taken press still ends as a release does: the value follows the release point.
    EXPECT_EQ(changes, QList<double>{-2.5});
}

TEST_F(Slider, InactiveOrDisabledIgnoresPresses) {
    slider->setEnabled(false);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(80, 20));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(105, 20));
    // Enabled again, so that the second half tests the inactive window alone.
    slider->setEnabled(true);
    QWidget other;
    other.move(500, 500);
    ASSERT_TRUE(testsupport::showActive(&other));
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(80, 20));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(105, 20));
    EXPECT_TRUE(changes.isEmpty());
}

TEST(SliderMissingPicture, LabelsOnlyAndNoMouse) {
    QWidget host;
    host.resize(260, 80);
    ccMiniSlider* box;
    {
        // Needs its own setup, because the fixture supplies all three pictures.
        SliderPictures pictures(false);
        box = new ccMiniSlider(&host);
    }
    box->setGeometry(10, 10, 179, 46);
    QList<double> changes;
    box->ValueChanged = [&] { changes << box->Value(); };
    ASSERT_TRUE(testsupport::showActive(&host));
    auto* slider = box->clsMiniPrompterSlider1();
    EXPECT_FALSE(slider->m_pictWidgetDown);
    const QImage shot = slider->grab().toImage(); // paints without failing
    // The normal knob's file was present, yet it must not be drawn once one of the pictures is
    // missing.
    EXPECT_NE(shot.pixelColor(70, 20), kKnob);
    // With a full set of pictures this gesture would grab the knob at its centre and set 2.5.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(80, 20));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(105, 20));
    EXPECT_FALSE(slider->isDragging());
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
