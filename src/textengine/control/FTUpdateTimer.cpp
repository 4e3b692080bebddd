/*
 * Mode says whether the timer is on, enabled whether it ticks; rest() and wake() touch only the
 * latter.
 */
#include "textengine/control/FTUpdateTimer.h"

#include "textengine/control/FormattedText.h"

FTUpdateTimer::FTUpdateTimer(FormattedText* control) : parentControl(control) { setPeriod(55); }

FTUpdateTimer::~FTUpdateTimer() { parentControl = nullptr; }

void FTUpdateTimer::start() {
    // A timer stopped while resting is still disabled, so setting the mode alone would not make it
    // tick.
    setEnabled(true);
    setMode(Mode::Multiple);
    if (parentControl)
        parentControl->update(true, true, 0);
}

void FTUpdateTimer::stop() {
    setMode(Mode::Off);
    if (parentControl)
        parentControl->update(true, true, 0);
}

// Does nothing on a stopped timer, so a deferred update cannot start it.
void FTUpdateTimer::wake() {
    if (mode() != Mode::Off)
        setEnabled(true);
}

void FTUpdateTimer::rest() { setEnabled(false); }

void FTUpdateTimer::action() {
    if (parentControl)
        parentControl->updateDraw();
    Timer::action();
}
