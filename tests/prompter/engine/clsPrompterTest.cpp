/*
 * Checks the scroll engine by setting its fields, feeding it elapsed milliseconds and reading back
 * the position, speed and state that result. No test waits on a real clock: text is composed
 * through fill, Resume starts the engine, AdvancePrompter moves it, and the results are compared
 * with sums built on 187.2 pixels a second at speed 1. An advance of 0 ms brings the line under
 * the cue and the measured height up to date without moving the script. Text must be composed
 * before height() is read, because the expected ends and times derive from it. Later tests run the
 * engine without a control strip or without a document.
 */
#include "PrompterFixture.h"

#include "platform/RuntimeException.h"

#include <climits>
#include <cmath>
#include <limits>
#include <functional>
#include <vector>

namespace {

// The engine never looks inside a script; it only tells one from another.
std::shared_ptr<clsScript> script(int& tag) {
    // The aliasing constructor with an empty owner yields a pointer that holds the tag's address
    // and deletes nothing. Two calls with the same int therefore compare equal and two different
    // ints compare unequal. Nothing may dereference the result, since no clsScript lives at that
    // address.
    return std::shared_ptr<clsScript>(std::shared_ptr<void>(), reinterpret_cast<clsScript*>(&tag));
}

class EngineTest : public PrompterFixture {
protected:
    // Enough text for several screens: 40 paragraphs.
    void fill(int paragraphs = 40) {
        // Paragraphs join whatever the script already holds, so a second fill makes it longer; the
        // width test depends on that.
        for (int i = 0; i < paragraphs; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news.");
        compose();
    }
};

// One key step is 0.0215, so five steps give 0.1075 and two steps down give -0.043. From 0.99 one
// step would reach 1.0115, which is clamped to 1.
TEST_F(EngineTest, TopSpeedAndStepFromTheAccessorValues) {
    fill();
    engine.Speed = 1;
    engine.Resume();
    engine.AdvancePrompter(1000);
    EXPECT_NEAR(engine.Position(), 187.2, 1e-9);

    struct Row {
        const char* name;
        double start;
        int faster;
        int slower;
        double expected;
    };
    const std::vector<Row> rows = {
        {"one step up", 0, 1, 0, 0.0215},       {"five steps up", 0, 5, 0, 0.1075},
        {"clamped at 1", 1, 1, 0, 1},           {"clamped at -1", -1, 0, 1, -1},
        {"near the top clamps", 0.99, 1, 0, 1}, {"three up, three down is 0", 0, 3, 3, 0},
        {"down below 0", 0, 0, 2, -0.043},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Writing the speed directly gives each row its own start, whatever the row before left
        // behind.
        engine.Speed = r.start;
        for (int i = 0; i < r.faster; ++i)
            engine.Faster();
        for (int i = 0; i < r.slower; ++i)
            engine.Slower();
        EXPECT_NEAR(engine.Speed, r.expected, 1e-12);
    }
    // The noise near 0 is gone entirely, so the time left is plainly 0.
    engine.Speed = 0;
    // Adding and subtracting 0.0215 in binary floating point can leave a tiny remainder, so this
    // compares exactly where the table above allows 1e-12.
    for (int i = 0; i < 3; ++i)
        engine.Faster();
    for (int i = 0; i < 3; ++i)
        engine.Slower();
    EXPECT_EQ(engine.Speed, 0.0);
    EXPECT_EQ(engine.TimeRemainingSec(), 0);
}

// A speed key also acts as a start key: it starts a stopped engine and resumes a paused one, even
// when the speed is already clamped at 1 and cannot change.
TEST_F(EngineTest, SpeedKeysStartAndResumePrompting) {
    fill();
    EXPECT_FALSE(engine.IsStarted());
    engine.Faster();
    EXPECT_TRUE(engine.IsRunning());
    engine.Pause();
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_TRUE(engine.IsStarted());
    engine.Speed = 1;
    engine.Faster();
    EXPECT_EQ(engine.Speed, 1.0);
    EXPECT_TRUE(engine.IsRunning());
    engine.Stop();
    engine.Slower();
    EXPECT_TRUE(engine.IsRunning());
}

// Passing an end without the loop pins the position to that end, sets the speed to 0 and pauses,
// but the engine still counts as started. With the loop the position lands exactly on the opposite
// end: the overshoot is dropped, and speed and running state stay.
TEST_F(EngineTest, EndRulesStopOrWrap) {
    fill();
    const double end = height();
    struct Row {
        const char* name;
        bool loop;
        double start;
        double speed;
        double position;
        double speedAfter;
        bool running;
    };
    // 10 s at top speed move 1872 pixels, more than enough to pass either end.
    const std::vector<Row> rows = {
        {"forward stops at the end", false, end - 10, 1, end, 0, false},
        {"forward wraps to the start", true, end - 10, 1, 0, 1, true},
        {"back stops at the start", false, 10, -1, 0, 0, false},
        {"back wraps to the end", true, 10, -1, end, -1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine.ContinuousLoop = r.loop;
        // Position, speed and Resume are set afresh because a row without the loop leaves the
        // engine paused at speed 0.
        engine.setPosition(r.start);
        engine.Speed = r.speed;
        engine.Resume();
        engine.AdvancePrompter(10000);
        EXPECT_EQ(engine.Position(), r.position);
        EXPECT_EQ(engine.Speed, r.speedAfter);
        EXPECT_EQ(engine.IsRunning(), r.running);
        EXPECT_TRUE(engine.IsStarted());
        EXPECT_DOUBLE_EQ(engine.ScriptPosition(), r.position / end);
    }
}

TEST_F(EngineTest, AtTheEndNoLineIsUnderTheCue) {
    fill();
    engine.GotoEnd();
    // An advance of 0 ms looks up the line under the cue again at the new position; without it the
    // values read below would date from before the jump.
    engine.AdvancePrompter(0);
    EXPECT_EQ(engine.LinePosition(), 1.0);
    // The last line found under the cue line stays recorded: it was at the top before.
    engine.GotoBeginning();
    engine.AdvancePrompter(0);
    const int top = engine.LineTop();
    const int lineHeight = engine.LineHeight();
    engine.GotoEnd();
    engine.AdvancePrompter(0);
    EXPECT_EQ(engine.LineTop(), top);
    EXPECT_EQ(engine.LineHeight(), lineHeight);
}

// Paused time counts as elapsed but stopped time does not: 250.5 ms running plus 100 ms paused
// give 350.5, and the 100 ms after Stop add nothing. Stop keeps the total, while Clear sets it
// back to 0.
TEST_F(EngineTest, ElapsedTimeCountsWhileStarted) {
    fill();
    engine.AdvancePrompter(500);
    EXPECT_EQ(engine.PromptTimeMs(), 0.0);
    engine.Resume();
    engine.AdvancePrompter(250.5);
    engine.Pause();
    engine.AdvancePrompter(100);
    EXPECT_DOUBLE_EQ(engine.PromptTimeMs(), 350.5);
    engine.Stop();
    engine.AdvancePrompter(100);
    EXPECT_DOUBLE_EQ(engine.PromptTimeMs(), 350.5);
    engine.Resume();
    engine.Pause();
    engine.Clear();
    EXPECT_EQ(engine.PromptTimeMs(), 0.0);
    EXPECT_FALSE(engine.IsStarted());
    // Clear keeps the paused flag: a later Resume clears it.
    engine.Resume();
    EXPECT_TRUE(engine.IsRunning());
}

// The shown second is the elapsed time rounded to the nearest second, with halves going up. At
// 1200 ms it reads 1 and turns at 1500, so the frame is still for 300 ms; at 1500 it reads 2 until
// 2500, which gives 1000 ms. A moving script gives 0, and a picture on which nothing will change
// gives infinity.
TEST_F(EngineTest, StillFrameLastsUntilTheShownSecondTurns) {
    fill();
    const double never = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        bool started, paused, elapsed, remaining;
        double promptMs, still;
        double speed = 0.5;
    };
    const Row rows[] = {
        {"running", true, false, true, false, 1200, 0},
        {"running at speed 0", true, false, true, false, 1200, 300, 0},
        {"not started", false, false, true, false, 1200, never},
        {"paused, no clock", true, true, false, false, 1200, never},
        {"paused, time remaining", true, true, true, true, 1200, never},
        {"paused at 1.2 s: 1 shows until 1.5 s", true, true, true, false, 1200, 300},
        {"paused at 1.5 s: 2 shows until 2.5 s", true, true, true, false, 1500, 1000},
        {"paused at 0", true, true, true, false, 0, 500},
    };
    for (const Row& row : rows) {
        engine.Clear();
        engine.ShowTimeElapsed = row.elapsed;
        engine.ShowTimeRemaining = row.remaining;
        engine.Resume();
        // Pausing before the advance lets the clock take in promptMs while the text stands still.
        // The flags the row asks for are set only afterwards, so they cannot alter the time
        // already counted.
        engine.Pause();
        engine.AdvancePrompter(row.promptMs);
        if (!row.paused)
            engine.Resume();
        if (!row.started)
            engine.Stop();
        engine.Speed = row.speed;
        EXPECT_DOUBLE_EQ(engine.StillMs(), row.still) << row.name;
        // The clock indeed turns at that moment and not before.
        if (std::isfinite(row.still) && row.still > 0) {
            const int shown = engine.ClockSeconds();
            // Stopping half a millisecond short must still show the old second, and the last half
            // must turn it: from 1200 ms the readings are taken at 1499.5 and 1500.
            engine.AdvancePrompter(row.still - 0.5);
            EXPECT_EQ(engine.ClockSeconds(), shown) << row.name;
            engine.AdvancePrompter(0.5);
            EXPECT_EQ(engine.ClockSeconds(), shown + 1) << row.name;
        }
    }
}

// The result is the distance left to the end divided by the signed speed, rounded to whole
// seconds, so scrolling back gives a negative time. Below 1e-6 pixels a second the script counts
// as still and the time is 0; beyond the range of int the result saturates.
TEST_F(EngineTest, TimeRemainingSignZeroAndSaturation) {
    fill(200);
    const double end = height();
    EXPECT_EQ(engine.TimeRemainingSec(), 0) << "speed 0";
    engine.Speed = 1;
    EXPECT_EQ(engine.TimeRemainingSec(), static_cast<int>(std::lround(end / 187.2)));
    engine.Speed = -0.5;
    engine.setPosition(end / 2);
    EXPECT_EQ(engine.TimeRemainingSec(), static_cast<int>(std::lround(-(end / 2) / 93.6)));
    engine.Speed = 1e-13;
    EXPECT_EQ(engine.TimeRemainingSec(), 0) << "below 1e-6 px/s";
    // The saturation cases need this much height: 2500 pixels at 1.01e-6 pixels a second take
    // about 2.48e9 s, above INT_MAX at about 2.15e9.
    ASSERT_GT(end, 2500);
    engine.setPosition(0);
    engine.Speed = 1.01e-6 / 187.2; // just above the still speed: about 2.5e9 s
    EXPECT_EQ(engine.TimeRemainingSec(), INT_MAX);
    // The position is still 0 here, so a distance measured back to the top would give 0; INT_MIN
    // shows that the distance to the end is used for both directions.
    engine.Speed = -1.01e-6 / 187.2;
    EXPECT_EQ(engine.TimeRemainingSec(), INT_MIN);
}

TEST_F(EngineTest, TimeRemainingIsZeroBeforeTheHeightIsKnown) {
    engine.Speed = 1;
    EXPECT_EQ(engine.TimeRemainingSec(), 0);
}

// The speed is the rounded distance left, divided by the seconds and by 187.2. A distance of
// 1500.4 pixels in 100 s would need 15 pixels a second, a speed of about 0.080. A time too short
// for top speed gives 1.
TEST_F(EngineTest, FitSpeedToTimeRemaining) {
    fill();
    const double end = height();
    engine.FitSpeedToTimeRemaining(100);
    EXPECT_DOUBLE_EQ(engine.Speed, std::lround(end) / 100.0 / 187.2);
    EXPECT_FALSE(engine.IsStarted()) << "the state stays";
    engine.FitSpeedToTimeRemaining(1);
    EXPECT_EQ(engine.Speed, 1.0);
    // Nothing left: no speed gives the time, and the speed stays.
    engine.Speed = 0.5;
    engine.GotoEnd();
    engine.FitSpeedToTimeRemaining(60);
    EXPECT_EQ(engine.Speed, 0.5);
}

TEST_F(EngineTest, MeasuresTheHeightAgainAfterAWidthChange) {
    fill(10);
    engine.Speed = 1;
    const int before = engine.TimeRemainingSec();
    // The height is remembered per width, so the added text alone does not change the time left. A
    // width one pixel smaller followed by an advance makes the engine measure again.
    fill(30); // more text at the same width, before the engine is told
    EXPECT_EQ(engine.TimeRemainingSec(), before);
    engine.Width = kWidth - 1;
    engine.AdvancePrompter(0);
    EXPECT_GT(engine.TimeRemainingSec(), before);
}

// An end stop sets the speed to 0 but remembers the one before it, and PromptToggle brings that
// back, even after a Stop in between.
TEST_F(EngineTest, PlayAfterAnEndStopGoesOnAtTheSpeedBefore) {
    fill();
    struct Row {
        const char* name;
        double speed;
        double start;
        bool stop;
    };
    const std::vector<Row> rows = {
        {"end stop, Play", 0.5, height() - 50, false},
        {"end stop, Stop, Play", 0.5, height() - 50, true},
        {"start stop, Play", -0.25, 50, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine.setPosition(r.start);
        engine.Speed = r.speed;
        engine.Resume();
        // A million milliseconds carry even the slowest row, at 46.8 pixels a second, far past the
        // end it heads for.
        engine.AdvancePrompter(1e6);
        ASSERT_EQ(engine.Speed, 0.0);
        if (r.stop)
            engine.Stop();
        engine.setPosition(height() / 2);
        engine.PromptToggle();
        EXPECT_TRUE(engine.IsRunning());
        EXPECT_EQ(engine.Speed, r.speed);
        engine.AdvancePrompter(1000);
        EXPECT_NEAR(engine.Position(), height() / 2 + r.speed * 187.2, 1e-9);
        engine.Pause();
    }
    // A speed the operator sets after the stop is the one that plays.
    engine.Resume();
    engine.AdvancePrompter(1e6);
    ASSERT_EQ(engine.Speed, 0.0);
    // The last row played at -0.25, so a step taken from the remembered speed would give -0.2285.
    // The expected 0.0215 is one step from 0.
    engine.Faster();
    EXPECT_NEAR(engine.Speed, 0.0215, 1e-12);
}

TEST_F(EngineTest, AnotherScriptStartsAtTheTopWithTheFlagsKept) {
    fill();
    int a = 0, b = 0;
    // Scripts are told apart by pointer, so passing a again must keep the position, while b resets
    // position and elapsed time but leaves speed and running state alone.
    engine.setScript(script(a));
    engine.Speed = 0.5;
    engine.Resume();
    engine.AdvancePrompter(2000);
    const double position = engine.Position();
    ASSERT_GT(position, 0);
    engine.setScript(script(a));
    EXPECT_EQ(engine.Position(), position) << "the same script again changes nothing";
    engine.setScript(script(b));
    EXPECT_EQ(engine.Position(), 0.0);
    EXPECT_EQ(engine.ScriptPosition(), 0.0);
    EXPECT_EQ(engine.PromptTimeMs(), 0.0);
    EXPECT_TRUE(engine.IsRunning());
    EXPECT_EQ(engine.Speed, 0.5);
    engine.Pause();
    engine.AdvancePrompter(0);
    EXPECT_EQ(engine.LinePosition(), 0.0) << "the first line's top stands on the cue line";
}

// Without a strip the region runs from x = 1 to one pixel short of the left margin and down to the
// last row of the window; x = 0 and y = kHeight lie outside.
TEST_F(EngineTest, CueAdjustmentRegionWithoutAStrip) {
    fill();
    EXPECT_FALSE(engine.AreControlsVisible());
    EXPECT_EQ(engine.ControlsHeight(), 0);
    EXPECT_FALSE(engine.InControlArea(0, 0));
    const int left = static_cast<int>(engine.LeftMarginWidth());
    EXPECT_FALSE(engine.InCueAdjustmentRegion(0, 100));
    EXPECT_TRUE(engine.InCueAdjustmentRegion(1, 100));
    EXPECT_TRUE(engine.InCueAdjustmentRegion(left - 1, kHeight - 1));
    EXPECT_FALSE(engine.InCueAdjustmentRegion(left, 100));
    EXPECT_FALSE(engine.InCueAdjustmentRegion(1, kHeight));
    engine.MouseMove(10, 100);
    EXPECT_TRUE(engine.InCueAdjustmentRegion());
    // The overload without arguments uses the last mouse position and is false while the script
    // runs, although the mouse has not moved.
    engine.Resume();
    EXPECT_FALSE(engine.InCueAdjustmentRegion());
    engine.Pause();
    engine.MouseExit();
    EXPECT_EQ(engine.MouseX, -1);
    EXPECT_FALSE(engine.InCueAdjustmentRegion());
}

TEST_F(EngineTest, StripOperationsNeedTheStrip) {
    EXPECT_THROW(engine.CurrentSpeed(), NilObjectException);
    EXPECT_THROW(engine.setCurrentSpeed(1), NilObjectException);
    EXPECT_THROW(engine.InitSpeedSlider(), NilObjectException);
    EXPECT_THROW(engine.CueToggle(), NilObjectException);
    EXPECT_FALSE(engine.MouseDown(1, 1));
    engine.MouseUp(1, 1); // nothing to route to
}

TEST_F(EngineTest, DocumentOperationsNeedTheDocument) {
    // An engine built directly, outside the fixture, has no document attached.
    clsPrompter bare;
    EXPECT_THROW(bare.AdvancePrompter(1), NilObjectException);
    EXPECT_THROW(bare.FitSpeedToTimeRemaining(10), NilObjectException);
    EXPECT_THROW(bare.GotoEnd(), NilObjectException);
    int left = 1, width = 1;
    EXPECT_THROW(bare.FindCurrentWordBounds(left, width), NilObjectException);
}

TEST_F(EngineTest, CuePositionReachesTheDocument) {
    engine.setCuePosition(123);
    EXPECT_EQ(engine.CuePosition(), 123);
    EXPECT_EQ(doc->TextStartOffset, 123);
    EXPECT_EQ(engine.AvailableWidth(), kWidth - 50 - 30);
}

} // namespace
