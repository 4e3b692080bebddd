#pragma once
// Text of undeclared encoding: UTF-8 when it is valid UTF-8, else Windows-1252; text files also
// by their byte-order mark.
#include <QByteArray>
#include <QString>

// Decodes bytes of unknown encoding. Valid UTF-8 decodes as UTF-8 (a leading BOM is dropped);
// anything else decodes as Windows-1252, where its five unassigned bytes stand for U+0081,
// U+008D, U+008F, U+0090 and U+009D. Never fails.
QString decodeUnknownText(const QByteArray& data);
// Decodes the bytes of a text file: a byte-order mark decides (UTF-8, UTF-16 LE or BE, the mark
// left out); without one, valid UTF-8 is UTF-8; text whose bytes outside ASCII never form a
// UTF-8 sequence is Windows-1252; UTF-8 with at most one bad byte in a thousand is UTF-8 (each
// bad byte U+FFFD); anything else is Windows-1252 as above. Never fails.
QString decodeTextFile(const QByteArray& data);
// Decodes bytes as Windows-1252 (the table above).
QString decodeWindows1252(const QByteArray& data);
// The UTF-8 bytes of text.
QByteArray toUtf8(const QString& text);
struct Utf8Census {
    qsizetype invalid = 0;   // bytes that start no well-formed sequence
    qsizetype sequences = 0; // well-formed sequences of two to four bytes
};
// What data holds outside ASCII, read up to the first bad byte beyond stopAbove.
Utf8Census censusUtf8(const QByteArray& data, qsizetype stopAbove);
// The bytes of data that start no well-formed UTF-8 sequence, counted up to the first beyond
// stopAbove.
qsizetype countInvalidUtf8(const QByteArray& data, qsizetype stopAbove);
// True when data is well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(const QByteArray& data);
