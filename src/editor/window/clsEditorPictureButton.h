#pragma once
// The script editor's icon button: a normal, pressed (HSV value × 0.7) or disabled (flat grey
// silhouette) icon centred on the editor background, with an optional one-pixel border. Value,
// set by the owner, shows the pressed look; the button never changes it itself.
#include "app/DrawnControl.h"
#include "platform/Color.h"
#include "platform/Event.h"

#include <memory>

class Picture;

class clsEditorPictureButton : public DrawnControl {
public:
    explicit clsEditorPictureButton(QWidget* parent = nullptr);
    ~clsEditorPictureButton() override;

    // The editor window's background colour, behind the button in every look.
    static constexpr Color kEditorBackcolor{0x50, 0x51, 0x53};
    static constexpr Color kDisabledBorder{0xC2, 0xC2, 0xC2};
    static constexpr Color kPressedBorder{0x75, 0x75, 0x75};
    static constexpr Color kNormalBorder{0x95, 0x95, 0x95};
    static constexpr Color kSilhouette{0x7D, 0x7D, 0x7D};

    // Setting Icon derives the pressed and disabled icons and repaints at once; no picture
    // clears all three icons (background and border only).
    std::shared_ptr<Picture> Icon() const { return mEnabledIcon; }
    void setIcon(const std::shared_ptr<Picture>& picture);
    // Stored as a masked copy, no repaint; no picture clears that icon.
    std::shared_ptr<Picture> PressedIcon() const { return mPressedIcon; }
    void setPressedIcon(const std::shared_ptr<Picture>& picture);
    std::shared_ptr<Picture> DisabledIcon() const { return mDisabledIcon; }

    bool Value() const { return mValue; }
    // A changed value is stored and repainted at once; an equal one changes nothing.
    void setValue(bool value);

    bool HasBorder = true;
    bool Transparent = false;

    Event<void()> Action;
    Event<void()> MouseDownEvent;
    Event<void()> MouseUpEvent;
    Event<void()> OpenEvent;

    bool isPressed() const { return m_bPressed; }

protected:
    bool MouseDown(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y) override;
    void Paint(Graphics& g) override;
    void Open() override;

private:
    void setDisabledIcon(const std::shared_ptr<Picture>& picture);
    static std::shared_ptr<Picture> MakeDisabledIcon(const Picture* source);
    void Render(Graphics& g, bool intoBuffer);
    bool inside(int x, int y) const { return 0 <= x && x <= width() && 0 <= y && y <= height(); }

    std::shared_ptr<Picture> mDisabledIcon, mEnabledIcon, mPressedIcon;
    bool mValue = false;
    bool m_bPressed = false;
    std::unique_ptr<Picture> m_picBuffer;
};
