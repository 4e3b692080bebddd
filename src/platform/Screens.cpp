#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<std::vector<ScreenInfo>>& injected() {
    static std::optional<std::vector<ScreenInfo>> screens;
    return screens;
}
} // namespace

std::vector<ScreenInfo> Screens::list() {
    if (injected())
        return *injected();
    std::vector<ScreenInfo> out;
    if (!qGuiApp)
        return out;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        out.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            out.push_back({s->geometry(), s->availableGeometry()});
    return out;
}

void Screens::setForTesting(std::optional<std::vector<ScreenInfo>> screens) { injected() = std::move(screens); }
