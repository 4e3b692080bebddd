#pragma once
// Reading and writing the XML tree. Reading refuses any DTD, so no entity is ever fetched or
// expanded; writing is deterministic (attributes in stored order, no added whitespace).
#include "platform/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

// Default input cap of parseXml: 256 MB.
inline constexpr qsizetype kDefaultMaxXmlSize = qsizetype(256) * 1024 * 1024;
// Deepest element nesting parseXml accepts.
inline constexpr int kMaxXmlDepth = 1000;
// Most attributes one element may carry: the reader checks them for duplicates in time that
// grows with their square, and no format of the program comes near this.
inline constexpr int kMaxXmlAttributes = 256;

// Parses a whole document and returns its root element. Character data that is only whitespace
// in an element with children is dropped; comments and processing instructions are skipped.
// Throws XmlException (1-based line and column) on malformed input, on a DTD ("DTD not allowed"),
// when the input exceeds maxSize (UTF-16 code units here, bytes for the byte forms), nests
// deeper than kMaxXmlDepth or holds an element with more than kMaxXmlAttributes attributes
// ("Element 'name' has more than 256 attributes", at the element's start).
std::shared_ptr<XmlElement> parseXml(const QString& text, qsizetype maxSize = kDefaultMaxXmlSize);
// The same from encoded bytes (UTF-8 unless a BOM or the declaration says otherwise).
std::shared_ptr<XmlElement> parseXml(const QByteArray& data, qsizetype maxSize = kDefaultMaxXmlSize);
std::shared_ptr<XmlElement> parseXml(const char* utf8, qsizetype maxSize = kDefaultMaxXmlSize);
// True when the parser, reading data as bytes, gets the same text as QString::fromUtf8 (a
// leading BOM dropped): valid UTF-8 that holds markup, names no other encoding in its
// declaration and does not open like UTF-16.
bool readsAsUtf8Xml(const QByteArray& data);

// The text of a document whose root is root. With withDeclaration it starts with
// <?xml version="1.0" encoding="UTF-8"?> and the root follows directly. Characters not allowed
// in XML 1.0 are dropped from attribute values and text.
QString writeXml(const XmlElement& root, bool withDeclaration = true);
// The same text written to device as UTF-8, without holding it whole. False when the device
// refused a write.
bool writeXml(const XmlElement& root, QIODevice& device, bool withDeclaration = true);

// An XML document: holds at most one root element. Engine writers pass it to element
// factories the way the old framework's document objects were passed.
class XmlDocument {
public:
    XmlDocument() = default;
    explicit XmlDocument(std::shared_ptr<XmlElement> root) : root_(std::move(root)) {}

    // A new element attached to nothing (same as XmlElement::create).
    std::shared_ptr<XmlElement> createElement(const QString& name) const { return XmlElement::create(name); }
    // Makes element the document's root and returns it. Throws RuntimeException when the
    // document has a root already, NilObjectException for null.
    XmlElement* appendChild(std::shared_ptr<XmlElement> element);
    // The root element; nullptr while there is none.
    XmlElement* documentElement() const { return root_.get(); }
    const std::shared_ptr<XmlElement>& root() const { return root_; }

    // Parses text into a new document (throws as parseXml).
    static XmlDocument fromText(const QString& text, qsizetype maxSize = kDefaultMaxXmlSize);
    // writeXml of the root; the empty text without one.
    QString toString(bool withDeclaration = true) const;

private:
    std::shared_ptr<XmlElement> root_;
};
