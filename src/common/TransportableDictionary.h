#pragma once
// A map from keys to nodes, element "dictionary" of "item"s. Keys compare without letter case
// ("CueColor" and "cuecolor" are one key) and are found by hash of the case-folded key. The
// order is the order of first insertion: a replaced key keeps its place and first spelling,
// so a file read and written again keeps its order.
#include "common/TransportableItem.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

class XmlElement;

class TransportableDictionary : public TransportableItem {
public:
    TransportableDictionary() = default;
    // Every element child is an item: its last "key" child gives the key (text required, else
    // RuntimeException, as for an item without one), its last other child the value (absent
    // when missing or unknown). A later item with the same key replaces an earlier one.
    explicit TransportableDictionary(const XmlElement& element);

    int Type() const override { return 6; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    int Count() const { return static_cast<int>(entries_.size()); }
    // The key at index of the order; OutOfBoundsException outside 0 to Count - 1.
    QString Key(int index) const;
    // The node under key; null when the key or its entry is absent.
    TransportableItemPtr Value(const QString& key) const;
    // Stores node (null allowed) under key, replacing what was there.
    void Value(const QString& key, TransportableItemPtr node);
    // True when key is present, also with an absent entry.
    bool HasKey(const QString& key) const { return find(key) >= 0; }

private:
    // Index of key's entry, -1 when absent.
    int find(const QString& key) const;

    std::vector<std::pair<QString, TransportableItemPtr>> entries_;
    QHash<QString, int> index_; // case-folded key -> entry
    // Spellings already looked up -> entry: callers spell each key one way, so most reads
    // skip the folding.
    mutable QHash<QString, int> spellings_;
};
