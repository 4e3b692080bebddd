/*
 * Reads numbers in two steps: scan finds the extent of the leading number and copies it as ASCII,
 * then from_chars converts that copy, so the locale plays no part. The integer readers first try
 * an exact integer conversion for whole-number text, because a double cannot hold every integer
 * above 2^53. The conversions from real to int end in saturate, which avoids the undefined
 * behaviour of casting a value out of range.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Accepts ASCII digits only. QChar::isDigit would also take digits of other scripts, which do not
// survive the narrowing to char in scan.
bool isDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Where the leading number of a text lies, and its shape.
struct Scan {
    bool found = false;
    bool negative = false;
    bool wholeOnly = true; // no point and no exponent: readable exactly as an integer
    std::string ascii;     // the number without a leading "+", for from_chars
    // Decimal exponent of the first non-zero digit; LLONG_MIN when the value is zero.
    long long firstSignificant = LLONG_MIN;
    long long exponent = 0;
};

// Walks the text once: blanks, sign, whole digits, fraction, exponent. It also works out the power
// of ten of the first non-zero digit, which parseLeadingNumber needs when the value is out of
// range. For "0.00123e5" the fraction has two leading zeros, so leadExp is -3 and firstSignificant
// is -3 + 5 = 2, matching 123 = 1.23e2.
Scan scan(QStringView text) {
    Scan s;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        s.negative = text[i] == u'-';
        if (s.negative)
            s.ascii += '-';
        ++i;
    }
    qsizetype intDigits = 0, fracDigits = 0;
    long long leadExp = LLONG_MIN; // decimal exponent of the first non-zero mantissa digit
    for (; i < n && isDigit(text[i]); ++i, ++intDigits)
        s.ascii += char(text[i].unicode());
    // Counts back from the end because ascii may begin with a minus sign. For "-0450" there are
    // four digits, the first non-zero one is at k = 1, and leadExp becomes 4 - 1 - 1 = 2.
    for (qsizetype k = 0; k < intDigits; ++k) {
        if (s.ascii[s.ascii.size() - intDigits + k] != '0') {
            leadExp = intDigits - 1 - k;
            break;
        }
    }
    if (i < n && text[i] == u'.') {
        ++i;
        std::string frac;
        for (; i < n && isDigit(text[i]); ++i, ++fracDigits)
            frac += char(text[i].unicode());
        if (intDigits + fracDigits == 0)
            return s; // a lone point is no number
        if (leadExp == LLONG_MIN) {
            const size_t nz = frac.find_first_not_of('0');
            if (nz != std::string::npos)
                leadExp = -static_cast<long long>(nz) - 1;
        }
        s.ascii += '.';
        s.ascii += frac;
        s.wholeOnly = false;
    }
    if (intDigits + fracDigits == 0)
        return s;
    s.found = true;
    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            expNegative = text[j++] == u'-';
        if (j < n && isDigit(text[j])) {
            std::string e = expNegative ? "e-" : "e";
            long long value = 0;
            for (; j < n && isDigit(text[j]); ++j) {
                e += char(text[j].unicode());
                // The cap keeps a long run of exponent digits from overflowing value; the text
                // handed to from_chars still gets all of them.
                value = std::min<long long>(value * 10 + (text[j].unicode() - '0'), 1000000000LL);
            }
            s.ascii += e;
            s.exponent = expNegative ? -value : value;
            s.wholeOnly = false;
        }
    }
    if (leadExp != LLONG_MIN)
        s.firstSignificant = leadExp + s.exponent;
    return s;
}

// Converts to I, with NaN as 0 and values outside the range as the nearest limit. The limits are
// compared with >= and <= because for 64 bits top is 2^63, one more than the largest integer, so a
// v equal to it must not reach the cast.
template <typename I> I saturate(double v) {
    if (std::isnan(v))
        return 0;
    constexpr double top = static_cast<double>(std::numeric_limits<I>::max()); // rounds up for 64 bits
    constexpr double bottom = static_cast<double>(std::numeric_limits<I>::min());
    if (v >= top)
        return std::numeric_limits<I>::max();
    if (v <= bottom)
        return std::numeric_limits<I>::min();
    return static_cast<I>(v);
}

// Expects a scan with wholeOnly set. A number beyond 64 bits gives the limit on its own side, so
// twenty nines give the largest qint64.
std::optional<qint64> exactWhole(const Scan& s) {
    long long value = 0;
    const char* first = s.ascii.data();
    const char* last = first + s.ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range)
        return s.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    if (ec != std::errc() || ptr != last)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseLeadingNumber(QStringView text) {
    const Scan s = scan(text);
    if (!s.found)
        return std::nullopt;
    double value = 0;
    const char* first = s.ascii.data();
    const char* last = first + s.ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars reports too large and too small with the same code and leaves value untouched, so
    // the decimal exponent has to decide: "1e400" has firstSignificant 400, "1e-400" has -400.
    if (ec == std::errc::result_out_of_range) {
        // Too large saturates; too small is zero of the same sign.
        const bool overflow = s.firstSignificant != LLONG_MIN && s.firstSignificant >= 0;
        if (overflow)
            return s.negative ? -DBL_MAX : DBL_MAX;
        return s.negative ? -0.0 : 0.0;
    }
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

double toDouble(QStringView text, double fallback) {
    return parseLeadingNumber(text).value_or(fallback);
}

qint64 toInt64(QStringView text, qint64 fallback) {
    const Scan s = scan(text);
    if (!s.found)
        return fallback;
    // Keeps every digit: "9007199254740993" is 2^53 + 1 and would come back one lower through a
    // double. Text with a point or exponent takes the double path, so "12.9" gives 12.
    if (s.wholeOnly)
        if (const auto exact = exactWhole(s))
            return *exact;
    const auto value = parseLeadingNumber(text);
    return value ? saturate<qint64>(std::trunc(*value)) : fallback;
}

int toInt(QStringView text, int fallback) {
    const Scan s = scan(text);
    if (!s.found)
        return fallback;
    if (s.wholeOnly)
        if (const auto exact = exactWhole(s))
            return static_cast<int>(std::clamp<qint64>(*exact, INT_MIN, INT_MAX));
    const auto value = parseLeadingNumber(text);
    return value ? truncateToInt(*value) : fallback;
}

QString formatNumber(double value) {
    if (std::isnan(value))
        return QStringLiteral("0");
    // to_chars would write "inf", which parseLeadingNumber does not accept as a number.
    if (std::isinf(value))
        value = value > 0 ? DBL_MAX : -DBL_MAX;
    // The shortest form of a double needs at most 24 characters, as in "-1.7976931348623157e+308".
    // to_chars adds no terminating zero, so the length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString formatNumber(int value) {
    return QString::number(value);
}

QString formatNumber(qint64 value) {
    return QString::number(value);
}

int roundHalfAway(double value) {
    // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return saturate<int>(std::round(value));
}

int truncateToInt(double value) {
    return saturate<int>(std::trunc(value));
}

int floorToInt(double value) {
    return saturate<int>(std::floor(value));
}

int ceilToInt(double value) {
    return saturate<int>(std::ceil(value));
}

int clampToInt(double value) {
    return saturate<int>(value);
}
