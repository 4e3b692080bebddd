#pragma once
// Byte values of the RTF reader's character sets as Unicode characters.
#include <QChar>
#include <QByteArrayView>
#include <QString>

namespace rtfreader {

enum class CodePage { Windows1252, MacRoman, DosLatinUS };

// The character of byte code (0-255) in the code page; bytes below 128 are ASCII; U+FFFD
// outside 0-255.
QChar codePageCharacter(CodePage page, int code);
// The character of byte code in an RTF "\fcharset" character set.
QString characterSetCharacter(int code, int characterSet);

// The Windows code page of a "\fcharset" number (0: ansiCodePage when given, else 1252);
// 0 for a character set that names none.
int characterSetCodePage(int characterSet, int ansiCodePage);
// Code pages whose characters take one or two bytes, and their lead bytes.
bool isDoubleByteCodePage(int codePage);
bool isLeadByte(int codePage, int byte);
// bytes as text in the code page (1252, 10000 and 437 from the own tables, others through
// Qt's converters, 1252 where Qt has none).
QString decodeCodePage(QByteArrayView bytes, int codePage);

} // namespace rtfreader
