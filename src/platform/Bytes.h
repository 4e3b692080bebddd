#pragma once
// Binary data as text: Base64 (RFC 4648, standard alphabet, padded) and hexadecimal.
#include <QByteArray>
#include <QString>
#include <optional>

// Base64 of data on one line, no line breaks.
QString base64Encode(const QByteArray& data);
// Base64 of data broken after every lineLength characters with "\n" (no break after the last
// line); lineLength <= 0 gives one line.
QString base64EncodeLines(const QByteArray& data, int lineLength = 76);
// Decodes Base64. Blanks, tabs and line breaks anywhere are ignored (text stored in lines of
// 76); missing padding is accepted. Any other character outside the standard alphabet,
// padding that is not at the end, or a length that cannot be Base64 gives nullopt.
// The empty text decodes to empty data.
std::optional<QByteArray> base64Decode(const QString& text);

// Two lowercase hexadecimal digits per byte, in order, with nothing between them.
QString hexEncode(const QByteArray& data);
// Decodes pairs of hexadecimal digits (either letter case); an odd length or any other
// character gives nullopt.
std::optional<QByteArray> hexDecode(const QString& text);
