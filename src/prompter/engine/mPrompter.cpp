#include "prompter/engine/mPrompter.h"

#include "app/mPreferences.h"
#include "platform/Screens.h"
#include "prompter/windows/winPrompterStandby.h"

#include <QPointer>

namespace mPrompter {
namespace {
QPointer<winPrompterStandby>& standBy() {
    static QPointer<winPrompterStandby> window;
    return window;
}
} // namespace

bool DualScreenMode() { return mPreferences::DualScreenMode() && mPreferences::FullScreenMode(); }

bool FindScreens(int left, int top, int width, int height, int& primary, int& other) {
    const int cx = left + width / 2, cy = top + height / 2;
    const std::vector<ScreenInfo> screens = Screens::list();
    const int count = static_cast<int>(screens.size());
    for (int i = 0; i < count; ++i) {
        const QRect& s = screens[static_cast<size_t>(i)].bounds;
        if (s.left() < cx && cx < s.left() + s.width() && s.top() < cy && cy < s.top() + s.height())
            primary = i;
        else
            other = i;
    }
    // Indices kept from an earlier search may name a screen that has gone since.
    if (primary < 0 || primary >= count)
        primary = 0;
    if (other < 0 || other >= count)
        other = -1;
    return other >= 0 && primary != other;
}

bool FindScreens(const QWidget* window, int& primary, int& other) {
    if (!window)
        return FindScreens(0, 0, 0, 0, primary, other);
    const QRect g = window->geometry();
    return FindScreens(g.x(), g.y(), g.width(), g.height(), primary, other);
}

bool IsSnowLeopard() { return true; }

void ShowStandBy(const QWidget* window) {
    int primary = 0, other = 0;
    const bool ok = DualScreenMode() && FindScreens(window, primary, other);
    if (!ok) {
        CloseStandBy();
        return;
    }
    QPointer<winPrompterStandby>& w = standBy();
    if (!w) {
        w = new winPrompterStandby();
        w->show();
    }
    const QRect screen = Screens::list()[static_cast<size_t>(other)].bounds;
    w->setGeometry(screen);
    w->PositionControls();
    w->update();
}

void CloseStandBy() {
    QPointer<winPrompterStandby>& w = standBy();
    if (!w)
        return;
    winPrompterStandby* window = w;
    w = nullptr;
    window->close();
    window->deleteLater();
}

winPrompterStandby* StandBy() { return standBy(); }
} // namespace mPrompter
