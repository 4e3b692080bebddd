#include "platform/TextShaper.h"

// Qt 6.4's public API has no way back from a glyph to its characters (glyph runs carry no
// string indexes before 6.5, and QTextLine::cursorToX walks the line on every call), so the
// clusters are read from the text engine that QFontMetrics and QPainter shape with.
#include <QtGui/private/qtextengine_p.h>

#include <algorithm>

namespace {

quint64 shaped = 0;

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Whether c continues the character before it (a mark, a joiner, a modifier, a Hangul vowel or
// final, the second of a flag's pair) rather than beginning one.
bool continuesCharacter(char32_t previous, char32_t c, bool previousBeganFlag) {
    if (previous == 0x200D || c == 0x200C || c == 0x200D)
        return true;
    if (c >= 0x1F3FB && c <= 0x1F3FF) // skin tones
        return true;
    if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF))
        return true;
    if (c >= 0xE0020 && c <= 0xE007F) // tags of a flag sequence
        return true;
    if (isRegionalIndicator(c) && previousBeganFlag)
        return true;
    return QChar::isMark(c); // variation selectors are marks too
}

// Gives the cluster's advance to the code points first..last (inclusive) of text.
void shareOut(std::u32string_view text, size_t first, size_t last, qint32 advance, qint32* out) {
    if (first == last) {
        out[first] = advance;
        return;
    }
    std::vector<size_t> starts{first};
    bool beganFlag = isRegionalIndicator(text[first]);
    for (size_t k = first + 1; k <= last; ++k) {
        const bool continues = continuesCharacter(text[k - 1], text[k], beganFlag);
        beganFlag = !continues && isRegionalIndicator(text[k]);
        if (!continues)
            starts.push_back(k);
    }
    const qint32 part = advance / static_cast<qint32>(starts.size());
    for (size_t k : starts)
        out[k] = part;
    out[first] += advance - part * static_cast<qint32>(starts.size());
}

} // namespace

void TextShaper::advances(const QFont& font, std::u32string_view text, std::vector<qint32>& out,
                          qsizetype counted) {
    const size_t base = out.size();
    out.resize(base + text.size(), 0);
    if (text.empty())
        return;
    countShaped(counted < 0 ? static_cast<qsizetype>(text.size()) : counted);
    const QString units = tabsAsBlanks(toQString(text));
    // The code point of each UTF-16 unit. Shaping runs on the event-loop thread only, so one
    // scratch table serves every pass.
    static std::vector<quint32> pointOf;
    pointOf.resize(static_cast<size_t>(units.size()));
    size_t point = 0;
    for (qsizetype u = 0; u < units.size(); ++u) {
        pointOf[static_cast<size_t>(u)] = static_cast<quint32>(std::min(point, text.size() - 1));
        const bool pair = units[u].isHighSurrogate() && u + 1 < units.size() && units[u + 1].isLowSurrogate();
        if (pair)
            pointOf[static_cast<size_t>(++u)] = static_cast<quint32>(std::min(point, text.size() - 1));
        ++point;
    }
    qint32* advance = out.data() + base;

    QStackTextEngine engine(units, font);
    engine.itemize();
    const int items = static_cast<int>(engine.layoutData->items.size());
    for (int i = 0; i < items; ++i) {
        engine.shape(i);
        const QScriptItem& item = engine.layoutData->items.at(i);
        const int length = engine.length(i);
        if (item.num_glyphs <= 0 || length <= 0)
            continue;
        const QGlyphLayout glyphs = engine.shapedGlyphs(&item);
        const unsigned short* clusters = engine.logClusters(&item);
        // Units c..d - 1 form a cluster: they share the glyphs from clusters[c] to the next
        // cluster's first glyph.
        for (int c = 0; c < length;) {
            int d = c + 1;
            while (d < length && clusters[d] == clusters[c])
                ++d;
            const int from = clusters[c];
            const int to = d < length ? clusters[d] : item.num_glyphs;
            qint32 width = 0;
            for (int g = std::min(from, to); g < std::max(from, to) && g < item.num_glyphs; ++g)
                width += glyphs.effectiveAdvance(g).value();
            const size_t first = pointOf[static_cast<size_t>(item.position + c)];
            const size_t last = pointOf[static_cast<size_t>(item.position + d - 1)];
            shareOut(text, first, last, width, advance);
            c = d;
        }
    }
}

bool TextShaper::joinsPrevious(char32_t previous, char32_t c) {
    return continuesCharacter(previous, c, isRegionalIndicator(previous));
}

quint64 TextShaper::shapedCount() { return shaped; }

void TextShaper::countShaped(qsizetype n) { shaped += static_cast<quint64>(std::max<qsizetype>(n, 0)); }
