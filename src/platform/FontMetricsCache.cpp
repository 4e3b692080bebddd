#include "platform/FontMetricsCache.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <algorithm>
#include <cmath>
#include <memory>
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

struct Cache {
    std::unordered_map<Key, std::unique_ptr<QFontMetricsF>, KeyHash> entries;
    quint64 generation = 1;
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

QString FontMetricsCache::resolveFamily(const QString& family) {
    if (family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        // Without an application QGuiApplication::font() still answers Qt's default font.
        return QGuiApplication::font().family();
    }
    return family;
}

int FontMetricsCache::pixelSizeFor(double size) {
    if (!(size > 0)) // also catches NaN
        return kDefaultSize;
    if (size >= kMaxPixelSize)
        return kMaxPixelSize;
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
    font.setKerning(false);
    // Design metrics everywhere: hinting would make screen and printer widths differ.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF& FontMetricsCache::metrics(const QString& family, double pixelSize, bool bold,
                                               bool italic) {
    Cache& c = cache();
    Key key{resolveFamily(family), pixelSizeFor(pixelSize), bold, italic};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        auto m = std::make_unique<QFontMetricsF>(makeFont(key.family, key.pixelSize, bold, italic));
        it = c.entries.emplace(std::move(key), std::move(m)).first;
    }
    return *it->second;
}

double FontMetricsCache::lineHeight(const QFontMetricsF& m) {
    return m.ascent() + m.descent() + std::max(0.0, m.leading());
}

void FontMetricsCache::clear() {
    Cache& c = cache();
    c.entries.clear();
    ++c.generation;
}

quint64 FontMetricsCache::generation() { return cache().generation; }
