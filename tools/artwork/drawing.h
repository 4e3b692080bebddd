#pragma once
// The small drawing helpers every picture file of the generator uses.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <initializer_list>

namespace drawing {

inline QImage canvas(int w, int h, QColor fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Hinting off: glyph outlines then come out the same whatever the font engine's settings.
inline QFont font(int pixels, bool bold = false, bool italic = false, bool serif = false) {
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

inline QPen pen(QColor c, double width = 1.5) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A w x h picture painted by draw(QPainter&) with antialiasing.
template <typename Draw>
QImage drawn(int w, int h, const Draw& draw) {
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return image;
}

// The outline through points, closed back to the first unless open is asked for.
inline QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true) {
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    return path;
}

// These leave the pen and brush set as they drew.
inline void strokePath(QPainter& p, QColor c, const QPainterPath& path, double width) {
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

inline void fillPath(QPainter& p, QColor c, const QPainterPath& path) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

// A curved arrow on a 24-wide icon, its curve stroked and its head filled; both are given
// pointing left, and left = false mirrors them.
inline void turnArrow(QPainter& p, QColor c, bool left, const QPainterPath& curve, const QPainterPath& head) {
    p.save();
    if (!left) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    strokePath(p, c, curve, 2.2);
    fillPath(p, c, head);
    p.restore();
}

} // namespace drawing
