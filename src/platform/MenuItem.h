#pragma once
// A menu item as the old framework passed it to contextual-menu hooks: the menu being built
// (a base to add items to) or the item that was chosen.
class QAction;
class QMenu;

class MenuItem {
public:
    explicit MenuItem(QMenu* menu = nullptr, QAction* action = nullptr) : menu(menu), action(action) {}
    QMenu* menu;     // not owned
    QAction* action; // not owned
};
