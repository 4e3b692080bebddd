// The display helpers: screens, dual-screen mode and the standby window's lifecycle.
#include "common/FLM_Preferences.h"
#include "common/mPreferences.h"
#include "platform/Screens.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/winPrompterStandby.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Both rectangles of the ScreenInfo are the same, so a test cannot tell which of the two a helper
// reads.
ScreenInfo screen(int x, int y, int w, int h) { return {QRect(x, y, w, h), QRect(x, y, w, h)}; }

const std::vector<ScreenInfo> kTwo = {screen(0, 0, 1920, 1080), screen(1920, 0, 1280, 720)};
// The third screen lies to the left of the first and so has negative x coordinates.
const std::vector<ScreenInfo> kThree = {screen(0, 0, 1920, 1080), screen(1920, 0, 1280, 720),
                                        screen(-1600, 0, 1600, 900)};
} // namespace

class DisplayHelpersTest : public ::testing::Test {
protected:
    // Preferences are cleared before the test setup, so values left by another test do not decide
    // whether dual-screen mode is on.
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        Screens::setForTesting(kTwo);
    }
    void TearDown() override {
        mPrompter::CloseStandBy();
        // Closing leaves the window's deletion as a posted event; sending it here destroys the
        // window while the test screens are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Screens::setForTesting(std::nullopt);
        FLM_Preferences::Clear();
    }
};

// The screen holding the window's centre becomes primary, and other becomes the last remaining
// screen: 2 for a window on screen 0 of three, 1 for a window on screen 2. When no screen holds
// the centre, a valid primary passed in is kept. The result is true when a second screen was
// found.
TEST_F(DisplayHelpersTest, FindScreensTable) {
    struct Case {
        const char* name;
        std::vector<ScreenInfo> screens;
        QRect window;
        // Both indices are passed by reference and serve as input too. With one screen left, a
        // primary of 3 comes back as 0 and an other of 1 comes back as -1.
        int primaryIn, otherIn;
        int primary, other;
        bool found;
    };
    const std::vector<Case> cases = {
        {"one screen", {screen(0, 0, 1920, 1080)}, QRect(100, 100, 800, 600), 0, 0, 0, 0, false},
        {"two, on 0", kTwo, QRect(100, 100, 800, 600), 0, 0, 0, 1, true},
        {"two, on 1", kTwo, QRect(2000, 100, 800, 400), 0, 0, 1, 0, true},
        {"three, on 0", kThree, QRect(100, 100, 800, 600), 0, 0, 0, 2, true},
        {"three, on 2", kThree, QRect(-1500, 100, 800, 600), 0, 0, 2, 1, true},
        // Centre x 1920 is on the left edge of screen 1 and past the end of screen 0.
        {"centre on a left edge", kTwo, QRect(1520, 100, 800, 600), 0, 0, 0, 1, true},
        {"centre on a top edge", kTwo, QRect(100, -300, 800, 600), 0, 0, 0, 1, true},
        {"centre on neither", kTwo, QRect(5000, 5000, 10, 10), 0, 0, 0, 1, true},
        {"stale talent index", {screen(0, 0, 1920, 1080)}, QRect(100, 100, 800, 600), 0, 1, 0, -1, false},
        {"stale primary index", {screen(0, 0, 1920, 1080)}, QRect(5000, 5000, 10, 10), 3, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        Screens::setForTesting(k.screens);
        // Copies are handed over because FindScreens writes its answers into the same variables.
        int primary = k.primaryIn, other = k.otherIn;
        const bool found = mPrompter::FindScreens(k.window.x(), k.window.y(), k.window.width(), k.window.height(),
                                                  primary, other);
        EXPECT_EQ(found, k.found) << k.name;
        EXPECT_EQ(primary, k.primary) << k.name;
        EXPECT_EQ(other, k.other) << k.name;
    }
}

// Each preference is switched off in turn while the other is on, so either of them alone is enough
// to end the mode.
TEST_F(DisplayHelpersTest, DualScreenModeNeedsFullScreenMode) {
    EXPECT_TRUE(mPrompter::DualScreenMode()) << "both default to on";
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
    EXPECT_FALSE(mPrompter::DualScreenMode());
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    FLM_Preferences::SetBooleanValue(QStringLiteral("DualScreenMode"), false);
    EXPECT_FALSE(mPrompter::DualScreenMode());
    EXPECT_TRUE(mPrompter::IsSnowLeopard());
}

// The editor is not shown; its geometry alone decides. Its centre at (500, 400) lies on screen 0,
// so the standby window fills screen 1. After the move the centre is (2400, 300) on screen 1, and
// the next ShowStandBy sends the same window to screen 0.
TEST_F(DisplayHelpersTest, StandbyCoversTheOtherScreenAndFollowsTheEditor) {
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    mPrompter::ShowStandBy(&editor);
    // A QPointer turns null when its widget is deleted, so a window made anew could not pass for
    // the old one.
    QPointer<winPrompterStandby> standby = mPrompter::StandBy();
    ASSERT_TRUE(standby);
    EXPECT_TRUE(standby->isVisible());
    EXPECT_EQ(standby->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(standby->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);

    editor.setGeometry(2000, 100, 800, 400);
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), standby.data()) << "moved, not made anew";
    EXPECT_EQ(standby->geometry(), QRect(0, 0, 1920, 1080));
}

TEST_F(DisplayHelpersTest, StandbyClosesWithTheModeAndTheLastScript) {
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    mPrompter::ShowStandBy(&editor);
    QPointer<winPrompterStandby> first = mPrompter::StandBy();
    ASSERT_TRUE(first);
    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
    // With the mode off, ShowStandBy closes the open window instead of showing it. StandBy() is
    // null at once, but the widget itself goes only when its posted deletion is delivered, which
    // is why the event is sent before first is checked.
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "closed and gone";

    FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), true);
    mPrompter::ShowStandBy(&editor);
    QPointer<winPrompterStandby> second = mPrompter::StandBy();
    ASSERT_TRUE(second);
    mPrompter::CloseStandBy();
    EXPECT_EQ(mPrompter::StandBy(), nullptr);
    mPrompter::CloseStandBy(); // nothing open: nothing happens
    // An explicit close does not block later calls: ShowStandBy opens a window again as long as
    // the mode is on and a second screen exists.
    mPrompter::ShowStandBy(&editor);
    EXPECT_TRUE(mPrompter::StandBy());

    Screens::setForTesting(std::vector<ScreenInfo>{screen(0, 0, 1920, 1080)});
    mPrompter::ShowStandBy(&editor);
    EXPECT_EQ(mPrompter::StandBy(), nullptr) << "no second screen";
}

// A window lost with its screen returns when the screen does, without another ShowStandBy. A
// window closed through CloseStandBy does not, so that call also ends the wish to have it back.
TEST_F(DisplayHelpersTest, StandbyComesBackWithItsScreen) {
    QWidget editor;
    editor.setGeometry(100, 100, 800, 600);
    mPrompter::ShowStandBy(&editor);
    ASSERT_TRUE(mPrompter::StandBy());

    Screens::setForTesting(std::vector<ScreenInfo>{screen(0, 0, 1920, 1080)});
    // The reaction to a screen change may need the event loop, so the test waits for it rather
    // than checking at once.
    EXPECT_TRUE(testsupport::waitUntil([] { return mPrompter::StandBy() == nullptr; })) << "its screen went";
    Screens::setForTesting(kTwo);
    EXPECT_TRUE(testsupport::waitUntil([] { return mPrompter::StandBy() != nullptr; })) << "its screen is back";
    ASSERT_TRUE(mPrompter::StandBy());
    EXPECT_TRUE(mPrompter::StandBy()->isVisible());
    EXPECT_EQ(mPrompter::StandBy()->geometry(), QRect(1920, 0, 1280, 720));

    // With the last script closed, no screen change brings it back.
    mPrompter::CloseStandBy();
    Screens::setForTesting(std::vector<ScreenInfo>{screen(0, 0, 1920, 1080)});
    Screens::setForTesting(kTwo);
    // Gives queued reactions to the two screen changes a chance to run; without it a null
    // StandBy() would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(mPrompter::StandBy(), nullptr);
}
