// The picture item's engine XML (raw pixels as Base64) and RTF (PNG) forms.
#include "textengine/objects/FTPicture.h"

#include "platform/Bytes.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"
#include "rtf/RTFUtilities.h"
#include "rtf/RTFWriter.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Columns of picture data converted together: one cache line of a picture row.
constexpr int kColumnsAtATime = 16;

// The length the Base64 text decodes to, counted without decoding; -1 when the text is not
// Base64 that base64Decode accepts (blanks and line breaks are ignored, as there).
qint64 decodedBase64Length(const QString& text) {
    qint64 symbols = 0;
    int padding = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\r' || u == '\n')
            continue;
        if (u == '=') {
            ++padding;
            continue;
        }
        const bool alphabet = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                              u == '+' || u == '/';
        if (!alphabet || padding > 0)  // padding only at the end
            return -1;
        ++symbols;
    }
    if (padding > 2)
        return -1;
    const qint64 total = symbols + padding;
    if (padding > 0 && total % 4 != 0)
        return -1;
    switch (symbols % 4) {
    case 0:
        return padding == 0 ? symbols / 4 * 3 : -1;
    case 1:
        return -1;
    case 2:
        return padding == 1 ? -1 : symbols / 4 * 3 + 1;
    default:
        return padding == 2 ? -1 : symbols / 4 * 3 + 2;
    }
}

// A side read from "w" or "h": 1..kMaxSide, the fraction dropped; nullopt otherwise.
std::optional<int> readSide(const QString& text) {
    const std::optional<double> v = parseLeadingNumber(text);
    if (!v || !(*v >= 1) || !(*v < Picture::kMaxSide + 1.0))
        return std::nullopt;
    return int(*v);
}

// A shown size read from "sw" or "sh": the value when finite in (0, kMaxSide], else 0 (the
// pixel size applies): a value of 0 or less means unscaled, and the pixels are never dropped
// for a shown size that cannot be used.
double readShownSide(const QString& text) {
    const std::optional<double> v = parseLeadingNumber(text);
    if (!v || !std::isfinite(*v) || !(*v > 0) || *v > Picture::kMaxSide)
        return 0.0;
    return *v;
}

// A shown size as the whole points it shows: truncated, but a value a hair below a whole
// number (an earlier writer's 14.999999999999998 for 15) is that number.
int shownPoints(double value) {
    const double nearest = std::round(value);
    return std::abs(value - nearest) < 1e-7 ? int(nearest) : truncateToInt(value);
}

} // namespace

bool FTPicture::acceptsElement(const XmlElement* element) {
    if (!element)
        return false;
    const std::optional<int> w = readSide(element->attribute(QStringLiteral("w")));
    const std::optional<int> h = readSide(element->attribute(QStringLiteral("h")));
    if (!w || !h || !Picture::isAcceptableSize(*w, *h))
        return false;
    const qint64 length = decodedBase64Length(element->attribute(QStringLiteral("d")));
    const qint64 exact = qint64(3) * *w * *h;
    const qint64 older = qint64(3) * (*w + 1) * (*h + 1);
    // Without data there are no pixels to keep: a large blank is damage, not a picture.
    if (length == 0)
        return qint64(*w) * *h <= kMaxBlankPixels;
    return length == exact || length == older;
}

std::shared_ptr<FTPicture> FTPicture::fromXml(FormattedText* control, XmlElement* element, bool newId) {
    if (!acceptsElement(element))
        return nullptr;
    auto picture = std::make_shared<FTPicture>(control, element, newId);
    picture->readXmlTag(element);
    return picture;
}

FTPicture::FTPicture(FormattedText* control, XmlElement* element, bool newId)
    : FTObject(control, element, newId) {
    kind_ = Kind::Picture;
    if (!acceptsElement(element))
        throw OutOfBoundsException(QStringLiteral("FTPicture element with an unusable picture"));
    installHandlers();

    const int width = *readSide(element->attribute(QStringLiteral("w")));
    const int height = *readSide(element->attribute(QStringLiteral("h")));
    setPictureHexData(width, height, element->attribute(QStringLiteral("d")));

    const double sw = readShownSide(element->attribute(QStringLiteral("sw")));
    const double sh = readShownSide(element->attribute(QStringLiteral("sh")));
    scaledWidthFactor = sw > 0 ? sw / originalPicture->width() : 1.0;
    scaledHeightFactor = sh > 0 ? sh / originalPicture->height() : 1.0;
    // The pictures are built once, by the rebuild for the display scale below.
    deferScaledCopy = true;
    // The shown size itself, not width × factor, which can fall a hair short of it.
    setPictureSize(sw > 0 ? shownPoints(sw) : width, sh > 0 ? shownPoints(sh) : height);
    // Our own rebuild only: a subclass's handlers are not installed while we construct.
    onScaleChanged();
    deferScaledCopy = false;
}

void FTPicture::setPictureHexData(int width, int height, const QString& data) {
    std::optional<QByteArray> decoded = base64Decode(data);
    if (!decoded)
        throw OutOfBoundsException(QStringLiteral("picture data is not Base64"));
    const QByteArray& bytes = *decoded;
    auto picture = std::make_shared<Picture>(width, height);

    if (!bytes.isEmpty()) {
        const qint64 exact = qint64(3) * width * height;
        const qint64 older = qint64(3) * (width + 1) * (height + 1);
        if (bytes.size() != exact && bytes.size() != older)
            throw OutOfBoundsException(QStringLiteral("picture data does not match its size"));
        // The older layout carries one extra column and row, which lie outside the picture.
        const int rows = bytes.size() == exact ? height : height + 1;
        QImage& image = picture->image();
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        // The data runs column by column; a few columns at a time, so that both the data and
        // the picture's rows are read in order rather than one pixel per row.
        for (int x0 = 0; x0 < width; x0 += kColumnsAtATime) {
            const int x1 = std::min(width, x0 + kColumnsAtATime);
            for (int y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = x0; x < x1; ++x) {
                    const uchar* p = data + (qint64(x) * rows + y) * 3;
                    line[x] = qRgb(p[0], p[1], p[2]);
                }
            }
        }
    }
    // The bytes go before the picture is copied: a large picture is not held three times.
    decoded.reset();
    setPicture(picture);
}

QString FTPicture::getPictureHexData() {
    if (!hexPictureCache.isEmpty() || !originalPicture)
        return hexPictureCache;
    QImage image = originalPicture->image();
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray buffer(qsizetype(3) * w * h, Qt::Uninitialized);
    auto* data = reinterpret_cast<uchar*>(buffer.data());
    // Column by column, each from top to bottom; a few columns at a time, as it is read.
    for (int x0 = 0; x0 < w; x0 += kColumnsAtATime) {
        const int x1 = std::min(w, x0 + kColumnsAtATime);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = x0; x < x1; ++x) {
                uchar* out = data + (qint64(x) * h + y) * 3;
                out[0] = uchar(qRed(line[x]));
                out[1] = uchar(qGreen(line[x]));
                out[2] = uchar(qBlue(line[x]));
            }
        }
    }
    hexPictureCache = base64Encode(buffer);
    return hexPictureCache;
}

QString FTPicture::getPictureRTFData() {
    if (rtfPictData.isEmpty() && originalPicture)
        rtfPictData = RTFUtilities::convertPNG(originalPicture);
    return rtfPictData;
}

void FTPicture::getXML(XmlElement* parent) {
    requireObject(parent, "parent element");
    std::shared_ptr<XmlElement> element = callSaveXML();
    if (!element) {
        element = XmlElement::create(QStringLiteral("FTPicture"));
        element->setAttribute(QStringLiteral("d"), getPictureHexData());
    }
    element->setAttribute(QStringLiteral("w"), formatNumber(originalPicture ? originalPicture->width() : 0));
    element->setAttribute(QStringLiteral("h"), formatNumber(originalPicture ? originalPicture->height() : 0));
    element->setAttribute(QStringLiteral("sw"), formatNumber(wholeShownWidth()));
    element->setAttribute(QStringLiteral("sh"), formatNumber(wholeShownHeight()));
    getBaseXML(element.get());
    parent->appendChild(element);
}

void FTPicture::getRTF(RTFWriter& writer) {
    if (callSaveRTF(writer))
        return;
    writer.startGroup();
    auto data = XmlElement::create(QStringLiteral("FTPicture"));
    writeBaseAttributes(*data);
    writer.setEngineData(*data);
    writer.setPicture(getPictureRTFData());
    // Shown pixels at scale 1 are points; without the goal size readers guess one.
    writer.setPictureGoalSize(shownWidth(1) / 72.0, shownHeight(1) / 72.0);
    writer.endGroup();
}
