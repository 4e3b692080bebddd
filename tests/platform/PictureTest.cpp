// Pictures: new pixels, size limits, PNG and JPEG coding, and refusal of oversized files
// before their pixels are allocated.
#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The CRC-32 that PNG puts at the end of a chunk, worked out bit by bit: it starts with all bits
// set and is inverted at the end. The test files need correct sums, or a decoder could refuse them
// for that alone.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // char may be signed; without the cast, a byte such as 0x89 would be widened to 0xFFFFFF89
        // and disturb the upper bits.
        crc ^= static_cast<unsigned char>(ch);
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the high byte first: 4 becomes 00 00 00 04.
QByteArray be32(std::uint32_t v) {
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// Length, type, data, checksum. The length counts the data alone while the checksum covers type
// and data, so an empty IEND has length 0 but still a checksum over its four letters.
QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc32(body));
}

// A PNG that declares a size but holds no pixels: signature, IHDR (8-bit RGB), an IDAT with an
// empty zlib stream, IEND.
QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // Width and height take 8 bytes; the five appended next (bit depth, colour type, compression,
    // filter, interlace) complete the 13 that IHDR requires.
    QByteArray ihdr = be32(width) + be32(height);
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    // The lengths are given because the IDAT bytes contain zeros, at which a plain C string would
    // end.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// Encodes without Picture, so the decoders also meet files Picture did not write, including sizes
// and formats it would refuse.
QByteArray encodeWithQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

TEST(Picture, NewPictureIsWhiteAndOpaque) {
    Picture p(3, 2);
    EXPECT_EQ(3, p.width());
    EXPECT_EQ(2, p.height());
    EXPECT_FALSE(p.hasMask());
    EXPECT_EQ(qRgba(255, 255, 255, 255), p.image().pixel(2, 1));
    EXPECT_EQ(32, p.image().depth());
    // Outside the picture: black, and writes are ignored.
    EXPECT_EQ(Color::black(), p.pixel(3, 0));
    p.setPixel(-1, 0, Color::black());

    // A zero or negative side gives a null picture; only a size over the limits throws, as
    // SizeLimits checks.
    EXPECT_TRUE(Picture(0, 5).isNull());
    EXPECT_TRUE(Picture(-2, -2).isNull());
}

TEST(Picture, SizeLimits) {
    EXPECT_TRUE(Picture::isAcceptableSize(1, 1));
    EXPECT_TRUE(Picture::isAcceptableSize(16384, 3906));  // 63,995,904 pixels
    // The side limit holds by itself: this is a mere 16,385 pixels. The reverse is 8001 × 8000,
    // where both sides are allowed but the area is 64,008,000.
    EXPECT_FALSE(Picture::isAcceptableSize(16385, 1));
    EXPECT_FALSE(Picture::isAcceptableSize(1, 16385));
    EXPECT_FALSE(Picture::isAcceptableSize(8001, 8000)); // over 64 million
    EXPECT_FALSE(Picture::isAcceptableSize(0, 10));
    EXPECT_THROW(Picture(20000, 1), OutOfBoundsException);
    EXPECT_THROW(Picture(100000, 100000), OutOfBoundsException);
}

TEST(Picture, CloneIsIndependent) {
    Picture p(2, 2);
    p.setPixel(0, 0, {1, 2, 3});
    auto copy = p.clone();
    // Written after the copy is made, so pixels still shared between the two would show up in p.
    copy->setPixel(0, 0, {9, 9, 9});
    EXPECT_EQ(Color(1, 2, 3), p.pixel(0, 0));
    EXPECT_EQ(Color(9, 9, 9), copy->pixel(0, 0));
}

TEST(Picture, PngRoundTripKeepsEveryPixel) {
    Picture p(3, 2);
    const Color colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {1, 2, 3}, {254, 253, 252}, {0, 0, 0}};
    // Fills row by row: i = 4 is column 1 of row 1. Six different colours expose swapped channels,
    // rows or columns.
    for (int i = 0; i < 6; ++i)
        p.setPixel(i % 3, i / 3, colours[i]);
    const QByteArray png = p.toPNG();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    auto back = Picture::fromPNG(png);
    ASSERT_NE(nullptr, back);
    ASSERT_EQ(3, back->width());
    ASSERT_EQ(2, back->height());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(colours[i], back->pixel(i % 3, i / 3)) << "pixel " << i;
    EXPECT_NE(nullptr, Picture::fromData(png));
}

TEST(Picture, PngCarriesTheMaskAsAlpha) {
    Picture p(2, 1);
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));       // opaque
    mask.setPixel(1, 0, qRgb(255, 255, 255)); // transparent
    p.setMask(mask);
    auto back = Picture::fromPNG(p.toPNG());
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(255, qAlpha(back->image().pixel(0, 0)));
    EXPECT_EQ(0, qAlpha(back->image().pixel(1, 0)));
}

TEST(Picture, JpegDecodes) {
    QImage source(16, 8, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 90));
    // The same checks run on a file from Qt's writer and on one from toJPEG.
    for (const QByteArray& jpeg : {encodeWithQt(source, "jpeg"), Picture(source).toJPEG(95)}) {
        ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
        for (const auto& pic : {Picture::fromJPEG(jpeg), Picture::fromData(jpeg)}) {
            ASSERT_NE(nullptr, pic);
            EXPECT_EQ(16, pic->width());
            EXPECT_EQ(8, pic->height());
            const Color c = pic->pixel(7, 4);
            // JPEG is lossy, so even a flat colour may come back slightly changed; PNG pixels are
            // compared exactly.
            EXPECT_NEAR(200, c.red, 8);
            EXPECT_NEAR(40, c.green, 8);
            EXPECT_NEAR(90, c.blue, 8);
        }
        EXPECT_EQ(nullptr, Picture::fromPNG(jpeg)); // the wrong decoder refuses it
    }
}

TEST(Picture, DamagedOrForeignDataIsRefused) {
    Picture p(4, 4);
    const QByteArray png = p.toPNG();
    // The truncated file still begins like a good PNG, and the 4 × 4 header is within the size
    // limits, so neither can be turned away by signature or size. The BMP is a sound file of a
    // kind that is not accepted.
    const std::vector<QByteArray> bad = {
        {},
        QByteArray("not a picture at all"),
        png.left(png.size() / 2),
        pngHeaderOnly(4, 4),        // no pixel data
        encodeWithQt(QImage(4, 4, QImage::Format_RGB32), "bmp"),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(nullptr, Picture::fromPNG(bad[i])) << "case " << i;
        EXPECT_EQ(nullptr, Picture::fromData(bad[i])) << "case " << i;
    }
    EXPECT_EQ(nullptr, Picture::fromJPEG(png));
}

TEST(Picture, OversizedPngIsRefusedBeforeDecoding) {
    // 100000 × 100000 would need 40 GB: refused from the header alone.
    EXPECT_EQ(nullptr, Picture::fromPNG(pngHeaderOnly(100000, 100000)));
    EXPECT_EQ(nullptr, Picture::fromData(pngHeaderOnly(100000, 100000)));
    EXPECT_EQ(nullptr, Picture::fromPNG(pngHeaderOnly(10000, 10000))); // sides fine, area not

    // Valid files just past and at the side limit; cheap to decode, so only the check stops them.
    QImage wide(16385, 1, QImage::Format_RGB32);
    wide.fill(Qt::red);
    EXPECT_EQ(nullptr, Picture::fromPNG(encodeWithQt(wide, "png")));
    // One pixel narrower than the refused picture, which pins the limit at exactly 16384.
    auto atLimit = Picture::fromPNG(encodeWithQt(wide.copy(0, 0, 16384, 1), "png"));
    ASSERT_NE(nullptr, atLimit);
    EXPECT_EQ(16384, atLimit->width());
}

} // namespace
