#include "prompter/engine/clsPrompterTimer.h"
#include "platform/Microseconds.h"
#include "platform/RuntimeException.h"

#include "RecordingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls the frame timer makes.
class FakeWindow : public RecordingWindow {
public:
    std::vector<double> advances;
    bool throwOnAdvance = false;

    void AdvancePrompter(double elapsedMs) override {
        RecordingWindow::AdvancePrompter(elapsedMs);
        advances.push_back(elapsedMs);
        if (throwOnAdvance)
            throw RuntimeException(QStringLiteral("broken frame"));
    }
};

class FrameTimerTest : public ::testing::Test {
protected:
    // Every reading of the clock moves it on by 3 microseconds, as real readings do.
    double now = 1'000'000'000.0;
    Microseconds::ScopedSource clock{[this] {
        now += 3;
        return now;
    }};
    FakeWindow window;
    clsPrompterTimer timer{&window};
};

TEST_F(FrameTimerTest, EachTickAdvancesByTheMeasuredTimeThenRenders) {
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    now += 5'000'000; // the time since the timer was made does not count
    timer.trigger();
    ASSERT_EQ(window.advances.size(), 1u);
    EXPECT_NEAR(window.advances[0], 0.003, 1e-9) << "the first tick is tiny";
    EXPECT_EQ(window.calls, (std::vector<std::string>{"AdvancePrompter", "Render"}));

    now += 16'667; // one frame at 60 Hz
    timer.trigger();
    EXPECT_NEAR(window.advances[1], 16.670, 1e-9);

    now += 2'000'000; // a stall of 2 s is one step
    timer.trigger();
    EXPECT_NEAR(window.advances[2], 2000.003, 1e-9);
    EXPECT_EQ(timer.mode(), Timer::Mode::Multiple);
}

TEST_F(FrameTimerTest, ATickThatThrowsStopsTheTimerFirst) {
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    window.throwOnAdvance = true;
    EXPECT_THROW(timer.trigger(), RuntimeException);
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"AdvancePrompter"})) << "no render after the failure";
}

TEST(FrameTimerWithoutWindow, TickFailsAndStops) {
    clsPrompterTimer timer(nullptr);
    timer.setMode(Timer::Mode::Multiple);
    EXPECT_THROW(timer.trigger(), NilObjectException);
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
}

} // namespace

TEST_F(FrameTimerTest, AnIdleTimerTicksLessOften) {
    bool idle = false;
    timer.IsIdle = [&] { return idle; };
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    timer.trigger(); // the first tick only starts the clock
    struct Row {
        const char* name;
        bool idle;
        int period;
    };
    const Row rows[] = {{"running", false, 1}, {"paused", true, clsPrompterTimer::kIdlePeriod},
                        {"still paused", true, clsPrompterTimer::kIdlePeriod}, {"running again", false, 1}};
    for (const Row& row : rows) {
        idle = row.idle;
        now += 16'000;
        timer.trigger();
        EXPECT_EQ(timer.period(), row.period) << row.name;
        EXPECT_NEAR(window.advances.back(), 16.003, 1e-9) << row.name << ": the step is still the clock's";
    }
}
