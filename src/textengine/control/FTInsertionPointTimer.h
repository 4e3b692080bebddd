#pragma once
// The caret-blink timer: every 333 ms the control's caret takes the next phase.
#include "platform/Timer.h"

class FormattedText;

class FTInsertionPointTimer : public Timer {
public:
    // Period 333 ms, stopped. control outlives the timer (it owns it).
    explicit FTInsertionPointTimer(FormattedText* control);
    // Repeats; shows the caret at once, so the first phase lasts two periods.
    void start();
    // Stops and hides the caret.
    void stop();
    // The phase the next tick passes.
    bool state = false;
    FormattedText* parentControl;

protected:
    void action() override;
};
