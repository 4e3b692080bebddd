/*
 * Answers with the injected screens while a list is set, else with Qt's, and passes changes on to
 * registered listeners. Qt's screen signals are connected by the first onChanged() that finds an
 * application object; setForTesting() notifies through the same function as those signals.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace {
std::optional<std::vector<ScreenInfo>>& injected() {
    static std::optional<std::vector<ScreenInfo>> screens;
    return screens;
}

struct Listener {
    QPointer<QObject> context;
    std::function<void()> action;
};

std::vector<Listener>& listeners() {
    static std::vector<Listener> all;
    return all;
}

void notifyChanged() {
    std::vector<Listener>& all = listeners();
    std::erase_if(all, [](const Listener& l) { return !l.context; });
    // A listener may add another while it runs.
    const std::vector<Listener> now = all;
    // An earlier action may have destroyed a later listener's context, hence the second test.
    for (const Listener& l : now)
        if (l.context)
            l.action();
}

void watchDesktop() {
    static bool watching = false;
    if (watching || !qGuiApp)
        return;
    // Set only once there is an application, so a call made before that leaves the connecting to a
    // later onChanged().
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [](QScreen*) { notifyChanged(); });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, [](QScreen*) { notifyChanged(); });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, [](QScreen*) { notifyChanged(); });
}
} // namespace

std::vector<ScreenInfo> Screens::list() {
    // An injected empty list counts as set and gives no screens; only nullopt falls through to Qt.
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

void Screens::setForTesting(std::optional<std::vector<ScreenInfo>> screens) {
    injected() = std::move(screens);
    notifyChanged();
}

void Screens::onChanged(QObject* context, std::function<void()> action) {
    watchDesktop();
    listeners().push_back({context, std::move(action)});
}
