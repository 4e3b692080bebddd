/*
 * Each entry adds itself to the Window menu, takes its window's current title at every menu
 * update, and removes itself once that window is closed or destroyed.
 */
#include "app/WindowMenuItem.h"

#include "app/TelvaneMenuBar.h"
#include "common/WindowMenuWindow.h"

#include <QMenu>

WindowMenuItem::WindowMenuItem(WindowMenuWindow* window) : mWindow(window) {
    setText(CaptionFor(window ? window->windowTitle() : QString()));
    if (QMenu* menu = TelvaneMenuBar::Instance().Menu(QStringLiteral("WindowMenu"))) {
        setParent(menu);
        menu->addAction(this);
    }
    connect(this, &QAction::triggered, this, [this] { Action(); });
}

QString WindowMenuItem::CaptionFor(const QString& title) {
    // "[*][*]" shows a literal "[*]"; a single "[*]" is the placeholder.
    QString t = title;
    const QChar hold(0xFFFF);
    // The doubled mark is parked as a single character while lone marks are removed: "A[*][*] &
    // B[*]" ends as "A[*] && B".
    t.replace(QLatin1String("[*][*]"), QString(hold));
    t.remove(QLatin1String("[*]"));
    t.replace(hold, QLatin1String("[*]"));
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    return t;
}

bool WindowMenuItem::EnableMenu() {
    if (!mWindow || mWindow->isClosed()) {
        if (QWidget* w = qobject_cast<QWidget*>(parent()))
            w->removeAction(this);
        mWindow = nullptr;
        // Deletion waits for the event loop, because this runs while UpdateEntries is still
        // working with the entry.
        deleteLater();
        return false;
    }
    setText(CaptionFor(mWindow->windowTitle()));
    setEnabled(true);
    return true;
}

void WindowMenuItem::Action() {
    if (!mWindow)
        return;
    if (mWindow->isMinimized())
        mWindow->showNormal();
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}
