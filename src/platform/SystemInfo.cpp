/*
 * Asks Qt for desktop settings only when a GUI application exists, else gives fixed defaults.
 */
#include "platform/SystemInfo.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>
#include <cmath>

namespace {
// A null instance and a plain QCoreApplication both fail the cast.
bool haveGuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

int doubleClickTicks() {
    int ms = 500;
    if (haveGuiApp())
        ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // An interval of 400 ms gives 24 ticks.
    return static_cast<int>(std::lround(ms * 60.0 / 1000.0));
}

int startDragDistance() {
    return haveGuiApp() ? QGuiApplication::styleHints()->startDragDistance() : 10;
}

Color highlightColor() {
    if (!haveGuiApp())
        return {48, 140, 198};
    return Color::fromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight));
}
