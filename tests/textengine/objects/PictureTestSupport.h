#pragma once
// Pictures with a known pixel pattern for the picture item's tests.
#include "platform/Color.h"
#include "platform/Picture.h"

#include <memory>
#include <string>

namespace picturetest {

// Every pixel a different colour, so that a swapped row or column shows.
inline Color patternAt(int x, int y) { return Color((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x ^ y) % 256); }

inline std::shared_ptr<Picture> patterned(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->setPixel(x, y, patternAt(x, y));
    return p;
}

inline std::shared_ptr<Picture> filled(int w, int h, Color c) {
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->setPixel(x, y, c);
    return p;
}

// "" when both pictures have the same size and pixels, else where they first differ.
inline std::string firstDifference(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

} // namespace picturetest
