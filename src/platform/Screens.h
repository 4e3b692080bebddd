#pragma once
// The screens of the desktop, in the platform's order (the primary screen first, then the
// others as Qt lists them). Tests replace the list so that placement runs on known screens.
#include <QRect>
#include <optional>
#include <vector>

struct ScreenInfo {
    QRect bounds;    // the whole screen, global pixels
    QRect available; // the part windows may use (without panels and docks)
};

class Screens {
public:
    // The current screens; the injected list while one is set.
    static std::vector<ScreenInfo> list();
    // Replaces the desktop's screens for every later list(); nullopt restores them.
    static void setForTesting(std::optional<std::vector<ScreenInfo>> screens);
};
