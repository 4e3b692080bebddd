#pragma once
// One button of the segmented picture toolbar: its segment kind, icon, caption and state.
#include <QString>
#include <memory>

class Picture;
class clsToolbar;

class clsToolbarItem {
public:
    enum enToolbarItemType { SingleButton = 0, LeftButton = 1, CenterButton = 2, RightButton = 3, Spacer = 4 };

    // Any picture may be none; the item is enabled.
    clsToolbarItem(enToolbarItemType kind, const QString& caption, std::shared_ptr<Picture> icon,
                   std::shared_ptr<Picture> disabledIcon);

    enToolbarItemType eType;
    std::shared_ptr<Picture> pictIcon;
    QString sCaption;
    std::shared_ptr<Picture> pictIconDisabled;
    int iLeft = 0;  // set by clsToolbar::Append
    int iWidth = 0; // set by clsToolbar::Append
    // Made from pictIcon at the first drawing in the pressed state.
    std::shared_ptr<Picture> pictIconPressed;
    bool bPressed = false;
    // The toolbar holding the item (a back-reference it clears when it closes); null before
    // Append.
    clsToolbar* oToolbar = nullptr;

    bool Enabled() const { return m_bEnabled; }
    // A changed value is stored and the toolbar (if any) asked to redraw.
    void setEnabled(bool enabled);

private:
    bool m_bEnabled = true;
};
