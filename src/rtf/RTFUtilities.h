#pragma once
// Helpers shared by the RTF reader and writer: hexadecimal text, character-set decoding,
// colours as text, the picture group of a PNG, and inches/twips (1440 twips to the inch).
//
// RTF text is held in QString and is plain ASCII wherever the writer makes it; byte data
// (PNG, "\bin" data) is QByteArray. Decoded text comes back as QString (Unicode).
#include "platform/Color.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>

class Picture;

namespace RTFUtilities {

// Paragraph alignment in RTF terms ("\ql", "\qc", "\qr", "\qf"); NoAlignment: none given.
enum class RTFAlignment : qint32 { Left = 0, Center = 1, Right = 2, Justified = 3, NoAlignment = 4 };

// The text encodings that RTF character-set numbers stand for.
enum class TextEncoding {
    WindowsLatin1,         // Windows ANSI, code page 1252
    SystemDefault,         // the system's default encoding (UTF-8 on this platform)
    MacSymbol,
    MacRoman,
    MacKorean,
    MacChineseSimplified,
    MacThai,
    MacRomanLatin1,        // Mac OS Roman permuted to the Latin-1 positions
    MacCyrillic,
    UTF8,
};

// Two lowercase hex digits per byte, in byte order, nothing between them.
QString binaryToHex(const QByteArray& bytes);
// The bytes that the digit pairs of hex stand for: size / 2 bytes, read in fixed pairs
// (a non-digit ends a pair's value early, no digit gives 0); a lone last digit is dropped.
QByteArray hexToBinary(QStringView hex);

// The encoding of an RTF "\fcharset" number; numbers outside the table give UTF8.
TextEncoding characterSetToEncoding(int characterSet);
// The one character that byte value code (0-255) stands for in the character set; under
// UTF8 the code is read as a code point. U+FFFD when the encoding has no single-byte
// character for the code (a lead byte of a double-byte encoding).
QString convertEncoding(int code, int characterSet);
// text with every "\'hh" escape replaced by its character in the character set.
QString convertEscapedCharacters(const QString& text, int characterSet);

// "R G B" in decimal with single blanks, e.g. "255 128 0"; the colour table's key.
QString colorToString(const Color& colour);
// The complete RTF picture group of the picture as PNG:
// "{\pict \pngblip \picwW \pichH " + hex digits of the PNG + "}".
// Throws NilObjectException when picture is null.
QString convertPNG(const std::shared_ptr<Picture>& picture);

// The destination of the engine's own data, "{\*\orlenta ...}": engine XML of what RTF has
// no words for (marks, style ids, the default style). Other readers skip it.
inline constexpr char kEngineDestination[] = "\\*\\orlenta";
// The engine XML text as the destination's content: printable ASCII as it is but for "\",
// "{", "}" and ";", every other byte of its UTF-8 as "\'hh". Braces never appear raw, so the
// group closes where readers expect.
QString engineDataToRtf(const QString& xml);
// The XML text of a destination's content: "\'hh" and escaped symbols decoded, line ends
// dropped.
QString engineDataFromRtf(QByteArrayView content);

// inches × 1440 with the fraction dropped (toward zero), clamped to the int range; NaN gives 0.
int inchesToTWIPS(double inches);
// twips / 1440.
double TWIPSToInches(int twips);
// The "\sl" value of a line spacing multiple: multiple × 240, rounded half away from zero
// to a whole number (RTF takes no fraction there), clamped to the int range; NaN gives 0.
int lineSpacingToTWIPS(double multiple);

} // namespace RTFUtilities
