// Twips, colours as text, hexadecimal pairs, character sets and the PNG picture group.
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "rtf/RTFUtilities.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace RTFUtilities;

TEST(RTFUtilitiesTest, InchesToTwips) {
    struct Case {
        const char* name;
        double inches;
        int twips;
    };
    // Going to inches and back can lose a twip: 13 / 1440 is not exact in binary, so the product
    // lands just under 13 and is cut to 12. The last three rows need checks before the cast, since
    // C++ leaves the conversion of NaN or an out-of-range double to int undefined.
    const Case cases[] = {
        {"one inch", 1.0, 1440},
        {"half inch", 0.5, 720},
        {"A4 width drops fraction", 8.27, 11908},
        {"A4 height drops fraction", 11.69, 16833},
        {"negative truncates toward zero", -0.25, -360},
        {"13 twips read back is 12", TWIPSToInches(13), 12},
        {"far too large saturates", 1e12, 2147483647},
        {"far too small saturates", -1e12, -2147483647 - 1},
        {"NaN is 0", std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inchesToTWIPS(c.inches), c.twips) << c.name;
    EXPECT_DOUBLE_EQ(TWIPSToInches(720), 0.5);
    EXPECT_DOUBLE_EQ(TWIPSToInches(-1440), -1.0);
}

// One line is 240 twips, so 1.5 lines give 360. Unlike inchesToTWIPS this rounds to the nearest
// whole number, but it saturates at the largest int in the same way.
TEST(RTFUtilitiesTest, LineSpacingIsAWholeNumber) {
    EXPECT_EQ(lineSpacingToTWIPS(1.5), 360);
    EXPECT_EQ(lineSpacingToTWIPS(1.0), 240);
    EXPECT_EQ(lineSpacingToTWIPS(1.0 / 3.0), 80);
    EXPECT_EQ(lineSpacingToTWIPS(1.0021), 241);  // 240.504 rounds up
    EXPECT_EQ(lineSpacingToTWIPS(1e30), 2147483647);
}

// The three components are written in decimal in the order red, green, blue, with one blank
// between them and no padding.
TEST(RTFUtilitiesTest, ColorToString) {
    EXPECT_EQ(colorToString(Color::black()), "0 0 0");
    EXPECT_EQ(colorToString(Color(255, 0, 0)), "255 0 0");
    EXPECT_EQ(colorToString(Color(255, 128, 0)), "255 128 0");
}

// Every two characters make one byte, by position alone. Nothing is skipped to get back in step,
// so a stray character spoils its own pair and leaves the later ones intact.
TEST(RTFUtilitiesTest, HexToBinaryReadsFixedPairs) {
    EXPECT_TRUE(hexToBinary(u"").isEmpty());
    EXPECT_EQ(hexToBinary(u"4A4b"), QByteArray("JK"));
    // The length is passed because the second byte is zero and would otherwise end the string
    // after one byte.
    EXPECT_EQ(hexToBinary(u"ff00"), QByteArray("\xff\x00", 2));
    // A non-digit ends the pair's value; a blank is part of a pair, never skipped.
    EXPECT_EQ(hexToBinary(u"4z4 "), QByteArray("\x04\x04", 2));
    // The first pair has no digit at all and yields 0, while the second is still read as 0x41. The
    // literal is split because "\x00A" would be taken as one hexadecimal escape.
    EXPECT_EQ(hexToBinary(u"zz41"), QByteArray("\x00" "A", 2));
    EXPECT_EQ(hexToBinary(u"414"), QByteArray("A"));  // a lone last digit is dropped
}

// All 256 byte values go through, so a sign error on bytes above 127 or a missing leading zero
// would show. The digits are lower case, two to a byte, hence 512.
TEST(RTFUtilitiesTest, BinaryToHexRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString hex = binaryToHex(all);
    EXPECT_EQ(hex.size(), 512);
    EXPECT_TRUE(hex.startsWith("000102"));
    EXPECT_TRUE(hex.endsWith("fdfeff"));
    EXPECT_EQ(hexToBinary(hex), all);
}

// Several numbers may lead to one encoding, such as 79 and 129 to Korean. Numbers without an
// entry, including the -1 of a font without a character set, fall back to UTF-8.
TEST(RTFUtilitiesTest, CharacterSetToEncoding) {
    struct Case {
        int characterSet;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {0, TextEncoding::WindowsLatin1},   {1, TextEncoding::SystemDefault},
        {2, TextEncoding::MacSymbol},       {77, TextEncoding::MacRoman},
        {79, TextEncoding::MacKorean},      {129, TextEncoding::MacKorean},
        {80, TextEncoding::MacChineseSimplified},
        {87, TextEncoding::MacThai},        {222, TextEncoding::MacThai},
        {88, TextEncoding::MacRomanLatin1}, {89, TextEncoding::MacCyrillic},
        {128, TextEncoding::UTF8},          {238, TextEncoding::UTF8},
        {-1, TextEncoding::UTF8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(characterSetToEncoding(c.characterSet), c.encoding) << "charset " << c.characterSet;
}

// The code is read as one byte in the encoding of the character set. Where the set has no entry,
// as with 204, the number is taken as the Unicode code point: 233 gives U+00E9. A byte that is no
// whole character in its encoding gives the replacement character.
TEST(RTFUtilitiesTest, ConvertEncoding) {
    struct Case {
        int code;
        int characterSet;
        char32_t expected;
    };
    const Case cases[] = {
        {233, 0, U'\u00e9'},   // Windows Latin-1
        {0x80, 0, U'\u20ac'},  // the euro sign of code page 1252
        {142, 77, U'\u00e9'},  // Mac OS Roman
        {233, 204, U'\u00e9'}, // not in the table: a code point
        {0x41, 0, U'A'},
        {0x61, 2, U'\u03b1'},  // Symbol: alpha
        {0xA1, 222, U'\u0e01'},// Thai
        {0xE0, 89, U'\u0430'}, // Mac Cyrillic: a
        {0xB0, 79, U'\ufffd'}, // half of a Korean character
    };
    for (const Case& c : cases)
        EXPECT_EQ(convertEncoding(c.code, c.characterSet), QString::fromUcs4(&c.expected, 1))
            << "code " << c.code << " charset " << c.characterSet;
}

// Each \'hh is replaced by the character that its two digits name in the given character set, in
// either letter case: e9 is 233, which is é in set 0.
TEST(RTFUtilitiesTest, ConvertEscapedCharacters) {
    EXPECT_EQ(convertEscapedCharacters("Caf\\'e9 Bar", 0), QString::fromUtf8("Café Bar"));
    EXPECT_EQ(convertEscapedCharacters("\\'C9t\\'E9", 0), QString::fromUtf8("Été"));
    // Only the \' sequence is acted on here; other control words, braces and semicolons come
    // through as they stand.
    const QString untouched = "{\\b no escapes} here;";
    EXPECT_EQ(convertEscapedCharacters(untouched, 0), untouched);
    // An escape cut short at the end reads what there is.
    EXPECT_EQ(convertEscapedCharacters("x\\'4", 0), QString(QChar(4)).prepend('x'));
    // Without any digit the value is 0 and a null character is still produced, so the result is
    // two characters long and not one.
    EXPECT_EQ(convertEscapedCharacters("x\\'", 0), QString("x") + QChar(0));
}

TEST(RTFUtilitiesTest, ConvertPNGReadsBackToTheSamePixels) {
    QImage image(2, 3, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                            qRgb(10, 20, 30), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    // The index runs along the rows of the 2 by 3 image: i = 3 is column 3 % 2 = 1, row 3 / 2 = 1.
    // The loop that compares the pixels uses the same mapping.
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 2, i / 2, colours[i]);
    const auto picture = std::make_shared<Picture>(image);

    // The head gives the size in pixels, 2 wide and 3 high, and ends in a blank, so the digits
    // start directly after it.
    const QString group = convertPNG(picture);
    const QString head = "{\\pict \\pngblip \\picw2 \\pich3 ";
    ASSERT_TRUE(group.startsWith(head)) << group.left(40).toStdString();
    ASSERT_TRUE(group.endsWith('}'));
    // Takes what lies between the head and the closing brace; the 1 stands for that brace.
    const QString digits = group.mid(head.size(), group.size() - head.size() - 1);
    EXPECT_TRUE(digits.startsWith("89504e47"));  // the PNG signature
    // hexToBinary counts a line break as half of a pair, so digits wrapped into lines would decode
    // to different bytes below.
    for (QChar c : digits)
        ASSERT_TRUE(QStringLiteral("0123456789abcdef").contains(c)) << "not one unbroken run of pairs";

    const QImage back = QImage::fromData(hexToBinary(digits));
    ASSERT_EQ(back.size(), QSize(2, 3));
    // The mask drops the alpha byte, so just red, green and blue have to survive the way through
    // PNG.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.pixel(i % 2, i / 2) & 0xffffff, colours[i] & 0xffffff) << "pixel " << i;
}

// A null picture is reported by an exception and not by an empty group, which a caller could write
// out unnoticed.
TEST(RTFUtilitiesTest, ConvertPNGNeedsAPicture) {
    EXPECT_THROW(convertPNG(nullptr), NilObjectException);
}
