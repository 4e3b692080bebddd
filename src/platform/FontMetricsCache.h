#pragma once
// Fonts and their metrics for text measuring. Fonts are made with a pixel size, so a size in
// points is that many pixels at scale 1 (72 per inch) whatever the screen's dpi; text kerns as
// its font asks, and hinting is not asked for, so that the screen and the printer lay text out
// alike.
#include "platform/TextShaper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

class FontMetricsCache {
public:
    // The family used for `family`: "System" and the empty name mean the application font;
    // any other name is passed on and a missing family falls back through Qt's font matching.
    static QString resolveFamily(const QString& family);

    // The whole pixel size used for a text size in pixels: rounded half away from zero and
    // kept within 1..16384; a size of 0 or less means the default size, 12.
    static int pixelSizeFor(double size);

    // A font of the family at the pixel size (see pixelSizeFor), kerning as the font asks, no
    // hinting.
    static QFont makeFont(const QString& family, double pixelSize, bool bold, bool italic,
                          bool underline = false);

    // Metrics of makeFont(family, pixelSize, bold, italic), cached per key for the whole process;
    // the reference stays valid until clear(). The result never depends on earlier calls.
    static const QFontMetricsF& metrics(const QString& family, double pixelSize, bool bold,
                                        bool italic);

    // The shaping state of the font of metrics m (which must come from metrics()), shared by
    // measuring and drawing; valid as long as m.
    static TextShaper::Font& shapingFont(const QFontMetricsF& m);

    // The line height of the metrics: ascent + descent + leading (a negative leading counts 0).
    static double lineHeight(const QFontMetricsF& m);

    // Drops every cached entry (invalidates references from metrics()) and bumps generation().
    static void clear();
    // Changes whenever clear() invalidates earlier references.
    static quint64 generation();
};
