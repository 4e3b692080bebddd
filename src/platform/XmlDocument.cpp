#include "platform/XmlDocument.h"

#include "platform/RuntimeException.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <vector>

namespace {

[[noreturn]] void fail(const QXmlStreamReader& reader, const QString& message) {
    // The reader counts columns from 0 as characters consumed; report the last one read.
    throw XmlException(message, reader.lineNumber(), std::max<qint64>(1, reader.columnNumber()));
}

std::shared_ptr<XmlElement> readTree(QXmlStreamReader& reader) {
    // Names stay as written ("x:a") and namespace declarations stay ordinary attributes, so a
    // read and a write give back the same text.
    reader.setNamespaceProcessing(false);
    std::shared_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    std::vector<QString> texts;
    // Sibling elements mostly repeat their names and many of their attribute names and values
    // in the same order: the strings of the last element at each place are shared, not made
    // again.
    std::vector<QString> lastNames;
    std::vector<std::pair<QString, QString>> lastAttributes;
    const auto shared = [](QStringView seen, QString& last) -> const QString& {
        if (seen != last)
            last = seen.toString();
        return last;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Refused before any entity it declares can be used: nothing is fetched or expanded.
            fail(reader, QStringLiteral("DTD not allowed"));
        case QXmlStreamReader::EntityReference:
            fail(reader, QStringLiteral("Entity '%1' not declared.").arg(reader.name()));
        case QXmlStreamReader::StartElement: {
            if (static_cast<int>(open.size()) >= kMaxXmlDepth)
                fail(reader, QStringLiteral("XML elements nested too deeply"));
            if (lastNames.size() <= open.size())
                lastNames.resize(open.size() + 1);
            std::shared_ptr<XmlElement> element = XmlElement::create(shared(reader.qualifiedName(), lastNames[open.size()]));
            const QXmlStreamAttributes attributes = reader.attributes();
            if (lastAttributes.size() < static_cast<size_t>(attributes.size()))
                lastAttributes.resize(static_cast<size_t>(attributes.size()));
            for (qsizetype k = 0; k < attributes.size(); ++k) {
                auto& last = lastAttributes[static_cast<size_t>(k)];
                const QXmlStreamAttribute& a = attributes[k];
                element->setAttribute(shared(a.qualifiedName(), last.first), shared(a.value(), last.second));
            }
            XmlElement* raw = element.get();
            if (open.empty())
                root = std::move(element);
            else
                open.back()->appendChild(std::move(element));
            open.push_back(raw);
            texts.emplace_back();
            break;
        }
        case QXmlStreamReader::Characters:
            if (!texts.empty())
                texts.back() += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement* element = open.back();
            QString& text = texts.back();
            // Whitespace between child elements is layout, not content.
            if (!(element->childCount() > 0 && text.trimmed().isEmpty()))
                element->setText(text);
            open.pop_back();
            texts.pop_back();
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        fail(reader, reader.errorString());
    if (!root)
        fail(reader, QStringLiteral("Premature end of document."));
    return root;
}

[[noreturn]] void tooLarge(qsizetype maxSize) {
    throw XmlException(QStringLiteral("XML text larger than %1 bytes").arg(maxSize));
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Drops what XML 1.0 cannot carry at all: control characters, lone surrogates, U+FFFE, U+FFFF.
QString xmlSafe(const QString& s) {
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
    if (!element.text().isEmpty())
        writeText(writer, element.text());
    for (const XmlElement* c = element.firstChild(); c; c = c->nextSibling())
        writeElement(writer, *c);
    writer.writeEndElement();
}

} // namespace

std::shared_ptr<XmlElement> parseXml(const QString& text, qsizetype maxSize) {
    if (text.size() > maxSize)
        tooLarge(maxSize);
    QXmlStreamReader reader(text);
    return readTree(reader);
}

std::shared_ptr<XmlElement> parseXml(const QByteArray& data, qsizetype maxSize) {
    if (data.size() > maxSize)
        tooLarge(maxSize);
    QXmlStreamReader reader(data);
    return readTree(reader);
}

std::shared_ptr<XmlElement> parseXml(const char* utf8, qsizetype maxSize) {
    return parseXml(QByteArray(utf8 ? utf8 : ""), maxSize);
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

XmlElement* XmlDocument::appendChild(std::shared_ptr<XmlElement> element) {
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
