// The editor's preview container: pausing, wheel, resize, speed and fit-to-time.
#include "DirectWindowFixture.h"

#include "editor/window/winScriptEditor.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "prompter/windows/winPrompterDirect.h"
#include "prompter/windows/winTime.h"

#include <QTest>
#include <QWheelEvent>

// The preview is a child of host, which deletes it. As a member of the derived class, host goes
// before the base's script and editor, so the preview doesn't outlive them.
class PreviewTest : public DirectWindowFixture {
protected:
    void SetUp() override {
        DirectWindowFixture::SetUp();
        host.resize(700, 500);
        preview = new ccPrompterDirect(true, &host);
        preview->setGeometry(20, 10, 600, 400);
        ASSERT_TRUE(testsupport::showActive(&host));
        preview->DisplayScript(script, editor.getDoc());
    }
    clsPrompter& engine() { return preview->ccPrompter().oPrompter(); }
    void wheel(QPoint angle) {
        // The point lies inside the 600 x 400 canvas, and the event goes to the canvas itself, as
        // a real turn over the text would.
        QWheelEvent event(QPointF(300, 300), preview->cvPrompter().mapToGlobal(QPointF(300, 300)), QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&preview->cvPrompter(), &event);
    }

    QWidget host;
    ccPrompterDirect* preview = nullptr;
};

TEST_F(PreviewTest, DisplayLaysOutWithoutShowingAnything) {
    EXPECT_TRUE(preview->bMiniPrompter);
    EXPECT_TRUE(preview->ccPrompter().bMiniPrompter);
    EXPECT_EQ(preview->ccPrompter().Script(), script);
    EXPECT_EQ(preview->cvPrompter().geometry(), QRect(0, 0, 600, 400));
    // Half of the 400 pixel height.
    EXPECT_EQ(engine().CuePosition(), 200);
    EXPECT_TRUE(engine().AutoHide);
    // The widget that takes the keys is kept far off the left edge, out of sight.
    EXPECT_LT(preview->efKeyPress().x(), -400);
    preview->Render();
    EXPECT_GT(preview->cvPrompter().FramesShown(), 0);
}

TEST_F(PreviewTest, PausePromptingPauses) {
    engine().PromptToggle();
    // Asserted first, or the check after PausePrompting would pass on an engine that had never
    // run.
    ASSERT_TRUE(engine().IsRunning());
    preview->ResetDisplay();
    EXPECT_TRUE(engine().IsRunning());
    preview->PausePrompting();
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(PreviewTest, WheelWithoutVerticalDeltaDoesNothing) {
    const double speed = engine().Speed;
    wheel(QPoint(-120, 0));
    EXPECT_EQ(engine().Speed, speed);
    EXPECT_FALSE(engine().IsStarted());
    // A turn towards the user is Scroll-Wheel Down: Forward by default.
    wheel(QPoint(0, -120));
    EXPECT_TRUE(engine().IsStarted());
}

TEST_F(PreviewTest, ResizeCentresTheCue) {
    preview->ccPrompter().ChangeCuePosition(300);
    // The cue has to be off centre before the resize, so that 130, half of 260, can only come from
    // centring again.
    ASSERT_EQ(engine().CuePosition(), 300);
    preview->resize(500, 260);
    EXPECT_EQ(preview->cvPrompter().size(), QSize(500, 260));
    EXPECT_EQ(engine().Width, 500);
    EXPECT_EQ(engine().CuePosition(), 130);
}

TEST_F(PreviewTest, SpeedPassesOnlyChanges) {
    int raised = 0;
    engine().ChangeEditorSpeed = [&raised](double) { ++raised; };
    // Handing back the present speed must not raise the callback, or editor and engine could keep
    // answering each other.
    preview->setCurrentSpeed(preview->CurrentSpeed());
    EXPECT_EQ(raised, 0);
    preview->setCurrentSpeed(1.5);
    EXPECT_EQ(raised, 1);
    // The container's speed is five times the engine's: 1.5 / 5 = 0.3.
    EXPECT_DOUBLE_EQ(engine().Speed, 0.3);
    EXPECT_DOUBLE_EQ(preview->CurrentSpeed(), 1.5);
    preview->ChangeSpeed(-5);
    // ChangeSpeed sets the speed and does not add to it: -5 / 5 = -1, where adding to 1.5 would
    // have given -0.7.
    EXPECT_DOUBLE_EQ(engine().Speed, -1);
}

TEST_F(PreviewTest, KeysReachTheContainer) {
    // Space toggles prompting: sent to the key widget it starts, and sent to the container itself
    // it stops, so both routes are covered.
    QTest::keyClick(&preview->efKeyPress(), Qt::Key_Space);
    EXPECT_TRUE(engine().IsRunning());
    QTest::keyClick(preview, Qt::Key_Space);
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(PreviewTest, FitToTimeOpensOverTheEditorWindow) {
    winScriptEditor editorWindow;
    script->Editor = &editorWindow;
    preview->ShowFitToTime();
    auto* dialog = editorWindow.findChild<winTime*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->FLM_ccOKCancel1_CancelClicked();
    // The script outlives editorWindow, so its pointer is cleared before the window goes out of
    // scope.
    script->Editor = nullptr;
}

TEST_F(PreviewTest, WhilePromptingRedisplayOnlyDraws) {
    winPrompterDirect* prompter = new winPrompterDirect;
    // A prompter on the script is what marks it as being prompted. Displayed afresh, the preview
    // would put the cue back at 200, so 300 shows that the layout was left alone.
    script->Prompter = prompter;
    preview->ccPrompter().ChangeCuePosition(300);
    const int frames = preview->cvPrompter().FramesShown();
    preview->DisplayScript(script, editor.getDoc());
    preview->Reload();
    EXPECT_EQ(engine().CuePosition(), 300) << "not displayed again";
    EXPECT_EQ(preview->cvPrompter().FramesShown(), frames + 1) << "drawn; the second frame shows nothing new";
    // Taken off the script before closing, so that the script doesn't keep a pointer to a closed
    // window.
    script->Prompter = nullptr;
    prompter->close();
}

TEST_F(PreviewTest, HiddenPreviewComposesNothing) {
    preview->Render();
    const int frames = preview->cvPrompter().FramesShown();
    preview->hide();
    // Moved while hidden, so there is a new frame to draw that the hidden preview must leave
    // undrawn.
    engine().setPosition(engine().Position() + 50);
    engine().AdvancePrompter(0);
    preview->Render();
    EXPECT_EQ(preview->cvPrompter().FramesShown(), frames);
    clsPrompterTimer* timer = preview->ccPrompter().PrompterTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->mode(), Timer::Mode::Off) << "a still, hidden preview rests";
    preview->show();
    // Showing the preview starts its timer again without a call from the test.
    EXPECT_EQ(timer->mode(), Timer::Mode::Multiple);
    preview->Render();
    EXPECT_EQ(preview->cvPrompter().FramesShown(), frames + 1) << "the page shown again: the moved frame";
}
