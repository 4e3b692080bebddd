/*
 * Converts images to tightly packed RGB bytes, the layout the texture uploads read, and fills a
 * tile's buffer with them.
 */
#include "prompter/engine/clsTile.h"

#include <QImage>

#include <cstring>

void CopyRGBtoMemory(const QImage& image, std::uint8_t* out) {
    const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    const qsizetype row = static_cast<qsizetype>(rgb.width()) * 3;
    // Copied row by row because QImage pads scan lines to 4 bytes: 50 pixels are 150 bytes but
    // occupy 152.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(out + y * row, rgb.constScanLine(y), static_cast<size_t>(row));
}

void clsTile::LoadTilePicture(const QImage& picture) {
    // The buffer holds exactly one tile, so a picture of another size is ignored and the old
    // pixels stay.
    if (picture.width() != kSize || picture.height() != kSize)
        return;
    CopyRGBtoMemory(picture, m_mbPixelDataRGB.data());
}
