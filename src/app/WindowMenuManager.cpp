#include "app/WindowMenuManager.h"

#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuItem.h"
#include "common/WindowMenuWindow.h"
#include "platform/WindowList.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace {
std::function<QList<QWidget*>()>& order() {
    static std::function<QList<QWidget*>()> o;
    return o;
}
} // namespace

namespace WindowMenuManager {

bool HasWindowButton(const QWidget* window, Qt::WindowType hint) {
    if (!window)
        return false;
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags & Qt::FramelessWindowHint)
        return false;
    const Qt::WindowFlags decoration = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    if (!(flags & decoration))
        return true;
    return flags.testFlag(hint);
}

void Add(WindowMenuWindow* window) { new WindowMenuItem(window); }

void Minimize(QWidget* window) {
    if (HasWindowButton(window, Qt::WindowMinimizeButtonHint))
        window->showMinimized();
}

void Zoom(QWidget* window) {
    if (!window)
        return;
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

QList<QWidget*> WindowOrder() {
    if (order())
        return order()();
    QList<QWidget*> out;
    // Qt's own list of top-level widgets has no order: the platform's list runs front to back.
    for (QWidget* w : WindowList::windows())
        // Qt::Popup shares its Window bit with every window: compare the type, not the bits.
        if (w && w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && !qobject_cast<QMenu*>(w))
            out.append(w);
    return out;
}

void SetWindowOrder(std::function<QList<QWidget*>()> o) { order() = std::move(o); }

void BringAllToFront() {
    // One reading of the order: raising a window that is already shown changes the platform's
    // list only once the window system answers, so a list read afresh would name the same
    // backmost window every time.
    const QList<QWidget*> windows = WindowOrder();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        windows[i]->show();
        windows[i]->raise();
    }
    if (!windows.isEmpty())
        windows.first()->activateWindow();
}

void BringFrontWindowForward() {
    for (QWidget* w : WindowList::windows()) {
        // A minimised window is still visible to Qt; a hidden one stays hidden.
        if (!dynamic_cast<WindowMenuWindow*>(w) || !w->isVisible())
            continue;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
}

void UpdateEntries() {
    QMenu* menu = TelvaneMenuBar::Instance().Menu(QStringLiteral("WindowMenu"));
    if (!menu)
        return;
    for (QAction* a : menu->actions())
        if (auto* entry = dynamic_cast<WindowMenuItem*>(a))
            entry->EnableMenu();
}

} // namespace WindowMenuManager
