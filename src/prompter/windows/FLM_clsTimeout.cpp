/*
 * Starts a single-shot countdown on construction and runs the stored handler, if any, on expiry.
 */
#include "prompter/windows/FLM_clsTimeout.h"

FLM_clsTimeout::FLM_clsTimeout(TimeoutDelegate handler, int milliseconds)
    : m_dgTimeoutHandler(std::move(handler)) {
    setPeriod(milliseconds);
    setMode(Mode::Single);
}

void FLM_clsTimeout::action() {
    if (m_dgTimeoutHandler)
        m_dgTimeoutHandler();
}
