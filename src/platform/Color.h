#pragma once
// An RGB colour with components 0-255, as the old framework's colour value.
#include <QColor>
#include <algorithm>
#include <cstdint>

// A byte a component: every run, item and paragraph holds colours, and a long script holds
// many thousands of them.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b)
        : red(static_cast<std::uint8_t>(std::clamp(r, 0, 255))), green(static_cast<std::uint8_t>(std::clamp(g, 0, 255))),
          blue(static_cast<std::uint8_t>(std::clamp(b, 0, 255))) {}

    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color white() { return {255, 255, 255}; }

    QColor toQColor() const { return QColor(red, green, blue); }
    static Color fromQColor(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};
