// The plain values and the file reference of the value tree.
#include "common/TransportableBoolean.h"
#include "common/TransportableColor.h"
#include "common/TransportableDouble.h"
#include "common/TransportableFolderItem.h"
#include "common/TransportableInteger.h"
#include "common/TransportableString.h"
#include "common/TransportManager.h"
#include "platform/Bytes.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"

namespace {

std::shared_ptr<XmlElement> valueElement(const char* name, const QString& text) {
    std::shared_ptr<XmlElement> e = TransportManager::NewXMLElement(QLatin1String(name));
    e->setText(text);
    return e;
}

} // namespace

TransportableString::TransportableString(const XmlElement& element) : Value(element.text()) {}

std::shared_ptr<XmlElement> TransportableString::AsXMLElement() const { return valueElement("string", Value); }

TransportableInteger::TransportableInteger(const XmlElement& element) : Value(toInt(element.text(), 0)) {}

std::shared_ptr<XmlElement> TransportableInteger::AsXMLElement() const {
    return valueElement("integer", formatNumber(Value));
}

TransportableDouble::TransportableDouble(const XmlElement& element) : Value(toDouble(element.text(), 0)) {}

std::shared_ptr<XmlElement> TransportableDouble::AsXMLElement() const {
    return valueElement("double", formatNumber(Value));
}

TransportableBoolean::TransportableBoolean(const XmlElement& element)
    : Value(element.text() == QLatin1String("1")) {}

std::shared_ptr<XmlElement> TransportableBoolean::AsXMLElement() const {
    return valueElement("boolean", Value ? QStringLiteral("1") : QStringLiteral("0"));
}

TransportableColor::TransportableColor(const XmlElement& element) {
    const QString text = element.text();
    if (text.isEmpty())
        return; // no content: black
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 3)
        throw RuntimeException(QStringLiteral("The colour \"%1\" has fewer than three parts").arg(text));
    Value = Color(toInt(parts[0]), toInt(parts[1]), toInt(parts[2]));
}

std::shared_ptr<XmlElement> TransportableColor::AsXMLElement() const {
    return valueElement("color", QStringLiteral("%1,%2,%3").arg(int(Value.red)).arg(int(Value.green)).arg(int(Value.blue)));
}

TransportableFolderItem::TransportableFolderItem(const XmlElement& element) {
    const QString text = element.text();
    if (text.isEmpty())
        return;
    if (const std::optional<QByteArray> reference = base64Decode(text))
        if (std::optional<FileReference> file = FileReference::resolveSavedReference(*reference))
            Value = *file;
}

std::shared_ptr<XmlElement> TransportableFolderItem::AsXMLElement() const {
    return valueElement("file", Value.isNull() ? QString() : base64EncodeLines(Value.savedReference(), 76));
}
