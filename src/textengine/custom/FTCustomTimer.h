#pragma once
// The repeating timer that delivers a custom object's idle ticks while it has the focus.
#include "platform/Timer.h"

class FTCustom;

class FTCustomTimer : public Timer {
public:
    // obj receives callIdle on every expiry; it owns this timer and outlives it.
    explicit FTCustomTimer(FTCustom* obj) : obj(obj) {}

protected:
    void action() override;

private:
    FTCustom* obj;
};
