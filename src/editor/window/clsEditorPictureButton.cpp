/*
 * Handles two cases the base button is not given here: an empty picture, which drops stored icons,
 * and the flat disabled look, made by filling a copy of the source with one grey while its mask
 * keeps the shape.
 */
#include "editor/window/clsEditorPictureButton.h"

#include "common/PictureIcons.h"
#include "platform/Picture.h"

#include <QImage>

using namespace PictureIcons;

clsEditorPictureButton::clsEditorPictureButton(QWidget* parent) : clsPictureButton(parent) {}

clsEditorPictureButton::~clsEditorPictureButton() = default;

void clsEditorPictureButton::setIcon(const std::shared_ptr<Picture>& picture) {
    if (picture) {
        clsPictureButton::setIcon(picture);
        return;
    }
    // The base setter is not reached on this path, so the repaint must be requested here.
    mEnabledIcon.reset();
    mDisabledIcon.reset();
    mPressedIcon.reset();
    Refresh();
}

void clsEditorPictureButton::setPressedIcon(const std::shared_ptr<Picture>& picture) {
    if (picture)
        clsPictureButton::setPressedIcon(picture);
    else
        mPressedIcon.reset();
}

std::shared_ptr<Picture> clsEditorPictureButton::DisabledIconOf(const Picture* source) const {
    auto copy = CopyPicture(source);
    if (copy->isNull())
        return copy;
    // A source without a mask gets a uniform one of its own size.
    if (!copy->hasMask()) {
        QImage mask(copy->width(), copy->height(), QImage::Format_RGB32);
        mask.fill(kEditorBackcolor.toQColor());
        copy->setMask(mask);
    }
    // A flat grey silhouette of the visible shape; the mask stays as it is.
    copy->image().fill(kSilhouette.toQColor());
    return copy;
}
