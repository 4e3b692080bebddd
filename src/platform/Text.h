#pragma once
// Engine text: a string in which an index is one Unicode code point. Names, attribute
// values and messages are QString; conversion happens only here, at the boundary.
#include <QList>
#include <QString>
#include <string>
#include <string_view>

using Text = std::u32string;

inline QString toQString(std::u32string_view t) {
    return QString::fromUcs4(t.data(), static_cast<qsizetype>(t.size()));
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
// Case-insensitive equality, as the engine compares names and texts.
inline bool textEquals(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
inline bool textEquals(const Text& a, const Text& b) { return textEquals(toQString(a), toQString(b)); }
