#pragma once
// A colour, element "color": "r,g,b" in decimal. Reading needs three parts (else RuntimeException); more are ignored; parts are read tolerantly and clamped to 0-255.
#include "common/TransportableItem.h"
#include "platform/Color.h"

class XmlElement;

class TransportableColor : public TransportableItem {
public:
    explicit TransportableColor(const Color& value = Color::black()) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableColor(const XmlElement& element);
    int Type() const override { return 7; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    Color Value;
};
