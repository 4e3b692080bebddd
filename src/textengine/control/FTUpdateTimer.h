#pragma once
// The redraw timer: every 55 ms while the control has the focus it carries out the pending
// deferred update, so that any number of keys between two ticks cost one layout and one frame.
// With nothing pending it rests (stays on, without ticking) until a request wakes it, so an
// idle editor does not wake up to find nothing to do.
#include "platform/Timer.h"

class FormattedText;

class FTUpdateTimer : public Timer {
public:
    // Period 55 ms, stopped. control outlives the timer (it owns it).
    explicit FTUpdateTimer(FormattedText* control);
    ~FTUpdateTimer() override;
    // Repeats, and brings the control up to date at once.
    void start();
    // Stops, and brings the control up to date at once.
    void stop();
    // A deferred update was asked for: a resting timer ticks again.
    void wake();
    // Nothing is pending any more: the timer rests until the next wake.
    void rest();
    FormattedText* parentControl;

protected:
    void action() override;
};
