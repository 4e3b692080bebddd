/*
 * Paints small icons pixel by pixel and packs a finished picture into PNG bytes with zlib. Each
 * icon function makes its own canvas, lays shapes on it in order and returns the image; a later
 * shape overwrites an earlier one, since nothing is blended. Polygons, rings and lines go through
 * one loop that asks a geometric test about each pixel centre, while rectangles are written
 * directly. The map at the end ties resource paths to these functions, so a picture is drawn only
 * when its entry is called. The encoder is separate from the drawing and takes the finished image.
 */
#include "prompter_strip.h"

#include <QtEndian>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

const Rgb kLight{209, 210, 211};
const Rgb kGreen{90, 200, 110};
const Rgb kRed{220, 80, 70};

using Point = std::pair<double, double>;

// Even-odd test of the point against the polygon's edges.
bool inside(const std::vector<Point>& pts, double x, double y) {
    bool result = false;
    const size_t n = pts.size();
    // Starts at the last point, so the first edge tested closes the polygon. With no points this
    // wraps round, but the loop then never runs.
    size_t j = n - 1;
    for (size_t i = 0; i < n; ++i) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        // The first condition holds only when the edge's ends lie on different sides of y, so yj -
        // yi is never zero in the division. In playIcon at y = 12.5 the edges cross at x = 6 and
        // about 19.2: a centre at 10.5 has one crossing to its right and is inside, one at 19.5
        // has none.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            result = !result;
        j = i;
    }
    return result;
}

double segmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    // t is the nearest place along the segment, clamped to its ends, which gives lines round caps.
    // A segment of zero length takes t = 0 to avoid dividing by zero and acts as a dot.
    const double t =
        dx == 0 && dy == 0
            ? 0
            : std::max(0.0, std::min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Opaque shapes on a transparent picture; a pixel belongs to a shape when its centre does.
class Canvas {
public:
    // A new QImage holds uninitialised pixels, so the fill is what makes the background
    // transparent.
    Canvas(int w, int h) : image_(w, h, QImage::Format_ARGB32) { image_.fill(qRgba(0, 0, 0, 0)); }

    // Points outside the picture are dropped, so shapes may reach past the edge.
    void put(int x, int y, Rgb c) {
        if (0 <= x && x < image_.width() && 0 <= y && y < image_.height())
            image_.setPixel(x, y, qRgba(c.r, c.g, c.b, 255));
    }
    // x1 and y1 are exclusive: rect(6, 4, 10, 20) covers columns 6 to 9 and rows 4 to 19.
    void rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                put(x, y, c);
    }
    template <typename Inside> void fill(Inside in, Rgb c) {
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                if (in(x + 0.5, y + 0.5))
                    put(x, y, c);
    }
    void polygon(const std::vector<Point>& pts, Rgb c) {
        fill([&](double x, double y) { return inside(pts, x, y); }, c);
    }
    void ring(double cx, double cy, double r0, double r1, Rgb c) {
        fill(
            [&](double x, double y) {
                const double d = std::hypot(x - cx, y - cy);
                return r0 <= d && d <= r1;
            },
            c);
    }
    void line(double x0, double y0, double x1, double y1, double width, Rgb c) {
        fill([&](double x, double y) { return segmentDistance(x, y, x0, y0, x1, y1) <= width / 2; }, c);
    }

    QImage image() const { return image_; }

private:
    QImage image_;
};

QImage playIcon() {
    Canvas c(24, 24);
    c.polygon({{6, 3}, {20, 12}, {6, 21}}, kLight);
    return c.image();
}

QImage pauseIcon() {
    Canvas c(24, 24);
    c.rect(6, 4, 10, 20, kLight);
    c.rect(14, 4, 18, 20, kLight);
    return c.image();
}

QImage beginningIcon() {
    Canvas c(24, 24);
    c.rect(4, 4, 7, 20, kLight);
    c.polygon({{20, 4}, {8, 12}, {20, 20}}, kLight);
    return c.image();
}

QImage endIcon() {
    Canvas c(24, 24);
    c.polygon({{4, 4}, {16, 12}, {4, 20}}, kLight);
    c.rect(17, 4, 20, 20, kLight);
    return c.image();
}

QImage settings() {
    Canvas c(24, 24);
    c.ring(12, 12, 4, 8, kLight);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        // Each tooth starts at radius 7, inside the ring's outer radius of 8, so no gap shows. It
        // ends at 10.5, and the round cap of 1.5 brings it to 12, exactly the canvas edge.
        c.line(12 + 7 * std::cos(a), 12 + 7 * std::sin(a), 12 + 10.5 * std::cos(a), 12 + 10.5 * std::sin(a),
               3, kLight);
    }
    return c.image();
}

QImage fitTime() {
    Canvas c(22, 22);
    c.ring(11, 11, 8, 10, kLight);
    c.line(11, 11, 11, 5, 2, kLight);
    c.line(11, 11, 15, 13, 2, kLight);
    return c.image();
}

QImage cue(bool on) {
    Canvas c(22, 22);
    c.polygon({{4, 5}, {12, 11}, {4, 17}, {7, 11}}, on ? kGreen : kLight);
    c.polygon({{11, 5}, {19, 11}, {11, 17}, {14, 11}}, on ? kGreen : kLight);
    // Drawn last so that the red stroke lies over both arrowheads.
    if (!on)
        c.line(3, 19, 19, 3, 2, kRed);
    return c.image();
}

QImage previous() {
    Canvas c(22, 22);
    c.polygon({{11, 5}, {3, 11}, {11, 17}}, kLight);
    c.polygon({{19, 5}, {11, 11}, {19, 17}}, kLight);
    return c.image();
}

QImage nextScript() {
    Canvas c(22, 22);
    c.polygon({{3, 5}, {11, 11}, {3, 17}}, kLight);
    c.polygon({{11, 5}, {19, 11}, {11, 17}}, kLight);
    return c.image();
}

QImage exitIcon() {
    Canvas c(30, 24);
    c.rect(4, 3, 16, 5, kLight);
    c.rect(4, 19, 16, 21, kLight);
    c.rect(4, 3, 6, 21, kLight);
    // The right side is left open from row 8 to 15, where the arrow passes through.
    c.rect(14, 3, 16, 8, kLight);
    c.rect(14, 16, 16, 21, kLight);
    c.rect(10, 11, 22, 13, kLight);
    c.polygon({{21, 7}, {27, 12}, {21, 17}}, kLight);
    return c.image();
}

QImage sliderTrack() {
    Canvas c(110, 16);
    c.rect(0, 6, 110, 10, {60, 61, 63});
    c.rect(1, 7, 109, 9, {150, 151, 153});
    // Columns 0 and 109 are the first and last of the 110; 54 is the left one of the two middle
    // columns.
    for (int x : {0, 54, 109})
        c.rect(x, 3, x + 1, 13, kLight);
    return c.image();
}

QImage sliderThumb() {
    Canvas c(12, 16);
    c.rect(0, 0, 12, 16, {120, 121, 123});
    c.rect(1, 1, 11, 15, {235, 236, 237});
    c.rect(5, 3, 7, 13, {120, 121, 123});
    return c.image();
}

QImage logo() {
    Canvas c(34, 30);
    c.ring(15, 15, 9, 13, kLight);
    c.rect(13, 6, 17, 24, kGreen);
    c.polygon({{26, 9}, {33, 15}, {26, 21}}, kGreen);
    return c.image();
}

// The length counts the data alone, while the checksum covers the kind and the data. An empty
// chunk therefore still takes 12 bytes. kind must have at least four characters.
void appendChunk(QByteArray& png, const char* kind, const QByteArray& data) {
    QByteArray body(kind, 4);
    body += data;
    uchar word[4];
    qToBigEndian<quint32>(quint32(data.size()), word);
    png.append(reinterpret_cast<const char*>(word), 4);
    png += body;
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), word);
    png.append(reinterpret_cast<const char*>(word), 4);
}

} // namespace

// Returns an empty array when compression fails, which the caller must check before writing.
QByteArray plainPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QByteArray raw;
    // One filter byte per row plus four bytes per pixel: a 24 x 24 icon needs 24 * 97 = 2328
    // bytes.
    raw.reserve(image.height() * (1 + 4 * image.width()));
    for (int y = 0; y < image.height(); ++y) {
        raw.append('\0'); // filter type None
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const char rgba[4] = {char(qRed(p)), char(qGreen(p)), char(qBlue(p)), char(qAlpha(p))};
            raw.append(rgba, 4);
        }
    }
    // An upper bound for the buffer; compress2 replaces size with the length really used, and the
    // truncate below cuts off the unused tail.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray deflated(int(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()), 9) != Z_OK)
        return QByteArray();
    deflated.truncate(int(size));

    // The last three bytes stay zero: standard compression, standard filtering and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(image.width()), header.data());
    qToBigEndian<quint32>(quint32(image.height()), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// The paths are also the names accepted on the command line and the output paths below the chosen
// folder.
std::map<QString, std::function<QImage()>> prompterStripPictures() {
    return {
        {QStringLiteral("PrompterIcons/picPlay.png"), playIcon},
        {QStringLiteral("PrompterIcons/picPause.png"), pauseIcon},
        {QStringLiteral("PrompterIcons/picBeginning.png"), beginningIcon},
        {QStringLiteral("PrompterIcons/picEnd.png"), endIcon},
        {QStringLiteral("PrompterIcons/picSettings.png"), settings},
        {QStringLiteral("PrompterIcons/picFitTime.png"), fitTime},
        {QStringLiteral("PrompterIcons/picCueOn.png"), [] { return cue(true); }},
        {QStringLiteral("PrompterIcons/picCueOff.png"), [] { return cue(false); }},
        {QStringLiteral("PrompterIcons/picPrevious.png"), previous},
        {QStringLiteral("PrompterIcons/picNext.png"), nextScript},
        {QStringLiteral("PrompterIcons/picExit.png"), exitIcon},
        {QStringLiteral("PrompterIcons/picSlider.png"), sliderTrack},
        {QStringLiteral("PrompterIcons/picSliderWidget.png"), sliderThumb},
        {QStringLiteral("EditorIcons/TLIcon_Telvane.png"), logo},
    };
}
