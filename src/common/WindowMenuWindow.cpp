#include "common/WindowMenuWindow.h"

#include "app/TelvaneMenuBar.h"
#include "app/WindowMenuManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

WindowMenuWindow::WindowMenuWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {
    setMenuBar(TelvaneMenuBar::Instance().CreateMenuBar(this));
    handlers_.Register(QStringLiteral("WindowMinimize"), [this] { return _WindowMinimize_Action(); });
    handlers_.Register(QStringLiteral("WindowZoom"), [this] { return _WindowZoom_Action(); });
}

WindowMenuWindow::~WindowMenuWindow() = default;

void WindowMenuWindow::open() {
    if (opened_)
        return;
    opened_ = true;
    WindowMenuManager::Add(this);
    Open();
    if (!menuBarVisible_)
        addHandledActions();
}

void WindowMenuWindow::setMenuBarVisible(bool visible) {
    menuBarVisible_ = visible;
    menuBar()->setVisible(visible);
    if (!visible)
        addHandledActions();
}

void WindowMenuWindow::addHandledActions() {
    TelvaneMenuBar& bar = TelvaneMenuBar::Instance();
    for (QAction* a : bar.AllItems()) {
        if (a->isSeparator() || a->menu() || a->shortcut().isEmpty())
            continue;
        if (handlers_.Has(a->objectName()) || bar.ApplicationHandlers().Has(a->objectName()))
            addAction(a);
    }
}

bool WindowMenuWindow::HasZoomBox() const {
    return WindowMenuManager::HasWindowButton(this, Qt::WindowMaximizeButtonHint);
}

void WindowMenuWindow::menuEnabling() {
    TelvaneMenuBar& bar = TelvaneMenuBar::Instance();
    if (QAction* a = bar.Item(QStringLiteral("WindowMinimize")))
        a->setEnabled(true);
    // A window without a zoom box has nothing to zoom.
    if (QAction* a = bar.Item(QStringLiteral("WindowZoom")))
        a->setEnabled(HasZoomBox());
    EnableMenuItems();
}

bool WindowMenuWindow::_WindowMinimize_Action() {
    WindowMenuManager::Minimize(this);
    return false;
}

bool WindowMenuWindow::_WindowZoom_Action() {
    WindowMenuManager::Zoom(this);
    return false;
}

void WindowMenuWindow::showEvent(QShowEvent* event) {
    closed_ = false;
    open();
    QMainWindow::showEvent(event);
}

void WindowMenuWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        closed_ = true;
}
