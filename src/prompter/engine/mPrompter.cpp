#include "prompter/engine/mPrompter.h"

#include "common/mPreferences.h"
#include "platform/Screens.h"
#include "prompter/windows/winPrompterStandby.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace mPrompter {
namespace {
QPointer<winPrompterStandby>& standBy() {
    static QPointer<winPrompterStandby> window;
    return window;
}

// The window the standby was last brought into line for; a change of the screens does it
// again, so the standby comes back with its screen.
QPointer<QWidget>& standByFor() {
    static QPointer<QWidget> window;
    return window;
}

void closeWindow() {
    QPointer<winPrompterStandby>& w = standBy();
    if (!w)
        return;
    winPrompterStandby* window = w;
    w = nullptr;
    window->close();
    window->deleteLater();
}

void place(const QWidget* window, bool beneath);

void followScreens() {
    static bool following = false;
    if (following || !qApp)
        return;
    following = true;
    static bool pending = false;
    Screens::onChanged(qApp, [] {
        if (pending)
            return;
        pending = true;
        // After the change: the platform moves windows off a screen that went first.
        QTimer::singleShot(0, qApp, [] {
            pending = false;
            if (standByFor())
                place(standByFor(), true);
        });
    });
}

// beneath: a standby made anew goes below the windows there, so it cannot cover a talent
// window that stayed on its screen while the screen was away.
void place(const QWidget* window, bool beneath) {
    int primary = 0, other = 0;
    const bool ok = DualScreenMode() && FindScreens(window, primary, other);
    if (!ok) {
        closeWindow();
        return;
    }
    QPointer<winPrompterStandby>& w = standBy();
    if (!w) {
        w = new winPrompterStandby();
        w->show();
        if (beneath)
            w->lower();
    }
    const QRect screen = Screens::list()[static_cast<size_t>(other)].bounds;
    w->setGeometry(screen);
    w->PositionControls();
    w->update();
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

void PlaceInAvailableArea(QWidget* window, const QWidget* near) {
    const std::vector<ScreenInfo> screens = Screens::list();
    if (!window || screens.empty())
        return;
    int index = 0, other = 0;
    if (near)
        FindScreens(near, index, other);
    const QRect area = screens[static_cast<size_t>(index)].available;
    // The frame is known once the window manager has framed the window; 0 before.
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    const QSize extra(frame.width() - inner.width(), frame.height() - inner.height());
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QSize size = window->size().boundedTo(area.size() - extra).expandedTo(least);
    window->resize(size);
    const QSize outer = size + extra;
    const int left = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    // move() places the frame's top left corner.
    window->move(left, top);
}

bool IsSnowLeopard() { return true; }

void ShowStandBy(const QWidget* window) {
    followScreens();
    standByFor() = const_cast<QWidget*>(window);
    place(window, false);
}

void CloseStandBy() {
    standByFor() = nullptr;
    closeWindow();
}

winPrompterStandby* StandBy() { return standBy(); }
} // namespace mPrompter
