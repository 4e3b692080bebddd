#pragma once
// What the windows and panels below the application ask of it: the shared menu bar, the
// Window menu and the commands that belong to no window. The application puts its one
// implementation in place at start-up; until then there is none, and askers do without.
#include "platform/Color.h"

#include <QList>
#include <QString>
#include <Qt>

#include <exception>
#include <optional>

class FileReference;
class QAction;
class QMenu;
class QMenuBar;
class QPrinter;
class QWidget;
class WindowMenuWindow;

class IApplicationServices {
public:
    virtual ~IApplicationServices() = default;

    // The one in place; nullptr before the application set it.
    static IApplicationServices* Get();
    static void Set(IApplicationServices* services);

    // The shared menus: a new menu bar for window (the window owns it); the item or menu of
    // that name anywhere in the tree (nullptr when none); every item, depth first.
    virtual QMenuBar* CreateMenuBar(QWidget* window) = 0;
    virtual QAction* MenuItem(const QString& name) = 0;
    virtual QMenu* Menu(const QString& name) = 0;
    virtual QList<QAction*> AllMenuItems() = 0;
    // True when the application's own handlers take the command name.
    virtual bool HandlesCommand(const QString& name) = 0;
    // Asks every window to close, front to back; true when all closed and the program quits.
    virtual bool QuitApplication() = 0;

    // The Window menu: an entry for window; the title-bar buttons; Minimize and Zoom Window.
    virtual void AddWindowMenuEntry(WindowMenuWindow* window) = 0;
    virtual bool HasWindowButton(const QWidget* window, Qt::WindowType hint) = 0;
    virtual void MinimizeWindow(QWidget* window) = 0;
    virtual void ZoomWindow(QWidget* window) = 0;

    // The commands that belong to no window.
    virtual bool OpenRecent(const FileReference& file) = 0;
    virtual void EditPreferences() = 0;
    virtual void ShowAbout() = 0;
    // Format > Font: the front editor's selection takes the font.
    virtual void FormatFont(const QString& fontName) = 0;
    virtual void ShowHelp() = 0;
    virtual void CheckForUpdates(bool userAsked) = 0;
    virtual void ReportBug(const std::exception& error) = 0;
    // The program's page setup, made at its first use; nullptr without an application.
    virtual QPrinter* PageSetup() = 0;
    // The editor windows' background colour; none without an application.
    virtual std::optional<Color> EditorBackcolor() = 0;

    // The window takes up changed settings: a prompter window reloads, an editor window
    // runs PreferencesChanged, others are left alone.
    virtual void TakeUpPreferences(QWidget* window) = 0;
};
