/*
 * Fills a table that maps resource paths to functions which paint a picture when called, so
 * filling it paints nothing. addPictures stores two entries per glyph, and both lead to icon,
 * which picks the colour for the pressed state and hands the glyph a painter on a new transparent
 * canvas. Glyphs share no state beyond that painter, so a pen or brush they leave set ends with
 * the picture. Inside a glyph the order counts: later shapes cover earlier ones, and a line uses
 * the pen set last.
 */
#pragma once
// The Prompter page's button pictures ("MiniPrompter/PROMPTER_*"): light glyphs on a
// transparent 24 x 24 square for the dark editor background, their pressed ("_g") form in
// green. The three colour buttons carry a swatch in exactly #1A1919, drawn without
// antialiasing, which the editor tints with the colour it shows.
#include "drawing.h"

#include <functional>
#include <map>

namespace prompterpage {

using drawing::pen;
using drawing::polygon;
using drawing::strokePath;

// Fully opaque, so painting it replaces what lies below and no blending shifts the channel values.
// It does not depend on the pressed state: both forms of a colour button carry the same swatch.
inline const QColor kSwatch(0x1A, 0x19, 0x19);

inline QColor glyphColor(bool pressed) { return pressed ? QColor(90, 200, 110) : QColor(209, 210, 211); }

using Glyph = std::function<void(QPainter&, QColor)>;

inline QImage icon(const Glyph& glyph, bool pressed) {
    // The captured references are used only while drawn runs, which calls the lambda once before
    // it returns.
    return drawing::drawn(24, 24, [&](QPainter& p) { glyph(p, glyphColor(pressed)); });
}

// Fills without touching the painter's pen and brush.
inline void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor color) {
    // No outline is stroked, so the triangle ends at its three points; drawn with the usual 1.5
    // pen it would grow by 0.75 on each side.
    p.fillPath(polygon({a, b, c}), color);
}

// A swatch: opaque placeholder pixels, no antialiasing, so every pixel is exactly #1A1919.
inline void swatch(QPainter& p, QRect r) {
    // The antialiasing hint belongs to the saved state, so restore switches it back on for
    // whatever is drawn afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, kSwatch);
    p.restore();
}

inline void prompter(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 13), 2, 2);
    p.drawLine(QPointF(9, 20.5), QPointF(15, 20.5));
    triangle(p, {10, 7.5}, {15.5, 11}, {10, 14.5}, c);
}

inline void margins(QPainter& p, QColor c) {
    p.setPen(pen(c));
    // The frame stays hollow because a new painter has no brush. A glyph that set one earlier on
    // the same painter would get it filled.
    p.drawRect(QRectF(4.5, 3.5, 15, 17));
    p.setPen(QPen(c, 1, Qt::DashLine));
    p.drawLine(QPointF(8, 4), QPointF(8, 20));
    p.drawLine(QPointF(16, 4), QPointF(16, 20));
}

inline void lineSpacing(QPainter& p, QColor c) {
    p.setPen(pen(c));
    // The lines lie 5.5 apart around the middle at 12, and the arrow tips at 3.5 and 20.5 are
    // equally far from it.
    for (double y : {6.5, 12.0, 17.5})
        p.drawLine(QPointF(10, y), QPointF(20, y));
    p.drawLine(QPointF(5, 5), QPointF(5, 19));
    triangle(p, {2.5, 7}, {5, 3.5}, {7.5, 7}, c);
    triangle(p, {2.5, 17}, {5, 20.5}, {7.5, 17}, c);
}

inline void cuePoints(QPainter& p, QColor c) {
    triangle(p, {3, 6}, {11, 12}, {3, 18}, c);
    p.setPen(pen(c));
    p.drawLine(QPointF(13, 12), QPointF(21, 12));
    p.drawLine(QPointF(13, 7), QPointF(19, 7));
    p.drawLine(QPointF(13, 17), QPointF(19, 17));
}

// A solid triangle and its outlined mirror image across a dashed axis; the horizontal flip
// swaps x and y of each point.
inline void flip(QPainter& p, QColor c, bool vertical) {
    // The solid triangle's tip (12, 3.5) stays above a horizontal axis when vertical is true, and
    // becomes (3.5, 12), left of a vertical axis, when it is false. The swap keeps everything in
    // the picture because the picture is square.
    const auto at = [vertical](double x, double y) { return vertical ? QPointF(x, y) : QPointF(y, x); };
    triangle(p, at(6, 10), at(12, 3.5), at(18, 10), c);
    strokePath(p, c, polygon({at(6, 14), at(12, 20.5), at(18, 14)}), 1.5);
    // strokePath left its own solid 1.5 pen set, so the axis needs its pen set again.
    p.setPen(QPen(c, 1, Qt::DashLine));
    p.drawLine(at(2, 12), at(22, 12));
}

inline void flipV(QPainter& p, QColor c) { flip(p, c, true); }
inline void flipH(QPainter& p, QColor c) { flip(p, c, false); }

inline void fullScreen(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7.5, 8.5, 9, 7));
    // Each row is one L with its corner point in the middle. The count of 3 passed to drawPolyline
    // must match the row length.
    const QPointF corners[4][3] = {{{3, 7}, {3, 3}, {7, 3}},
                                   {{17, 3}, {21, 3}, {21, 7}},
                                   {{21, 17}, {21, 21}, {17, 21}},
                                   {{7, 21}, {3, 21}, {3, 17}}};
    for (const auto& k : corners)
        p.drawPolyline(k, 3);
}

inline void dualScreen(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 5.5, 9, 8));
    p.drawRect(QRectF(12.5, 5.5, 9, 8));
    p.drawLine(QPointF(7, 14), QPointF(7, 18));
    p.drawLine(QPointF(17, 14), QPointF(17, 18));
    p.drawLine(QPointF(4, 18.5), QPointF(20, 18.5));
}

inline void showTimer(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 13), 8, 8);
    p.drawLine(QPointF(12, 13), QPointF(12, 8));
    p.drawLine(QPointF(12, 13), QPointF(15.5, 15));
    p.drawLine(QPointF(10, 2.5), QPointF(14, 2.5));
}

inline void progress(QPainter& p, QColor c) {
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock. The arc runs from 30
    // to 330 degrees, leaving a 60 degree gap on the right with the arrowhead at its upper end.
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
    triangle(p, {15.5, 2.5}, {21.5, 6}, {16, 9.5}, c);
}

inline void controlSettings(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 7.5, 19, 11), 1.5, 1.5);
    // Without an outline the keys keep their size of 2 and the gaps of 1.2 between them; a 1.5 pen
    // would close those gaps.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 5; ++k)
            p.drawRect(QRectF(4.5 + k * 3.2, 9.5 + row * 3, 2, 2));
    p.drawRect(QRectF(7, 15.5, 10, 1.5));
}

inline void letterA(QPainter& p, QColor c, QRectF box, double width) {
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    const QPointF top(box.center().x(), box.top());
    p.drawLine(QPointF(box.left(), box.bottom()), top);
    p.drawLine(top, QPointF(box.right(), box.bottom()));
    // At 62% of the height the legs stand 19% in from the sides, while the bar starts 25% in. For
    // a box 12 wide that leaves 0.72, which half the 1.8 stroke covers.
    p.drawLine(QPointF(box.left() + box.width() * 0.25, box.top() + box.height() * 0.62),
               QPointF(box.right() - box.width() * 0.25, box.top() + box.height() * 0.62));
}

inline void typeIncrease(QPainter& p, QColor c) {
    letterA(p, c, QRectF(2.5, 5, 12, 15), 1.8);
    p.setPen(pen(c, 1.6));
    p.drawLine(QPointF(19, 4), QPointF(19, 12));
    p.drawLine(QPointF(15, 8), QPointF(23, 8));
}

inline void cueColors(QPainter& p, QColor c) {
    triangle(p, {5, 3}, {12, 8}, {5, 13}, c);
    p.setPen(pen(c));
    p.drawLine(QPointF(14, 8), QPointF(20, 8));
    swatch(p, QRect(3, 16, 18, 5));
}

inline void backgroundColor(QPainter& p, QColor c) {
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 19, 19));
    // The frame's stroke ends at 3.25 and the swatch starts at 5, so the frame's soft edge pixels
    // never touch the swatch.
    swatch(p, QRect(5, 5, 14, 14));
}

inline void typeColor(QPainter& p, QColor c) {
    letterA(p, c, QRectF(6, 2.5, 12, 12), 1.8);
    swatch(p, QRect(3, 17, 18, 4));
}

// Adds every picture of the page to pictures, under its resource path.
inline void addPictures(std::map<QString, std::function<QImage()>>& pictures) {
    const std::pair<const char*, Glyph> glyphs[] = {
        {"Prompter", prompter},         {"Margins", margins},
        {"LineSpacing", lineSpacing},   {"CuePoints", cuePoints},
        {"FlipV", flipV},               {"FlipH", flipH},
        {"FullScreen", fullScreen},     {"DualScreen", dualScreen},
        {"ShowTimer", showTimer},       {"Progress", progress},
        {"ControlSettings", controlSettings}, {"TypeIncrease", typeIncrease},
        {"CueColors", cueColors},       {"BackgroundColor", backgroundColor},
        {"TypeColor", typeColor},
    };
    for (const auto& [name, glyph] : glyphs) {
        const QString base = QStringLiteral("MiniPrompter/PROMPTER_") + QString::fromLatin1(name);
        // The stored functions outlive the local array, so each needs its own copy of the glyph.
        // The named copy also allows the capture, as a structured binding cannot be captured
        // before C++20.
        const Glyph draw = glyph;
        pictures[base + QStringLiteral(".png")] = [draw] { return icon(draw, false); };
        pictures[base + QStringLiteral("_g.png")] = [draw] { return icon(draw, true); };
    }
}

} // namespace prompterpage
