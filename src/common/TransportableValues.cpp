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
#include "platform/XmlElement.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// The name given here must be one that DecodeTransportableItem tests for, or the saved value reads
// back as null.
std::shared_ptr<XmlElement> valueElement(const char* name, const QString& text) {
    std::shared_ptr<XmlElement> e = TransportManager::NewXMLElement(QLatin1String(name));
    e->setText(text);
    return e;
}

// The number that text holds and nothing else (blanks around it allowed); nullopt for other
// text and for a value beyond a double's range, which the reader saturates.
std::optional<double> wholeNumber(const QString& text) {
    // The pattern is anchored at both ends, so text after a number makes it fail instead of being
    // cut off: "5.", ".5" and "-1e3" pass, while "12abc", "1e" and an empty text do not. It is
    // static so that it is built only once.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    const std::optional<double> v = parseLeadingNumber(trimmed);
    // The strict comparison also refuses the largest double itself, since a saturated overflow
    // can't be told from it.
    if (!v || !(std::abs(*v) < std::numeric_limits<double>::max()))
        return std::nullopt;
    return v;
}

} // namespace

// Unlike the number kinds this always makes a node: an empty element becomes an empty string, not
// null.
TransportableString::TransportableString(const XmlElement& element) : Value(element.text()) {}

std::shared_ptr<XmlElement> TransportableString::AsXMLElement() const { return valueElement("string", Value); }

std::shared_ptr<TransportableInteger> TransportableInteger::FromXML(const XmlElement& element) {
    // The limits lie one beyond the int range and are themselves excluded, because the fraction is
    // dropped afterwards: 2147483647.9 passes and becomes 2147483647, while 2147483648 gives null.
    // The range test has to come before the conversion, which could not hold a larger value.
    const std::optional<double> v = wholeNumber(element.text());
    // Beyond 32 bits is outside every integer setting's range.
    if (!v || !(*v > -2147483649.0 && *v < 2147483648.0))
        return nullptr;
    return std::make_shared<TransportableInteger>(truncateToInt(*v));
}

std::shared_ptr<XmlElement> TransportableInteger::AsXMLElement() const {
    return valueElement("integer", formatNumber(Value));
}

std::shared_ptr<TransportableDouble> TransportableDouble::FromXML(const XmlElement& element) {
    const std::optional<double> v = wholeNumber(element.text());
    return v ? std::make_shared<TransportableDouble>(*v) : nullptr;
}

std::shared_ptr<XmlElement> TransportableDouble::AsXMLElement() const {
    return valueElement("double", formatNumber(Value));
}

std::shared_ptr<TransportableBoolean> TransportableBoolean::FromXML(const XmlElement& element) {
    // The comparison is with the text, not its numeric value, so "true", "01" and "1.0" all give
    // null.
    const QString text = element.text().trimmed();
    if (text == QLatin1String("1") || text == QLatin1String("0"))
        return std::make_shared<TransportableBoolean>(text == QLatin1String("1"));
    return nullptr;
}

std::shared_ptr<XmlElement> TransportableBoolean::AsXMLElement() const {
    return valueElement("boolean", Value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::shared_ptr<TransportableColor> TransportableColor::FromXML(const XmlElement& element) {
    // "12.9,-0.5,255,7" gives 12, 0, 255: fractions are dropped and the fourth part is never
    // looked at. "1,2" has too few parts, and "1,,3" fails at its empty second part; one bad part
    // refuses the whole colour.
    const QStringList parts = element.text().split(QLatin1Char(','));
    if (parts.size() < 3)
        return nullptr;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        // The range is tested on the number before its fraction goes, so anything above -1 and
        // below 256 ends up within 0 to 255.
        const std::optional<double> v = wholeNumber(parts[i]);
        if (!v || !(*v > -1 && *v < 256))
            return nullptr;
        rgb[i] = truncateToInt(*v);
    }
    return std::make_shared<TransportableColor>(Color(rgb[0], rgb[1], rgb[2]));
}

std::shared_ptr<XmlElement> TransportableColor::AsXMLElement() const {
    // The casts make arg write each component as a decimal number, whatever type the colour stores
    // it in.
    return valueElement("color", QStringLiteral("%1,%2,%3").arg(int(Value.red)).arg(int(Value.green)).arg(int(Value.blue)));
}

TransportableFolderItem::TransportableFolderItem(const XmlElement& element) {
    // Empty text, bad Base64 and a reference that can't be resolved all leave Value as the default
    // reference. The node exists all the same, so a container holds an entry here, where an
    // unreadable number would leave an absent one.
    const QString text = element.text();
    if (text.isEmpty())
        return;
    if (const std::optional<QByteArray> reference = base64Decode(text))
        if (std::optional<FileReference> file = FileReference::resolveSavedReference(*reference))
            Value = *file;
}

std::shared_ptr<XmlElement> TransportableFolderItem::AsXMLElement() const {
    // No file is written as empty text, which the constructor above turns back into the default
    // reference.
    return valueElement("file", Value.isNull() ? QString() : base64EncodeLines(Value.savedReference(), 76));
}
