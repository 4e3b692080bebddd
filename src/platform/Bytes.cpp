#include "platform/Bytes.h"

namespace {

int base64Value(char16_t c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

int hexValue(char16_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char16_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isBlank(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = base64Value(c);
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
