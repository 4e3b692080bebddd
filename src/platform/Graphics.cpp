/*
 * Draws shapes, text and pictures on a picture's image or mask, on a paint device or through a
 * borrowed painter, and measures text in the current look. Drawing goes through painter(), which
 * begins a painter when first needed and leaves it open until endPainting(), targetDestroyed() or
 * the destructor; a null painter means the call draws nothing. Shapes snap to whole pixels, while
 * text keeps its fractional position. Metrics are borrowed from the font cache and fetched again
 * when the look changes or the cache has been cleared.
 */
#include "platform/Graphics.h"

#include "platform/FontMetricsCache.h"
#include "platform/Picture.h"
#include "platform/ShapedString.h"
#include "platform/TextShaper.h"

#include <QGuiApplication>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Whole pixel for a coordinate: rounded half up, so that rectangles, lines and picture
// placements snap alike.
int px(double v) {
    if (!std::isfinite(v))
        return 0;
    // px(2.5) is 3 and px(-2.5) is -2, so moving a shape by whole pixels never changes its size.
    // The clamp keeps a coordinate within int, and the difference of two, at most 2,000,000,000,
    // as well.
    return static_cast<int>(std::floor(std::clamp(v, -1.0e9, 1.0e9) + 0.5));
}

} // namespace

Graphics::Graphics(Picture& picture, bool onMask) : picture_(&picture), onMask_(onMask) {
    // The picture holds a bare pointer to this context, so the destructor has to call detach()
    // while the picture is still there.
    picture.contexts_.push_back(this);
}

Graphics::Graphics(QPaintDevice* device) : device_(device) {}

Graphics::Graphics(QPainter* painter) : borrowed_(painter) {
    if (borrowed_ && borrowed_->isActive()) {
        // Pen, brush, font and hints set here are undone by the restore in the destructor. A
        // painter that is not active is not saved, and saved_ then keeps it from being restored.
        borrowed_->save();
        saved_ = true;
    }
}

Graphics::~Graphics() {
    if (own_ && own_->isActive())
        own_->end();
    // The lender may have ended its painter in the meantime, and then there is no state left to
    // restore. The painter object itself must outlive this context.
    if (saved_ && borrowed_->isActive())
        borrowed_->restore();
    if (picture_)
        picture_->detach(this);
}

// Setting what is set already keeps the metrics: measuring sets the whole look before every
// question, and most questions in a row ask of one look.
void Graphics::setTextFont(const QString& family) {
    if (family == textFont_)
        return;
    textFont_ = family;
    metrics_ = nullptr;
    fontChanged();
}

void Graphics::setTextSize(double size) {
    if (size == textSize_)
        return;
    textSize_ = size;
    metrics_ = nullptr;
    fontChanged();
}

void Graphics::setBold(bool on) {
    if (on == bold_)
        return;
    bold_ = on;
    metrics_ = nullptr;
    fontChanged();
}

void Graphics::setItalic(bool on) {
    if (on == italic_)
        return;
    italic_ = on;
    metrics_ = nullptr;
    fontChanged();
}

void Graphics::setUnderline(bool on) {
    if (on == underline_)
        return;
    underline_ = on; // drawing only; metrics do not change
    fontChanged();
}

int Graphics::width() const {
    if (picture_)
        return onMask_ ? picture_->mask_.width() : picture_->image_.width();
    if (device_)
        return device_->width();
    if (borrowed_ && borrowed_->device())
        return borrowed_->device()->width();
    return 0;
}

int Graphics::height() const {
    if (picture_)
        return onMask_ ? picture_->mask_.height() : picture_->image_.height();
    if (device_)
        return device_->height();
    if (borrowed_ && borrowed_->device())
        return borrowed_->device()->height();
    return 0;
}

QPainter* Graphics::painter() {
    if (held_)
        return nullptr;
    // A borrowed painter is used as it is and never begun or ended here.
    if (borrowed_)
        return borrowed_->isActive() ? borrowed_ : nullptr;
    if (own_ && own_->isActive())
        return own_.get();
    QPaintDevice* target = device_;
    if (picture_) {
        QImage& image = onMask_ ? picture_->mask_ : picture_->image_;
        if (image.isNull())
            return nullptr;
        // A QImage takes one active painter at a time, so the picture is told who is about to
        // paint before begin().
        picture_->acquire(this);
        target = &image;
    }
    if (!target)
        return nullptr;
    if (!own_)
        own_ = std::make_unique<QPainter>();
    if (!own_->begin(target))
        return nullptr;
    // A newly begun painter has the device's default font, so the next drawString must set the
    // font even if the look has not changed.
    fontDirty_ = true;
    return own_.get();
}

void Graphics::setShownRows(int top, int bottom) {
    shownTop_ = top;
    shownBottom_ = bottom;
}

void Graphics::endPainting() {
    if (own_ && own_->isActive())
        own_->end();
}

void Graphics::targetDestroyed() {
    // The painter has to end while its image still exists. Clearing picture_ afterwards keeps the
    // destructor from calling into a picture that is gone.
    endPainting();
    own_.reset();
    picture_ = nullptr;
}

QPainter* Graphics::ready() {
    QPainter* p = painter();
    // A borrowed painter may have antialiasing on, which would blur edges meant to fall on whole
    // pixels.
    if (p)
        p->setRenderHint(QPainter::Antialiasing, false);
    return p;
}

void Graphics::fillPixels(double x, double y, double w, double h) {
    // The edges are snapped, not the size, so neighbours that share an edge meet without gap or
    // overlap: 0 to 1.4 and 1.4 to 2.8 become columns 0 and 1..2.
    const int left = px(x), top = px(y), right = px(x + w), bottom = px(y + h);
    if (right <= left || bottom <= top)
        return;
    if (QPainter* p = ready())
        p->fillRect(QRect(left, top, right - left, bottom - top), foreColor_.toQColor());
}

void Graphics::fillRect(double x, double y, double w, double h) {
    if (w > 0 && h > 0)
        fillPixels(x, y, w, h);
}

void Graphics::drawRect(double x, double y, double w, double h) {
    const int left = px(x), top = px(y);
    const int rw = px(x + w) - left, rh = px(y + h) - top;
    if (rw <= 0 || rh <= 0)
        return;
    const int pw = std::max(1, penWidth_), ph = std::max(1, penHeight_);
    // The frame lies inside the rectangle. Where opposite sides would touch or overlap, as with a
    // pen of 2 in a width of 4, the whole rectangle is filled.
    if (2 * pw >= rw || 2 * ph >= rh) {
        fillPixels(left, top, rw, rh);
        return;
    }
    // The sides leave out the corners, so no pixel is painted twice, which would show with a
    // translucent colour. For 10 by 6 and a pen of 1, top and bottom are 10 by 1 and the sides 1
    // by 4.
    fillPixels(left, top, rw, ph);
    fillPixels(left, top + rh - ph, rw, ph);
    fillPixels(left, top + ph, pw, rh - 2 * ph);
    fillPixels(left + rw - pw, top + ph, pw, rh - 2 * ph);
}

void Graphics::fillPolygon(const std::vector<double>& points) {
    // The numbers are x, y pairs and a polygon needs three of them; an odd number left at the end
    // is ignored.
    if (points.size() < 6)
        return;
    QPolygon polygon;
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        polygon << QPoint(px(points[i]), px(points[i + 1]));
    if (QPainter* p = ready()) {
        p->setPen(Qt::NoPen);
        p->setBrush(foreColor_.toQColor());
        // With the odd-even rule, areas that a self-crossing outline encloses twice stay empty.
        p->drawPolygon(polygon, Qt::OddEvenFill);
        p->setBrush(Qt::NoBrush);
    }
}

void Graphics::drawOval(double x, double y, double w, double h) {
    const int left = px(x), top = px(y);
    const int rw = px(x + w) - left, rh = px(y + h) - top;
    if (rw <= 0 || rh <= 0)
        return;
    if (QPainter* p = ready()) {
        // A cosmetic pen's outline of (l, t, w - 1, h - 1) covers columns l..l+w-1.
        p->setPen(QPen(foreColor_.toQColor(), 0));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(QRect(left, top, rw - 1, rh - 1));
        p->setPen(Qt::NoPen);
    }
}

void Graphics::drawLine(double x1, double y1, double x2, double y2) {
    int ax = px(x1), ay = px(y1), bx = px(x2), by = px(y2);
    const int pw = std::max(1, penWidth_), ph = std::max(1, penHeight_);
    // The pen hangs to the right of and below the path, and both end points are painted: (2,5) to
    // (6,5) with a 1 by 1 pen covers columns 2..6. A line of no length gives one pen stamp.
    if (ay == by || ax == bx) {
        fillPixels(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + pw, std::abs(by - ay) + ph);
        return;
    }
    QPainter* p = ready();
    if (!p)
        return;
    // Bresenham, stamping the pen at every point; stamps in a row (or column) merge into one
    // rectangle.
    const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    // The loops below run upwards along the longer axis. Swapping the ends also makes a line and
    // its reverse cover the same pixels.
    if ((xMajor && bx < ax) || (!xMajor && by < ay)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
    const int sx = bx >= ax ? 1 : -1, sy = by >= ay ? 1 : -1;
    QVector<QRect> rects;
    if (xMajor) {
        // err starts at half the length so that the steps are spread evenly. From (0,0) to (4,1)
        // it runs 2, 1, 0, then -1 at x = 2, which ends the first run: columns 0..2 on row 0, then
        // 3..4 on row 1.
        int err = dx / 2, y = ay, runStart = ax;
        for (int x = ax; x <= bx; ++x) {
            const bool last = x == bx;
            int nextY = y;
            err -= dy;
            if (err < 0) {
                nextY += sy;
                err += dx;
            }
            // The last point closes its run even where no step is due; otherwise the end of the
            // line would be lost.
            if (last || nextY != y) {
                rects.append(QRect(runStart, y, x - runStart + pw, ph));
                runStart = x + 1;
                y = nextY;
            }
        }
    } else {
        // The same walk with the axes exchanged: runs are columns of pixels, and x steps sideways.
        int err = dy / 2, x = ax, runStart = ay;
        for (int y = ay; y <= by; ++y) {
            const bool last = y == by;
            int nextX = x;
            err -= dx;
            if (err < 0) {
                nextX += sx;
                err += dy;
            }
            if (last || nextX != x) {
                rects.append(QRect(x, runStart, pw, y - runStart + ph));
                runStart = y + 1;
                x = nextX;
            }
        }
    }
    const QColor color = foreColor_.toQColor();
    for (const QRect& r : rects)
        p->fillRect(r, color);
}

QFont Graphics::font() const {
    return FontMetricsCache::makeFont(textFont_, textSize_, bold_, italic_, underline_);
}

const QFontMetricsF& Graphics::metrics() const {
    // clear() destroys the object metrics_ points to, so the generation is compared before the
    // pointer is used again.
    if (!metrics_ || metricsGeneration_ != FontMetricsCache::generation()) {
        metrics_ = &FontMetricsCache::metrics(textFont_, textSize_, bold_, italic_);
        metricsGeneration_ = FontMetricsCache::generation();
    }
    return *metrics_;
}

void Graphics::drawString(const QString& text, double x, double y) {
    if (text.isEmpty())
        return;
    QPainter* p = painter();
    if (!p)
        return;
    // Building and setting a font is put off until text is drawn, and then done once for a run of
    // strings in the same look.
    if (fontDirty_) {
        p->setFont(font());
        fontDirty_ = false;
    }
    p->setPen(foreColor_.toQColor());
    p->setRenderHint(QPainter::TextAntialiasing, true);
    TextShaper::countShaped(text.size());
    // y is the baseline, not the top of the text. stringWidth replaces tabs in the same way, so
    // the measured text is the drawn one.
    p->drawText(QPointF(x, y), TextShaper::tabsAsBlanks(text));
}

Qt::LayoutDirection Graphics::textDirection() {
    // Asking for the direction may begin a painter on the target. If there is none, the
    // application's direction is used.
    const QPainter* p = painter();
    return p ? p->layoutDirection() : QGuiApplication::layoutDirection();
}

std::unique_ptr<ShapedString> Graphics::shape(const QString& text) { return shape(text, textDirection()); }

std::unique_ptr<ShapedString> Graphics::shape(const QString& text, Qt::LayoutDirection direction) {
    // The rounded pixel size is passed on, as in isShapedFor: text shaped at size 12 still fits at
    // 12.2, since both round to 12.
    return std::make_unique<ShapedString>(text, textFont_, FontMetricsCache::pixelSizeFor(textSize_), bold_, italic_,
                                          underline_, direction);
}

bool Graphics::isShapedFor(const ShapedString& shaped) { return isShapedFor(shaped, textDirection()); }

bool Graphics::isShapedFor(const ShapedString& shaped, Qt::LayoutDirection direction) {
    return shaped.isFor(textFont_, FontMetricsCache::pixelSizeFor(textSize_), bold_, italic_, underline_, direction);
}

void Graphics::drawString(const ShapedString& shaped, double x, double y) {
    QPainter* p = painter();
    if (!p)
        return;
    // Colour is no part of the shaping, so one shaped string can be drawn again in another colour.
    p->setPen(foreColor_.toQColor());
    p->setRenderHint(QPainter::TextAntialiasing, true);
    shaped.draw(*p, x, y);
}

void Graphics::drawString(const Text& text, double x, double y) { drawString(toQString(text), x, y); }

void Graphics::drawPicture(const Picture& picture, double x, double y) {
    drawPicture(picture, x, y, picture.width(), picture.height(), 0, 0, picture.width(), picture.height());
}

void Graphics::drawPicture(const Picture& picture, double x, double y, double destW, double destH) {
    drawPicture(picture, x, y, destW, destH, 0, 0, picture.width(), picture.height());
}

void Graphics::drawPicture(const Picture& picture, double x, double y, double destW, double destH,
                           double srcX, double srcY, double srcW, double srcH) {
    if (picture.isNull())
        return;
    const int left = px(x), top = px(y);
    const QRect dest(left, top, px(x + destW) - left, px(y + destH) - top);
    const int sl = px(srcX), st = px(srcY);
    // Source edges snap like the destination's, so fractional source coordinates never sample part
    // of a pixel.
    const QRect src(sl, st, px(srcX + srcW) - sl, px(srcY + srcH) - st);
    if (dest.isEmpty() || src.isEmpty())
        return;
    // Only the part of the source inside the picture is read; its share of dest follows.
    const QRect part = src & picture.image().rect();
    if (part.isEmpty())
        return;
    // With a source from x = -5, 10 wide, drawn 20 wide at 0, the scale is 2. The part inside the
    // picture starts at 0, so it is drawn from 10 on and the left half of the destination stays
    // untouched.
    const double kx = double(dest.width()) / src.width(), ky = double(dest.height()) / src.height();
    const QRectF to(dest.x() + (part.x() - src.x()) * kx, dest.y() + (part.y() - src.y()) * ky,
                    part.width() * kx, part.height() * ky);
    QPainter* p = painter();
    if (!p)
        return;
    // Smoothing is used for scaling alone; at the same size pixels are copied as they are and stay
    // sharp.
    p->setRenderHint(QPainter::SmoothPixmapTransform, dest.size() != src.size());
    // A copy when masked, or when the picture is this context's own target.
    if (picture.hasMask() || (picture_ == &picture && !onMask_))
        p->drawImage(to, picture.maskedPart(part));
    else
        p->drawImage(to, picture.image(), QRectF(part));
}

double Graphics::textAscent() const { return metrics().ascent(); }
double Graphics::textDescent() const { return metrics().descent(); }
double Graphics::textHeight() const {
    // metrics() has to run first because it brings metricsGeneration_, compared below, up to date.
    const QFontMetricsF& m = metrics();
    // A cleared cache may place new metrics where old ones were: the generation tells.
    if (&m != lineHeightOf_ || metricsGeneration_ != lineHeightGeneration_) {
        lineHeight_ = FontMetricsCache::lineHeight(m);
        lineHeightOf_ = &m;
        lineHeightGeneration_ = metricsGeneration_;
    }
    return lineHeight_;
}
double Graphics::stringWidth(const QString& text) const {
    TextShaper::countShaped(text.size());
    return metrics().horizontalAdvance(TextShaper::tabsAsBlanks(text));
}
double Graphics::stringWidth(const Text& text) const { return stringWidth(toQString(text)); }

bool Graphics::nextPage() {
    QPaintDevice* target = device_ ? device_ : (borrowed_ ? borrowed_->device() : nullptr);
    // Targets without pages, and no target at all, give null here and so false.
    auto* paged = dynamic_cast<QPagedPaintDevice*>(target);
    return paged && paged->newPage();
}

namespace {
const QPrinter* printerOf(QPaintDevice* device, QPainter* borrowed) {
    QPaintDevice* target = device ? device : (borrowed ? borrowed->device() : nullptr);
    return dynamic_cast<const QPrinter*>(target);
}
} // namespace

int Graphics::firstPage() const {
    const QPrinter* printer = printerOf(device_, borrowed_);
    // QPrinter answers 0 when no page range was chosen. The two calls then give 1 and the largest
    // int, so a caller can compare page numbers without a special case.
    return printer && printer->fromPage() > 0 ? printer->fromPage() : 1;
}

int Graphics::lastPage() const {
    const QPrinter* printer = printerOf(device_, borrowed_);
    return printer && printer->toPage() > 0 ? printer->toPage() : std::numeric_limits<int>::max();
}
