#pragma once
// The frame timer: on every tick it reads the microsecond clock, asks its prompter window to
// advance the engine by the measured interval and then to render one frame. The container
// starts it (period 1 ms, repeating) and stops it by turning it off and dropping it.
//
// With a frame interval the timer wakes once a frame of the display rather than once a
// period: each tick asks for the next when the next frame is due. While the frame stands
// still (nothing moves without input) it rests until the frame changes by itself, and input
// wakes it. The step handed to the engine is always the time measured since the last tick.
#include "platform/Event.h"
#include "platform/Timer.h"

class IPrompterWindow;

class clsPrompterTimer : public Timer {
public:
    // window: the window to drive; not owned (the container stops the timer before its
    // window goes). Nothing starts until the container sets the period and the mode.
    explicit clsPrompterTimer(IPrompterWindow* window);

    // The display's frame interval in microseconds; 0 (the default) ticks every period.
    void setFrameInterval(double microseconds);
    double FrameInterval() const { return m_dFrameUs; }

    // Asked after each tick: how long, in milliseconds, the frame stays as it is unless input
    // changes it (0 while it moves). Longer than a frame, the timer rests: it ticks when that
    // time is up, and after kRestMs at the latest, so that a change that came some other way
    // still shows. Unset, the frame always moves. Input, the strip's own changes and a surface
    // that lost its picture wake it at once, so the rest can be long: each tick of a still
    // prompter wakes the whole program.
    Event<double()> StillFor;
    static constexpr int kRestMs = 1000;
    bool Resting() const { return m_bResting; }

    // Something is about to change what the frame shows. A resting timer ticks now, so that
    // the engine's time is current before the change (a resume scrolls from this moment, not
    // from the last tick), and again a frame later; otherwise nothing.
    void Wake();

protected:
    // The tick. A tick that throws turns the timer off before the error travels on, so it
    // is reported once, not once a millisecond.
    void action() override;

private:
    // The next tick: a frame on, or later while the frame stands still.
    void Schedule();
    // Milliseconds to wait for a moment microseconds ahead, never negative.
    static int WaitMs(double microseconds);

    // The clock's reading at the previous tick; none before the first.
    double m_dLastFrameTimeUs = 0;
    bool m_bHasLastFrame = false;
    double m_dFrameUs = 0;
    // When the next frame is due on the clock; 0 while none is.
    double m_dDueUs = 0;
    // The period the container asked for, which ticks use without a frame interval.
    int m_iBusyPeriod = 0;
    bool m_bResting = false;
    IPrompterWindow* m_wPrompter = nullptr;
};
