// The windowed prompter window without OpenGL, a real window under the test display.
#include "DirectWindowFixture.h"

#include "app/TelvaneMenuBar.h"
#include "prompter/windows/winPrompterDirect.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
const QColor kCue(0, 255, 0);
}

class DirectWindowTest : public DirectWindowFixture {
protected:
    winPrompterDirect* open() {
        auto* w = new winPrompterDirect;
        window = w;
        return w;
    }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    QPointer<winPrompterDirect> window;
};

TEST_F(DirectWindowTest, OpeningStartsATimerAndDisplayCentresTheCue) {
    winPrompterDirect* w = open();
    EXPECT_NE(w->ccPrompter().PrompterTimer(), nullptr) << "a frame timer from the opening on";
    EXPECT_EQ(w->windowTitle(), "Untitled");
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    EXPECT_EQ(w->windowTitle(), "Evening News");
    EXPECT_TRUE(engine().AutoHide);
    EXPECT_NE(w->ccPrompter().PrompterTimer(), nullptr);
    const QSize area = w->cvPrompter().size();
    EXPECT_EQ(area, w->centralWidget()->size());
    EXPECT_EQ(w->cvPrompter().pos(), QPoint(0, 0));
    EXPECT_EQ(engine().Width, area.width());
    EXPECT_EQ(engine().CuePosition(), area.height() / 2);

    // The operator moves the cue; the next script starts at half height again.
    w->ccPrompter().ChangeCuePosition(area.height() - 20);
    ASSERT_NE(engine().CuePosition(), area.height() / 2);
    w->DisplayScript(other, editor.getDoc());
    EXPECT_EQ(engine().CuePosition(), area.height() / 2);
    EXPECT_EQ(w->windowTitle(), "Weather");
}

TEST_F(DirectWindowTest, FramesReachTheCanvasAndFollowTheMirrorOnReload) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("ShowProgress"), true);
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    engine().ShowControls = false;
    engine().AutoHide = false;
    const int width = w->cvPrompter().width();
    w->Render();
    QImage shot = w->cvPrompter().grab().toImage();
    int text = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            text += shot.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_GT(text, 100) << "the script's text in the prompter's text colour, at its default size 100";
    EXPECT_TRUE(isColour(shot, 5, 5, kCue));
    EXPECT_FALSE(isColour(shot, width - 6, 5, kCue));

    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
    w->Reload();
    engine().AutoHide = false;
    w->Render();
    shot = w->cvPrompter().grab().toImage();
    EXPECT_TRUE(isColour(shot, width - 6, 5, kCue)) << "mirrored after the reload";
    EXPECT_FALSE(isColour(shot, 5, 5, kCue));
    // Nothing to drop, nothing to pause.
    w->ResetDisplay();
    w->PausePrompting();
}

TEST_F(DirectWindowTest, TheTimerDrawsFrames) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    const int before = w->cvPrompter().FramesShown();
    QTest::qWait(50);
    EXPECT_GT(w->cvPrompter().FramesShown(), before);
}

TEST_F(DirectWindowTest, DeactivationPausesAndComingBackLeavesItPaused) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&elsewhere));
    EXPECT_FALSE(engine().IsRunning());
    ASSERT_TRUE(testsupport::showActive(w));
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(DirectWindowTest, InputReachesTheContainer) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    engine().ShowControls = false;
    engine().AutoHide = false;
    // A press in the cue band moves the cue line there.
    QTest::mouseClick(&w->cvPrompter(), Qt::LeftButton, {}, QPoint(10, 120));
    EXPECT_EQ(engine().CuePosition(), 120);
    // Space, bound to Pause, starts the prompter; the field stays empty.
    QTest::keyClick(&w->efKeyPress(), Qt::Key_Space);
    EXPECT_TRUE(engine().IsRunning());
    EXPECT_TRUE(static_cast<QLineEdit&>(w->efKeyPress()).text().isEmpty());
    // A left click (Pause by default) on the text while running.
    QTest::mouseClick(&w->cvPrompter(), Qt::LeftButton, {}, QPoint(300, 120));
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(DirectWindowTest, CloseHandsTheScriptBack) {
    winPrompterDirect* w = open();
    script->Prompter = w;
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    TelvaneMenuBar::Instance();
    EXPECT_TRUE(w->menuHandlers().Handle(QStringLiteral("FileClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(script->Prompter, nullptr);
}
