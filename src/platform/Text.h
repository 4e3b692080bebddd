#pragma once
// Engine text: a string in which an index is one Unicode code point. Names, attribute
// values and messages are QString; conversion happens only here, at the boundary.
#include <QByteArray>
#include <QList>
#include <QString>
#include <string>
#include <string_view>

using Text = std::u32string;

// QString::fromUcs4 and QString::fromUtf8 take a leading U+FEFF for a byte-order mark and drop
// it; in engine text it is a character, kept wherever it stands.
inline QString toQString(std::u32string_view t) {
    std::size_t marks = 0;
    while (marks < t.size() && t[marks] == U'\uFEFF')
        ++marks;
    QString s = QString::fromUcs4(t.data() + marks, static_cast<qsizetype>(t.size() - marks));
    if (marks)
        s.prepend(QString(static_cast<qsizetype>(marks), QChar(0xFEFF)));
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
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    qsizetype marks = 0;
    while (utf8.size() >= 3 * (marks + 1) && utf8.sliced(3 * marks, 3) == kMark)
        ++marks;
    QString s = QString::fromUtf8(utf8.constData() + 3 * marks, utf8.size() - 3 * marks);
    if (marks)
        s.prepend(QString(marks, QChar(0xFEFF)));
    return s;
}
// Case-insensitive equality, as the engine compares names and texts.
inline bool textEquals(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
inline bool textEquals(const Text& a, const Text& b) { return textEquals(toQString(a), toQString(b)); }
