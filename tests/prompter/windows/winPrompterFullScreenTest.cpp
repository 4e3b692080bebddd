// The full-screen OpenGL prompter with its output and talent windows on injected screens: where
// the windows go, which surface mirrors, the freeze around dialogs, input on the talent screen,
// and both surfaces read back from one tick.
#include "CloseWindows.h"
#include "PrompterWindowFixture.h"

#include "common/mKeys.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "preferences/winPreferences.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterTalentScreen.h"
#include "prompter/windows/winTime.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QExposeEvent>
#include <QTest>

#include <utility>

namespace {

// Both rectangles are equal, so whole screens are available to the windows and the expected sizes
// are plain numbers.
ScreenInfo screen(int x, int y, int w, int h) { return {QRect(x, y, w, h), QRect(x, y, w, h)}; }
const ScreenInfo kLeft = screen(0, 0, 800, 600);
// Smaller than the left screen on both axes. With the editor on the left, the common area is
// simply this screen's 640 by 480.
const ScreenInfo kRight = screen(800, 0, 640, 480);

// Three windows work together here: the operator's window holds the container and the engine, the
// output window covers it with an OpenGL surface, and the talent window shows the same engine on
// the other screen. start() brings them up and stops the timer; tick() then draws one frame on
// each surface and reads both back.
class FullScreenGLTest : public PrompterWindowFixture {
protected:
    void SetUp() override {
        PrompterWindowFixture::SetUp();
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
        Screens::setForTesting(std::vector<ScreenInfo>{kLeft, kRight});
    }
    void TearDown() override {
        // The windows are closed before the base class takes down what they use.
        closePromptingWindows();
        PrompterWindowFixture::TearDown();
    }
    // As the script document starts it: created at the editor's top-left, displayed, shown,
    // positioned; ticks are then driven by hand.
    winPrompterFullScreen* start(QPoint editorTopLeft = QPoint(100, 100)) {
        // The script points to the window as it would in normal use, so closing can be seen to
        // clear that link.
        window = new winPrompterFullScreen;
        script->Prompter = window;
        // The editor's corner decides which screen becomes the operator's. 900, 100 lies on the
        // right-hand one, 100, 100 on the left.
        window->setLeft(editorTopLeft.x());
        window->setTop(editorTopLeft.y());
        window->DisplayScript(script, editor.getDoc());
        window->Show();
        window->PositionControls();
        // An OpenGL surface can be drawn to only once its window is exposed, so both are waited
        // for. EXPECT is used because ASSERT cannot return from a function that has a result.
        if (window->OutputWindow()) {
            EXPECT_TRUE(testsupport::waitExposed(window->OutputWindow()->OpenGLSurface1()));
        }
        if (window->TalentWindow()) {
            EXPECT_TRUE(testsupport::waitExposed(window->TalentWindow()->OpenGLSurface1()));
        }
        // Stopped last, so that from here on frames come only from the test. Tests about the timer
        // start it again themselves.
        window->ccPrompter().StopAnimation();
        return window;
    }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    // One tick's frames: the output's, then the talent's (null image without that window).
    std::pair<QImage, QImage> tick() {
        QImage output, talent;
        clsPrompterSurface* o = window->OutputWindow() ? window->OutputWindow()->OpenGLSurface1() : nullptr;
        clsPrompterSurface* t = window->TalentWindow() ? window->TalentWindow()->OpenGLSurface1() : nullptr;
        // A frame is read even when the tick shows nothing new.
        if (o) {
            o->InvalidateFrame();
            // The picture is read before the buffers are swapped, because afterwards the contents
            // of the back buffer are undefined.
            o->BeforeSwap = [&] { output = o->readFramebuffer().convertToFormat(QImage::Format_RGB32); };
        }
        if (t) {
            t->InvalidateFrame();
            t->BeforeSwap = [&] { talent = t->readFramebuffer().convertToFormat(QImage::Format_RGB32); };
        }
        // Sixteen milliseconds are about one frame at 60 Hz. The engine advances once and both
        // surfaces are drawn from that one state.
        window->AdvancePrompter(16);
        window->Render();
        // The callbacks hold references to the local images, so they must be gone before this
        // function returns. A later frame would otherwise write to dead variables.
        if (o)
            o->BeforeSwap = nullptr;
        if (t)
            t->BeforeSwap = nullptr;
        return {output, talent};
    }

    QPointer<winPrompterFullScreen> window;
};

} // namespace

TEST_F(FullScreenGLTest, ScreensAndSurfaces) {
    struct Row {
        const char* name;
        std::vector<ScreenInfo> screens;
        QPoint editor;
        // Indices into the row's own list of screens, first the operator's and then the talent's.
        int primary, talent;
        QSize outputSurface; // the output surface: the talent screen's size cut at the window
    };
    // The second screen begins at 1000, where the big one ends. Combined with a first screen 700
    // wide it leaves a gap, which does not matter to the choice.
    const ScreenInfo big = screen(0, 0, 1000, 700), small = screen(1000, 0, 600, 500);
    // The expected surface is the smaller size on each axis. In the first row the talent's 800 by
    // 600 is cut at the operator's 640 by 480; in the third the talent's 300 by 200 fits whole.
    // That row also shows that of two candidates the last is taken.
    const Row rows[] = {
        {"editor on screen 1, talent larger", {kLeft, kRight}, {900, 100}, 1, 0, {640, 480}},
        {"editor on screen 0, talent smaller", {kLeft, kRight}, {100, 100}, 0, 1, {640, 480}},
        {"three screens: the last other one", {kLeft, screen(800, 0, 400, 300), screen(1200, 0, 300, 200)},
         {100, 100}, 0, 2, {300, 200}},
        {"larger talent cut on one axis", {screen(0, 0, 700, 700), small}, {100, 100}, 0, 1, {600, 500}},
        {"wider operator screen", {big, small}, {100, 100}, 0, 1, {600, 500}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Replaces the screens from SetUp before the window is created, so start() already places
        // everything on this row's list.
        Screens::setForTesting(r.screens);
        winPrompterFullScreen* w = start(r.editor);
        const QRect primary = r.screens[static_cast<size_t>(r.primary)].bounds;
        const QRect talentScreen = r.screens[static_cast<size_t>(r.talent)].bounds;
        EXPECT_EQ(w->PrimaryScreen(), r.primary);
        EXPECT_EQ(w->TalentScreen(), r.talent);
        winPrompterOpenGLScreen* output = w->OutputWindow();
        winPrompterTalentScreen* talent = w->TalentWindow();
        // Both companions are used throughout the rest of the row, so it ends here if one is
        // absent.
        ASSERT_TRUE(output && talent);
        EXPECT_EQ(w->geometry(), primary);
        EXPECT_EQ(output->geometry(), primary);
        // The talent window stays one pixel inside its screen on every side. On the right-hand
        // screen it lies at 801, 1 and measures 638 by 478.
        EXPECT_EQ(talent->geometry(), talentScreen.adjusted(1, 1, -1, -1));
        // The text is laid out for the talent's screen, whichever size the operator's has.
        EXPECT_EQ(QSize(w->PrompterWidth(), w->PrompterHeight()), talentScreen.size());
        EXPECT_EQ(QSize(engine().Width, engine().Height), talentScreen.size());
        // The talent surface keeps the screen's full size, two pixels more than its window.
        EXPECT_EQ(talent->OpenGLSurface1()->size(), talentScreen.size());
        EXPECT_EQ(output->OpenGLSurface1()->size(), r.outputSurface);
        // The layout width is kept even where the surface is cut. In the first row it is 800 on a
        // surface 640 wide, so lines break the same on both screens.
        EXPECT_EQ(output->OpenGLSurface1()->PrompterWidth, talentScreen.width());
        EXPECT_TRUE(engine().ShowControls) << "the strip stays on the operator's screen";
        // Only the talent surface waits for vertical sync; only the output draws the strip.
        EXPECT_EQ(output->OpenGLSurface1()->swapInterval(), 0);
        EXPECT_EQ(talent->OpenGLSurface1()->swapInterval(), 1);
        ASSERT_TRUE(output->DisplayContext() && talent->DisplayContext());
        EXPECT_TRUE(output->DisplayContext()->bHasToolbar);
        EXPECT_FALSE(talent->DisplayContext()->bHasToolbar);
        EXPECT_EQ(w->windowTitle(), "Evening News");
        // Where the operator's window is larger than the surface it stays black.
        const auto [op, seen] = tick();
        EXPECT_EQ(op.size(), r.outputSurface);
        EXPECT_EQ(seen.size(), talentScreen.size());
        // The first row is left out here, as there the operator's 640 columns are filled
        // completely. In the others the column next to the right edge lies beyond the surface.
        if (primary.width() > r.outputSurface.width()) {
            const QImage shown = output->grab().toImage();
            EXPECT_EQ(shown.pixelColor(primary.width() - 2, 10), QColor(Qt::black));
        }
        // The windows of this row must be gone before the next one starts, and the queued deletion
        // is delivered by hand for that.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FullScreenGLTest, OneScreenOrDualOff) {
    struct Row {
        const char* name;
        bool dualPreference;
        std::vector<ScreenInfo> screens;
        bool outputMirrored;
    };
    // The horizontal mirror preference is on in both rows. The results differ because dual mode
    // keeps the operator's screen readable even without a talent screen, while with dual mode off
    // the one picture is the one to be mirrored.
    const Row rows[] = {
        {"dual mode, one screen: unmirrored", true, {kLeft}, false},
        {"dual mode off: mirrored by the preferences", false, {kLeft, kRight}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Mode and screens are set before start(), which reads them when it opens the companion
        // windows.
        FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), r.dualPreference);
        Screens::setForTesting(r.screens);
        winPrompterFullScreen* w = start();
        EXPECT_EQ(w->TalentWindow(), nullptr);
        ASSERT_NE(w->OutputWindow(), nullptr);
        // Without a talent the strip does not stay up all the time as it does on two screens.
        EXPECT_TRUE(engine().AutoHide);
        EXPECT_EQ(w->geometry(), kLeft.bounds);
        EXPECT_EQ(w->OutputWindow()->geometry(), kLeft.bounds);
        EXPECT_EQ(QSize(engine().Width, engine().Height), kLeft.bounds.size());
        EXPECT_EQ(w->OutputWindow()->OpenGLSurface1()->HorizontalMirror, r.outputMirrored);
        EXPECT_EQ(w->OutputWindow()->OpenGLSurface1()->swapInterval(), 1) << "no talent surface paces it";
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FullScreenGLTest, AnotherScriptReusesTheWindows) {
    winPrompterFullScreen* w = start();
    // Weak pointers are taken before the second script. If a window were replaced, its pointer
    // would turn null and no longer match.
    QPointer<winPrompterOpenGLScreen> output = w->OutputWindow();
    QPointer<winPrompterTalentScreen> talent = w->TalentWindow();
    auto other = std::make_shared<clsScript>();
    other->setTitle(QStringLiteral("Weather"));
    w->DisplayScript(other, editor.getDoc());
    w->PositionControls();
    // Any deletion the second script had queued is carried out first, so the count below sees the
    // final set of windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->OutputWindow(), output.data());
    EXPECT_EQ(w->TalentWindow(), talent.data());
    int outputs = 0, talents = 0;
    // The pointers alone would not reveal an additional window left open, so the top-level windows
    // are counted by type.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        outputs += qobject_cast<winPrompterOpenGLScreen*>(top) != nullptr;
        talents += qobject_cast<winPrompterTalentScreen*>(top) != nullptr;
    }
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(talents, 1);
    EXPECT_EQ(w->windowTitle(), "Weather");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(output);
    EXPECT_FALSE(talent);
}

TEST_F(FullScreenGLTest, OutputNeverMirroredInDualMode) {
    winPrompterFullScreen* w = start();
    // Valid only as long as the output window lives. After the dialog further down, the surface is
    // fetched anew.
    clsPrompterSurface* out = w->OutputWindow()->OpenGLSurface1();
    clsPrompterSurface* tal = w->TalentWindow()->OpenGLSurface1();
    EXPECT_FALSE(out->HorizontalMirror);
    EXPECT_TRUE(tal->HorizontalMirror);
    FLM_Preferences::SetBooleanValue(QStringLiteral("VerticalMirror"), true);
    // One reload passes the changed preference to both surfaces, and only the talent's may follow
    // it.
    w->Reload();
    EXPECT_FALSE(out->HorizontalMirror);
    EXPECT_FALSE(out->VerticalMirror);
    EXPECT_TRUE(tal->VerticalMirror);
    // A restart after a dialog keeps the operator's screen unmirrored.
    w->ShowFitToTime();
    w->RestartPrompting();
    // Asked from the window again and not through the earlier pointer, because showing the dialog
    // closes the output window and restarting creates another.
    EXPECT_FALSE(w->OutputWindow()->OpenGLSurface1()->HorizontalMirror);
    EXPECT_FALSE(w->OutputWindow()->OpenGLSurface1()->VerticalMirror);
}

TEST_F(FullScreenGLTest, OneTickShowsTheSameTextOnBoth) {
    winPrompterFullScreen* w = start();
    engine().Resume();
    engine().Speed = 0.5;
    // The pictures of this tick are dropped. The comparison uses the second one, when the text is
    // already moving.
    tick();
    const auto [op, seen] = tick();
    ASSERT_EQ(op.size(), QSize(640, 480));
    ASSERT_EQ(seen.size(), QSize(640, 480));
    const int strip = engine().Toolbar()->Height();
    ASSERT_GT(strip, 0);
    // The talent's frame is the operator's mirrored, without the strip.
    // Both viewports sit one pixel right of the surface's edge, so the talent's mirrored frame,
    // turned back, lies two columns left of the operator's. The cue pointer's edges in the
    // margin rasterise a pixel apart when mirrored: the text column is compared.
    const QImage back = seen.mirrored(true, false);
    const int left = static_cast<int>(engine().LeftMarginWidth());
    // A margin under 100 leaves at least 536 columns to compare, so the check cannot shrink to
    // nearly nothing.
    ASSERT_LT(left, 100);
    // With a margin of 40 this compares columns 40 to 635 of the talent's picture with 42 to 637
    // of the operator's. The width of 636 less the margin keeps both inside the 640 columns.
    EXPECT_EQ(back.copy(left, strip, 636 - left, 480 - strip), op.copy(left + 2, strip, 636 - left, 480 - strip));
    // The same shift of two columns applies to the strip's band, where the pictures must differ.
    // Without it they would differ merely by being displaced.
    EXPECT_NE(back.copy(0, 0, 638, strip), op.copy(2, 0, 638, strip));
    // Two empty frames would be equal as well, so the text is counted to show that there was
    // something to compare.
    int text = 0;
    for (int y = strip; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2)
            text += Color::fromQColor(op.pixelColor(x, y)) == w->ccPrompter().PromptTextColor;
    EXPECT_GT(text, 100);
    // Each surface uploaded the visible tiles once into its own texture.
    EXPECT_GT(w->OutputWindow()->DisplayContext()->TileUploads, 0);
    // Equal counts show that neither surface has to upload more than the other for the same text.
    EXPECT_EQ(w->OutputWindow()->DisplayContext()->TileUploads, w->TalentWindow()->DisplayContext()->TileUploads);
}

TEST_F(FullScreenGLTest, FreezeShowsTheFrozenFrameUntilCancel) {
    // A real editor window is needed, because freezing hides it and closing the prompter has to
    // bring it back.
    winScriptEditor* editorWindow = winScriptEditor::Create();
    editorWindow->show();
    script->Editor = editorWindow;
    winPrompterFullScreen* w = start();
    // start() stopped the timer. It must run here, or its absence after the freeze would prove
    // nothing.
    w->ccPrompter().StartAnimation();
    engine().Resume();
    tick();
    QPointer<winPrompterOpenGLScreen> output = w->OutputWindow();
    QPointer<winPrompterTalentScreen> talent = w->TalentWindow();

    w->ShowFitToTime();
    // The output window deletes itself later, so the queued deletion is delivered before its
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(output) << "the output window closes";
    EXPECT_EQ(w->OutputWindow(), nullptr);
    EXPECT_TRUE(talent) << "the talent keeps its last frame";
    EXPECT_FALSE(engine().IsRunning());
    EXPECT_EQ(w->ccPrompter().PrompterTimer(), nullptr) << "no tick while frozen";
    EXPECT_FALSE(editorWindow->isVisible());
    // The canvas shows the composed frame of the frozen state, cut at the window.
    ASSERT_NE(w->StillFrame(), nullptr);
    // The expected picture is drawn separately from the same engine state by the renderer that
    // uses no OpenGL, in the engine's size of 640 by 480.
    Picture expected(engine().Width, engine().Height);
    {
        // The inner block ends the drawing before the picture is read.
        auto g = expected.graphics();
        clsPrompterDirectRenderer(engine()).Render(*g);
    }
    EXPECT_EQ(w->StillFrame()->image(), expected.image());
    const QImage canvas = w->cvFrame().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The canvas fills the operator's whole 800 by 600 window. The frozen frame covers only its
    // upper left 640 by 480, so just that part is compared.
    ASSERT_EQ(canvas.size(), w->size());
    EXPECT_EQ(canvas.copy(0, 0, 640, 480), expected.image().convertToFormat(QImage::Format_RGB32));
    // Calls that arrive while frozen do no harm.
    w->Render();
    w->ResetDisplay();
    w->PositionControls();

    // The dialog is found as a child of the prompter window, which exposes no accessor for it in
    // this test.
    winTime* dialog = w->findChild<winTime*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // Cancel is called directly, as its button would do. This alone has to end the freeze, create
    // the output window anew and start the timer.
    dialog->FLM_ccOKCancel1_CancelClicked();
    ASSERT_NE(w->OutputWindow(), nullptr) << "a new output window";
    EXPECT_EQ(w->OutputWindow()->geometry(), w->geometry());
    EXPECT_EQ(w->OutputWindow()->OpenGLSurface1()->swapInterval(), 0);
    ASSERT_NE(w->OutputWindow()->DisplayContext(), nullptr);
    EXPECT_TRUE(w->OutputWindow()->DisplayContext()->bHasToolbar);
    EXPECT_NE(w->ccPrompter().PrompterTimer(), nullptr) << "the timer runs again";
    EXPECT_FALSE(engine().IsRunning()) << "the operator resumes";
    EXPECT_FALSE(editorWindow->isVisible()) << "hidden until prompting ends";
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editorWindow);
    EXPECT_TRUE(editorWindow->isVisible()) << "shown again when the window closes";
    // The test created this window, so it also closes it.
    editorWindow->close();
}

TEST_F(FullScreenGLTest, TalentPressSkipsTheStrip) {
    winPrompterFullScreen* w = start();
    winPrompterTalentScreen* talent = w->TalentWindow();
    tick();
    ASSERT_TRUE(engine().AreControlsVisible());
    const int x = 320, y = 5;
    // Makes sure that the point really lies on the strip. Otherwise the click on the talent's side
    // would say nothing about skipping it.
    ASSERT_TRUE(engine().InControlArea(x, y)) << "the operator sees the strip here";
    // Left-Click toggles the pause: the press went to the gestures, not to the strip.
    QTest::mouseClick(talent->OpenGLSurface1(), Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_TRUE(engine().IsRunning());
    // Paused again, so that the next click would be noticed if it toggled the pause instead of
    // moving the cue.
    engine().Pause();
    // The cue band, unmirrored; moves over the talent screen change nothing.
    QTest::mouseClick(talent->OpenGLSurface1(), Qt::LeftButton, {}, QPoint(10, 300));
    EXPECT_EQ(engine().CuePosition(), 300);
    EXPECT_FALSE(engine().IsRunning());
    QTest::mouseMove(talent->OpenGLSurface1(), QPoint(400, 200));
    EXPECT_EQ(engine().CuePosition(), 300);
    // The wheel and keys drive the same container; sideways does nothing.
    const double speed = engine().Speed;
    wheel(talent->OpenGLSurface1(), 300, 300, 1);
    EXPECT_GT(engine().Speed, speed);
    const double faster = engine().Speed;
    // 120 is one notch of the wheel, given here to the horizontal axis. The handler reports it as
    // not handled and leaves the speed alone.
    EXPECT_FALSE(talent->Input().MouseWheel(300, 300, 120, 0));
    EXPECT_DOUBLE_EQ(engine().Speed, faster);
    // Space toggles, so the state before the key is remembered and only the change is checked.
    const bool running = engine().IsRunning();
    talent->efKeyPress()->setFocus();
    QTest::keyClick(talent->efKeyPress(), Qt::Key_Space);
    EXPECT_NE(engine().IsRunning(), running);
    // The output window's press on the strip goes to the strip.
    engine().Pause();
    engine().ShowControls = true;
    // If the press got past the strip, the gesture would now move the text to the end. An
    // unchanged position therefore shows that the strip took it.
    mKeys::SetMouseCode(10, mKeys::kLeftClick); // Left-Click jumps to the end
    const double position = engine().Position();
    w->OutputWindow()->Input().MouseDown(x, y, false);
    EXPECT_EQ(engine().Position(), position);
}

TEST_F(FullScreenGLTest, FileCloseClosesTheCompanions) {
    winPrompterFullScreen* w = start();
    QPointer<winPrompterOpenGLScreen> output = w->OutputWindow();
    QPointer<winPrompterTalentScreen> talent = w->TalentWindow();
    // A negative speed is chosen because the stored one has no direction: -0.4 is saved as 0.4.
    engine().Speed = -0.4;
    ASSERT_TRUE(w->menuHandlers().Handle(QStringLiteral("FileClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(output);
    EXPECT_FALSE(talent);
    EXPECT_EQ(script->Prompter, nullptr);
    // The fallback of 0 differs from the expected value, so a speed that was never saved would be
    // noticed.
    EXPECT_DOUBLE_EQ(FLM_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0), 0.4);
}

TEST_F(FullScreenGLTest, SettingsFreezeAndCancelRestarts) {
    winPrompterFullScreen* w = start();
    // Runs the timer first, so that its absence after the settings open is the effect of the
    // freeze.
    w->ccPrompter().StartAnimation();
    w->ShowSettings();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->OutputWindow(), nullptr);
    EXPECT_EQ(w->ccPrompter().PrompterTimer(), nullptr);
    // Although it is a window of its own, the dialog has the prompter window as its parent and can
    // be found through it.
    winPreferences* preferences = w->findChild<winPreferences*>();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_EQ(preferences->PrompterWindow(), w);
    EXPECT_TRUE(preferences->isWindow()) << "a window of its own, kept above the full-screen one";
    preferences->reject(); // Escape or a window-manager close: Cancel
    // Every way of dismissing the dialog has to lead back to prompting. The output window and the
    // timer return, while the text stays paused.
    ASSERT_NE(w->OutputWindow(), nullptr);
    EXPECT_NE(w->ccPrompter().PrompterTimer(), nullptr);
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(FullScreenGLTest, DeactivationDoesNotPause) {
    winPrompterFullScreen* w = start();
    // The output window is the one activated, since it lies over the operator's window.
    ASSERT_TRUE(testsupport::showActive(w->OutputWindow()));
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&elsewhere));
    EXPECT_TRUE(engine().IsRunning());
    w->PausePrompting(); // does nothing
    EXPECT_TRUE(engine().IsRunning());
}

TEST_F(FullScreenGLTest, PausedBothSurfacesDrawOnlyWhatChanged) {
    winPrompterFullScreen* w = start();
    clsPrompterSurface* output = w->OutputWindow()->OpenGLSurface1();
    clsPrompterSurface* talent = w->TalentWindow()->OpenGLSurface1();
    ASSERT_TRUE(engine().ShowControls) << "dual screen: the strip stays up";
    // With both clocks off, nothing on the strip changes with time, so a paused prompter has
    // nothing new to draw.
    engine().ShowTimeElapsed = engine().ShowTimeRemaining = false;
    w->ccPrompter().StartAnimation();
    // Fetched after StartAnimation, because start() had stopped the animation.
    clsPrompterTimer& timer = *w->ccPrompter().PrompterTimer();
    // One frame is drawn running and one paused. The strip's change to its paused look is thus
    // already on the screen before the counting begins.
    engine().Resume();
    timer.trigger();
    engine().Pause();
    timer.trigger();
    const int outputFrames = output->FramesRendered(), talentFrames = talent->FramesRendered();
    // Five more ticks without a change must add no frame to either surface, and leave the timer
    // resting.
    for (int i = 0; i < 5; ++i)
        timer.trigger();
    EXPECT_EQ(output->FramesRendered(), outputFrames) << "the paused strip was drawn with the pause";
    EXPECT_EQ(talent->FramesRendered(), talentFrames);
    EXPECT_TRUE(timer.Resting());

    // The exposure is made by hand and sent to the talent's surface alone, so any frame on the
    // output would be one too many.
    QExposeEvent expose(QRegion(0, 0, talent->width(), talent->height()));
    QCoreApplication::sendEvent(talent, &expose);
    // The event itself arrives at once; whatever it queued is delivered here, before the frames
    // are counted.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(talent->FramesRendered(), talentFrames + 1) << "the exposed surface at once";
    EXPECT_EQ(output->FramesRendered(), outputFrames);
}
