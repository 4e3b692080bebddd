#pragma once
// Writes a value tree as a whole XML document and rebuilds a tree from parsed XML.
#include "common/TransportableItem.h"

#include <QString>
#include <memory>

class XmlDocument;
class XmlElement;

namespace TransportManager {

// A new element attached to nothing. The platform tree keeps character data on the element
// itself (XmlElement::setText), so there is no separate text-node factory.
std::shared_ptr<XmlElement> NewXMLElement(const QString& name);

// The text of an XML document (UTF-8 declaration first) whose root "TransportableItem" holds
// node's element and nothing else; no whitespace between elements.
QString Save(const TransportableItem& node);

// The node an element describes: a "TransportableItem" wrapper is unwrapped (it must have a
// child: else RuntimeException), then "string", "integer", "double", "boolean", "color",
// "array", "dictionary" and "file" (any letter case) build their node; any other name and
// null give null. Errors of the node constructors pass on.
TransportableItemPtr DecodeTransportableItem(const XmlElement* node);
// The same for a parsed document: starts at its root element; null without one.
TransportableItemPtr DecodeTransportableItem(const XmlDocument& document);

// Case-blind name test the reader uses.
bool NameIs(const XmlElement& element, const char* name);

} // namespace TransportManager
