#include "prompter/engine/clsPrompterTimer.h"

#include "platform/Microseconds.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"

#include <algorithm>
#include <cmath>

clsPrompterTimer::clsPrompterTimer(IPrompterWindow* window) : m_wPrompter(window) {}

void clsPrompterTimer::setFrameInterval(double microseconds) {
    m_dFrameUs = std::isfinite(microseconds) && microseconds > 0 ? microseconds : 0;
}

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
        Schedule();
    } catch (...) {
        setMode(Mode::Off);
        throw;
    }
}

int clsPrompterTimer::WaitMs(double microseconds) {
    return static_cast<int>(std::clamp(std::lround(microseconds / 1000), 0L, 1'000'000L));
}

void clsPrompterTimer::Schedule() {
    if (m_iBusyPeriod <= 0)
        m_iBusyPeriod = std::max(1, period());
    const double frameMs = m_dFrameUs > 0 ? m_dFrameUs / 1000 : m_iBusyPeriod;
    const double still = StillFor ? StillFor() : 0;
    if (still > frameMs) {
        m_bResting = true;
        m_dDueUs = 0;
        // Not before the frame changes: a tick a little early would find nothing to show.
        const int wait = static_cast<int>(std::ceil(std::min(still, static_cast<double>(kRestMs))));
        if (period() != wait)
            setPeriod(wait);
        return;
    }
    m_bResting = false;
    if (m_dFrameUs <= 0) {
        if (period() != m_iBusyPeriod)
            setPeriod(m_iBusyPeriod);
        return;
    }
    // The frames keep their cadence: a slow tick does not push the later ones back. Frames
    // that take longer than the display's follow each other at once.
    const double now = Microseconds::now();
    m_dDueUs = (m_dDueUs > 0 ? m_dDueUs : m_dLastFrameTimeUs) + m_dFrameUs;
    if (m_dDueUs <= now)
        m_dDueUs = now;
    setPeriod(WaitMs(m_dDueUs - now));
}

void clsPrompterTimer::Wake() {
    if (!m_bResting || mode() == Mode::Off || !enabled())
        return;
    trigger();
    if (mode() == Mode::Off)
        return;
    // The change comes after this tick: the next one shows it a frame from now.
    m_bResting = false;
    if (m_dFrameUs > 0) {
        m_dDueUs = m_dLastFrameTimeUs + m_dFrameUs;
        setPeriod(WaitMs(m_dFrameUs));
    } else {
        setPeriod(m_iBusyPeriod);
    }
}
