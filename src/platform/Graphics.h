#pragma once
// A drawing context with the old framework's state model: text font, size and style, fore
// colour, pen width and pen height, set once and used by every drawing call until changed.
// It paints through QPainter onto a Picture (or its mask), any QPaintDevice (widget, printer),
// or a painter that is already active.
//
// Coordinates are pixels (doubles); whole numbers hit pixels exactly. The pen model: a pen
// of w × h pixels hangs right of and below the point it is drawn at. A line from (x1, y1) to
// (x2, y2) covers the pixels the pen's rectangle sweeps, both ends included: a horizontal
// line at y = 10 from x = 0 to 5 with pen 1 × 2 covers columns 0..5 of rows 10 and 11. A
// rectangle outline at (x, y, w, h) stays inside columns x..x+w-1 and rows y..y+h-1, its
// left and right bands pen-width wide and its top and bottom bands pen-height high.
// Rectangles and lines are not antialiased; text is.
//
// Text: sizes are pixel sizes (a point is a pixel at scale 1), made whole by
// FontMetricsCache::pixelSizeFor; strings are drawn with their baseline at y, kerned as the font asks.
#include "platform/Color.h"
#include "platform/Text.h"

#include <QFont>
#include <QString>
#include <limits>
#include <memory>
#include <vector>

class Picture;
class ShapedString;
class QPainter;
class QPaintDevice;
class QFontMetricsF;

class Graphics {
public:
    // Paints on the picture's pixels (or its mask); see Picture::graphics().
    explicit Graphics(Picture& picture, bool onMask = false);
    // Paints on device (a widget inside its paint event, a printer, an image); the device
    // must outlive this context. The painter is begun on the first drawing call.
    explicit Graphics(QPaintDevice* device);
    // Paints through an active painter, which must outlive this context; its state is saved
    // here and restored on destruction.
    explicit Graphics(QPainter* painter);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Font family; "System" and "" mean the application font.
    const QString& textFont() const { return textFont_; }
    void setTextFont(const QString& family);
    // Text size in pixels (points at scale 1); 0 or less means the default size, 12.
    double textSize() const { return textSize_; }
    void setTextSize(double size);
    bool bold() const { return bold_; }
    void setBold(bool on);
    bool italic() const { return italic_; }
    void setItalic(bool on);
    bool underline() const { return underline_; }
    void setUnderline(bool on);
    // The colour of every fill, line and string; black at first.
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color color) { foreColor_ = color; }
    // Pen size in pixels, 1 × 1 at first; values below 1 are kept but draw as 1.
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width) { penWidth_ = width; }
    int penHeight() const { return penHeight_; }
    void setPenHeight(int height) { penHeight_ = height; }

    // Size of the target in its pixels; 0 when there is none.
    int width() const;
    int height() const;

    // Fills the rectangle (pixels x..x+w-1, y..y+h-1); nothing when w or h ≤ 0.
    void fillRect(double x, double y, double w, double h);
    // The outline of the rectangle with the pen (see the pen model above).
    void drawRect(double x, double y, double w, double h);
    void drawLine(double x1, double y1, double x2, double y2);
    // Fills the polygon through points (x0, y0, x1, y1, ...), odd-even rule, not antialiased.
    void fillPolygon(const std::vector<double>& points);
    // The outline of the ellipse inscribed in the rectangle, one pixel wide, inside columns
    // x..x+w-1 and rows y..y+h-1.
    void drawOval(double x, double y, double w, double h);
    // Draws text in the current font with its baseline at y, starting at x.
    void drawString(const QString& text, double x, double y);
    void drawString(const Text& text, double x, double y);
    // text shaped once in the current font for this context, to be drawn by drawString as
    // often as needed; never null.
    std::unique_ptr<ShapedString> shape(const QString& text);
    // The same in a given direction: a piece of a line reordered for display, all of one
    // direction, shaped as it is shown.
    std::unique_ptr<ShapedString> shape(const QString& text, Qt::LayoutDirection direction);
    // Whether shaped was made for the current font and this context's text direction.
    bool isShapedFor(const ShapedString& shaped);
    bool isShapedFor(const ShapedString& shaped, Qt::LayoutDirection direction);
    // Draws shaped in the fore colour with its baseline at y, starting at x: the same pixels
    // as drawString of its text, without shaping it again.
    void drawString(const ShapedString& shaped, double x, double y);

    // Draws the picture at its own size, stretched to destW × destH, or the source rectangle
    // (srcX, srcY, srcW, srcH) of it stretched to destW × destH; honours the mask and the
    // image's alpha. Nothing for empty sizes.
    void drawPicture(const Picture& picture, double x, double y);
    void drawPicture(const Picture& picture, double x, double y, double destW, double destH);
    void drawPicture(const Picture& picture, double x, double y, double destW, double destH,
                     double srcX, double srcY, double srcW, double srcH);

    // Metrics of the current font, in pixels: ascent above the baseline, descent below it,
    // and the line height (ascent + descent + leading).
    double textAscent() const;
    double textDescent() const;
    double textHeight() const;
    // Advance width of text in the current font, in pixels.
    double stringWidth(const QString& text) const;
    double stringWidth(const Text& text) const;

    // The font that strings are drawn in, and its cached metrics.
    QFont font() const;
    const QFontMetricsF& metrics() const;

    // On a printer (any paged device): ends the sheet and starts the next; false elsewhere
    // or when the device refuses.
    bool nextPage();
    // The pages (from 1) chosen for a printer, as its print dialog left them; 1 and the
    // largest int when all pages are to print, and on any other target.
    int firstPage() const;
    int lastPage() const;

    // The active painter (begun if needed); nullptr when there is no usable target or while
    // painting is held.
    QPainter* painter();

    // Rows of the target that will be seen, top..bottom - 1 (every row at first): what lies
    // wholly outside them may be placed without being painted.
    void setShownRows(int top, int bottom);
    bool showsRows(int top, int bottom) const { return top < shownBottom_ && shownTop_ < bottom; }
    bool showsEveryRow() const {
        return shownTop_ == std::numeric_limits<int>::min() && shownBottom_ == std::numeric_limits<int>::max();
    }
    // While held, every drawing call does nothing; callers still place what they draw.
    void holdPainting(bool held) { held_ = held; }
    bool paints() const { return !held_; }

private:
    friend class Picture;
    void endPainting();        // ends an own painter (Picture asks before another paints)
    void targetDestroyed();    // the picture is gone: draw nothing from now on
    void fontChanged() { fontDirty_ = true; }
    QPainter* ready();         // painter with the fore colour and no pen, or nullptr
    Qt::LayoutDirection textDirection(); // the base direction drawText gives a string
    void fillPixels(double x, double y, double w, double h);

    Picture* picture_ = nullptr;
    bool onMask_ = false;
    QPaintDevice* device_ = nullptr;
    QPainter* borrowed_ = nullptr;
    bool saved_ = false; // the borrowed painter's state was saved
    std::unique_ptr<QPainter> own_;
    bool fontDirty_ = true;                        // the painter's font must be set again
    mutable const QFontMetricsF* metrics_ = nullptr; // cached for the current font
    mutable quint64 metricsGeneration_ = 0;
    // textHeight of the metrics it was last asked of.
    mutable const QFontMetricsF* lineHeightOf_ = nullptr;
    mutable quint64 lineHeightGeneration_ = 0;
    mutable double lineHeight_ = 0;

    QString textFont_ = QStringLiteral("System");
    double textSize_ = 12;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    Color foreColor_ = Color::black();
    int penWidth_ = 1;
    int penHeight_ = 1;
    int shownTop_ = std::numeric_limits<int>::min();
    int shownBottom_ = std::numeric_limits<int>::max();
    bool held_ = false;
};
