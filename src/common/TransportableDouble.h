#pragma once
// A double, element "double", written in the shortest C-locale text that reads back exactly; read with the tolerant parser (no number, NaN and infinity give 0).
#include "common/TransportableItem.h"


class XmlElement;

class TransportableDouble : public TransportableItem {
public:
    explicit TransportableDouble(double value = 0.0) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableDouble(const XmlElement& element);
    int Type() const override { return 3; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    double Value;
};
