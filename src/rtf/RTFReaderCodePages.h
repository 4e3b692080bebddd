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

// The symbol fonts whose characters have Unicode ones: Symbol and the Wingdings.
enum class SymbolFont { None, Symbol, Wingdings };
SymbolFont symbolFontOf(QStringView fontName);
// The Unicode character of a bullet or dash of a symbol font, by its byte (0x20-0xFF); 0 when
// the byte is no bullet or dash of the font.
char32_t symbolBullet(SymbolFont font, int byte);
// The Unicode character that byte shows in the font: a bullet or dash as symbolBullet gives
// it, Symbol's other characters from its own table, Wingdings' others as their private-use
// characters (U+F0xx); 0 for a font of neither kind or a byte outside 0x20-0xFF.
char32_t symbolFontCharacter(SymbolFont font, int byte);

} // namespace rtfreader
