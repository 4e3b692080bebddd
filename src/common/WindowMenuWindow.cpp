/*
 * Ties a main window to the application services object, which supplies the menu bar, the shared
 * menu items and the Window-menu entry. The constructor takes the bar and registers two handlers;
 * the first show leads through showEvent to open(), which opened_ limits to one pass. The services
 * pointer is fetched anew for each use and the work skipped when it is null.
 */
#include "common/WindowMenuWindow.h"

#include "common/IApplicationServices.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

WindowMenuWindow::WindowMenuWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {
    if (IApplicationServices* services = IApplicationServices::Get())
        setMenuBar(services->CreateMenuBar(this));
    handlers_.Register(QStringLiteral("WindowMinimize"), [this] { return _WindowMinimize_Action(); });
    handlers_.Register(QStringLiteral("WindowZoom"), [this] { return _WindowZoom_Action(); });
}

WindowMenuWindow::~WindowMenuWindow() = default;

void WindowMenuWindow::open() {
    if (opened_)
        return;
    // Set before the calls below: if Open() shows the window, showEvent comes back here and must
    // not add a second entry.
    opened_ = true;
    if (IApplicationServices* services = IApplicationServices::Get())
        services->AddWindowMenuEntry(this);
    Open();
    // Repeated after Open(), which may have registered more handlers; QWidget keeps an action once
    // however often it is added.
    if (!menuBarVisible_)
        addHandledActions();
}

void WindowMenuWindow::setMenuBarVisible(bool visible) {
    menuBarVisible_ = visible;
    // Without services no bar was set; menuBar() then creates an empty one, so the result is never
    // null.
    menuBar()->setVisible(visible);
    if (!visible)
        addHandledActions();
}

void WindowMenuWindow::addHandledActions() {
    IApplicationServices* services = IApplicationServices::Get();
    if (!services)
        return;
    for (QAction* a : services->AllMenuItems()) {
        // Separators, submenu titles and items without a shortcut have no key to keep working.
        if (a->isSeparator() || a->menu() || a->shortcut().isEmpty())
            continue;
        if (handlers_.Has(a->objectName()) || services->HandlesCommand(a->objectName()))
            addAction(a);
    }
}

bool WindowMenuWindow::HasZoomBox() const {
    IApplicationServices* services = IApplicationServices::Get();
    return services && services->HasWindowButton(this, Qt::WindowMaximizeButtonHint);
}

void WindowMenuWindow::menuEnabling() {
    if (IApplicationServices* services = IApplicationServices::Get()) {
        if (QAction* a = services->MenuItem(QStringLiteral("WindowMinimize")))
            a->setEnabled(true);
        // A window without a zoom box has nothing to zoom.
        if (QAction* a = services->MenuItem(QStringLiteral("WindowZoom")))
            a->setEnabled(HasZoomBox());
    }
    EnableMenuItems();
}

bool WindowMenuWindow::_WindowMinimize_Action() {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->MinimizeWindow(this);
    return false;
}

bool WindowMenuWindow::_WindowZoom_Action() {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->ZoomWindow(this);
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
