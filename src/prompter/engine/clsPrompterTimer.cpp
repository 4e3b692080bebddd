#include "prompter/engine/clsPrompterTimer.h"

#include "platform/Microseconds.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"

clsPrompterTimer::clsPrompterTimer(IPrompterWindow* window) : m_wPrompter(window) {}

void clsPrompterTimer::action() {
    try {
        IPrompterWindow& window = *requireObject(m_wPrompter, "prompter window");
        // The first tick measures only the few microseconds between two readings.
        if (!m_bHasLastFrame) {
            m_dLastFrameTimeUs = Microseconds::now();
            m_bHasLastFrame = true;
        }
        const double now = Microseconds::now();
        const double elapsed = now - m_dLastFrameTimeUs;
        m_dLastFrameTimeUs = now;
        window.AdvancePrompter(elapsed / 1000);
        window.Render();
        if (IsIdle()) {
            if (period() != kIdlePeriod) {
                m_iBusyPeriod = period();
                setPeriod(kIdlePeriod);
            }
        } else if (m_iBusyPeriod > 0) {
            setPeriod(m_iBusyPeriod);
            m_iBusyPeriod = 0;
        }
    } catch (...) {
        setMode(Mode::Off);
        throw;
    }
}
