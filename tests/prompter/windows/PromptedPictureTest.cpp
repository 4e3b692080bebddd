// A script's picture reaches the prompter's frame on both drawing paths, mirrored as the
// frame is: its pixels, at the prompting size, where the text column puts them.
#include "CloseWindows.h"
#include "PictureProbe.h"
#include "PrompterWindowFixture.h"

#include "prompter/engine/clsPrompterDoc.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/winPrompter.h"
#include "prompter/windows/winPrompterDirect.h"
#include "textengine/document/FTPage.h"
#include "support/Waiting.h"

#include <QTest>

#include <functional>

namespace {

class PromptedPictureTest : public PrompterWindowFixture {
protected:
    void SetUp() override {
        PrompterWindowFixture::SetUp();
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), false);
        // A 24 x 18 picture of its own in paragraph 1: 200 x 150 at the prompting size.
        pictureprobe::putPicture(editor, 1, 24, 18);
        editor.getDoc()->setInsertionPoint(0, 0, true);
    }
    void TearDown() override {
        closePromptingWindows();
        PrompterWindowFixture::TearDown();
    }

    template <class Window> Window* open(bool mirrored) {
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), mirrored);
        auto* w = new Window;
        script->Prompter = w;
        w->DisplayScript(script, editor.getDoc());
        w->Show();
        w->PositionControls();
        EXPECT_TRUE(testsupport::showActive(w));
        w->ccPrompter().StopAnimation();
        clsPrompter& e = w->ccPrompter().oPrompter();
        e.ShowControls = false;
        e.AutoHide = false;
        e.PointerType = clsPrompter::None;
        e.ShowTimeElapsed = e.ShowTimeRemaining = false;
        // The picture's top on the cue line.
        e.setPosition(e.Document()->getPage(0)->findParagraphPosition(1));
        e.AdvancePrompter(0);
        return w;
    }
    static QImage glFrame(winPrompter& w) {
        QImage image;
        clsPrompterSurface* s = w.OpenGLSurface1();
        for (int i = 0; i < 2; ++i) { // the second render: the first fills the tile ring
            s->InvalidateFrame();
            s->BeforeSwap = [&] { image = s->readFramebuffer(); };
            w.Render();
            s->BeforeSwap = nullptr;
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }
    static QImage pictureFrame(winPrompterDirect& w) {
        w.Render();
        return w.cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Checks the picture's 200 x 150 pixels from the text column's start (or, mirrored, at
    // the same distance from the right edge), its top on the cue line; gl: the OpenGL
    // viewport's one pixel right and up.
    static void expectPicture(const QImage& frame, clsPrompter& e, bool mirrored, bool gl) {
        int count = 0;
        const QRect bounds = pictureprobe::blue(frame, count);
        EXPECT_GE(count, 200 * 150 * 95 / 100) << "the picture's pixels are drawn";
        EXPECT_NEAR(bounds.width(), 200, 2);
        EXPECT_NEAR(bounds.height(), 150, 2);
        const int left = static_cast<int>(e.LeftMarginWidth() + e.Document()->getLeftMarginWidth());
        const int x = mirrored ? frame.width() - 1 - bounds.right() : bounds.left();
        EXPECT_NEAR(x, left + (gl && !mirrored ? 1 : 0), 2);
        EXPECT_NEAR(bounds.top(), e.CuePosition() - (gl ? 1 : 0), 2);
    }
};

TEST_F(PromptedPictureTest, PicturePathDrawsItPlainAndMirrored) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        auto* w = open<winPrompterDirect>(mirrored);
        expectPicture(pictureFrame(*w), w->ccPrompter().oPrompter(), mirrored, false);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PromptedPictureTest, OpenGLPathDrawsItPlainAndMirrored) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        auto* w = open<winPrompter>(mirrored);
        ASSERT_TRUE(testsupport::waitExposed(w->OpenGLSurface1()));
        expectPicture(glFrame(*w), w->ccPrompter().oPrompter(), mirrored, true);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
