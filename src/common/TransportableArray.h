#pragma once
// An ordered list of nodes, element "array"; an absent entry (null) writes nothing.
#include "common/TransportableItem.h"

#include <QString>
#include <vector>

class XmlElement;

class TransportableArray : public TransportableItem {
public:
    TransportableArray() = default;
    // Decodes every element child in order; a child the decoder does not know is an absent
    // entry. Null gives an empty array.
    explicit TransportableArray(const XmlElement* element);

    int Type() const override { return 5; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    // Entries, absent ones included.
    int Count() const { return static_cast<int>(Values.size()); }
    // The entry at index (from 0); OutOfBoundsException outside 0 to Count - 1.
    TransportableItemPtr Item(int index) const;
    void Item(int index, TransportableItemPtr node);
    void Append(TransportableItemPtr node) { Values.push_back(std::move(node)); }
    // Removes the entry at index and closes the gap; OutOfBoundsException outside the range.
    void Remove(int index);
    // True when some entry is a string equal to text, letter case ignored; nested
    // containers are not searched.
    bool HasString(const QString& text) const;

private:
    void check(int index) const;
    std::vector<TransportableItemPtr> Values;
};
