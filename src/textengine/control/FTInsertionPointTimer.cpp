#include "textengine/control/FTInsertionPointTimer.h"

#include "textengine/control/FormattedText.h"

FTInsertionPointTimer::FTInsertionPointTimer(FormattedText* control) : parentControl(control) { setPeriod(333); }

void FTInsertionPointTimer::start() {
    setMode(Mode::Multiple);
    if (parentControl)
        parentControl->blinkCaret(true);
    state = true;
}

void FTInsertionPointTimer::stop() {
    setMode(Mode::Off);
    if (parentControl)
        parentControl->blinkCaret(false);
    state = false;
}

void FTInsertionPointTimer::action() {
    // The new phase is drawn at once rather than at the next redraw tick: one wake-up a blink.
    if (parentControl) {
        parentControl->blinkCaret(state);
        parentControl->updateDraw();
    }
    state = !state;
    Timer::action();
}
