#include "platform/ShapedString.h"

#include "platform/FontMetricsCache.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

ShapedString::ShapedString(const QString& text, const QString& family, int pixelSize, bool bold, bool italic,
                           bool underline, Qt::LayoutDirection direction)
    : family_(family), pixelSize_(pixelSize), bold_(bold), italic_(italic), underline_(underline),
      direction_(direction), generation_(FontMetricsCache::generation()) {
    if (text.isEmpty())
        return;
    TextShaper::countShaped(text.size());
    const QString units = TextShaper::tabsAsBlanks(text);
    // A text of one script left to right (in an automatic direction too, none of its
    // characters being right to left) is shaped as measuring shapes it, without Qt's pass
    // (which looks for each character's fallback font every time): the same glyphs in the
    // same places, from 0 on the baseline.
    if (direction != Qt::RightToLeft) {
        TextShaper::Font& shaping =
            FontMetricsCache::shapingFont(FontMetricsCache::metrics(family, pixelSize, bold, italic));
        if (TextShaper::glyphRuns(shaping, toText(units), runs_)) {
            for (QGlyphRun& run : runs_)
                run.setUnderline(underline);
            return;
        }
    }
    QTextLayout layout(units, FontMetricsCache::makeFont(family, pixelSize, bold, italic, underline));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    // drawText starts the text at its point whatever the direction: no alignment to a width.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    // Without the cache the layout drops its glyphs at endLayout and glyphRuns shapes again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0);
    layout.endLayout();
    ascent_ = line.ascent();
    runs_ = layout.glyphRuns();
}

bool ShapedString::isFor(const QString& family, int pixelSize, bool bold, bool italic, bool underline,
                         Qt::LayoutDirection direction) const {
    return pixelSize == pixelSize_ && bold == bold_ && italic == italic_ && underline == underline_ &&
           direction == direction_ && generation_ == FontMetricsCache::generation() && family == family_;
}

void ShapedString::draw(QPainter& painter, double x, double y) const {
    // The runs stand on a line whose top is at 0: its baseline is the ascent.
    const QPointF origin(x, y - ascent_);
    for (const QGlyphRun& run : runs_)
        painter.drawGlyphRun(origin, run);
}
