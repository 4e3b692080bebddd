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
    if (parentControl)
        parentControl->blinkCaret(state);
    state = !state;
    Timer::action();
}
