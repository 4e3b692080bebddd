// The standby window: the picture chosen, centred, mirrored at each paint and framed.
#include "common/FLM_Preferences.h"
#include "platform/Bytes.h"
#include "platform/Picture.h"
#include "prompter/windows/winPrompterStandby.h"
#include "support/WindowTestSupport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// A picture whose left half is red and right half blue, top row white.
QByteArray halvesPNG(int w, int h) {
    // The white band covers rows 0 to 9. With white on top, red on the left and blue on the right,
    // a few sampled pixels tell which way the picture was flipped.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, y < 10 ? QColor(Qt::white) : x < w / 2 ? QColor(Qt::red) : QColor(Qt::blue));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
QByteArray halvesJPEG(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
// With use false the picture is still stored, so only the switch can keep it out of the window.
void useCustom(const QByteArray& bytes, bool use = true) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("CustomStandbyImageUse"), use);
    FLM_Preferences::SetStringValue(QStringLiteral("CustomStandbyImageData"), base64EncodeLines(bytes, 76));
}
} // namespace

class StandbyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
    }
    void TearDown() override { FLM_Preferences::Clear(); }
};

// Each case sets its preferences before its window is built, and the width right after
// construction tells which picture was taken. A custom picture that is switched off, empty, not
// base64 or not a PNG gives way to the built-in one, so a picture is set in all five cases.
TEST_F(StandbyWindowTest, PictureChoice) {
    const int builtInWidth = winPrompterStandby().cvStandBy->width();
    struct Case { const char* name; std::function<void()> set; int width; };
    const std::vector<Case> cases = {
        {"custom off", [] { useCustom(halvesPNG(800, 600), false); }, builtInWidth},
        {"custom png", [] { useCustom(halvesPNG(800, 600)); }, 800},
        {"not base64", [] {
             FLM_Preferences::SetBooleanValue(QStringLiteral("CustomStandbyImageUse"), true);
             FLM_Preferences::SetStringValue(QStringLiteral("CustomStandbyImageData"), QStringLiteral("%%%not base64"));
         }, builtInWidth},
        {"jpeg is no png", [] { useCustom(halvesJPEG(300, 200)); }, builtInWidth},
        {"empty", [] { useCustom(QByteArray()); }, builtInWidth},
    };
    for (const Case& k : cases) {
        k.set();
        winPrompterStandby w;
        ASSERT_TRUE(w.m_pictStandBy) << k.name;
        EXPECT_EQ(w.cvStandBy->width(), k.width) << k.name;
    }
}

TEST_F(StandbyWindowTest, Centring) {
    struct Case { int w, h; QPoint at; };
    // The offset is half the spare room with the half pixel dropped: (1920 - 800) / 2 = 560, (1920
    // - 801) / 2 = 559. A picture wider than the window keeps its size and hangs over both sides:
    // (1920 - 2000) / 2 = -40.
    const Case cases[] = {{800, 600, {560, 240}}, {801, 600, {559, 240}}, {2000, 600, {-40, 240}}};
    for (const Case& k : cases) {
        useCustom(halvesPNG(k.w, k.h));
        winPrompterStandby w;
        w.resize(1920, 1080);
        w.PositionControls();
        EXPECT_EQ(w.cvStandBy->geometry(), QRect(k.at, QSize(k.w, k.h))) << k.w;
    }
}

TEST_F(StandbyWindowTest, MirroredAtEachPaintAndFramed) {
    useCustom(halvesPNG(200, 100));
    winPrompterStandby w;
    w.resize(400, 300);
    w.PositionControls();
    ASSERT_TRUE(testsupport::showActive(&w) || w.isVisible());
    struct Case { bool h, v; QColor left, top; };
    // The samples are (20, 50) and (150, 3) of a 200 by 100 picture. Mirrored both ways, (150, 3)
    // shows source pixel (49, 96), which is red; mirrored vertically only, it shows (150, 96),
    // which is blue.
    const Case cases[] = {{true, false, Qt::blue, Qt::white},
                          {false, false, Qt::red, Qt::white},
                          {true, true, Qt::blue, Qt::red},
                          {false, true, Qt::red, Qt::blue}};
    // One window serves all cases, so the preferences must be read at each paint and not kept from
    // construction.
    for (const Case& k : cases) {
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), k.h);
        FLM_Preferences::SetBooleanValue(QStringLiteral("VerticalMirror"), k.v);
        const QImage shot = w.cvStandBy->grab().toImage();
        EXPECT_EQ(shot.pixelColor(20, 50), k.left) << k.h << k.v;
        EXPECT_EQ(shot.pixelColor(150, 3), k.top) << k.h << k.v;
        EXPECT_EQ(shot.pixelColor(0, 0), QColor(0x6A, 0x6A, 0x6A));
        EXPECT_EQ(shot.pixelColor(199, 99), QColor(0x6A, 0x6A, 0x6A));
        EXPECT_NE(shot.pixelColor(1, 50), QColor(0x6A, 0x6A, 0x6A)) << "a one-pixel frame";
    }
    // The picture sits at (100, 100) in the 400 by 300 window, so (5, 5) lies outside it.
    EXPECT_EQ(testsupport::pixelOf(&w, 5, 5), QColor(0xA0, 0xA1, 0xA3)) << "grey around";
}
