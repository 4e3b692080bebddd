// The windowed prompter window without OpenGL, a real window under the test display.
#include "DirectWindowFixture.h"

#include "app/TelvaneMenuBar.h"
#include "common/mKeys.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "textengine/document/FTPage.h"
#include "prompter/windows/winPrompterDirect.h"
#include "support/Waiting.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

namespace {
const QColor kCue(0, 255, 0);
}

// Each test opens one window, gives it a script, shows it, then works the engine by hand or
// through real mouse and key events. engine() goes through the window pointer, so open() has to
// come first.
class DirectWindowTest : public DirectWindowFixture {
protected:
    // The window is created on the heap and neither filled nor shown here. Tests call
    // DisplayScript before showActive, so the window already has its text when it first appears.
    winPrompterDirect* open() {
        auto* w = new winPrompterDirect;
        window = w;
        return w;
    }
    clsPrompter& engine() { return window->ccPrompter().oPrompter(); }
    // A QPointer turns null when the widget is destroyed, which lets a test check that closing
    // really deleted the window.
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
    // Read only after the window is shown, because the layout gives the canvas its final size
    // then. The engine's width and cue height are checked against this size.
    const QSize area = w->cvPrompter().size();
    EXPECT_EQ(area, w->centralWidget()->size());
    EXPECT_EQ(w->cvPrompter().pos(), QPoint(0, 0));
    EXPECT_EQ(engine().Width, area.width());
    EXPECT_EQ(engine().CuePosition(), area.height() / 2);

    // The operator moves the cue; the next script starts at half height again.
    w->ccPrompter().ChangeCuePosition(area.height() - 20);
    // Proves that the cue really left the middle. Without this the check after the second
    // DisplayScript would also pass if the move had done nothing. In a canvas 600 high the cue
    // goes from 300 to 580 and back to 300.
    ASSERT_NE(engine().CuePosition(), area.height() / 2);
    w->DisplayScript(other, editor.getDoc());
    EXPECT_EQ(engine().CuePosition(), area.height() / 2);
    EXPECT_EQ(w->windowTitle(), "Weather");
}

TEST_F(DirectWindowTest, FramesReachTheCanvasAndFollowTheMirrorOnReload) {
    // Set before the window exists, so that the first frame is already drawn with the progress
    // display on.
    FLM_Preferences::SetBooleanValue(QStringLiteral("ShowProgress"), true);
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    // The control strip is kept out of the picture, since the pixels sampled at row 5 would
    // otherwise lie under it.
    engine().ShowControls = false;
    engine().AutoHide = false;
    const int width = w->cvPrompter().width();
    w->Render();
    QImage shot = w->cvPrompter().grab().toImage();
    int text = 0;
    // Every second pixel on both axes is looked at, a quarter of the picture, so 100 hits stand
    // for roughly 400 pixels of text. The colour must match exactly, so blended glyph edges don't
    // count.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            text += shot.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_GT(text, 100) << "the script's text in the prompter's text colour, at its default size 100";
    EXPECT_TRUE(isColour(shot, 5, 5, kCue));
    // The other corner must not be green before the mirror is on. Otherwise finding green there
    // after the reload would prove nothing.
    EXPECT_FALSE(isColour(shot, width - 6, 5, kCue));

    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
    w->Reload();
    // Cleared again, so that the frame does not depend on what the reload did to it.
    engine().AutoHide = false;
    w->Render();
    shot = w->cvPrompter().grab().toImage();
    EXPECT_TRUE(isColour(shot, width - 6, 5, kCue)) << "mirrored after the reload";
    EXPECT_FALSE(isColour(shot, 5, 5, kCue));
    // Nothing to drop, nothing to pause.
    w->ResetDisplay();
    // Nothing is checked after these two calls. The test only requires that they return while the
    // prompter has never been started.
    w->PausePrompting();
}

TEST_F(DirectWindowTest, TheTimerDrawsFrames) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    // The timer rests while the text stands still; running text must bring frames, however
    // late a busy machine runs the timer.
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    // Counted after the start, and more than two further frames are required. With 5 shown so far
    // the wait ends at 8, so a single repaint caused by the start itself is not enough.
    const int before = w->cvPrompter().FramesShown();
    EXPECT_TRUE(testsupport::waitUntil([&] { return w->cvPrompter().FramesShown() > before + 2; }));
}

TEST_F(DirectWindowTest, DeactivationPausesAndComingBackLeavesItPaused) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    engine().PromptToggle();
    ASSERT_TRUE(engine().IsRunning());
    // A second top-level window that takes the activation away from the prompter. It lives on the
    // stack and disappears with the test.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    ASSERT_TRUE(testsupport::showActive(&elsewhere));
    EXPECT_FALSE(engine().IsRunning());
    // Activation returns to the prompter, but only the operator may start the text again, so the
    // engine must still be paused.
    ASSERT_TRUE(testsupport::showActive(w));
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(DirectWindowTest, InputReachesTheContainer) {
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    // Without the strip and its automatic showing, the clicks below meet only the cue band and the
    // text.
    engine().ShowControls = false;
    engine().AutoHide = false;
    // A press in the cue band moves the cue line there.
    QTest::mouseClick(&w->cvPrompter(), Qt::LeftButton, {}, QPoint(10, 120));
    EXPECT_EQ(engine().CuePosition(), 120);
    // Space, bound to Pause, starts the prompter; the field stays empty.
    QTest::keyClick(&w->efKeyPress(), Qt::Key_Space);
    // The prompter was not started before, so the toggle bound to Space has to turn it on. The
    // click further down then turns it off.
    EXPECT_TRUE(engine().IsRunning());
    EXPECT_TRUE(static_cast<QLineEdit&>(w->efKeyPress()).text().isEmpty());
    // A left click (Pause by default) on the text while running.
    QTest::mouseClick(&w->cvPrompter(), Qt::LeftButton, {}, QPoint(300, 120));
    // This click has the same height as the first one and differs only in x, 300 instead of 10.
    // That puts it outside the cue band, so it counts as Left-Click and toggles the pause.
    EXPECT_FALSE(engine().IsRunning());
}

TEST_F(DirectWindowTest, EveryActionIsReachableByItsDefaultKey) {
    // The fixture's text is replaced by 30 paragraphs. Those with an index divisible by 6 (0, 6,
    // 12, 18 and 24) are cue points, so there is one on each side of the middle for the Left and
    // Right rows to find.
    editor.getDoc()->clearParagraphs();
    for (int i = 0; i < 30; ++i)
        add(i % 6 == 0 ? "* Cue point " + std::to_string(i) + "." : "Paragraph " + std::to_string(i) + " of the news.");
    // The new paragraphs are composed before the script is displayed, and the end position read
    // below depends on that layout.
    editor.getDoc()->markAllParagraphsDirty();
    editor.getDoc()->compose(0);
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    // Show/Hide Cue has no default key; the operator binds one.
    mKeys::SetKeyCode(11, 'c');
    const double end = w->ccPrompter().PrompterDoc()->getPage(0)->computePositions();
    // Starting from the middle leaves room to move both ways, so a jump or a step in either
    // direction shows. Rounding gives a whole position: an end of 4001 gives 2000.5 and so 2001.
    const double middle = std::round(end / 2);

    struct Row {
        const char* name;
        // Zero means that the row sends its text character instead; a row fills exactly one of the
        // two.
        int key;
        char text;
        // Whether the engine runs when the key arrives. Exit and Reverse start from running text,
        // the others from a stopped prompter.
        bool running;
        // Runs right after the key and reads the engine through references, so it sees the new
        // state.
        std::function<void()> check;
    };
    clsPrompter& e = engine();
    const std::vector<Row> rows = {
        {"Esc: Exit stops", Qt::Key_Escape, 0, true, [&] { EXPECT_FALSE(e.IsStarted()); }},
        {"Space: Pause plays", Qt::Key_Space, 0, false, [&] { EXPECT_TRUE(e.IsRunning()); }},
        {"Down: Forward", Qt::Key_Down, 0, false, [&] { EXPECT_GT(e.Speed, 0.3); }},
        {"Up: Back", Qt::Key_Up, 0, false, [&] { EXPECT_LT(e.Speed, 0.3); }},
        {"Backspace: Reverse", Qt::Key_Backspace, 0, true, [&] { EXPECT_EQ(e.Speed, -0.3); }},
        {"[: PreviousLine", 0, '[', false, [&] { EXPECT_LT(e.Position(), middle); }},
        {"]: NextLine", 0, ']', false, [&] { EXPECT_GT(e.Position(), middle); }},
        {"Left: PreviousCuePoint", Qt::Key_Left, 0, false, [&] { EXPECT_LT(e.Position(), middle); }},
        {"Right: NextCuePoint", Qt::Key_Right, 0, false, [&] { EXPECT_GT(e.Position(), middle); }},
        {"Home: JumpToStart", Qt::Key_Home, 0, false, [&] { EXPECT_EQ(e.Position(), 0.0); }},
        {"End: JumpToEnd", Qt::Key_End, 0, false, [&] { EXPECT_EQ(e.Position(), end); }},
        {"c: ShowHideCue", 0, 'c', false, [&] { EXPECT_EQ(e.PointerType, 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row first undoes what the one before left behind (running state, speed, pointer and
        // position), so the rows do not depend on their order.
        e.Stop();
        // The Forward, Back and Reverse rows compare with this 0.3: above it, below it, and
        // exactly its negative.
        e.Speed = 0.3;
        e.PointerType = clsPrompter::Arrow;
        e.setPosition(middle);
        // No time passes in this step, so the prompter takes up the new position while the text
        // stays at the middle.
        e.AdvancePrompter(0);
        if (r.running)
            e.Resume();
        // The cast picks the overload for special keys. A plain int would convert to the char
        // overload, where Escape, 0x01000000, would be cut down to 0.
        if (r.key)
            QTest::keyClick(&w->efKeyPress(), static_cast<Qt::Key>(r.key));
        else
            QTest::keyClick(&w->efKeyPress(), r.text);
        r.check();
    }
}

TEST_F(DirectWindowTest, MirroredCueBandIsWhereItsMarkerIs) {
    FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), true);
    // Progress and timer are switched off so that nothing they draw can be counted as the marker's
    // green.
    FLM_Preferences::SetBooleanValue(QStringLiteral("ShowProgress"), false);
    FLM_Preferences::SetBooleanValue(QStringLiteral("ShowTimer"), false);
    winPrompterDirect* w = open();
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    engine().ShowControls = false;
    engine().AutoHide = false;
    clsPrompterCanvas& canvas = w->cvPrompter();
    const int width = canvas.width(), y = 120;
    // The marker's arrow (the rows above its line) within columns from..to.
    auto arrowIn = [&](int from, int to) {
        // A new frame is drawn for each count, so the last pointer move is in the picture.
        w->Render();
        const QImage shot = canvas.grab().toImage();
        int green = 0;
        // With y at 120 the rows are 110 to 117, and a range of 60 columns covers 480 pixels. Only
        // exact matches are counted, and the upper bounds are exclusive.
        for (int x = from; x < to; ++x)
            for (int row = y - 10; row < y - 2; ++row)
                green += shot.pixelColor(x, row) == kCue;
        return green;
    };
    // The pointer at the right edge: the marker is drawn there, mirrored with the frame.
    ASSERT_TRUE(testsupport::movePointer(&canvas, QPoint(width - 10, y)));
    EXPECT_GT(arrowIn(width - 60, width), 0) << "the marker beside the pointer";
    EXPECT_EQ(arrowIn(0, 60), 0);
    ASSERT_TRUE(testsupport::movePointer(&canvas, QPoint(10, y)));
    // The whole width is searched, so a marker that had merely jumped to the other side would be
    // found too.
    EXPECT_EQ(arrowIn(0, width), 0) << "no marker with the pointer on the text's side";

    // A press beside the marker moves the cue; one at the left edge is a click on the text.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(width - 10, y));
    EXPECT_EQ(engine().CuePosition(), y);
    // The press was used up by the cue band. Had it also counted as Left-Click, the prompter would
    // have started.
    EXPECT_FALSE(engine().IsStarted());
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(10, y + 40));
    // The second click is 40 pixels lower on purpose. If the left edge still counted as the cue
    // band, the cue would now be at 160 instead of 120.
    EXPECT_EQ(engine().CuePosition(), y);
    EXPECT_TRUE(engine().IsRunning()) << "Left-Click plays";
}

TEST_F(DirectWindowTest, CloseHandsTheScriptBack) {
    winPrompterDirect* w = open();
    // The test links script and window itself, so that the null pointer at the end can only come
    // from the closing.
    script->Prompter = w;
    w->DisplayScript(script, editor.getDoc());
    ASSERT_TRUE(testsupport::showActive(w));
    TelvaneMenuBar::Instance();
    EXPECT_TRUE(w->menuHandlers().Handle(QStringLiteral("FileClose")));
    // Qt only queues a deferred deletion. It is delivered here by hand, because no event loop runs
    // that would do it before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(script->Prompter, nullptr);
}
