#pragma once
// Byte values of the RTF reader's character sets as Unicode characters.
#include <QChar>
#include <QString>

namespace rtfreader {

enum class CodePage { Windows1252, MacRoman, DosLatinUS };

// The character of byte code (0-255) in the code page; bytes below 128 are ASCII; U+FFFD
// outside 0-255.
QChar codePageCharacter(CodePage page, int code);
// The character of byte code in an RTF "\fcharset" character set.
QString characterSetCharacter(int code, int characterSet);

} // namespace rtfreader
