#include "platform/Bytes.h"

#include <array>

namespace {

// What each ASCII character is to Base64: a symbol's value, or one of these.
constexpr signed char kNotBase64 = -1;
constexpr signed char kBlank = -2;
constexpr signed char kPadding = -3;

constexpr std::array<signed char, 128> makeBase64Table() {
    std::array<signed char, 128> table{};
    for (auto& v : table)
        v = kNotBase64;
    for (int i = 0; i < 26; ++i) {
        table[static_cast<size_t>('A' + i)] = static_cast<signed char>(i);
        table[static_cast<size_t>('a' + i)] = static_cast<signed char>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[static_cast<size_t>('0' + i)] = static_cast<signed char>(52 + i);
    table['+'] = 62;
    table['/'] = 63;
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kBlank;
    table['='] = kPadding;
    return table;
}

constexpr std::array<signed char, 128> kBase64Table = makeBase64Table();

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString base64Encode(const QByteArray& data) {
    // Qt's encoder is the RFC 4648 standard alphabet with padding, on one line.
    return QString::fromLatin1(data.toBase64());
}

QString base64EncodeLines(const QByteArray& data, int lineLength) {
    const QString line = base64Encode(data);
    if (lineLength <= 0 || line.size() <= lineLength)
        return line;
    QString out;
    out.reserve(line.size() + line.size() / lineLength);
    for (qsizetype i = 0; i < line.size(); i += lineLength) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += QStringView(line).mid(i, lineLength);
    }
    return out;
}

std::optional<QByteArray> base64Decode(const QString& text) {
    // Written through a pointer into room for every byte the symbols can carry, then cut.
    QByteArray out(text.size() / 4 * 3 + 3, Qt::Uninitialized);
    char* write = out.data();
    unsigned acc = 0;
    int bits = 0;
    qsizetype symbols = 0;
    int padding = 0;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = p + text.size();
    const auto value = [](char16_t c) -> int { return c < 128 ? kBase64Table[c] : kNotBase64; };
    // Whole groups of four plain symbols, the common case, three bytes at a time; the first
    // group with anything else goes to the general loop, which starts on a group boundary.
    for (; end - p >= 4; p += 4) {
        const int a = value(p[0]), b = value(p[1]), c = value(p[2]), d = value(p[3]);
        if ((a | b | c | d) < 0)
            break;
        const unsigned group = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        *write++ = static_cast<char>(group >> 16);
        *write++ = static_cast<char>((group >> 8) & 0xFF);
        *write++ = static_cast<char>(group & 0xFF);
        symbols += 4;
    }
    for (; p != end; ++p) {
        const char16_t c = *p;
        const int v = value(c);
        if (v == kBlank)
            continue;
        if (v == kPadding) {
            ++padding;
            continue;
        }
        // A symbol after padding means the padding was not at the end.
        if (v < 0 || padding > 0)
            return std::nullopt;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            *write++ = static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    out.truncate(write - out.constData());
    // One symbol past a full group carries only 6 bits: no whole byte, so not Base64. Padding,
    // when present, must fill the last group exactly.
    const qsizetype tail = symbols % 4;
    if (tail == 1)
        return std::nullopt;
    if (padding > 0 && (tail == 0 || tail + padding != 4))
        return std::nullopt;
    return out;
}

QString hexEncode(const QByteArray& data) {
    return QString::fromLatin1(data.toHex());
}

std::optional<QByteArray> hexDecode(const QString& text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    QByteArray out;
    out.reserve(text.size() / 2);
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text[i].unicode());
        const int lo = hexValue(text[i + 1].unicode());
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>((hi << 4) | lo);
    }
    return out;
}
