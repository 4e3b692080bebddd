/*
 * Makes fonts with whole pixel sizes and keeps one heap entry per family, size, bold and italic,
 * holding the font, its metrics and, once asked for, its line height and shaping state. A request
 * goes through a short list of recent lookups, then the hash map, and makes an entry if both fail.
 * The metrics reference handed out also serves as the handle by which the entry is found again.
 * References last until clear(), and holders compare generation() to notice that.
 */
#include "platform/FontMetricsCache.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kDefaultSize = 12;
constexpr int kMaxPixelSize = 16384;

struct Key {
    QString family;
    int pixelSize;
    bool bold;
    bool italic;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        return qHashMulti(0, k.family, k.pixelSize, k.bold, k.italic);
    }
};

struct Entry {
    explicit Entry(const QFont& font) : font(font), metrics(font) {}
    QFont font;
    QFontMetricsF metrics;
    std::optional<double> lineHeight; // measured on first use
    std::optional<TextShaper::Font> shaping; // made when something is first shaped
};

// A recent lookup: layout asks for the few fonts of a line again and again.
struct RecentLookup {
    QString family;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    Entry* entry = nullptr;
};

struct Cache {
    // Entries sit behind unique_ptr because byMetrics, recent and callers hold addresses inside
    // them, which must survive a rehash.
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> entries;
    // The entry of each handed-out metrics reference.
    std::unordered_map<const QFontMetricsF*, Entry*> byMetrics;
    std::array<RecentLookup, 4> recent;
    size_t nextRecent = 0; // the slot the next new lookup takes
    quint64 generation = 1;
};

// "System" and the empty name follow the application font, which may change.
bool namesItself(const QString& family) {
    return !family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0;
}

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

QString FontMetricsCache::resolveFamily(const QString& family) {
    if (!namesItself(family)) {
        // Without an application QGuiApplication::font() still answers Qt's default font.
        return QGuiApplication::font().family();
    }
    return family;
}

int FontMetricsCache::pixelSizeFor(double size) {
    if (!(size > 0)) // also catches NaN
        return kDefaultSize;
    // Capping before the cast keeps huge and infinite sizes out of the conversion to int, where
    // they would overflow.
    if (size >= kMaxPixelSize)
        return kMaxPixelSize;
    // 12.5 gives 13, and 0.3, which rounds to 0, gives 1 because a pixel size must be positive.
    return std::max(1, static_cast<int>(std::round(size)));
}

QFont FontMetricsCache::makeFont(const QString& family, double pixelSize, bool bold, bool italic,
                                 bool underline) {
    QFont font;
    font.setFamilies({resolveFamily(family)});
    font.setPixelSize(pixelSizeFor(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Design metrics everywhere: hinting would make screen and printer widths differ.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF& FontMetricsCache::metrics(const QString& family, double pixelSize, bool bold,
                                               bool italic) {
    Cache& c = cache();
    const int pixels = pixelSizeFor(pixelSize);
    for (const RecentLookup& r : c.recent)
        if (r.entry && r.pixelSize == pixels && r.bold == bold && r.italic == italic && r.family == family)
            return r.entry->metrics;
    const bool fixedName = namesItself(family);
    // The key holds the resolved name, so after the application font changes "System" leads to
    // another entry, not to the old font's metrics.
    Key key{fixedName ? family : resolveFamily(family), pixels, bold, italic};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        auto entry = std::make_unique<Entry>(makeFont(key.family, key.pixelSize, bold, italic));
        c.byMetrics.emplace(&entry->metrics, entry.get());
        it = c.entries.emplace(std::move(key), std::move(entry)).first;
    }
    Entry* entry = it->second.get();
    // Names that follow the application font stay out of the recent list, which compares the name
    // as asked and would go on answering with the earlier font.
    if (fixedName) {
        c.recent[c.nextRecent] = {family, pixels, bold, italic, entry};
        // The slots are filled in turn: a fifth new lookup replaces the oldest one stored, however
        // often that was used.
        c.nextRecent = (c.nextRecent + 1) % c.recent.size();
    }
    return entry->metrics;
}

TextShaper::Font& FontMetricsCache::shapingFont(const QFontMetricsF& m) {
    // at() throws for metrics that this cache did not make or has since dropped.
    Entry* entry = cache().byMetrics.at(&m);
    if (!entry->shaping)
        entry->shaping.emplace(entry->font);
    return *entry->shaping;
}

double FontMetricsCache::lineHeight(const QFontMetricsF& m) {
    Cache& c = cache();
    // Metrics from elsewhere are accepted here; their height is worked out on each call and not
    // stored.
    const auto owned = c.byMetrics.find(&m);
    Entry* entry = owned == c.byMetrics.end() ? nullptr : owned->second;
    if (entry && entry->lineHeight)
        return *entry->lineHeight;
    // Ascent 10, descent 3 and leading -1 give 13, not 12.
    const double height = m.ascent() + m.descent() + std::max(0.0, m.leading());
    if (entry)
        entry->lineHeight = height;
    return height;
}

void FontMetricsCache::clear() {
    Cache& c = cache();
    // The recent list and byMetrics point into the entries, so they are emptied along with them.
    c.recent = {};
    c.nextRecent = 0;
    c.byMetrics.clear();
    c.entries.clear();
    ++c.generation;
}

quint64 FontMetricsCache::generation() { return cache().generation; }
