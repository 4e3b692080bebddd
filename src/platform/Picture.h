#pragma once
// An off-screen picture: a 32-bit image (premultiplied ARGB, white and opaque when new) with an
// optional mask. Mask convention, as the old framework's: a grey image the picture's size in
// which black is opaque and white is transparent; grey v shows the pixel with opacity
// (255 - v) / 255.
#include "platform/Color.h"

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <memory>
#include <vector>

class Graphics;

class Picture {
public:
    // Limits for every picture: sides up to kMaxSide pixels, at most kMaxPixels pixels.
    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 64'000'000;
    // True when width and height are 1..kMaxSide and width × height ≤ kMaxPixels.
    static bool isAcceptableSize(qint64 width, qint64 height);

    // A white, opaque picture of width × height pixels; a side of 0 or less gives an empty
    // picture (0 × 0). Throws OutOfBoundsException beyond the limits above.
    Picture(int width, int height);
    // A copy of image in the picture's format (an empty picture for a null image). Throws
    // OutOfBoundsException beyond the limits.
    explicit Picture(const QImage& image);
    // The same, converting image in place where it can.
    explicit Picture(QImage&& image);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A new picture with the same pixels and mask.
    std::shared_ptr<Picture> clone() const;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isNull() const { return image_.isNull(); }

    // The pixels. The non-const form ends pending painting first, so the image may be
    // replaced or written directly.
    QImage& image();
    const QImage& image() const { return image_; }

    // The mask (see above); a null image when the picture has none.
    bool hasMask() const { return !mask_.isNull(); }
    const QImage& mask() const { return mask_; }
    // Sets the mask; an image of another size is scaled to the picture's size.
    void setMask(const QImage& mask);
    void clearMask();

    // A drawing context on the pixels, or on the mask (made black, all opaque, when there is
    // none). The picture must outlive it; after the picture is gone it draws nothing.
    std::unique_ptr<Graphics> graphics();
    std::unique_ptr<Graphics> maskGraphics();

    // The colour of one pixel (alpha ignored); black outside the picture.
    Color pixel(int x, int y) const;
    // Sets one opaque pixel; ignored outside the picture.
    void setPixel(int x, int y, Color color);

    // The picture as a PNG file (the mask, if any, becomes the alpha channel); empty when null.
    QByteArray toPNG() const;
    // The picture as a JPEG file of quality 0..100, composed on white; empty when null.
    QByteArray toJPEG(int quality = 90) const;

    // Decode a PNG, a JPEG, or either. nullptr when the data is not such a file, is damaged, or
    // declares a size beyond the limits (refused before any pixel memory is allocated).
    static std::shared_ptr<Picture> fromPNG(const QByteArray& data);
    static std::shared_ptr<Picture> fromJPEG(const QByteArray& data);
    static std::shared_ptr<Picture> fromData(const QByteArray& data);

    // The image with the mask applied as alpha (the image itself when there is no mask).
    QImage maskedImage() const;

private:
    friend class Graphics;
    // Only one painter may be active on an image: a graphics about to paint ends the painter
    // of any other graphics on the same image.
    void acquire(Graphics* g);
    void endPainting(bool onMask);
    void detach(Graphics* g);
    // maskedImage() of the part only (part lies inside the picture).
    QImage maskedPart(const QRect& part) const;

    QImage image_;
    QImage mask_;
    std::vector<Graphics*> contexts_;
};
