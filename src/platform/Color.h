#pragma once
// An RGB colour with components 0-255, as the old framework's colour value.
#include <QColor>
#include <algorithm>

struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b)
        : red(std::clamp(r, 0, 255)), green(std::clamp(g, 0, 255)), blue(std::clamp(b, 0, 255)) {}

    static constexpr Color black() { return {0, 0, 0}; }
    static constexpr Color white() { return {255, 255, 255}; }

    QColor toQColor() const { return QColor(red, green, blue); }
    static Color fromQColor(const QColor& c) { return {c.red(), c.green(), c.blue()}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};
