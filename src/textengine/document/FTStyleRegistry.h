#pragma once
// A style registry that keeps its entries in insertion order, so that styles are written
// out in a stable order. Keys are unique: setting a present key replaces its style in place.
#include <QHash>

#include <memory>
#include <utility>
#include <vector>

template <typename Key, typename Style> class FTStyleRegistry {
public:
    using Entry = std::pair<Key, std::shared_ptr<Style>>;

    // Registers style under key; a present key keeps its place and takes the new style.
    void set(const Key& key, const std::shared_ptr<Style>& style) {
        const auto at = index.constFind(key);
        if (at != index.constEnd()) {
            entries[*at].second = style;
            return;
        }
        index.insert(key, entries.size());
        entries.emplace_back(key, style);
    }
    // The style under key; null when none.
    std::shared_ptr<Style> find(const Key& key) const {
        const auto at = index.constFind(key);
        return at == index.constEnd() ? nullptr : entries[*at].second;
    }
    bool contains(const Key& key) const { return find(key) != nullptr; }
    void clear() {
        entries.clear();
        index.clear();
    }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    // Where each key's entry stands: a style sheet of any size registers in linear time.
    QHash<Key, std::size_t> index;
};
