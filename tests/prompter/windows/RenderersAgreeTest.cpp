// The OpenGL frame and the composed picture of the same engine state agree: text pixel for
// pixel (the GL viewport sits one pixel right of and above the window's corner), overlays
// within a pixel where both forms draw them alike.
#include "PrompterWindowFixture.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"
#include "prompter/windows/winPrompter.h"
#include "support/Waiting.h"

#include <QTest>

#include <cstdlib>

namespace {

class RenderersAgreeTest : public PrompterWindowFixture {
protected:
    void SetUp() override {
        PrompterWindowFixture::SetUp();
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        window = new winPrompter;
        script->Prompter = window;
        window->DisplayScript(script, editor.getDoc());
        window->Show();
        window->PositionControls();
        ASSERT_TRUE(testsupport::showActive(window));
        ASSERT_TRUE(testsupport::waitExposed(window->OpenGLSurface1()));
        window->ccPrompter().StopAnimation();
        clsPrompter& e = engine();
        e.ShowControls = false;
        e.AutoHide = false;
        e.ShowTimeElapsed = false;
        e.ShowTimeRemaining = false;
        e.ShowProgress = false;
        e.MouseX = -1;
        e.MouseY = -1;
        e.setPosition(e.Position() + 37.4);
        e.AdvancePrompter(0);
    }
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrompterWindowFixture::TearDown();
    }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    // The second of two renders: the first fills the tile ring.
    QImage glFrame() {
        renderGL();
        return renderGL();
    }
    QImage renderGL() {
        QImage image;
        clsPrompterSurface* s = window->OpenGLSurface1();
        s->InvalidateFrame();
        s->BeforeSwap = [&] { image = s->readFramebuffer(); };
        window->Render();
        s->BeforeSwap = nullptr;
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage picture() {
        clsPrompterDirectRenderer renderer(engine());
        Picture target(engine().Width, engine().Height);
        {
            auto g = target.graphics();
            renderer.Render(*g);
        }
        return target.image().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels of the composed frame that differ from the GL frame moved by the viewport by more
    // than one level in a channel (texturing may round an edge pixel of a glyph).
    static bool apart(QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 || std::abs(qBlue(a) - qBlue(b)) > 1;
    }
    int differences(const QImage& gl, const QImage& composed, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (apart(composed.pixel(x, y), gl.pixel(x + 1, y - 1))) {
                    if (count++ < 3)
                        ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << composed.pixel(x, y)
                                      << " against " << gl.pixel(x + 1, y - 1);
                }
        return count;
    }
    QPointer<winPrompter> window;
};

TEST_F(RenderersAgreeTest, TextPixelForPixel) {
    engine().PointerType = clsPrompter::None;
    const QImage gl = glFrame();
    const QImage composed = picture();
    ASSERT_EQ(gl.size(), composed.size());
    const QRect area(0, 1, composed.width() - 2, composed.height() - 2);
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += composed.pixelColor(x, y) != QColor(Qt::black);
    ASSERT_GT(ink, 500) << "the frame shows text";
    EXPECT_EQ(differences(gl, composed, area), 0);
}

TEST_F(RenderersAgreeTest, CueShapesWithinAPixel) {
    // Where a shape's pixel lies in one frame, the other has it within one pixel.
    for (int type : {clsPrompter::FullOutline, clsPrompter::Arrow, clsPrompter::SingleLine, clsPrompter::MovingBox,
                     clsPrompter::VerticalLine}) {
        engine().PointerType = type;
        const QImage gl = glFrame();
        const QImage composed = picture();
        const QRgb cue = qRgb(0, 255, 0);
        int far = 0, cuePixels = 0;
        for (int y = 2; y < composed.height() - 2; ++y)
            for (int x = 1; x < composed.width() - 2; ++x) {
                if (composed.pixel(x, y) != cue)
                    continue;
                ++cuePixels;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = gl.pixel(x + 1 + dx, y - 1 + dy) == cue;
                far += !near;
            }
        EXPECT_GT(cuePixels, 20) << type;
        EXPECT_EQ(far, 0) << "pointer type " << type;
    }
}

} // namespace
