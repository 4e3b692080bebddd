#pragma once
// The monotonic microsecond clock the frame loop measures with (std::chrono::steady_clock).
// Tests put a clock of their own in its place; nothing else reads the time through here.
#include <functional>

namespace Microseconds {

// Microseconds since an arbitrary fixed point, with the fraction; never goes backwards
// (unless a test's own source does).
double now();

// Makes source the clock every now() reads; an empty function restores the real clock.
void setSource(std::function<double()> source);

// Puts a source in place for its lifetime and restores the real clock afterwards.
class ScopedSource {
public:
    explicit ScopedSource(std::function<double()> source) { setSource(std::move(source)); }
    ~ScopedSource() { setSource({}); }
    ScopedSource(const ScopedSource&) = delete;
    ScopedSource& operator=(const ScopedSource&) = delete;
};

} // namespace Microseconds
