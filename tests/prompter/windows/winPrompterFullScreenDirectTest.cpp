// The full-screen picture prompter on injected screens: placement, the talent window, input.
#include "CanvasOnScreen.h"
#include "DirectWindowFixture.h"

#include "platform/SharedImages.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterToolbar.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "prompter/windows/winPrompterTalentScreenDirect.h"
#include "support/Waiting.h"

#include <QPointer>
#include <QWindow>
#include <QTest>

#include <functional>

namespace {
// Both rectangles of the record are the same, so these tests do not tell them apart.
ScreenInfo screen(int x, int y, int w, int h) { return {QRect(x, y, w, h), QRect(x, y, w, h)}; }
// The second screen begins where the first ends and is narrower but taller. The common area
// therefore takes its width, 640, from the second and its height, 600, from the first.
const std::vector<ScreenInfo> kScreens = {screen(0, 0, 800, 600), screen(800, 0, 640, 700)};
} // namespace

// The screens are injected, so the geometry checks can use fixed numbers whatever display the
// tests run on. Each test calls start() and then works the operator's window, the talent window or
// the engine they share.
class FullScreenDirectTest : public DirectWindowFixture {
protected:
    // The base class prepares its state first and the preferences are set on top. They must stand
    // before start() creates a window, so a test that needs another mode changes them before
    // calling it.
    void SetUp() override {
        DirectWindowFixture::SetUp();
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
        Screens::setForTesting(kScreens);
    }
    winPrompterFullScreenDirect* start() {
        auto* w = new winPrompterFullScreenDirect;
        window = w;
        // The point 100, 100 lies on the first screen, which makes that one the operator's. The
        // second is left for the talent.
        w->setTop(100);
        w->setLeft(100);
        w->DisplayScript(script, editor.getDoc());
        w->Show();
        // Placed last, after the window has its script and is shown. The geometry the tests check
        // is the one after this call.
        w->PositionControls();
        return w;
    }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    QPointer<winPrompterFullScreenDirect> window;
};

TEST_F(FullScreenDirectTest, DualScreenCoversBothScreens) {
    winPrompterFullScreenDirect* w = start();
    winPrompterTalentScreenDirect* talent = w->TalentWindow();
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(talent->geometry(), QRect(800, 0, 640, 700));
    EXPECT_TRUE(talent->isVisible());
    // The prompter area is the smaller of both screens on each axis, at 0, 0 of each.
    EXPECT_EQ(w->cvPrompter().geometry(), QRect(0, 0, 640, 600));
    // Both canvases have the same size, so a frame drawn for one fits the other pixel for pixel
    // once it is mirrored.
    EXPECT_EQ(talent->cvPrompter().geometry(), QRect(0, 0, 640, 600));
    EXPECT_EQ(engine().Width, 640);
    EXPECT_EQ(engine().Height, 600);
    EXPECT_TRUE(engine().ShowControls) << "the strip is forced on";
    EXPECT_TRUE(engine().AreControlsVisible());
}

TEST_F(FullScreenDirectTest, TalentSeesTheOperatorFrameMirroredWithoutTheStrip) {
    winPrompterFullScreenDirect* w = start();
    winPrompterTalentScreenDirect* talent = w->TalentWindow();
    ASSERT_NE(talent, nullptr);
    w->Render();
    // Both pictures are brought to one pixel format, so that the comparison concerns the colours
    // and not how each grab stores them.
    const QImage op = w->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seen = talent->cvPrompter().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(op.size(), QSize(640, 600));
    ASSERT_EQ(seen.size(), QSize(640, 600));
    // The height comes from the toolbar itself, so the division into strip and text follows any
    // change of its layout.
    const int strip = engine().Toolbar()->Height();
    ASSERT_GT(strip, 0);
    // Flipping the talent's picture once more undoes the mirror, and below the strip the two must
    // then be identical.
    const QImage back = seen.mirrored(true, false);
    EXPECT_EQ(back.copy(0, strip, 640, 600 - strip), op.copy(0, strip, 640, 600 - strip));
    EXPECT_NE(back.copy(0, 0, 640, strip), op.copy(0, 0, 640, strip)) << "no strip for the talent";
    // Sampled in the middle of the 640 columns and halfway down the band.
    const QColor background = back.pixelColor(320, strip / 2);
    EXPECT_EQ(background, QColor(Qt::black)) << "the band under the strip as drawn before it";
}

TEST_F(FullScreenDirectTest, TalentClicksAreNotMirroredBack) {
    winPrompterFullScreenDirect* w = start();
    winPrompterTalentScreenDirect* talent = w->TalentWindow();
    ASSERT_NE(talent, nullptr);
    // Space toggles, so the last check means something only if the prompter starts out paused.
    ASSERT_FALSE(engine().IsRunning());
    QTest::mouseClick(&talent->cvPrompter(), Qt::LeftButton, {}, QPoint(10, 400));
    // Column 10 was taken as it is. Turned back across the 640 columns it would have been 629, on
    // the far side of the frame from the cue band.
    EXPECT_EQ(engine().CuePosition(), 400);
    // Keys on the talent screen drive the same container.
    QTest::keyClick(&talent->efKeyPress(), Qt::Key_Space);
    EXPECT_TRUE(engine().IsRunning());
}

TEST_F(FullScreenDirectTest, DeactivationDoesNotPauseAndClosingClosesTheTalent) {
    winPrompterFullScreenDirect* w = start();
    ASSERT_TRUE(testsupport::showActive(w));
    // Held weakly, so that it turns null when the operator's window takes the talent window down
    // with it.
    QPointer<winPrompterTalentScreenDirect> talent = w->TalentWindow();
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&elsewhere));
    EXPECT_TRUE(engine().IsRunning());
    // In full-screen mode neither of these two calls may stop running text.
    w->ResetDisplay();
    w->PausePrompting();
    EXPECT_TRUE(engine().IsRunning());
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(talent);
    EXPECT_FALSE(window);
}

TEST_F(FullScreenDirectTest, SingleScreenPromptsOnTheWholeScreen) {
    // Changed before start(), because the window decides while it displays the script whether it
    // opens a talent window.
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), false);
    winPrompterFullScreenDirect* w = start();
    EXPECT_EQ(w->TalentWindow(), nullptr);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(w->cvPrompter().geometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(engine().AutoHide);
    EXPECT_FALSE(engine().ShowControls);

    // Dual-screen mode on but one screen: no talent window, the frame unmirrored.
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), true);
    // The same window stays open while the screen list changes. Displaying another script makes it
    // look at the screens again, and PositionControls then fits it to 700 by 500.
    Screens::setForTesting(std::vector<ScreenInfo>{screen(0, 0, 700, 500)});
    w->DisplayScript(other, editor.getDoc());
    w->PositionControls();
    EXPECT_EQ(w->TalentWindow(), nullptr);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 700, 500));
    FLM_Preferences::SetBooleanValue(QStringLiteral("ShowProgress"), true);
    w->Reload();
    // Hides the strip, which would otherwise cover the sampled pixel at 5, 5.
    engine().ShowControls = false;
    engine().AutoHide = false;
    w->Render();
    // The mirror preference is still on from SetUp. Green on the left shows that it is not applied
    // when dual-screen mode finds only one screen.
    EXPECT_EQ(w->cvPrompter().grab().toImage().pixelColor(5, 5), QColor(0, 255, 0)) << "not mirrored";
}

TEST_F(FullScreenDirectTest, AGoneTalentScreenEndsDualScreenPrompting) {
    winPrompterFullScreenDirect* w = start();
    ASSERT_NE(w->TalentWindow(), nullptr);
    // The talent's screen disappears while its window is still open. The window notices at the
    // next DisplayScript, and the queued deletion is then delivered by hand.
    Screens::setForTesting(std::vector<ScreenInfo>{screen(0, 0, 800, 600)});
    w->DisplayScript(other, editor.getDoc());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->TalentWindow(), nullptr);
    // An index of -1 stands for no talent screen.
    EXPECT_EQ(w->TalentScreen(), -1);
    EXPECT_EQ(w->geometry(), QRect(0, 0, 800, 600));
}

namespace {
using canvasonscreen::onScreen;
using canvasonscreen::painted;

// Counts the expose events of a window without taking them away. Returning false lets each one go
// on to the window, which still has to repaint.
class ExposureCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            ++count;
        return false;
    }
};
} // namespace

TEST_F(FullScreenDirectTest, FramesSendOnlyWhatChangedYetTheScreenShowsThemWhole) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), false);
    winPrompterFullScreenDirect* w = start();
    ASSERT_TRUE(testsupport::waitExposed(w));
    if (!SharedImages::available())
        GTEST_SKIP() << "the display shares no memory with the program";
    // Frames from the timer would add to the counters, and every row below expects exactly one
    // frame of its own.
    w->ccPrompter().StopAnimation();
    clsPrompterCanvas& canvas = w->cvPrompter();
    clsPrompter& e = engine();
    // Not black: what an exposure leaves is not the background.
    e.BackgroundColor = Color(20, 30, 60);
    e.ShowTimeElapsed = true;
    e.ShowTimeRemaining = false;
    // Resuming and pausing leaves the prompter started but at rest. Time given to it later moves
    // the clock and not the text.
    e.Resume();
    e.Pause();
    e.AdvancePrompter(0);
    // The first frame gives the canvas something to compare with; the rows measure what later
    // frames add to it.
    w->Render();
    ASSERT_GT(canvas.FramesPresented(), 0);
    // 480,000 pixels, so the limit of nine tenths below is 432,000. A limit of 800 * 40 is 32,000,
    // a band of 40 full rows.
    const long long whole = 800LL * 600;
    // A point of the cue-adjustment band (which a mirrored frame has on its right).
    const auto intoTheBand = [&] {
        // The band is searched for rather than assumed, from the left at row 300, so the row works
        // on whichever side it lies.
        for (int x = 0; x < e.Width; ++x)
            if (e.InCueAdjustmentRegion(x, 300)) {
                e.MouseX = x;
                e.MouseY = 300;
                return;
            }
        // FAIL returns from the lambda only, which is possible because the lambda returns nothing.
        // The test itself goes on.
        FAIL() << "no cue-adjustment band";
    };
    struct Row {
        const char* name;
        std::function<void()> change;
        long long most; // pixels the frame may send
    };
    // The rows build on each other and must keep their order. The mouse can move along the band
    // only after it has entered it, and the last row scrolls a picture that the row before turned
    // upside down.
    const Row rows[] = {
        {"one pixel down", [&] { e.setPosition(e.Position() + 1); }, whole * 9 / 10},
        {"the clock's next second", [&] { e.AdvancePrompter(1000); }, 800 * 40},
        {"the mouse into the cue band", intoTheBand, 800 * 40},
        {"the mouse along it", [&] { e.MouseY = 320; }, 800 * 80},
        {"the mouse out of it", [&] { e.MouseExit(); }, 800 * 40},
        {"half a row up", [&] { e.setPosition(e.Position() - 64); }, whole * 9 / 10},
        {"a screen down", [&] { e.setPosition(e.Position() + 700); }, whole},
        {"upside down too", [&] { e.MirrorVertical = true; }, whole},
        {"and one pixel down", [&] { e.setPosition(e.Position() + 1); }, whole * 9 / 10},
    };
    for (const Row& row : rows) {
        // Taken before the change, so a frame sent too many or one left out both show up as a
        // difference from exactly one.
        const int presented = canvas.FramesPresented();
        row.change();
        e.AdvancePrompter(0);
        w->Render();
        EXPECT_EQ(canvas.FramesPresented(), presented + 1) << row.name;
        EXPECT_LE(canvas.PixelsPresented(), row.most) << row.name;
        // Sending few pixels is worth something only if the screen still ends up equal to a full
        // painting, so both are checked for every row.
        EXPECT_EQ(onScreen(canvas), painted(canvas)) << row.name;
    }

    // A window over the prompter and gone shows the backing store, which is behind the
    // screen while frames come: what it shows of an older frame does not stay.
    ASSERT_TRUE(canvas.StoreBehind());
    ExposureCount exposures;
    w->windowHandle()->installEventFilter(&exposures);
    // Frames keep coming, so the backing store never catches up on its own.
    const auto frame = [&] {
        // Each frame moves the text by a pixel, so there is something new to send every time.
        // Events get up to 5 milliseconds in between, which lets exposures arrive among the
        // frames.
        e.setPosition(e.Position() + 1);
        e.AdvancePrompter(0);
        w->Render();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    QWidget cover;
    // Without a frame the covered area is exactly 400 by 300 pixels and lies wholly inside the
    // prompter.
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setGeometry(100, 100, 400, 300);
    cover.show();
    // The limit keeps a display that never exposes the window from hanging the test. 2000 rounds
    // of at most 5 milliseconds are about ten seconds of event handling.
    for (int i = 0; i < 2000 && !cover.windowHandle()->isExposed(); ++i)
        frame();
    ASSERT_TRUE(cover.windowHandle()->isExposed());
    // Counted just before the cover goes, so the loop waits for the exposure that the uncovering
    // causes and not for an earlier one.
    const int before = exposures.count;
    cover.hide();
    for (int i = 0; i < 2000 && exposures.count == before; ++i)
        frame();
    ASSERT_GT(exposures.count, before);
    // Two more frames follow the exposure, in which the stale area has to be repaired.
    frame();
    frame();
    // If the backing store had caught up, it would hold no old picture, and the last comparison
    // would pass without testing anything.
    EXPECT_TRUE(canvas.StoreBehind()) << "the frames came too slowly for this test";
    EXPECT_EQ(onScreen(canvas), painted(canvas)) << "after the exposure";
}
