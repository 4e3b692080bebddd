/*
 * Holds an off-screen image with an optional mask and converts it to and from PNG and JPEG. Sizes
 * are checked before pixels are stored: the constructors throw, while the decoders return nullptr.
 * Graphics objects listed in contexts_ paint on the image or the mask, so the methods that replace
 * or write those pixels end such painting first. Output goes through maskedPart(), which turns the
 * mask into alpha.
 */
#include "platform/Picture.h"

#include "platform/Graphics.h"
#include "platform/RuntimeException.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
// Enough for the largest picture allowed (kMaxPixels × 4 bytes), in MiB.
constexpr int kAllocationLimitMB = 256;

void requireAcceptable(qint64 w, qint64 h) {
    if (!Picture::isAcceptableSize(w, h))
        throw OutOfBoundsException(QStringLiteral("picture size %1 x %2 beyond the limits").arg(w).arg(h));
}

// Reads rows as 32-bit QRgb values, so an image with an alpha channel must be in a 32-bit ARGB
// format, as maskedImage() gives.
bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

bool startsWith(const QByteArray& data, const char* sig, int n) {
    return data.size() >= n && std::equal(sig, sig + n, data.constData());
}
bool isPNG(const QByteArray& d) { return startsWith(d, "\x89PNG\r\n\x1a\n", 8); }
bool isJPEG(const QByteArray& d) { return startsWith(d, "\xFF\xD8\xFF", 3); }

// Returns nullptr for data that can't be read or is too large. The format comes from the caller's
// signature check, and detection is off so that no other decoder is tried.
std::shared_ptr<Picture> decode(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The largest picture needs 64,000,000 × 4 = 256,000,000 bytes, about 244 MiB, which fits the
    // limit of 256.
    reader.setAllocationLimit(kAllocationLimitMB);
    // The header's size decides before any pixel memory exists.
    const QSize declared = reader.size();
    if (declared.isValid() && !Picture::isAcceptableSize(declared.width(), declared.height()))
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    // Needed although the header was checked: the header may give no valid size, and the Picture
    // constructor would throw where this function promises nullptr.
    if (!Picture::isAcceptableSize(image.width(), image.height()))
        return nullptr;
    return std::make_shared<Picture>(std::move(image));
}

// A negative quality leaves the writer's default in place; a failed write gives an empty array.
QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

bool Picture::isAcceptableSize(qint64 width, qint64 height) {
    // The sides are tested before the product. 8000 × 8000 is exactly 64,000,000 and passes; 16384
    // × 16384 has good sides but 268,435,456 pixels and fails.
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

Picture::Picture(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    requireAcceptable(width, height);
    image_ = QImage(width, height, kFormat);
    image_.fill(Qt::white);
}

Picture::Picture(const QImage& image) {
    if (image.isNull())
        return;
    requireAcceptable(image.width(), image.height());
    image_ = image.convertToFormat(kFormat);
}

Picture::Picture(QImage&& image) {
    if (image.isNull())
        return;
    requireAcceptable(image.width(), image.height());
    // In place where the depths agree: a decoded picture is not held twice.
    image.convertTo(kFormat);
    image_ = std::move(image);
}

// The contexts hold on to this picture, so they are told that it goes before its images are
// destroyed.
Picture::~Picture() {
    for (Graphics* g : contexts_)
        g->targetDestroyed();
}

// Starts from an empty picture and fills in deep copies. The drawing contexts stay with the
// original.
std::shared_ptr<Picture> Picture::clone() const {
    auto copy = std::make_shared<Picture>(0, 0);
    copy->image_ = image_.copy();
    copy->mask_ = mask_.copy();
    return copy;
}

QImage& Picture::image() {
    endPainting(false);
    return image_;
}

// Mask painting ends first because mask_ is about to be replaced under its painter. A null mask,
// or a null picture, leaves no mask.
void Picture::setMask(const QImage& mask) {
    endPainting(true);
    if (mask.isNull() || image_.isNull()) {
        mask_ = QImage();
        return;
    }
    QImage m = mask.convertToFormat(QImage::Format_RGB32);
    if (m.size() != image_.size())
        m = m.scaled(image_.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    mask_ = m;
}

void Picture::clearMask() { setMask(QImage()); }

std::unique_ptr<Graphics> Picture::graphics() { return std::make_unique<Graphics>(*this, false); }

// A new mask starts black, so the picture stays fully opaque until something lighter is drawn on
// it.
std::unique_ptr<Graphics> Picture::maskGraphics() {
    if (mask_.isNull() && !image_.isNull()) {
        mask_ = QImage(image_.size(), QImage::Format_RGB32);
        mask_.fill(Qt::black);
    }
    return std::make_unique<Graphics>(*this, true);
}

Color Picture::pixel(int x, int y) const {
    if (!image_.valid(x, y))
        return Color();
    const QRgb p = image_.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

void Picture::setPixel(int x, int y, Color color) {
    if (!image_.valid(x, y))
        return;
    endPainting(false);
    // Opaque, so the premultiplied value is the plain one.
    image_.setPixel(x, y, qRgb(color.red, color.green, color.blue));
}

QImage Picture::maskedImage() const { return mask_.isNull() ? image_ : maskedPart(image_.rect()); }

// Cuts both image and mask to the part, then scales each pixel by its opacity. Working on the part
// alone saves masking the whole picture.
QImage Picture::maskedPart(const QRect& part) const {
    if (mask_.isNull())
        return image_.copy(part);
    // The image may have been replaced through image() since the mask was set.
    const QImage mask =
        (mask_.size() == image_.size()
             ? mask_
             : mask_.scaled(image_.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation))
            .copy(part);
    QImage out = image_.copy(part);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Grey 64 gives opacity 191, and a channel of 200 becomes (200 × 191 + 127) / 255 =
            // 150; the 127 rounds to nearest. Black gives 255 and leaves the pixel as it is.
            const int opacity = 255 - qGray(m[x]);
            if (opacity == 255)
                continue;
            const QRgb p = line[x];
            // Premultiplied: every channel scales with the opacity.
            auto scale = [opacity](int v) { return (v * opacity + 127) / 255; };
            line[x] = qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), scale(qAlpha(p)));
        }
    }
    return out;
}

QByteArray Picture::toPNG() const {
    if (image_.isNull())
        return {};
    QImage out = maskedImage();
    // An opaque picture is written without alpha: smaller, and what readers expect.
    if (isOpaque(out))
        out = out.convertToFormat(QImage::Format_RGB32);
    else
        out = out.convertToFormat(QImage::Format_ARGB32);
    return encode(out, "png", -1);
}

QByteArray Picture::toJPEG(int quality) const {
    if (image_.isNull())
        return {};
    // JPEG has no alpha channel, so transparent parts are blended into white here.
    QImage flat(image_.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before flat is encoded.
        QPainter p(&flat);
        p.drawImage(0, 0, maskedImage());
    }
    return encode(flat, "jpeg", std::clamp(quality, 0, 100));
}

std::shared_ptr<Picture> Picture::fromPNG(const QByteArray& data) {
    return isPNG(data) ? decode(data, "png") : nullptr;
}

std::shared_ptr<Picture> Picture::fromJPEG(const QByteArray& data) {
    return isJPEG(data) ? decode(data, "jpeg") : nullptr;
}

// The leading bytes choose the decoder; data with neither signature is refused without trying one.
std::shared_ptr<Picture> Picture::fromData(const QByteArray& data) {
    if (isPNG(data))
        return decode(data, "png");
    if (isJPEG(data))
        return decode(data, "jpeg");
    return nullptr;
}

// Compares onMask_ because image and mask are separate QImages: a painter on one may stay active
// while the other is painted.
void Picture::acquire(Graphics* g) {
    for (Graphics* other : contexts_)
        if (other != g && other->onMask_ == g->onMask_)
            other->endPainting();
}

void Picture::endPainting(bool onMask) {
    for (Graphics* g : contexts_)
        if (g->onMask_ == onMask)
            g->endPainting();
}

void Picture::detach(Graphics* g) { std::erase(contexts_, g); }
