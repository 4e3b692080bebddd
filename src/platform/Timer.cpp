/*
 * Runs a QTimer countdown while the mode is not Off and the timer is enabled; changing mode or
 * period starts it afresh, and each timeout passes through trigger() to action().
 */
#include "platform/Timer.h"

#include <algorithm>

Timer::Timer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { trigger(); });
}

Timer::~Timer() = default;

void Timer::setMode(Mode mode) {
    mode_ = mode;
    if (mode_ == Mode::Off || !enabled_)
        timer_.stop();
    else
        restartCountdown();
}

void Timer::setPeriod(int milliseconds) {
    period_ = std::max(0, milliseconds);
    if (mode_ != Mode::Off && enabled_)
        restartCountdown();
}

void Timer::reset() {
    if (mode_ != Mode::Off && enabled_)
        restartCountdown();
}

void Timer::setEnabled(bool enabled) {
    // Enabling twice leaves a running countdown untouched.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_)
        timer_.stop();
    else if (mode_ != Mode::Off)
        restartCountdown();
}

void Timer::trigger() {
    if (!enabled_)
        return;
    if (mode_ == Mode::Single) {
        // Switched off before action() runs, so a mode set by the handler starts a new countdown
        // that stays.
        mode_ = Mode::Off;
        timer_.stop();
    }
    action();
}

void Timer::action() {
    Action();
}

void Timer::restartCountdown() {
    timer_.setSingleShot(mode_ == Mode::Single);
    timer_.start(period_);
}
