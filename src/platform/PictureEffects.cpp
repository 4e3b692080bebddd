/*
 * Changes pixels in place through Picture::image(), which ends pending painting before the pixels
 * are touched.
 */
#include "platform/PictureEffects.h"

#include "platform/Picture.h"

#include <QColor>
#include <QImage>

namespace PictureEffects {

void scaleValue(Picture& picture, double factor) {
    QImage& image = picture.image();
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            // The colour goes to HSV and back with its alpha, so a factor of 0.5 takes a value of
            // 0.8 to 0.4 and changes no transparency.
            QColor c = image.pixelColor(x, y);
            float h, s, v, a;
            c.getHsvF(&h, &s, &v, &a);
            c.setHsvF(h, s, float(v * factor), a);
            image.setPixelColor(x, y, c);
        }
}

void alphaToMask(Picture& picture) {
    if (picture.isNull() || !picture.image().hasAlphaChannel())
        return;
    // Plain ARGB32 undoes the premultiplication; otherwise half-transparent colours would come out
    // too dark once made opaque.
    const QImage plain = picture.image().convertToFormat(QImage::Format_ARGB32);
    bool opaque = true;
    QImage mask(plain.size(), QImage::Format_RGB32);
    QImage colours(plain.size(), QImage::Format_RGB32);
    for (int y = 0; y < plain.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        auto* c = reinterpret_cast<QRgb*>(colours.scanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            // Alpha 64 becomes grey 191, which the mask convention reads back as opacity 64.
            const int grey = 255 - qAlpha(in[x]);
            if (grey != 0)
                opaque = false;
            m[x] = qRgb(grey, grey, grey);
            c[x] = qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
        }
    }
    if (opaque)
        return;
    // The image keeps its former format, and the mask set next replaces an earlier one.
    picture.image() = colours.convertToFormat(picture.image().format());
    picture.setMask(mask);
}

} // namespace PictureEffects
