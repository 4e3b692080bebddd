#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodecTest, Windows1252HighBytesDecodeToTheirCharacters) {
    EXPECT_EQ(decodeUnknownText("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(decodeUnknownText("\x93quoted\x94"), QChar(0x201C) + QString("quoted") + QChar(0x201D));
    EXPECT_EQ(decodeUnknownText("caf\xE9 na\xEFve"), QString::fromUtf8("café naïve"));
    // Unassigned bytes keep their value as C1 controls instead of being lost.
    EXPECT_EQ(decodeUnknownText("\x81\x8D\x8F\x90\x9D"),
              QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(decodeWindows1252("\x9F\xFF"), QString::fromUtf16(u"\u0178\u00FF"));
}

TEST(TextCodecTest, ValidUtf8IsKeptAndItsBomDropped) {
    const QString text = QString::fromUtf8("€ “quotes” é ") + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(decodeUnknownText(text.toUtf8()), text);
    EXPECT_EQ(decodeUnknownText("\xEF\xBB\xBFplain"), "plain");
    EXPECT_EQ(decodeUnknownText(QByteArray()), "");
    EXPECT_EQ(toUtf8(text), text.toUtf8());
}

TEST(TextCodecTest, Utf8ValidityIsStrict) {
    const std::pair<const char*, QByteArray> invalid[] = {
        {"lone continuation byte", "a\x80"},     {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte", "\xE0\x80\xAF"}, {"surrogate", "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},   {"truncated at the end", "\xE2\x82"},
        {"bad continuation", "\xE2\x28\xA1"},    {"five-byte lead", "\xF8\x88\x80\x80\x80"},
    };
    for (const auto& [name, bytes] : invalid) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isValidUtf8(bytes));
    }
    // Each byte that starts no sequence counts once; counting stops beyond the limit.
    EXPECT_EQ(countInvalidUtf8("a\x80 \xC3\xA9 \xE2\x82", 99), 3);
    EXPECT_EQ(countInvalidUtf8("\xFF\xFF\xFF\xFF", 1), 2);
    EXPECT_TRUE(isValidUtf8("\xF4\x8F\xBF\xBF")); // U+10FFFF
    EXPECT_TRUE(isValidUtf8("\xED\x9F\xBF"));     // U+D7FF, just below the surrogates
}

} // namespace
