/*
 * Converts between XML text and XmlElement trees. Each parseXml() form ends in readDocument(),
 * which has an XmlCursor build the root and then read to the document's end. Writing goes the
 * other way: writeElement() recurses through the tree into a QXmlStreamWriter over a string or a
 * device, with xmlSafe() filtering values and text. XmlDocument adds the rule of a single root on
 * top of these functions.
 */
#include "platform/XmlDocument.h"

#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlCursor.h"

#include <QIODevice>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace {

// Given single UTF-16 units here, so the range above 0xFFFF is not reached; xmlSafe() accepts
// surrogate pairs itself.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Drops what XML 1.0 cannot carry at all: control characters, lone surrogates, U+FFFE, U+FFFF.
QString xmlSafe(const QString& s) {
    // Most text is clean: shared as it is, a picture's megabytes of Base64 are not copied.
    qsizetype clean = 0;
    // Counts the leading units that may stay, a valid pair as two. For "a", U+0001, "b" it stops
    // at 1, and the copy below yields "ab".
    while (clean < s.size()) {
        const QChar c = s[clean];
        if (c.isHighSurrogate() && clean + 1 < s.size() && s[clean + 1].isLowSurrogate())
            clean += 2;
        else if (!c.isSurrogate() && isXmlChar(c.unicode()))
            ++clean;
        else
            break;
    }
    if (clean == s.size())
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += c;
            out += s[++i];
        } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
            out += c;
        }
    }
    return out;
}

void writeText(QXmlStreamWriter& writer, const QString& text) {
    // The writer drops a bare CR from character data; a reference keeps it through a read.
    const QStringList pieces = xmlSafe(text).split(QLatin1Char('\r'));
    // A reference goes between neighbouring pieces, one for each CR: "a\rb" becomes a&#13;b, and a
    // lone CR splits into two empty pieces and gives just &#13;.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            writer.writeCharacters(pieces[i]);
    }
}

void writeElement(QXmlStreamWriter& writer, const XmlElement& element) {
    writer.writeStartElement(element.name());
    for (const auto& [name, value] : element.attributes())
        writer.writeAttribute(name, xmlSafe(value));
    // Text is written ahead of the children wherever it stood when read: <a>x<b/>y</a> comes back
    // as <a>xy<b/></a>.
    if (!element.text().isEmpty())
        writeText(writer, element.text());
    for (const XmlElement* c = element.firstChild(); c; c = c->nextSibling())
        writeElement(writer, *c);
    writer.writeEndElement();
}

} // namespace

namespace {

// The result is not null: when nextChild(0) finds no root, finish() throws.
template <typename Input>
std::shared_ptr<XmlElement> readDocument(const Input& input, qsizetype maxSize) {
    XmlCursor cursor(input, maxSize);
    std::shared_ptr<XmlElement> root;
    if (cursor.nextChild(0))
        root = cursor.readElement();
    cursor.finish();
    return root;
}

} // namespace

std::shared_ptr<XmlElement> parseXml(const QString& text, qsizetype maxSize) { return readDocument(text, maxSize); }

std::shared_ptr<XmlElement> parseXml(const QByteArray& data, qsizetype maxSize) {
    return readDocument(data, maxSize);
}

// The length is taken from the terminating NUL, so the byte form is needed for data that may
// contain one.
std::shared_ptr<XmlElement> parseXml(const char* utf8, qsizetype maxSize) {
    return parseXml(QByteArray(utf8 ? utf8 : ""), maxSize);
}

// Answers false in doubt, for instance when the declaration has no end within the first 512 bytes
// or its encoding value is not properly quoted.
bool readsAsUtf8Xml(const QByteArray& data) {
    if (!data.contains('<') || !isValidUtf8(data))
        return false;
    QByteArrayView head(data);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    // A NUL among the first bytes makes the parser guess UTF-16 or UTF-32.
    if (head.first(std::min<qsizetype>(4, head.size())).contains('\0'))
        return false;
    // Without a declaration or BOM, XML is UTF-8 by default.
    if (!head.startsWith("<?xml"))
        return true;
    const qsizetype end = head.first(std::min<qsizetype>(512, head.size())).indexOf("?>");
    if (end < 0)
        return false;
    const QByteArrayView declaration = head.first(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return true;
    // Skips the 8 letters of "encoding" and evens out the spacing. From encoding = 'UTF-8' this
    // leaves = 'UTF-8'; the value is then 'UTF-8' with its quotes, the closing one at index 6, and
    // the 5 characters between them compare as utf-8.
    const QByteArray rest = declaration.sliced(at + 8).toByteArray().simplified();
    if (!rest.startsWith('='))
        return false;
    const QByteArray value = rest.mid(1).trimmed();
    // Guards front() and the search for a closing quote against a value that is too short.
    if (value.size() < 2)
        return false;
    const char quote = value.front();
    const qsizetype close = value.indexOf(quote, 1);
    if ((quote != '"' && quote != '\'') || close < 0)
        return false;
    const QByteArray name = value.mid(1, close - 1).toLower();
    return name == "utf-8" || name == "utf8";
}

QString writeXml(const XmlElement& root, bool withDeclaration) {
    QString out;
    if (withDeclaration)
        out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(false);
    writeElement(writer, root);
    return out;
}

bool writeXml(const XmlElement& root, QIODevice& device, bool withDeclaration) {
    // The declaration bypasses the writer, so its failure has to be checked separately.
    if (withDeclaration && device.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") < 0)
        return false;
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(false);
    writeElement(writer, root);
    // The writer remembers a failed write, so one test at the end covers the whole tree.
    return !writer.hasError();
}

XmlElement* XmlDocument::appendChild(std::shared_ptr<XmlElement> element) {
    // Comes before the root test, so null is reported as null even when the document already has a
    // root.
    requireObject(element, "XML element");
    if (root_)
        throw RuntimeException(QStringLiteral("an XML document has one root element"));
    root_ = std::move(element);
    return root_.get();
}

XmlDocument XmlDocument::fromText(const QString& text, qsizetype maxSize) {
    return XmlDocument(parseXml(text, maxSize));
}

QString XmlDocument::toString(bool withDeclaration) const {
    return root_ ? writeXml(*root_, withDeclaration) : QString();
}
