/*
 * Scales a picture in proportion, computing the size in doubles and resampling image and mask
 * alike.
 */
#include "common/modGlobals.h"

#include "platform/Picture.h"

#include <QImage>
#include <algorithm>

namespace modGlobals {

std::shared_ptr<Picture> ResizePic(const std::shared_ptr<Picture>& picture, int width, int height) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return nullptr;
    const double ratio = double(picture->width()) / double(picture->height());
    double w, h;
    // Only the bound of the longer side counts: 400 × 200 with bounds 100 and 10 has ratio 2 and
    // becomes 100 × 50, past the second bound. A square picture goes by height.
    if (picture->height() < picture->width()) {
        w = width;
        h = width / ratio;
    } else {
        w = ratio * height;
        h = height;
    }
    if (w < 1 && w > 0)
        w = 1;
    if (h < 1 && h > 0)
        h = 1;
    // Clamp before converting: a huge bound must not overflow the integer.
    const double limit = Picture::kMaxSide + 1.0;
    const int tw = static_cast<int>(std::clamp(w, 0.0, limit));
    const int th = static_cast<int>(std::clamp(h, 0.0, limit));
    if (!Picture::isAcceptableSize(tw, th))
        return nullptr;
    const QImage& source = picture->image();
    QImage scaled = source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDotsPerMeterX(source.dotsPerMeterX());
    scaled.setDotsPerMeterY(source.dotsPerMeterY());
    auto result = std::make_shared<Picture>(scaled);
    if (picture->hasMask())
        result->setMask(picture->mask().scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return result;
}

} // namespace modGlobals
