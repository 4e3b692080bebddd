/*
 * Converts between the value tree and XML, with the element name deciding the node class. Save
 * asks the node for its element, which a container fills by asking its entries in turn, and puts
 * the result under a root. Decoding goes the other way: it picks the class by name and hands it
 * the element. The array and dictionary constructors call DecodeTransportableItem for their
 * children, so nested values are rebuilt by recursion.
 */
#include "common/TransportManager.h"

#include "common/TransportableArray.h"
#include "common/TransportableBoolean.h"
#include "common/TransportableColor.h"
#include "common/TransportableDictionary.h"
#include "common/TransportableDouble.h"
#include "common/TransportableFolderItem.h"
#include "common/TransportableInteger.h"
#include "common/TransportableString.h"
#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"

namespace TransportManager {

std::shared_ptr<XmlElement> NewXMLElement(const QString& name) { return XmlElement::create(name); }

QString Save(const TransportableItem& node) {
    std::shared_ptr<XmlElement> root = XmlElement::create(QStringLiteral("TransportableItem"));
    root->appendChild(node.AsXMLElement());
    XmlDocument document;
    document.appendChild(root);
    return document.toString(true);
}

bool NameIs(const XmlElement& element, const char* name) {
    return element.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

TransportableItemPtr DecodeTransportableItem(const XmlElement* node) {
    if (!node)
        return nullptr;
    if (NameIs(*node, "TransportableItem")) {
        // Only one wrapper is taken off and only its first child is read. A wrapper directly
        // inside a wrapper matches no name below and gives null.
        node = node->firstChild();
        if (!node)
            throw RuntimeException(QStringLiteral("A TransportableItem element has no value"));
    }
    if (NameIs(*node, "string"))
        return std::make_shared<TransportableString>(*node);
    // FromXML gives null for text it can't read, so a null result means either an unknown name or
    // a bad value; callers can't tell which.
    if (NameIs(*node, "integer"))
        return TransportableInteger::FromXML(*node);
    if (NameIs(*node, "double"))
        return TransportableDouble::FromXML(*node);
    if (NameIs(*node, "boolean"))
        return TransportableBoolean::FromXML(*node);
    if (NameIs(*node, "color"))
        return TransportableColor::FromXML(*node);
    if (NameIs(*node, "array"))
        return std::make_shared<TransportableArray>(node);
    if (NameIs(*node, "dictionary"))
        return std::make_shared<TransportableDictionary>(*node);
    if (NameIs(*node, "file"))
        return std::make_shared<TransportableFolderItem>(*node);
    return nullptr;
}

TransportableItemPtr DecodeTransportableItem(const XmlDocument& document) {
    return DecodeTransportableItem(document.documentElement());
}

} // namespace TransportManager
