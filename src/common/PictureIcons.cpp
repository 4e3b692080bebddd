/*
 * Derives icon pictures by cloning the source and changing only the clone, so one source can serve
 * several button states. DrawMaskInto is the exception: it alters the buffer it is given.
 */
#include "common/PictureIcons.h"

#include "platform/Picture.h"
#include "platform/PictureEffects.h"
#include "platform/RuntimeException.h"

#include <QImage>
#include <QPainter>

namespace PictureIcons {

std::shared_ptr<Picture> CopyPicture(const Picture* source) {
    requireObject(source, "picture");
    return source->clone();
}

std::shared_ptr<Picture> MakeMaskedIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    // An empty picture is returned without a mask, having no size to make one from.
    if (!copy->hasMask() && !copy->isNull()) {
        QImage opaque(copy->width(), copy->height(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        copy->setMask(opaque);
    }
    return copy;
}

std::shared_ptr<Picture> MakePressedIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    PictureEffects::scaleValue(*copy, 0.7);
    return copy;
}

void DrawMaskInto(Picture& buffer, const Picture& icon, int x, int y) {
    if (buffer.isNull())
        return;
    // In a mask black is opaque and white transparent, hence the white start and the black
    // rectangle for an unmasked icon.
    QImage mask = buffer.hasMask() ? buffer.mask() : QImage();
    if (mask.isNull()) {
        mask = QImage(buffer.width(), buffer.height(), QImage::Format_RGB32);
        mask.fill(Qt::white);
    }
    {
        QPainter p(&mask);
        if (icon.hasMask())
            p.drawImage(x, y, icon.mask());
        else
            p.fillRect(x, y, icon.width(), icon.height(), Qt::black);
    }
    // Painting went to a separate image, so buffer changes only here, after the painter has
    // finished.
    buffer.setMask(mask);
}

} // namespace PictureIcons
