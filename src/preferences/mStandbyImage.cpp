#include "preferences/mStandbyImage.h"

#include "platform/Bytes.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace mStandbyImage {

namespace {

bool withinSides(int w, int h) { return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide; }

} // namespace

QString Encode(const Picture* picture) {
    if (!picture || picture->isNull() || !withinSides(picture->width(), picture->height()))
        return QString();
    const QByteArray png = picture->toPNG();
    if (png.isEmpty() || png.size() > kMaxPNGBytes)
        return QString();
    return base64EncodeLines(png, 76);
}

std::shared_ptr<Picture> FromBytes(const QByteArray& bytes) {
    // Base64 of the largest allowed PNG; a JPEG read from a file is bounded the same way.
    if (bytes.isEmpty() || bytes.size() > kMaxPNGBytes)
        return nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid() && !withinSides(declared.width(), declared.height()))
        return nullptr;
    auto picture = Picture::fromData(bytes);
    if (!picture || picture->isNull() || !withinSides(picture->width(), picture->height()))
        return nullptr;
    return picture;
}

std::shared_ptr<Picture> Decode(const QString& text) {
    const std::optional<QByteArray> bytes = base64Decode(text);
    if (!bytes || bytes->isEmpty())
        return nullptr;
    return FromBytes(*bytes);
}

std::shared_ptr<Picture> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPNGBytes)
        return nullptr;
    auto picture = FromBytes(file.readAll());
    // What cannot be stored is refused now, while the old choice is still in place.
    if (picture && Encode(picture.get()).isEmpty())
        return nullptr;
    return picture;
}

} // namespace mStandbyImage
