#pragma once
// A 32-bit integer, element "integer", in decimal. Read from text that is one number (blanks
// around it allowed, a fraction dropped) within the 32-bit range.
#include "common/TransportableItem.h"


class XmlElement;

class TransportableInteger : public TransportableItem {
public:
    explicit TransportableInteger(int value = 0) : Value(value) {}
    // The node the element's text gives; null when the text is no value of this kind (an
    // empty element included), so that the setting's reader takes its default.
    static std::shared_ptr<TransportableInteger> FromXML(const XmlElement& element);
    int Type() const override { return 2; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    int Value;
};
