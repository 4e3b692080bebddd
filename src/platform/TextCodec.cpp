#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace {

// Windows-1252 at 0x80-0x9F; the five unassigned bytes map to the C1 controls of their value.
const char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

Utf8Census censusUtf8(const QByteArray& data, qsizetype stopAbove) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    qsizetype invalid = 0;
    qsizetype sequences = 0;
    qsizetype i = 0;
    // A byte that starts no well-formed sequence counts as one bad byte; reading goes on after it.
    auto bad = [&]() {
        ++invalid;
        ++i;
        return invalid > stopAbove;
    };
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            if (b == 0xE0)
                lo = 0xA0; // overlong
            else if (b == 0xED)
                hi = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            if (b == 0xF0)
                lo = 0x90; // overlong
            else if (b == 0xF4)
                hi = 0x8F; // past U+10FFFF
        } else {
            if (bad())
                break;
            continue;
        }
        bool whole = i + extra < n && p[i + 1] >= lo && p[i + 1] <= hi; // truncated at the end otherwise
        for (int k = 2; whole && k <= extra; ++k)
            whole = (p[i + k] & 0xC0) == 0x80;
        if (!whole) {
            if (bad())
                break;
            continue;
        }
        i += extra + 1;
        ++sequences;
    }
    return {invalid, sequences};
}

qsizetype countInvalidUtf8(const QByteArray& data, qsizetype stopAbove) {
    return censusUtf8(data, stopAbove).invalid;
}

bool isValidUtf8(const QByteArray& data) { return countInvalidUtf8(data, 0) == 0; }

QString decodeWindows1252(const QByteArray& data) {
    QString out(data.size(), Qt::Uninitialized);
    QChar* q = out.data();
    for (char ch : data) {
        const auto b = static_cast<unsigned char>(ch);
        *q++ = QChar(b >= 0x80 && b <= 0x9F ? kHighTable[b - 0x80] : char16_t(b));
    }
    return out;
}

QString decodeUnknownText(const QByteArray& data) {
    if (!isValidUtf8(data))
        return decodeWindows1252(data);
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    return QString::fromUtf8(data);
}

QString decodeTextFile(const QByteArray& data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    // The decoders leave the mark out.
    if (data.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(data);
    if (data.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(data);
    const qsizetype tolerated = data.size() / 1000;
    const Utf8Census census = censusUtf8(data, tolerated);
    if (census.invalid == 0)
        return QString::fromUtf8(data);
    // High bytes that never form a UTF-8 sequence are Windows-1252's own (curly quotes, accents
    // between plain letters); a stray byte in a long UTF-8 text (a cut or mended file) is damage,
    // not another encoding.
    if (census.sequences > 0 && census.invalid <= tolerated)
        return QString::fromUtf8(data);
    return decodeWindows1252(data);
}

QByteArray toUtf8(const QString& text) {
    return text.toUtf8();
}
