#pragma once
// A node of the typed value tree that the preferences file stores. Nodes are shared; a
// container holds references to its entries, and an absent entry is a null pointer.
#include <memory>

class XmlElement;

class TransportableItem {
public:
    virtual ~TransportableItem() = default;
    // The node's kind: 1 string, 2 integer, 3 double, 4 Boolean, 5 array, 6 dictionary,
    // 7 colour, 8 file reference.
    virtual int Type() const = 0;
    // A new element (attached to nothing) holding the node; a container's holds its entries'.
    virtual std::shared_ptr<XmlElement> AsXMLElement() const = 0;
};

using TransportableItemPtr = std::shared_ptr<TransportableItem>;
