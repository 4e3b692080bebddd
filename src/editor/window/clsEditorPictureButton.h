#pragma once
// The script editor's icon button: the application's icon button on the editor background in
// every look, with a flat grey silhouette as its disabled icon. No picture is accepted as
// Icon or PressedIcon and clears them (a missing resource costs only the button's pictures).
#include "common/clsPictureButton.h"

class clsEditorPictureButton : public clsPictureButton {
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
    void setIcon(const std::shared_ptr<Picture>& picture);
    // Stored as a masked copy, no repaint; no picture clears that icon.
    void setPressedIcon(const std::shared_ptr<Picture>& picture);

protected:
    Color FaceColor(int) const override { return kEditorBackcolor; }
    std::shared_ptr<Picture> DisabledIconOf(const Picture* source) const override;
};
