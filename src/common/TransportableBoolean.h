#pragma once
// A Boolean, element "boolean": "1" true, "0" false; any other text reads false.
#include "common/TransportableItem.h"


class XmlElement;

class TransportableBoolean : public TransportableItem {
public:
    explicit TransportableBoolean(bool value = false) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableBoolean(const XmlElement& element);
    int Type() const override { return 4; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    bool Value;
};
