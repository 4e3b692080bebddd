// The windowed OpenGL prompter window under the test display, driven by real input events.
#include "PrompterWindowFixture.h"

#include "common/mKeys.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/winPrompter.h"
#include "support/Waiting.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QExposeEvent>
#include <QMenuBar>
#include <QTest>

namespace {

// Builds a shown, exposed window on the script for each test and leaves its animation stopped, so
// the engine moves only when a test advances it or sends input. The window is held in a QPointer,
// which turns null by itself once the window is deleted.
class PrompterWindowTest : public PrompterWindowFixture {
protected:
    void SetUp() override {
        PrompterWindowFixture::SetUp();
        window = new winPrompter;
        script->Prompter = window;
        window->DisplayScript(script, editor.getDoc());
        window->Show();
        window->PositionControls();
        ASSERT_TRUE(testsupport::showActive(window));
        ASSERT_TRUE(testsupport::waitExposed(surface()));
        // Ticks are driven by hand.
        window->ccPrompter().StopAnimation();
    }
    void TearDown() override {
        // A test may already have closed the window, in which case the pointer is null here.
        if (window)
            window->close();
        // Deferred deletes wait for the event loop, which does not run here, so they are delivered
        // by hand before the base fixture takes down what the window used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrompterWindowFixture::TearDown();
    }
    clsPrompterSurface* surface() { return window->OpenGLSurface1(); }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    // The frame as the next render draws it.
    QImage frame() {
        // Render skips an unchanged frame, so the frame is invalidated first. The picture is read
        // from the framebuffer in the hook, before the swap. The hook refers to a local variable
        // and must be cleared before returning.
        QImage image;
        surface()->InvalidateFrame();
        surface()->BeforeSwap = [&] { image = surface()->readFramebuffer(); };
        window->Render();
        surface()->BeforeSwap = nullptr;
        return image;
    }
    // With AutoHide on, a running prompter hides the strip, so presses near the top reach the
    // bindings. A failed assertion here ends only this helper, not the test that called it.
    void start() {
        engine().Resume();
        engine().AutoHide = true;
        ASSERT_TRUE(engine().IsRunning());
    }

    QPointer<winPrompter> window;
};

// Timers an object and the objects it owns have running (a blinking caret is one).
int timersOf(QObject* object) {
    // Timers are registered with the dispatcher of the object's own thread. findChildren descends
    // through the whole tree, so timers of nested children count too.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(object->thread());
    size_t count = dispatcher->registeredTimers(object).size();
    for (QObject* child : object->findChildren<QObject*>())
        count += dispatcher->registeredTimers(child).size();
    return static_cast<int>(count);
}

} // namespace

TEST_F(PrompterWindowTest, SurfaceCoversTheContentArea) {
    const QSize content = window->centralWidget()->size();
    EXPECT_EQ(surface()->size(), content);
    EXPECT_EQ(engine().Width, content.width());
    EXPECT_EQ(engine().Height, content.height());
    EXPECT_EQ(engine().CuePosition(), content.height() / 2);
    EXPECT_EQ(window->windowTitle(), "Evening News");
    ASSERT_TRUE(window->DisplayContext());
    EXPECT_TRUE(window->DisplayContext()->bHasToolbar);
    EXPECT_TRUE(surface()->HorizontalMirror) << "the mirror preferences' defaults";
    EXPECT_FALSE(surface()->VerticalMirror);
    // The frame shows the strip (not started yet) and text on the background.
    const QImage image = frame();
    ASSERT_EQ(image.size(), content);
    // Every second pixel in both directions is sampled, from row 60 down. Only exact colour
    // matches count, so a blended pixel at a letter's edge counts as neither.
    int background = 0, text = 0;
    for (int y = 60; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const Color c = Color::fromQColor(image.pixelColor(x, y));
            background += c == engine().BackgroundColor;
            text += c == window->ccPrompter().PromptTextColor;
        }
    EXPECT_GT(background, 1000);
    EXPECT_GT(text, 100);
    const std::shared_ptr<Picture> strip = engine().Toolbar()->DisplayPicture();
    ASSERT_TRUE(strip);
    EXPECT_EQ(Color::fromQColor(image.pixelColor(300, 5)), strip->pixel(300, 5)) << "the strip, unmirrored";
    EXPECT_GT(window->DisplayContext()->TileUploads, 0);
}

TEST_F(PrompterWindowTest, MinimumSizePromptsItsFrame) {
    // The menu bar's height is added because the window's size includes it, which leaves 64 rows
    // for the content. The engine may take its new size later, hence the wait; the cue line then
    // lies at 64 / 2 = 32.
    window->resize(550, 64 + window->menuBar()->height());
    testsupport::waitUntil([&] { return engine().Width == 550 && engine().Height == 64; });
    const QSize content = window->centralWidget()->size();
    ASSERT_EQ(content, QSize(550, 64));
    EXPECT_EQ(engine().Width, 550);
    EXPECT_EQ(engine().Height, 64);
    EXPECT_EQ(engine().CuePosition(), 32);
    EXPECT_EQ(frame().size(), QSize(550, 64));
}

TEST_F(PrompterWindowTest, ClicksAndWheelFollowTheBindings) {
    // This point is clear of both the cue band at the left edge and the strip at the top, so a
    // press here is a plain gesture.
    const int x = 300, y = 300;
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(x, y)); // Left-Click: Pause toggles
    EXPECT_TRUE(engine().IsRunning());
    engine().AutoHide = false;
    const double speed = engine().Speed;
    ASSERT_GT(speed, 0);
    QTest::mouseClick(surface(), Qt::RightButton, {}, QPoint(x, y)); // Right-Click: Reverse
    EXPECT_DOUBLE_EQ(engine().Speed, -speed);
    // Reverse left the speed negative; it is set positive again so that Forward and Back can be
    // compared as larger and smaller.
    engine().Speed = speed;
    wheel(surface(), x, y, 1); // towards the user: Scroll-Wheel Down, Forward
    EXPECT_GT(engine().Speed, speed);
    const double faster = engine().Speed;
    wheel(surface(), x, y, -1); // Scroll-Wheel Up, Back
    EXPECT_LT(engine().Speed, faster);
    const double now = engine().Speed;
    EXPECT_FALSE(window->Input().MouseWheel(x, y, 120, 0)) << "sideways: nothing, not consumed";
    EXPECT_DOUBLE_EQ(engine().Speed, now);
    // The first argument picks the action and the second its gesture; 0 leaves the action without
    // one.
    mKeys::SetMouseCode(4, 0); // Right-Click bound to nothing
    QTest::mouseClick(surface(), Qt::RightButton, {}, QPoint(x, y));
    EXPECT_DOUBLE_EQ(engine().Speed, now);
}

TEST_F(PrompterWindowTest, PressBoundsAndCueBand) {
    // Calling the input object directly allows positions outside the surface. MouseDown returns
    // false for the ignored press and for the accepted one alike, so the engine's state has to
    // tell them apart.
    PrompterInput& input = window->Input();
    const int w = window->centralWidget()->width(), h = window->centralWidget()->height();
    engine().AutoHide = false;
    EXPECT_FALSE(input.MouseDown(-1, 200, false));
    EXPECT_FALSE(engine().IsStarted()) << "outside: nothing";
    EXPECT_FALSE(input.MouseDown(w, h, false)); // the edges count as inside: Left-Click
    EXPECT_TRUE(engine().IsRunning());
    engine().Pause();
    // The band left of the margin moves the cue line while the prompter does not run.
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(10, 150));
    EXPECT_EQ(engine().CuePosition(), 150);
    EXPECT_FALSE(engine().IsRunning());
    start();
    engine().AutoHide = false;
    // The same band while running: the press pauses the prompter and the cue line stays at 150.
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(10, 250)); // running: a Left-Click
    EXPECT_EQ(engine().CuePosition(), 150);
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(PrompterWindowTest, StripTakesPressOnlyWhileShown) {
    PrompterInput& input = window->Input();
    ASSERT_TRUE(engine().AreControlsVisible()) << "not started: AutoHide shows the strip";
    frame(); // the strip takes the frame's width
    // Bound this way, a press that got past the strip would show as a changed position. Ticks are
    // stopped, so nothing else moves the text meanwhile.
    mKeys::SetMouseCode(10, mKeys::kLeftClick); // Left-Click jumps to the end
    const double position = engine().Position();
    const int stripY = 10, stripX = window->centralWidget()->width() / 2;
    input.MouseDown(stripX, stripY, false);
    EXPECT_EQ(engine().Position(), position) << "the strip took the press, no gesture";
    start();
    ASSERT_FALSE(engine().AreControlsVisible());
    EXPECT_FALSE(input.MouseDown(stripX, stripY, false));
    EXPECT_GT(engine().Position(), position) << "hidden strip: the press is a Left-Click";
}

TEST_F(PrompterWindowTest, KeysRunTheirActionsAndFieldStaysEmpty) {
    // The typed letters must not collect in the field, which only passes keys on.
    window->efKeyPress()->setFocus();
    QTest::keyClick(window->efKeyPress(), Qt::Key_Space); // Pause toggles
    EXPECT_TRUE(engine().IsRunning());
    QTest::keyClicks(window->efKeyPress(), "xyz");
    EXPECT_TRUE(window->efKeyPress()->text().isEmpty());
    const double speed = engine().Speed;
    QTest::keyClick(surface(), Qt::Key_Down); // keys on the surface route the same way: Forward
    EXPECT_GT(engine().Speed, speed);
}

TEST_F(PrompterWindowTest, ClickKeepsActiveDeactivationPauses) {
    start();
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(300, 300)); // Pause
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(300, 300)); // and resume
    // Gives a late change of activation time to arrive; it would pause the prompter and fail the
    // checks below.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), window.data());
    EXPECT_TRUE(engine().IsRunning());
    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&other));
    EXPECT_FALSE(engine().IsRunning()) << "another window in front pauses";
    ASSERT_TRUE(testsupport::showActive(window));
    EXPECT_FALSE(engine().IsRunning()) << "coming back leaves it paused";
}

TEST_F(PrompterWindowTest, ReloadFollowsTheMirrorPreferences) {
    // Both values are the opposite of the defaults, so neither check can pass without the reload.
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), false);
    FLM_Preferences::SetBooleanValue(QStringLiteral("VerticalMirror"), true);
    window->Reload();
    EXPECT_FALSE(surface()->HorizontalMirror);
    EXPECT_TRUE(surface()->VerticalMirror);
    // Pausing before the start must not count as starting.
    window->PausePrompting(); // nothing
    EXPECT_FALSE(engine().IsStarted());
}

TEST_F(PrompterWindowTest, ResetDisplayReplacesTheContext) {
    // Kept only to compare addresses; it must not be dereferenced after ResetDisplay.
    clsDisplayContext* before = window->DisplayContext();
    window->ResetDisplay();
    ASSERT_NE(window->DisplayContext(), before);
    EXPECT_TRUE(window->DisplayContext()->bHasToolbar);
    frame();
    // The new context starts with no tiles, so its first frame uploads one for each cell of the
    // display grid, rows times columns.
    EXPECT_EQ(window->DisplayContext()->TileUploads, engine().DisplayRows() * engine().DisplayColumns());
}

TEST_F(PrompterWindowTest, TicksDrawOnlyFramesThatChanged) {
    // Settled: the first advance measures the script, the first frame enables the strip's
    // buttons.
    for (int i = 0; i < 2; ++i) {
        window->AdvancePrompter(16);
        window->Render();
    }
    const int first = surface()->FramesRendered();
    for (int i = 0; i < 20; ++i) {
        window->AdvancePrompter(16);
        window->Render();
    }
    EXPECT_EQ(surface()->FramesRendered(), first) << "nothing moves before prompting starts";
    // One changed position is worth one frame: the first Render draws it and the second finds
    // nothing new, giving first + 1. The advance of 0 ms adds no movement of its own.
    engine().setPosition(engine().Position() + 1);
    window->AdvancePrompter(0);
    window->Render();
    window->Render();
    EXPECT_EQ(surface()->FramesRendered(), first + 1);
    // No advance comes between the reset and the render, so the new context alone must cause the
    // frame.
    window->ResetDisplay();
    window->Render();
    EXPECT_EQ(surface()->FramesRendered(), first + 2) << "a new context draws at once";
}

TEST_F(PrompterWindowTest, PausedItWakesOnlyForWhatChanges) {
    // With the times hidden, the pause is the only change the strip has to show.
    engine().ShowTimeElapsed = engine().ShowTimeRemaining = false;
    engine().ShowControls = true; // the strip stays up and shows the pause
    // SetUp stopped the animation, but this test is about its timer, so it is started again and
    // ticked through trigger().
    window->ccPrompter().StartAnimation();
    clsPrompterTimer& timer = *window->ccPrompter().PrompterTimer();
    start();
    timer.trigger();
    engine().Pause();
    // Counted after Pause but before the next tick, so the one frame that shows the pause is still
    // to come.
    const int running = surface()->FramesRendered();
    timer.trigger();
    EXPECT_EQ(surface()->FramesRendered(), running + 1) << "the strip shows the pause";
    for (int i = 0; i < 5; ++i)
        timer.trigger();
    EXPECT_EQ(surface()->FramesRendered(), running + 1) << "then nothing is drawn";
    EXPECT_TRUE(timer.Resting());

    // The key field lies outside the window: its caret does not blink there.
    window->efKeyPress()->setFocus();
    // Without focus the field would have no caret, and a count of zero timers would prove nothing.
    ASSERT_TRUE(window->efKeyPress()->hasFocus());
    EXPECT_EQ(timersOf(window->efKeyPress()), 0);

    // What the window system lost is drawn again at once, not at the resting timer's tick.
    QExposeEvent expose(QRegion(0, 0, surface()->width(), surface()->height()));
    QCoreApplication::sendEvent(surface(), &expose);
    // Delivers the repaint the expose event may have posted. No trigger() is called before the
    // count, so the extra frame cannot come from a tick.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(surface()->FramesRendered(), running + 2);
    for (int i = 0; i < 5; ++i)
        timer.trigger();
    EXPECT_EQ(surface()->FramesRendered(), running + 2);
    EXPECT_TRUE(timer.Resting());
}

TEST_F(PrompterWindowTest, FileCloseEndsPrompting) {
    // A negative speed means running in reverse; closing stores its size without the sign, so -0.4
    // is saved as 0.4.
    engine().Speed = -0.4;
    ASSERT_TRUE(window->menuHandlers().Handle(QStringLiteral("FileClose")));
    // The window deletes itself through a deferred delete, so the pointer is checked only after
    // that has been delivered. TearDown then finds it null and skips the close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(script->Prompter, nullptr);
    EXPECT_DOUBLE_EQ(FLM_Preferences::DoubleValue(QStringLiteral("LastSpeed"), 0), 0.4);
}
