/*
 * Checks how a timer's mode, period, enabled state and action hook work together. The tests call
 * trigger() directly, so a firing happens inside that call and no test waits for real time.
 * isActive() reports the countdown, which needs both a mode other than Off and an enabled timer.
 */
#include "platform/Timer.h"

#include <gtest/gtest.h>

namespace {

TEST(TimerTest, ModeStartsAndStopsTheCountdown) {
    Timer t;
    EXPECT_EQ(t.mode(), Timer::Mode::Off);
    EXPECT_EQ(t.period(), 1000);
    EXPECT_FALSE(t.isActive());

    t.setPeriod(25); // setting the period alone starts nothing
    EXPECT_FALSE(t.isActive());
    t.setMode(Timer::Mode::Multiple);
    EXPECT_TRUE(t.isActive());
    // -5 is stored as 0, and a period of 0 leaves the countdown running.
    t.setPeriod(-5);
    EXPECT_EQ(t.period(), 0);
    EXPECT_TRUE(t.isActive());
    t.setMode(Timer::Mode::Off);
    EXPECT_FALSE(t.isActive());
    t.reset();
    EXPECT_FALSE(t.isActive());
}

TEST(TimerTest, SingleFiresOnceAndTurnsOffBeforeItsAction) {
    Timer t;
    int fired = 0;
    // Starts at a mode other than the expected one, so reading Off below proves that the action
    // ran and saw the mode already changed.
    Timer::Mode seen = Timer::Mode::Multiple;
    t.Action = [&] {
        ++fired;
        seen = t.mode();
    };
    t.setMode(Timer::Mode::Single);
    EXPECT_TRUE(t.isActive());
    t.trigger();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seen, Timer::Mode::Off);
    EXPECT_FALSE(t.isActive());

    // An action may start the timer again.
    t.Action = [&] { t.setMode(Timer::Mode::Single); };
    t.setMode(Timer::Mode::Single);
    t.trigger();
    EXPECT_EQ(t.mode(), Timer::Mode::Single);
    EXPECT_TRUE(t.isActive());
}

TEST(TimerTest, MultipleKeepsRunningAndAnEmptyActionIsHarmless) {
    Timer t;
    t.setMode(Timer::Mode::Multiple);
    t.trigger();
    t.trigger();
    EXPECT_EQ(t.mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(t.isActive());
}

class CountingTimer : public Timer {
public:
    int ticks = 0;

protected:
    void action() override { ++ticks; }
};

TEST(TimerTest, SubclassActionReplacesTheHook) {
    CountingTimer t;
    bool hook = false;
    t.Action = [&] { hook = true; };
    // The mode is still Off here, yet trigger() runs the action: Off stops the countdown, not a
    // direct call.
    t.trigger();
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(hook);
}

TEST(TimerTest, DisabledNeverFiresWhateverItsMode) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.setMode(Timer::Mode::Multiple);
    t.setEnabled(false);
    EXPECT_FALSE(t.isActive());
    // Modes still change, but nothing runs until the timer is enabled again.
    t.setMode(Timer::Mode::Off);
    t.setMode(Timer::Mode::Multiple);
    t.reset();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.mode(), Timer::Mode::Multiple);
    t.trigger();
    EXPECT_EQ(fired, 0);
    t.setEnabled(true);
    // Enabling resumes from the mode chosen while disabled, without another setMode().
    EXPECT_TRUE(t.isActive());
    t.trigger();
    EXPECT_EQ(fired, 1);
}

} // namespace
