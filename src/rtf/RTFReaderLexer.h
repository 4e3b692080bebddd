#pragma once
// The lexical pieces of RTF the reader shares between its passes: the tokens of the body and
// the numbers of control words (an optional minus sign and decimal digits, read saturating).
#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <limits>

namespace rtfreader {

// The value of the digits in text (after blanks and an optional minus sign), saturated to
// the 64-bit range; 0 when no digit follows.
inline qint64 parameterNumber(const QByteArray& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && text[i] == '-') {
        negative = true;
        ++i;
    }
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 10 - 10;
    qint64 value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit)
            value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// parameterNumber saturated to the int range.
inline int parameterInt(const QByteArray& text) {
    return static_cast<int>(std::clamp<qint64>(parameterNumber(text), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// The value of a hexadecimal digit, or -1.
inline int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The byte that two hexadecimal digits give; a non-digit ends the value early.
inline int hexByte(const QByteArray& digits) {
    int value = 0;
    for (char c : digits) {
        const int d = hexValue(c);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

inline bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool isLetter(char c) { return isLowerLetter(c) || (c >= 'A' && c <= 'Z'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char c) { return hexValue(c) >= 0; }

// The length of the token that starts at i, or 0 when none does. The tokens, tried in this
// order: a control word (an optional "\*", a backslash, ASCII letters of either case, an
// optional number with an optional minus sign, at most one blank), "\\", "\{", "\}", "{", "}",
// "\'" with two hexadecimal digits, "\~", "\_", "\-". Everything else is text.
inline qsizetype tokenAt(const char* s, qsizetype n, qsizetype i) {
    const char c = s[i];
    if (c == '{' || c == '}')
        return 1;
    if (c != '\\' || i + 1 >= n)
        return 0;
    qsizetype j = i + 1;
    if (s[j] == '*' && j + 2 < n && s[j + 1] == '\\' && isLetter(s[j + 2]))
        j += 2;
    if (isLetter(s[j])) {
        while (j < n && isLetter(s[j]))
            ++j;
        if (j + 1 < n && s[j] == '-' && isDigit(s[j + 1]))
            ++j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j < n && s[j] == ' ')
            ++j;
        return j - i;
    }
    switch (s[i + 1]) {
    case '\\':
    case '{':
    case '}':
    case '~':
    case '_':
    case '-':
        return 2;
    case '\'':
        return i + 3 < n && isHexDigit(s[i + 2]) && isHexDigit(s[i + 3]) ? 4 : 0;
    default:
        return 0;
    }
}

// The lead bytes of the double-byte code pages (932 and its Mac form 10001, 936, 949, 950).
inline bool isLeadByteOf(int codePage, unsigned char b) {
    if (codePage == 932 || codePage == 10001)
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (codePage == 936 || codePage == 949 || codePage == 950)
        return b >= 0x81 && b <= 0xFE;
    return false;
}

// The bytes from i that brace counting passes over as one: an escape's backslash and the
// byte after it, a lead byte of leadPage and the byte after it, else one byte.
inline qsizetype rawStep(const char* s, qsizetype n, qsizetype i, int leadPage) {
    if (i + 1 < n && (s[i] == '\\' || (leadPage && isLeadByteOf(leadPage, static_cast<unsigned char>(s[i])))))
        return 2;
    return 1;
}

// The leftmost token at or after from: its start (length set), or -1. A lead byte of leadPage
// in the text takes the next byte as its own, whatever it is.
inline qsizetype findToken(const QByteArray& text, qsizetype from, qsizetype& length, int leadPage = 0) {
    const char* s = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = from; i < n; ++i) {
        const char c = s[i];
        if (leadPage && isLeadByteOf(leadPage, static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c != '\\' && c != '{' && c != '}')
            continue;
        length = tokenAt(s, n, i);
        if (length > 0)
            return i;
    }
    return -1;
}

// The number after the first occurrence of word followed by "-?[0-9]+"; false when none.
inline bool findNumberedWord(const QByteArray& text, const char* word, int& value) {
    const qsizetype length = qstrlen(word);
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        qsizetype j = at + length;
        if (j < text.size() && text[j] == '-')
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            qsizetype e = j;
            while (e < text.size() && isDigit(text[e]))
                ++e;
            value = parameterInt(text.mid(at + length, e - at - length));
            return true;
        }
    }
    return false;
}

} // namespace rtfreader
