/*
 * Reads the steady clock as fractional microseconds, unless a replacement source is set, in which
 * case each call of now asks that function instead.
 */
#include "platform/Microseconds.h"

#include <chrono>

namespace {

std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}

} // namespace

double Microseconds::now() {
    if (const auto& s = source())
        return s();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::micro>(since).count();
}

void Microseconds::setSource(std::function<double()> s) {
    source() = std::move(s);
}
