#pragma once
// The program's one menu bar: the File, Edit, Format, Window and Help menus with every item's
// name (its objectName), caption, shortcut and auto-enable flag. It owns one QMenu or QAction
// per item; every window shows the same menus in a QMenuBar of its own.
//
// A command (a chosen item or its shortcut) goes to the handlers of the focus control of the
// front window, then of the front window, then of the application, until one answers true.
// The menu update (every item back to its auto-enable state, then the front window's and its
// focus control's enabling) runs before a menu opens and before a shortcut is matched.
#include "common/MenuHandlerRegistry.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class TelvaneMenuBar : public QObject {
public:
    // The one instance, made on the first call (an application must exist).
    static TelvaneMenuBar& Instance();

    // The five menus in their order.
    QList<QMenu*> Menus() const { return menus_; }
    // The item of that name anywhere in the tree (a menu's or submenu's item is its
    // menuAction()); nullptr when none.
    QAction* Item(const QString& name) const;
    // The menu or submenu of that name; nullptr when none.
    QMenu* Menu(const QString& name) const;

    // Auto-enable: an item that is on is enabled at each menu update (unless an enabling step
    // disables it); one that is off is disabled unless a step enables it. Items without the
    // flag count as on.
    static bool AutoEnable(const QAction* item);
    static void SetAutoEnable(QAction* item, bool on);

    // Sets or clears item's check mark; a ticked item is checkable, an unticked one is not.
    static void SetChecked(QAction* item, bool checked);

    // A new menu bar for window, showing the shared menus (the window owns it).
    QMenuBar* CreateMenuBar(QWidget* window) const;

    // The application's own handlers (the last to be asked).
    MenuHandlerRegistry& ApplicationHandlers() { return appHandlers_; }
    // Routes the command name; true when a handler handled it.
    bool Dispatch(const QString& name);
    // The menu update.
    void UpdateMenus();

    // Every action of the tree, submenus included, depth first.
    QList<QAction*> AllItems() const;

    // Quitting: every window of the window order is asked to close, front to back; the first
    // refusal stops it; when all have closed, Quit runs (QCoreApplication::quit by default).
    bool QuitApplication();
    std::function<void()> Quit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TelvaneMenuBar();
    ~TelvaneMenuBar() override;

    void FileMenu();
    void EditMenu();
    void FormatMenu();
    void WindowMenu();
    void HelpMenu();

    QMenu* addMenu(const QString& name, const QString& caption);
    QMenu* addSubmenu(QMenu* menu, const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const char* shortcut,
                     bool autoEnable);
    void watch(QMenu* menu);

    QList<QMenu*> menus_;
    QList<QMenu*> allMenus_;
    MenuHandlerRegistry appHandlers_;
    bool updating_ = false;
};
