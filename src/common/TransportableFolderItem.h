#pragma once
// A file reference, element "file": the saved reference in Base64, lines of 76. A reference that does not decode or resolve reads as no file; no file writes an empty element.
#include "common/TransportableItem.h"
#include "platform/FileReference.h"

class XmlElement;

class TransportableFolderItem : public TransportableItem {
public:
    explicit TransportableFolderItem(const FileReference& value = FileReference()) : Value(value) {}
    // Reads the element's text; an element without text keeps the initial value.
    explicit TransportableFolderItem(const XmlElement& element);
    int Type() const override { return 8; }
    std::shared_ptr<XmlElement> AsXMLElement() const override;

    FileReference Value;
};
