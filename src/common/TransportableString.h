#pragma once
// A text value, element "string"; its text is kept whole, blanks included.
#include "common/TransportableItem.h"
#include <QString>

class XmlElement;

class TransportableString : public TransportableItem {
public:
    explicit TransportableString(const QString& value = QString()) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableString(const XmlElement& element);
    int Type() const override { return 1; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    QString Value;
};
