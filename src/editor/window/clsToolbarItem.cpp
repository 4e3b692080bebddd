/*
 * Holds a toolbar button's data and asks its bar to redraw when the enabled state changes.
 */
#include "editor/window/clsToolbarItem.h"

#include "editor/window/clsToolbar.h"

clsToolbarItem::clsToolbarItem(enToolbarItemType kind, const QString& caption, std::shared_ptr<Picture> icon,
                               std::shared_ptr<Picture> disabledIcon)
    : eType(kind), pictIcon(std::move(icon)), sCaption(caption), pictIconDisabled(std::move(disabledIcon)) {}

void clsToolbarItem::setEnabled(bool enabled) {
    // An unchanged state costs no redraw, so callers may set it repeatedly.
    if (enabled == m_bEnabled)
        return;
    m_bEnabled = enabled;
    if (oToolbar)
        oToolbar->Invalidate();
}
