#pragma once
// A 32-bit integer, element "integer", in decimal. Reading is tolerant: the leading number, truncated, saturated to 32 bits; no number gives 0.
#include "common/TransportableItem.h"


class XmlElement;

class TransportableInteger : public TransportableItem {
public:
    explicit TransportableInteger(int value = 0) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableInteger(const XmlElement& element);
    int Type() const override { return 2; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    int Value;
};
