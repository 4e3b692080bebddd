#pragma once
// Engine text: a string in which an index is one Unicode code point. Names, attribute
// values and messages are QString; conversion happens only here, at the boundary.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <string>
#include <string_view>

using Text = std::u32string;

// QString::fromUcs4 and QString::fromUtf8 take a leading U+FEFF for a byte-order mark and drop
// it; in engine text it is a character, kept wherever it stands.
inline QString toQString(std::u32string_view t) {
    // By hand, which is also quicker than fromUcs4.
    QString s;
    s.reserve(static_cast<qsizetype>(t.size()));
    for (const char32_t c : t) {
        if (c < 0xD800 || (c > 0xDFFF && c < 0x10000)) {
            s += QChar(static_cast<char16_t>(c));
        } else if (c >= 0x10000 && c <= 0x10FFFF) {
            s += QChar(QChar::highSurrogate(c));
            s += QChar(QChar::lowSurrogate(c));
        } else {
            s += QChar(QChar::ReplacementCharacter);
        }
    }
    return s;
}
inline QString toQString(const Text& t) { return toQString(std::u32string_view(t)); }
inline Text toText(const QString& s) {
    // Without surrogates each UTF-16 unit is one code point: widened in one pass.
    const char16_t* units = reinterpret_cast<const char16_t*>(s.utf16());
    const char16_t* end = units + s.size();
    bool simple = true;
    for (const char16_t* p = units; p != end && simple; ++p)
        simple = *p < 0xD800 || *p > 0xDFFF;
    if (simple)
        return Text(units, end);
    const QList<uint> ucs4 = s.toUcs4();
    return Text(ucs4.begin(), ucs4.end());
}
// UTF-8 to QString (bad sequences as U+FFFD), a leading U+FEFF kept as a character.
inline QString fromUtf8Text(const QByteArray& utf8) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
}
// Case-insensitive equality, as the engine compares names and texts.
inline bool textEquals(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
inline bool textEquals(const Text& a, const Text& b) { return textEquals(toQString(a), toQString(b)); }
