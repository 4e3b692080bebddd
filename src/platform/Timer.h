#pragma once
// The old framework's timer over QTimer: a mode (off, fire once, fire repeatedly), a period in
// milliseconds and an Action hook run on the event loop.
#include "platform/Event.h"

#include <QTimer>

class Timer {
public:
    enum class Mode { Off = 0, Single = 1, Multiple = 2 };

    // A stopped timer (mode Off) with a period of 1000 ms.
    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Mode mode() const { return mode_; }
    // Off stops the timer; Single and Multiple (re)start the countdown from the full period.
    void setMode(Mode mode);
    // Period in milliseconds (negative counts 0). A running timer restarts with the new period.
    int period() const { return period_; }
    void setPeriod(int milliseconds);
    // Restarts the countdown of a running timer; nothing when the mode is Off.
    void reset();
    // True while the underlying countdown runs.
    bool isActive() const { return timer_.isActive(); }
    // A disabled timer never fires, whatever its mode; the mode is kept and can still be set,
    // and enabling again starts the countdown of a mode that is not Off.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // One expiry, now: a Single timer turns Off first, then the action runs; nothing while
    // disabled. The countdown calls it; owners and tests may too.
    void trigger();

    // Raised on every expiry (by the default action).
    Event<void()> Action;

protected:
    // What an expiry does; raises Action unless a subclass overrides it.
    virtual void action();

private:
    void restartCountdown();

    QTimer timer_;
    Mode mode_ = Mode::Off;
    int period_ = 1000;
    bool enabled_ = true;
};
