#pragma once
// The frame timer: on every tick it reads the microsecond clock, asks its prompter window to
// advance the engine by the measured interval and then to render one frame. The container
// starts it (period 1 ms, repeating) and stops it by turning it off and dropping it.
#include "platform/Event.h"
#include "platform/Timer.h"

class IPrompterWindow;

class clsPrompterTimer : public Timer {
public:
    // window: the window to drive; not owned (the container stops the timer before its
    // window goes). Nothing starts until the container sets the period and the mode.
    explicit clsPrompterTimer(IPrompterWindow* window);

    // Asked after each tick: true while nothing moves without input (the engine not running).
    // An idle timer ticks every kIdlePeriod ms, since a millisecond tick with nothing to show
    // still costs a wake-up; the period it had comes back with the next tick that is not idle.
    Event<bool()> IsIdle;
    static constexpr int kIdlePeriod = 16;

protected:
    // The tick. A tick that throws turns the timer off before the error travels on, so it
    // is reported once, not once a millisecond.
    void action() override;

private:
    // The clock's reading at the previous tick; none before the first.
    double m_dLastFrameTimeUs = 0;
    bool m_bHasLastFrame = false;
    int m_iBusyPeriod = 0;
    IPrompterWindow* m_wPrompter = nullptr;
};
