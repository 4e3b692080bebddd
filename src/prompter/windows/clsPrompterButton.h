#pragma once
// A picture button of the control strip: its icon centred in its rectangle, a darker look
// while pressed and a flat grey one while disabled, both derived from the icon once.
#include "prompter/windows/clsPrompterControl.h"

class clsPrompterButton : public clsPrompterControl {
public:
    // Throws NilObjectException for a null icon.
    clsPrompterButton(int controlID, const std::shared_ptr<Picture>& icon);

    // Setting always stores the icon, rebuilds the derived looks and sets Dirty. Throws
    // NilObjectException for null.
    const std::shared_ptr<Picture>& Icon() const { return m_pictIcon; }
    void setIcon(const std::shared_ptr<Picture>& icon);
    bool Pressed() const { return mPressed; }
    void setPressed(bool value);

    // The derived looks, for the drawing tests.
    const std::shared_ptr<Picture>& DisabledIcon() const { return m_pictDisabled; }
    const std::shared_ptr<Picture>& PressedIcon() const { return m_pictPressed; }

protected:
    bool EventMouseDown(int x, int y) override;
    void EventMouseDrag(int x, int y) override;
    void EventMouseUp(int x, int y) override;
    void EventRender(Graphics& g) override;

private:
    // The icon's copy in flat &c7D7D7D under its mask (an opaque mask when it has none).
    static std::shared_ptr<Picture> MakeDisabledIcon(const std::shared_ptr<Picture>& picture);
    // The icon's copy with every pixel's HSV value times 0.7; the mask unchanged.
    static std::shared_ptr<Picture> MakePressedIcon(const std::shared_ptr<Picture>& picture);

    bool mPressed = false;
    std::shared_ptr<Picture> m_pictDisabled;
    std::shared_ptr<Picture> m_pictIcon;
    std::shared_ptr<Picture> m_pictPressed;
};
