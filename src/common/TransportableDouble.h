#pragma once
// A double, element "double", written in the shortest C-locale text that reads back exactly; read
// from text that is one finite number (blanks around it allowed).
#include "common/TransportableItem.h"


class XmlElement;

class TransportableDouble : public TransportableItem {
public:
    explicit TransportableDouble(double value = 0.0) : Value(value) {}
    // The node the element's text gives; null when the text is no value of this kind (an
    // empty element included), so that the setting's reader takes its default.
    static std::shared_ptr<TransportableDouble> FromXML(const XmlElement& element);
    int Type() const override { return 3; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    double Value;
};
