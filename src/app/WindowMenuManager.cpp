#include "app/WindowMenuManager.h"

#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuItem.h"
#include "app/WindowMenuWindow.h"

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
    for (QWidget* w : QApplication::topLevelWidgets())
        // Qt::Popup shares its Window bit with every window: compare the type, not the bits.
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && !qobject_cast<QMenu*>(w))
            out.append(w);
    return out;
}

void SetWindowOrder(std::function<QList<QWidget*>()> o) { order() = std::move(o); }

void BringAllToFront() {
    const qsizetype n = WindowOrder().size();
    for (qsizetype i = 0; i < n; ++i) {
        const QList<QWidget*> windows = WindowOrder(); // afresh: the last shown is now in front
        if (windows.isEmpty())
            return;
        QWidget* back = windows.last();
        back->show();
        back->raise();
        back->activateWindow();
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
