#pragma once
// The frame timer: on every tick it reads the microsecond clock, asks its prompter window to
// advance the engine by the measured interval and then to render one frame. The container
// starts it (period 1 ms, repeating) and stops it by turning it off and dropping it.
#include "platform/Timer.h"

class IPrompterWindow;

class clsPrompterTimer : public Timer {
public:
    // window: the window to drive; not owned (the container stops the timer before its
    // window goes). Nothing starts until the container sets the period and the mode.
    explicit clsPrompterTimer(IPrompterWindow* window);

protected:
    // The tick. A tick that throws turns the timer off before the error travels on, so it
    // is reported once, not once a millisecond.
    void action() override;

private:
    // The clock's reading at the previous tick; none before the first.
    double m_dLastFrameTimeUs = 0;
    bool m_bHasLastFrame = false;
    IPrompterWindow* m_wPrompter = nullptr;
};
