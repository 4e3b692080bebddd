// Text measuring on the module's one scratch graphics context.
#include "textengine/objects/FTUtilities.h"

#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextShaper.h"
#include "textengine/objects/FTStyleRun.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

namespace FTUtilities {

namespace {
// Process-lifetime state, deliberately never destroyed: tearing down a painter or font engine
// after the application object is gone is not safe.
Picture* scratchPicture = nullptr;
Graphics* scratchGraphics = nullptr;

Graphics& scratch() { return *requireObject(scratchGraphics, "measuring context (FTUtilities::initialize)"); }

// Every property the result depends on is set, since the context is shared by all callers.
Graphics& prepared(const QString& fontName, double size, bool bold, bool italic) {
    Graphics& g = scratch();
    g.setTextFont(fontName);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
    return g;
}
// Characters that shape alone in every font we meet: Latin, Greek and Cyrillic letters,
// digits, punctuation and currency signs. Marks, joiners, controls, soft hyphens and every
// other script may change their neighbours' glyphs.
bool shapesAlone(char32_t c) {
    if (c < 0x20)
        return false;
    if (c < 0x7F)
        return true;
    if (c < 0xA0 || c == 0xAD)
        return false;
    if (c < 0x300)
        return true;
    if (c < 0x370)
        return false; // combining marks
    if (c < 0x483)
        return true;
    if (c < 0x48A)
        return false; // Cyrillic combining marks
    if (c < 0x530)
        return true;
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0);
}

// One font's advance of each character, 1/64 pixel, measured on first use, whether a pair of
// neighbours shapes to the sum of their advances (no kerning, no ligature), and the advances of
// the stretches of neighbours that do not (ligatures), shaped together once.
struct AdvanceTable {
    static constexpr char32_t kLow = 0x530;
    // Pairs of printable ASCII characters are kept in a table, others in a map.
    static constexpr char32_t kPairFirst = 0x20;
    static constexpr char32_t kPairEnd = 0x7F;
    static constexpr size_t kPairSide = kPairEnd - kPairFirst;
    std::array<qint32, kLow> low;
    std::unordered_map<char32_t, qint32> high;
    // 0 not measured yet, 1 the pair adds up, 2 it does not.
    std::array<quint8, kPairSide * kPairSide> lowPairs{};
    std::unordered_map<quint64, bool> highPairs;
    std::unordered_map<Text, std::vector<qint32>> joined;
    AdvanceTable() { low.fill(-1); }

    // Appends the advances of a stretch of neighbours that shape together. Ligatures are a few
    // letters long; a longer stretch (a file of nothing but "ffff...") is shaped, not kept.
    void appendJoined(const QFont& font, std::u32string_view stretch, std::vector<qint32>& out) {
        constexpr size_t kKeptLength = 32;
        if (stretch.size() > kKeptLength) {
            TextShaper::advances(font, stretch, out);
            return;
        }
        Text key(stretch);
        auto found = joined.find(key);
        if (found == joined.end()) {
            std::vector<qint32> advances;
            TextShaper::advances(font, stretch, advances);
            found = joined.emplace(std::move(key), std::move(advances)).first;
        }
        out.insert(out.end(), found->second.begin(), found->second.end());
    }

    bool measurePair(const QFontMetricsF& m, char32_t a, char32_t b) {
        const QChar pair[2] = {QChar(static_cast<char16_t>(a)), QChar(static_cast<char16_t>(b))};
        const double sum = static_cast<double>(qint64(advance(m, a)) + advance(m, b));
        return m.horizontalAdvance(QString(pair, 2)) * 64 == sum;
    }
    bool pairAddsUp(const QFontMetricsF& m, char32_t a, char32_t b) {
        if (a >= kPairFirst && a < kPairEnd && b >= kPairFirst && b < kPairEnd) {
            quint8& known = lowPairs[(a - kPairFirst) * kPairSide + (b - kPairFirst)];
            if (known == 0)
                known = measurePair(m, a, b) ? 1 : 2;
            return known == 1;
        }
        const quint64 key = (quint64(a) << 32) | b;
        const auto found = highPairs.find(key);
        if (found != highPairs.end())
            return found->second;
        return highPairs.emplace(key, measurePair(m, a, b)).first->second;
    }

    qint32 measure(const QFontMetricsF& m, char32_t c) {
        const QChar ch(static_cast<char16_t>(c));
        return static_cast<qint32>(std::llround(m.horizontalAdvance(QString(ch)) * 64));
    }
    qint32 advance(const QFontMetricsF& m, char32_t c) {
        if (c < kLow) {
            qint32& a = low[c];
            if (a < 0)
                a = measure(m, c);
            return a;
        }
        const auto found = high.find(c);
        if (found != high.end())
            return found->second;
        return high.emplace(c, measure(m, c)).first->second;
    }
};

// Tables per metrics object; emptied when the metrics cache drops its entries.
AdvanceTable& advanceTable(const QFontMetricsF& m) {
    static std::unordered_map<const QFontMetricsF*, std::unique_ptr<AdvanceTable>> tables;
    static quint64 generation = 0;
    if (generation != FontMetricsCache::generation()) {
        tables.clear();
        generation = FontMetricsCache::generation();
    }
    auto& table = tables[&m];
    if (!table)
        table = std::make_unique<AdvanceTable>();
    return *table;
}
} // namespace

void initialize() {
    if (scratchGraphics)
        return;
    scratchPicture = new Picture(1, 1);
    scratchGraphics = scratchPicture->graphics().release();
}

int getStringAscent(const FTStyleRun& run, double scale) {
    const Graphics& g = prepared(run.font(), run.getFontSize(), run.bold, run.italic);
    return truncateToInt(scale * g.textAscent());
}

int getStringAscent(const QString& fontName, int size, double scale) {
    return truncateToInt(prepared(fontName, roundHalfAway(scale * size), false, false).textAscent());
}

double getStringHeight(const FTStyleRun& run, double scale) {
    return scale * prepared(run.font(), run.getFontSize(), run.bold, run.italic).textHeight();
}

int getStringHeight(const QString& fontName, int size, double scale) {
    return truncateToInt(scale * prepared(fontName, size, false, false).textHeight());
}

double getStringWidth(const FTStyleRun& run, int first, int last, double scale) {
    const Graphics& g = prepared(run.font(), roundHalfAway(scale * run.getFontSize()), run.bold, run.italic);
    return std::floor(g.stringWidth(run.getText(first, last)));
}

void getPrefixAdvances(const FTStyleRun& run, double scale, std::vector<qint64>& prefix) {
    prefix.clear();
    const std::u32string_view text = run.textRef();
    Graphics& g = prepared(run.font(), roundHalfAway(scale * run.getFontSize()), run.bold, run.italic);
    // Filled as it grows: zeroing a long run's table first would write it twice. 64 bits: a long
    // run at a large size passes 2^31 sixty-fourths of a pixel.
    prefix.reserve(text.size() + 1);
    prefix.push_back(0);
    qint64 sum = 0;
    if (!std::all_of(text.begin(), text.end(), shapesAlone)) {
        std::vector<qint32> advances;
        advances.reserve(text.size());
        TextShaper::advances(g.font(), text, advances);
        for (const qint32 a : advances)
            prefix.push_back(sum += a);
        return;
    }
    const QFontMetricsF& m = g.metrics();
    AdvanceTable& table = advanceTable(m);
    std::vector<qint32> joined;
    for (size_t k = 0; k < text.size();) {
        // Neighbours whose shape is not the sum of their advances (measured once per font)
        // are shaped together; shaping the whole text to find them would cost more than all
        // the rest of breaking it.
        size_t end = k + 1;
        while (end < text.size() && !table.pairAddsUp(m, text[end - 1], text[end]))
            ++end;
        if (end == k + 1) {
            prefix.push_back(sum += table.advance(m, text[k]));
        } else {
            joined.clear();
            table.appendJoined(g.font(), text.substr(k, end - k), joined);
            for (const qint32 a : joined)
                prefix.push_back(sum += a);
        }
        k = end;
    }
}

double getStringWidth(const Text& text, const QString& fontName, int size, bool bold, bool italic) {
    return std::floor(prepared(fontName, size, bold, italic).stringWidth(text));
}

} // namespace FTUtilities
