#pragma once
// A Boolean, element "boolean": "1" true, "0" false (blanks around them allowed).
#include "common/TransportableItem.h"


class XmlElement;

class TransportableBoolean : public TransportableItem {
public:
    explicit TransportableBoolean(bool value = false) : Value(value) {}
    // The node the element's text gives; null when the text is no value of this kind (an
    // empty element included), so that the setting's reader takes its default.
    static std::shared_ptr<TransportableBoolean> FromXML(const XmlElement& element);
    int Type() const override { return 4; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    bool Value;
};
