/*
 * Converts chart values to one fixed spelling and reads several spellings back. Booleans and
 * colours are recognised here by their form, with a leading number as the last resort, while plain
 * numbers go straight to the platform's conversions. No reader reports a failure, so a caller
 * cannot tell a default from a stored value.
 */
#include "textengine/custom/FTChartValues.h"

#include "platform/Numbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace FTChartValues {

namespace {

// The colour in the low 24 bits of v.
Color fromRGB(qint64 v) { return Color(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)); }

// Eight digits fill 32 bits, which a signed 64-bit value holds without turning negative.
std::optional<qint64> hexValue(QStringView digits) {
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok, 16);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString fromBoolean(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool toBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // "0.5" is true and "0" is false; text without a leading number is false as well.
    const std::optional<double> n = parseLeadingNumber(t);
    return n && *n != 0;
}

QString fromColor(const Color& value) {
    return QString::asprintf("&h00%02X%02X%02X", value.red, value.green, value.blue);
}

Color toColor(const QString& text) {
    const QString t = text.trimmed();
    QStringView digits;
    if (t.startsWith(QLatin1String("&h"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = QStringView(t).mid(2);
    else if (t.startsWith(QLatin1Char('#')))
        digits = QStringView(t).mid(1);
    // A hexadecimal prefix settles the form: bad digits after it give black and the other forms
    // are not tried.
    if (!digits.isNull()) {
        const std::optional<qint64> v = hexValue(digits);
        return v ? fromRGB(*v) : Color::black();
    }
    const QStringList fields = t.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (fields.size() == 3)
        return Color(toInt(fields[0]), toInt(fields[1]), toInt(fields[2]));
    const std::optional<double> n = parseLeadingNumber(t);
    // 16711680 is 0xFF0000 and gives pure red. The range is checked before the cast, so a negative
    // or larger number gives black.
    return n && *n >= 0 && *n <= 0xFFFFFF ? fromRGB(qint64(*n)) : Color::black();
}

QString fromInteger(int value) { return formatNumber(value); }

int toInteger(const QString& text) { return toInt(text, 0); }

QString fromReal(double value) { return formatNumber(value); }

double toReal(const QString& text) { return toDouble(text, 0); }

} // namespace FTChartValues
