#pragma once
// The one number reader and writer for files, and the rounding rules. Always the C locale,
// never the user's.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <type_traits>

// The number at the start of text: optional blanks, an optional sign, digits with an optional
// fraction (".5" and "5." count), an optional exponent taken only when digits follow ("1e" is 1);
// anything after it is ignored ("12abc" is 12). nullopt when no number starts the text (empty,
// blanks, "nan", "inf"). Values too large saturate to +-DBL_MAX; too small ones become +-0.
std::optional<double> parseLeadingNumber(QStringView text);
// parseLeadingNumber, or fallback when no number starts the text.
double toDouble(QStringView text, double fallback = 0);
// The leading number truncated toward zero and saturated to the int range ("99999999999" is
// INT_MAX); fallback when no number starts the text. Whole-number text is read exactly.
int toInt(QStringView text, int fallback = 0);
// As toInt, for the qint64 range.
qint64 toInt64(QStringView text, qint64 fallback = 0);

// The shortest text that parseLeadingNumber reads back as exactly value: "1", "0.5", "8.5",
// "1e+20". NaN gives "0"; infinities give the text of +-DBL_MAX.
QString formatNumber(double value);
// Decimal text of a whole number ("12", "-1"); one template so that every integer type
// (int, qint64, qsizetype, unsigned) resolves without ambiguity against the double form.
template <typename I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
QString formatNumber(I value) {
    return QString::number(value);
}

// Conversions of a real to int; each saturates to the int range and gives 0 for NaN.
int roundHalfAway(double value); // "rounded": to nearest, halves away from zero
int truncateToInt(double value); // "made whole", "truncated": toward zero
int floorToInt(double value);    // "rounded down"
int ceilToInt(double value);     // "rounded up"
int clampToInt(double value);    // saturating conversion; the fraction is dropped (toward zero)
