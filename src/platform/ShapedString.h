#pragma once
// A string shaped once in one font and kept as its glyph runs, so that it can be drawn again
// and again without shaping the text again. Every glyph lands where QPainter::drawText puts it.
#include <QGlyphRun>
#include <QList>
#include <QString>

class QPainter;

class ShapedString {
public:
    // text shaped in FontMetricsCache::makeFont(family, pixelSize, bold, italic, underline),
    // with the base direction a painter of that layout direction gives drawText.
    ShapedString(const QString& text, const QString& family, int pixelSize, bool bold, bool italic,
                 bool underline, Qt::LayoutDirection direction);

    // Whether it was shaped for exactly this font and direction (family as given, whole
    // pixel size, fonts of the given FontMetricsCache generation).
    bool isFor(const QString& family, int pixelSize, bool bold, bool italic, bool underline,
               Qt::LayoutDirection direction) const;

    // Draws the glyphs in the painter's pen with the baseline's start at (x, y).
    void draw(QPainter& painter, double x, double y) const;

private:
    QString family_;
    int pixelSize_;
    bool bold_;
    bool italic_;
    bool underline_;
    Qt::LayoutDirection direction_;
    quint64 generation_;
    double ascent_ = 0;
    QList<QGlyphRun> runs_;
};
