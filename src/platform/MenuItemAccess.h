#pragma once
// The application's menu items by name and their auto-enable flags, for code below the
// application (the text control enables its Edit items). The menu bar registers its lookup
// when it is made; without one every item is missing.
#include <QString>

#include <functional>

class QAction;

namespace MenuItemAccess {

// The item of that name; nullptr when it is missing or no menu bar registered itself.
QAction* item(const QString& name);
void setLookup(std::function<QAction*(const QString& name)> lookup);

// Auto-enable: an item that is on is enabled at each menu update (unless an enabling step
// disables it); one that is off stays disabled unless a step enables it. Items without the
// flag count as on.
bool autoEnable(const QAction* item);
void setAutoEnable(QAction* item, bool on);

// Sets or clears item's check mark; a ticked item is checkable, an unticked one is not.
void setChecked(QAction* item, bool checked);

} // namespace MenuItemAccess
