#pragma once
// The application's icon button: a normal icon, a pressed icon (HSV value × 0.7) and a
// disabled icon (shown at partial strength) on a flat grey face with an optional one-pixel
// border. Value, set by the owner, draws it pressed; the button never changes Value itself.
#include "common/DrawnControl.h"
#include "platform/Color.h"
#include "platform/Event.h"

#include <memory>

class Picture;

class clsPictureButton : public DrawnControl {
public:
    explicit clsPictureButton(QWidget* parent = nullptr);
    ~clsPictureButton() override;

    // The normal icon. Setting it derives the pressed and disabled icons and redraws; a
    // missing picture throws NilObjectException and keeps the icons as they were.
    std::shared_ptr<Picture> Icon() const { return mEnabledIcon; }
    void setIcon(const std::shared_ptr<Picture>& picture);
    std::shared_ptr<Picture> PressedIcon() const { return mPressedIcon; }
    std::shared_ptr<Picture> DisabledIcon() const { return mDisabledIcon; }

    bool Value() const { return mValue; }
    // Stores a changed value and redraws; an equal value changes nothing.
    void setValue(bool value);

    bool HasBorder = true;
    bool Transparent = false;

    // Look colours (face, border) of the three states.
    static constexpr Color kDisabledFace{239, 239, 239}, kDisabledBorder{194, 194, 194};
    static constexpr Color kPressedFace{172, 172, 172}, kPressedBorder{117, 117, 117};
    static constexpr Color kNormalFace{244, 244, 244}, kNormalBorder{149, 149, 149};

    Event<void()> Action;
    Event<void()> MouseDownEvent;
    Event<void()> MouseUpEvent;
    Event<void()> OpenEvent;

    bool isPressed() const { return m_bPressed; }

protected:
    // The looks of the states (0 disabled, 1 pressed, 2 normal), for buttons of other colours.
    virtual Color FaceColor(int state) const;
    virtual Color BorderColor(int state) const;
    // The disabled icon derived from an icon.
    virtual std::shared_ptr<Picture> DisabledIconOf(const Picture* source) const { return MakeDisabledIcon(source); }
    void setPressedIcon(const std::shared_ptr<Picture>& picture);
    void setDisabledIcon(const std::shared_ptr<Picture>& picture);

    bool MouseDown(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    void Paint(Graphics& g) override;
    void Open() override;

    std::shared_ptr<Picture> mEnabledIcon, mPressedIcon, mDisabledIcon;

private:
    static std::shared_ptr<Picture> MakeDisabledIcon(const Picture* source);
    void Render(Graphics& g, bool intoBuffer);
    bool inside(int x, int y) const;

    bool mValue = false;
    bool m_bPressed = false;
    std::unique_ptr<Picture> m_picBuffer;
};
