#pragma once
// A colour, element "color": "r,g,b" in decimal. Read from three whole numbers of 0 to 255 (a
// fraction dropped); parts after the third are ignored.
#include "common/TransportableItem.h"
#include "platform/Color.h"

class XmlElement;

class TransportableColor : public TransportableItem {
public:
    explicit TransportableColor(const Color& value = Color::black()) : Value(value) {}
    // The node the element's text gives; null when the text is no value of this kind (an
    // empty element included), so that the setting's reader takes its default.
    static std::shared_ptr<TransportableColor> FromXML(const XmlElement& element);
    int Type() const override { return 7; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    Color Value;
};
