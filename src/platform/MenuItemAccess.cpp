/*
 * Finds menu actions by name through one lookup function shared by the whole process, and keeps
 * the auto-enable flag as a dynamic property on the action itself, so no separate table has to
 * follow actions as they come and go.
 */
#include "platform/MenuItemAccess.h"

#include <QAction>
#include <QVariant>

namespace {
const char* const kAutoEnable = "orlentaAutoEnable";
std::function<QAction*(const QString&)>& lookupFunction() {
    static std::function<QAction*(const QString&)> f;
    return f;
}
} // namespace

QAction* MenuItemAccess::item(const QString& name) {
    const auto& f = lookupFunction();
    return f ? f(name) : nullptr;
}

void MenuItemAccess::setLookup(std::function<QAction*(const QString&)> lookup) {
    lookupFunction() = std::move(lookup);
}

bool MenuItemAccess::autoEnable(const QAction* item) {
    // A null item and an action without the property both give an invalid QVariant, which the next
    // line counts as on.
    const QVariant v = item ? item->property(kAutoEnable) : QVariant();
    return !v.isValid() || v.toBool();
}

void MenuItemAccess::setAutoEnable(QAction* item, bool on) {
    if (item)
        item->setProperty(kAutoEnable, on);
}

void MenuItemAccess::setChecked(QAction* item, bool checked) {
    if (!item)
        return;
    // An unticked item shows no box, as one never ticked: a checkable item keeps an empty one.
    if (checked)
        item->setCheckable(true);
    item->setChecked(checked);
    if (!checked)
        item->setCheckable(false);
}
