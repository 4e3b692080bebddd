/*
 * Drives the frame timer by hand with a clock the tests control, and checks what each tick passes
 * to its window and how long the timer then waits. A tick reads the clock, hands the milliseconds
 * since the previous tick to AdvancePrompter, calls Render and sets the period for the next one.
 * StillFor can stretch that wait into a rest, which Wake ends early. The last tests join the timer
 * to a real engine and compare the distance scrolled with speed times time.
 */
#include "prompter/engine/clsPrompterTimer.h"
#include "platform/Microseconds.h"
#include "platform/RuntimeException.h"

#include "PrompterFixture.h"
#include "RecordingWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records the calls the frame timer makes.
class FakeWindow : public RecordingWindow {
public:
    // Elapsed milliseconds in tick order, so advances[0] belongs to the first tick since the list
    // was last cleared.
    std::vector<double> advances;
    bool throwOnAdvance = false;
    // What a frame takes on the clock.
    double renderTime = 0;
    // Runs inside Render, which lets a test move the clock on while the frame is being drawn.
    std::function<void()> onRender;

    void AdvancePrompter(double elapsedMs) override {
        // Recording comes before the throw, so a failing frame still shows up in calls.
        RecordingWindow::AdvancePrompter(elapsedMs);
        advances.push_back(elapsedMs);
        if (throwOnAdvance)
            throw RuntimeException(QStringLiteral("broken frame"));
    }
    void Render() override {
        RecordingWindow::Render();
        if (onRender)
            onRender();
    }
};

class FrameTimerTest : public ::testing::Test {
protected:
    // Every reading of the clock moves it on by 3 microseconds, as real readings do.
    double now = 1'000'000'000.0;
    // The members are built in this order and destroyed in reverse, so the test clock is in place
    // before the timer exists and until after it has gone.
    Microseconds::ScopedSource clock{[this] {
        now += 3;
        return now;
    }};
    FakeWindow window;
    clsPrompterTimer timer{&window};
};

// The elapsed time is the difference between two readings, each of which adds 3 microseconds:
// 16'667 + 3 gives 16.670 ms. A long stall is passed on whole, neither capped nor split into
// several steps.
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

// The exception reaches the caller of trigger, and by then the timer is already off, so a broken
// frame is not repeated at every tick.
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

// Ticks are due at multiples of 16'667 after the first, and the wait is what remains until the
// next one once the frame is drawn, rounded to the nearest millisecond. At 33'900 the next is due
// at 50'001, so 16.1 ms become 16. At 50'001 a render of 6'000 leaves 10.667 ms of the frame,
// which become 11.
TEST_F(FrameTimerTest, TicksComeOnceAFrameOnTheDisplaysCadence) {
    timer.setFrameInterval(16'667);
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    timer.trigger(); // the cadence counts from this tick's reading
    const double start = now;
    EXPECT_EQ(timer.period(), 17);
    struct Row {
        const char* name;
        double at;     // the tick's reading, microseconds after the first
        double render; // what its frame took
        int period;    // the wait for the next frame, whole milliseconds
    };
    const Row rows[] = {
        {"on time", 16'667, 0, 17},
        {"woken a little late", 33'900, 0, 16},
        {"a slow frame", 50'001, 6'000, 11},
        {"past the next frame: the next tick at once", 110'000, 0, 0},
        {"and a frame after that one", 116'668, 0, 10},
    };
    window.onRender = [&] { now += window.renderTime; };
    for (const Row& row : rows) {
        // Set from start rather than added to, so that clock readings and render times do not pile
        // up from row to row.
        now = start + row.at;
        window.renderTime = row.render;
        timer.trigger();
        EXPECT_EQ(timer.period(), row.period) << row.name;
        EXPECT_FALSE(timer.Resting()) << row.name;
    }
}

// A still time longer than a frame replaces the frame wait and is rounded up, 42.3 ms to 43, so
// the tick does not come before the picture changes. An endless one is cut to kRestMs, and 9 ms,
// less than a frame, leaves the normal 17.
TEST_F(FrameTimerTest, AStillFrameRestsUntilItChangesOrInputWakesIt) {
    double still = 0;
    // The callback holds still by reference, so each later assignment is what the next tick sees.
    timer.StillFor = [&] { return still; };
    timer.setFrameInterval(16'667);
    timer.setPeriod(1);
    timer.setMode(Timer::Mode::Multiple);
    struct Row {
        const char* name;
        double still;
        int period;
        bool resting;
    };
    const Row rows[] = {
        {"moving", 0, 17, false},
        {"still, nothing turns", std::numeric_limits<double>::infinity(), clsPrompterTimer::kRestMs, true},
        {"the clock turns in 42.3 ms", 42.3, 43, true},
        {"less than a frame to wait", 9, 17, false},
    };
    for (const Row& row : rows) {
        still = row.still;
        now += 16'667;
        timer.trigger();
        EXPECT_EQ(timer.period(), row.period) << row.name;
        EXPECT_EQ(timer.Resting(), row.resting) << row.name;
    }

    // Input wakes a resting timer: a tick now, the next a frame later.
    still = std::numeric_limits<double>::infinity();
    timer.trigger();
    ASSERT_TRUE(timer.Resting());
    window.calls.clear();
    window.advances.clear();
    now += 80'000;
    timer.Wake();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"AdvancePrompter", "Render"}));
    EXPECT_NEAR(window.advances[0], 80.003, 1e-9) << "the time since the last tick";
    // The picture is still endlessly still here, yet the tick made by Wake does not go back to
    // rest: it leaves one normal frame in which the input can take effect.
    EXPECT_FALSE(timer.Resting());
    EXPECT_EQ(timer.period(), 17);
    timer.Wake();
    EXPECT_EQ(window.calls.size(), 2u) << "a timer that is not resting waits for its frame";

    timer.setMode(Timer::Mode::Off);
    // A tick triggered by hand sets the resting state even with the mode off, which is the case
    // where Wake must not tick.
    timer.trigger();
    ASSERT_TRUE(timer.Resting());
    window.calls.clear();
    timer.Wake();
    EXPECT_TRUE(window.calls.empty()) << "a stopped timer stays stopped";
}

// The engine's scroll from ticks at any times, resting and woken between them, is the speed
// times the time it ran.
class FrameTimerScrollTest : public PrompterFixture {
protected:
    class EngineWindow : public RecordingWindow {
    public:
        clsPrompter* engine = nullptr;
        // Passes the time straight to the engine and records nothing, so calls stays without
        // entries for advances here.
        void AdvancePrompter(double elapsedMs) override { engine->AdvancePrompter(elapsedMs); }
    };

    void SetUp() override {
        PrompterFixture::SetUp();
        for (int i = 0; i < 200; ++i)
            add("Good evening, and welcome to the late news from the studios.");
        compose();
        window.engine = &engine;
        timer.StillFor = [this] { return engine.StillMs(); };
        timer.setFrameInterval(16'667);
        timer.setPeriod(1);
        timer.setMode(Timer::Mode::Multiple);
    }
    // At speed 1 an OverallSpeed of 0.15 gives 0.15 * 288 + 144 = 187.2 pixels a second, or 0.1872
    // a millisecond.
    double pixelsPerMs() const { return engine.Speed * (engine.OverallSpeed * 288 + 144) / 1000; }

    double now = 5'000'000.0;
    // Reading this clock does not move it, so the distance depends on the steps alone and can be
    // compared to within 1e-9.
    Microseconds::ScopedSource clock{[this] { return now; }};
    EngineWindow window;
    clsPrompterTimer timer{&window};
};

TEST_F(FrameTimerScrollTest, DistanceIsSpeedTimesTimeWhateverTheFrameTimes) {
    engine.Speed = 0.5;
    engine.Resume();
    timer.trigger();
    const double start = engine.Position(), t0 = now;
    // Frames of 16.667 ms, irregular ones, a very late one and a slow machine's.
    for (double step : {16'667.0, 16'667.0, 3'100.0, 29'950.5, 16'667.0, 1'000'000.0, 16'667.0, 0.25, 41'666.0,
                        16'700.0, 8'333.3}) {
        now += step;
        timer.trigger();
    }
    // The steps add up to 1'166'418.05 microseconds; at OverallSpeed 0.15 and speed 0.5, 0.0936
    // pixels a millisecond give about 109.18 pixels. The clock counts microseconds, hence the
    // division by 1000.
    EXPECT_NEAR(engine.Position() - start, pixelsPerMs() * (now - t0) / 1000, 1e-9);
}

TEST_F(FrameTimerScrollTest, AResumeScrollsFromTheKeyNotFromTheLastTick) {
    engine.Speed = 0.5;
    engine.Resume();
    engine.Pause();
    timer.trigger();
    now += 16'667;
    timer.trigger();
    ASSERT_TRUE(timer.Resting()) << "paused, the elapsed clock off";
    const double start = engine.Position();

    now += 90'000; // the key comes while the timer rests
    // Wake must come before Resume: its tick uses up the 90 ms of rest while the engine is still
    // paused. The other way round those 90 ms would be scrolled as well, about 8.4 pixels too far
    // at 0.0936 pixels a millisecond.
    timer.Wake();
    engine.Resume();
    const double resumed = now;
    for (double step : {16'667.0, 16'667.0, 40'000.0}) {
        now += step;
        timer.trigger();
    }
    EXPECT_FALSE(timer.Resting());
    EXPECT_NEAR(engine.Position() - start, pixelsPerMs() * (now - resumed) / 1000, 1e-9);
}

} // namespace
