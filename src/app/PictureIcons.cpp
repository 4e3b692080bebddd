/*
 * Derives icon pictures by changing a clone of the source; both variants start from CopyPicture
 * and so share its check for a missing source.
 */
#include "app/PictureIcons.h"

#include "platform/Picture.h"
#include "platform/PictureEffects.h"
#include "platform/RuntimeException.h"

#include <QImage>

namespace PictureIcons {

std::shared_ptr<Picture> CopyPicture(const Picture* source) {
    requireObject(source, "picture");
    return source->clone();
}

std::shared_ptr<Picture> MakeMaskedIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    // An existing mask is kept, and a null picture has no size to build one from.
    if (!copy->hasMask() && !copy->isNull()) {
        QImage opaque(copy->width(), copy->height(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        copy->setMask(opaque);
    }
    return copy;
}

std::shared_ptr<Picture> MakePressedIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    // Scales the copy in place, so the source can go on serving as the unpressed icon.
    PictureEffects::scaleValue(*copy, 0.7);
    return copy;
}

} // namespace PictureIcons
