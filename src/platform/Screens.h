#pragma once
// The screens of the desktop, in the platform's order (the primary screen first, then the
// others as Qt lists them). Tests replace the list so that placement runs on known screens.
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QObject;

struct ScreenInfo {
    QRect bounds;    // the whole screen, global pixels
    QRect available; // the part windows may use (without panels and docks)
};

class Screens {
public:
    // The current screens; the injected list while one is set.
    static std::vector<ScreenInfo> list();
    // Replaces the desktop's screens for every later list(); nullopt restores them. Either
    // counts as a change of the screens.
    static void setForTesting(std::optional<std::vector<ScreenInfo>> screens);
    // Calls action after every change of the screens (one added or removed, another primary,
    // a list set for testing) for as long as context lives. Called at once, within the change.
    static void onChanged(QObject* context, std::function<void()> action);
};
