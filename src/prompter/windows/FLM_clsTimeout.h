#pragma once
// A one-shot delay over the platform timer: calls its handler once when the period runs out,
// unless cancelled first. Reset starts the period anew.
#include "platform/Timer.h"

#include <functional>

class FLM_clsTimeout : public Timer {
public:
    using TimeoutDelegate = std::function<void()>;

    // Keeps handler and starts counting milliseconds (mode single). An empty handler makes
    // the expiry do nothing.
    FLM_clsTimeout(TimeoutDelegate handler, int milliseconds);
    // Stops counting; the handler is not called.
    void Cancel() { setMode(Mode::Off); }
    void Reset() { reset(); }

protected:
    void action() override;

private:
    TimeoutDelegate m_dgTimeoutHandler;
};
