// Text helpers of RTF: hexadecimal pairs, the "\fcharset" table and "\'hh" escapes.
#include "rtf/RTFUtilities.h"

#include "platform/Text.h"

#include <QStringDecoder>
#include <array>
#include <map>
#include <unordered_map>

namespace RTFUtilities {

namespace {

using ByteTable = std::array<char32_t, 256>;
constexpr char32_t kReplacement = 0xFFFD;

// The "\fcharset" numbers that name an encoding; built once, on first use.
const std::unordered_map<int, TextEncoding>& cs() {
    // Two numbers may share an encoding, as 79 and 129 do. A number missing here falls back to
    // UTF8 in characterSetToEncoding.
    static const std::unordered_map<int, TextEncoding> table = {
        {0, TextEncoding::WindowsLatin1},
        {1, TextEncoding::SystemDefault},
        {2, TextEncoding::MacSymbol},
        {77, TextEncoding::MacRoman},
        {79, TextEncoding::MacKorean},
        {80, TextEncoding::MacChineseSimplified},
        {87, TextEncoding::MacThai},
        {88, TextEncoding::MacRomanLatin1},
        {89, TextEncoding::MacCyrillic},
        {129, TextEncoding::MacKorean},
        {222, TextEncoding::MacThai},
    };
    return table;
}

// The base of the other tables: byte b maps to code point b, and each builder then overwrites the
// positions that differ.
ByteTable latin1Table() {
    ByteTable t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<char32_t>(b);
    return t;
}

// A single-byte table through the platform's converter; Latin-1 where it has no such
// encoding or no character for a byte.
ByteTable decoderTable(const char* name) {
    ByteTable t = latin1Table();
    // Bytes below 128 keep their ASCII values from latin1Table, so just the upper half goes
    // through the converter.
    for (int b = 128; b < 256; ++b) {
        // A new decoder for each byte, so that a pending state or error from one byte cannot
        // affect the next.
        QStringDecoder decoder(name);
        if (!decoder.isValid())
            break;
        const char byte = static_cast<char>(b);
        const QString s = decoder(QByteArrayView(&byte, 1));
        const QList<uint> ucs4 = s.toUcs4();
        // Counted in code points rather than UTF-16 units, since a table position holds exactly
        // one char32_t.
        if (ucs4.size() == 1 && !decoder.hasError())
            t[b] = ucs4.front();
    }
    return t;
}

// Double-byte encodings: a lone byte above ASCII is only half a character.
ByteTable asciiOnlyTable() {
    ByteTable t = latin1Table();
    for (int b = 128; b < 256; ++b)
        t[b] = kReplacement;
    return t;
}

// Thai letters stand where TIS-620 puts them.
ByteTable thaiTable() {
    // Starting from the ASCII-only table leaves U+FFFD at the positions that get no letter below,
    // 0xFC to 0xFF among them.
    ByteTable t = asciiOnlyTable();
    t[0xA0] = 0x00A0;
    for (int b = 0xA1; b <= 0xFB; ++b) {
        // The letters run parallel to the code points: 0xA1 gives U+0E01 and 0xFB gives U+0E5B.
        // The four bytes 0xDB to 0xDE are a gap and stay U+FFFD, but they still count in the
        // offset.
        if (b < 0xDB || b > 0xDE)
            t[b] = 0x0E01 + (b - 0xA1);
    }
    return t;
}

// Unlike the other builders, this one replaces positions in the ASCII range too: byte 0x61 becomes
// U+03B1, the Greek alpha, not "a".
ByteTable symbolTable() {
    static constexpr char32_t low[] = {  // 0x20-0x7E
        0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
        0x002C, 0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
        0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7,
        0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
        0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
        0x2234, 0x005D, 0x22A5, 0x005F, 0xF8E5, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
        0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
        0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C,
    };
    static constexpr char32_t high[] = {  // 0xA0-0xFE
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
        0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
        0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
        0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
        0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
        0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0xF8FF, 0x232A, 0x222B, 0x2320,
        0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD,
    };
    // Each list must hold 95 entries, because an entry's position is its byte value less 0x20 or
    // 0xA0. One entry too few or too many would shift the characters after it, so the counts are
    // checked at compile time.
    static_assert(std::size(low) == 0x7F - 0x20 && std::size(high) == 0xFF - 0xA0);
    ByteTable t = asciiOnlyTable();
    // asciiOnlyTable maps 0x7F to itself, so it has to be cleared by hand. Bytes 0x80 to 0x9F and
    // 0xFF already hold U+FFFD.
    t[0x7F] = kReplacement;
    for (std::size_t i = 0; i < std::size(low); ++i)
        t[0x20 + i] = low[i];
    for (std::size_t i = 0; i < std::size(high); ++i)
        t[0xA0 + i] = high[i];
    return t;
}

ByteTable makeTable(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::WindowsLatin1:
        return decoderTable("windows-1252");
    case TextEncoding::MacRoman:
        return decoderTable("macintosh");
    case TextEncoding::MacCyrillic:
        return decoderTable("x-mac-cyrillic");
    case TextEncoding::MacSymbol:
        return symbolTable();
    case TextEncoding::MacThai:
        return thaiTable();
    case TextEncoding::MacKorean:
    case TextEncoding::MacChineseSimplified:
        return asciiOnlyTable();
    // These three share the plain Latin-1 table. convertEncoding answers SystemDefault and UTF8
    // before it asks for a table, so from there just MacRomanLatin1 arrives here.
    case TextEncoding::MacRomanLatin1:
    case TextEncoding::SystemDefault:
    case TextEncoding::UTF8:
        break;
    }
    return latin1Table();
}

// Each escape costs one lookup: a table per encoding, made when first asked for.
const ByteTable& tableFor(TextEncoding encoding) {
    // A std::map keeps its elements in place when others are added, so a reference returned
    // earlier stays valid.
    static std::map<TextEncoding, ByteTable> tables;
    auto it = tables.find(encoding);
    if (it == tables.end())
        it = tables.emplace(encoding, makeTable(encoding)).first;
    return it->second;
}

// Surrogate values and numbers above 0x10FFFF are no characters and become U+FFFD, so the result
// is well-formed text for any input.
QString fromCodePoint(char32_t c) {
    const bool valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    const char32_t v = valid ? c : kReplacement;
    return toQString(std::u32string_view(&v, 1));
}

// Value of one hex digit, or -1.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads up to two digits; the value stops at the first non-digit, none gives 0.
int hexPair(QStringView pair) {
    int value = 0;
    for (QChar c : pair) {
        const int d = hexDigit(c);
        if (d < 0)
            break;
        // "e9" gives 14 * 16 + 9 = 233, while "4g" stops after the first digit and gives 4.
        value = value * 16 + d;
    }
    return value;
}

} // namespace

QByteArray hexToBinary(QStringView hex) {
    const qsizetype count = hex.size() / 2;
    QByteArray bytes(count, '\0');
    for (qsizetype k = 0; k < count; ++k)
        bytes[k] = static_cast<char>(hexPair(hex.mid(2 * k, 2)));
    return bytes;
}

TextEncoding characterSetToEncoding(int characterSet) {
    const auto& table = cs();
    const auto it = table.find(characterSet);
    return it == table.end() ? TextEncoding::UTF8 : it->second;
}

QString convertEncoding(int code, int characterSet) {
    const TextEncoding encoding = characterSetToEncoding(characterSet);
    // Under UTF-8 the code is a code point, so 0-255 read as Latin-1.
    if (encoding == TextEncoding::UTF8 || encoding == TextEncoding::SystemDefault)
        return fromCodePoint(code < 0 ? kReplacement : static_cast<char32_t>(code));
    // The tables have 256 entries, so this check must come before the index below.
    if (code < 0 || code > 255)
        return fromCodePoint(kReplacement);
    return fromCodePoint(tableFor(encoding)[code]);
}

// Plain stretches and decoded characters are collected in turn and joined at the end. In
// "caf\'e9!" with character set 0 the marker is at 3: the pieces are "caf", then byte 0xE9 as "é",
// then "!" from position 7.
QString convertEscapedCharacters(const QString& text, int characterSet) {
    const QString marker = QStringLiteral("\\'");
    qsizetype p = text.indexOf(marker);
    if (p < 0)
        return text;
    QStringList pieces;
    qsizetype start = 0;
    while (p >= 0) {
        pieces << text.mid(start, p - start);
        // The two places after the marker are consumed, whatever they hold.
        pieces << convertEncoding(hexPair(QStringView(text).mid(p + 2, 2)), characterSet);
        // An escape cut off by the end of the text would put start past it: in "ab\'4" p is 2 and
        // p + 4 is 6, but the size is 5.
        start = qMin(p + 4, text.size());
        p = text.indexOf(marker, start);
    }
    pieces << text.mid(start);
    return pieces.join(QString());
}

// Works on UTF-8 bytes, not characters, so "é" becomes two escapes, "\'c3\'a9". engineDataFromRtf
// reverses this.
QString engineDataToRtf(const QString& xml) {
    const QByteArray utf8 = xml.toUtf8();
    QString out;
    out.reserve(utf8.size() + utf8.size() / 8);
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and give wrong hex digits
        // without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '\\' && c != '{' && c != '}' && c != ';')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\'%1").arg(uint(b), 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString engineDataFromRtf(QByteArrayView content) {
    // Bytes are gathered first and decoded together at the end, because one character may be
    // spread over several escapes.
    QByteArray utf8;
    utf8.reserve(content.size());
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = content[i];
        // Raw line ends are just the layout of the RTF source. A line end that belongs to the XML
        // arrives as "\'0a" or "\'0d" and is kept.
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\\' && i + 3 < n && content[i + 1] == '\'' && hexDigit(QChar::fromLatin1(content[i + 2])) >= 0 &&
            hexDigit(QChar::fromLatin1(content[i + 3])) >= 0) {
            utf8 += static_cast<char>(hexDigit(QChar::fromLatin1(content[i + 2])) * 16 + hexDigit(QChar::fromLatin1(content[i + 3])));
            i += 3;
        } else if (c == '\\' && i + 1 < n &&
                   (content[i + 1] == '\\' || content[i + 1] == '{' || content[i + 1] == '}')) {
            // engineDataToRtf writes these symbols in hex; this form is accepted for content that
            // spells them with a backslash.
            utf8 += content[i + 1];
            ++i;
        } else {
            // A backslash that starts neither form, such as one at the very end, is kept as it
            // stands.
            utf8 += c;
        }
    }
    return QString::fromUtf8(utf8);
}

} // namespace RTFUtilities
