#pragma once
// A measurement remembered with the scale it was made at.

namespace FTUtilities {

struct IntegerCache {
    double scale = 0;
    // Negative: not computed.
    int value = -1;

    bool answers(double s) const { return value >= 0 && scale == s; }
    void store(double s, int v) {
        scale = s;
        value = v;
    }
    void clear() {
        scale = 0;
        value = -1;
    }
};

} // namespace FTUtilities
