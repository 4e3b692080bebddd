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

// Without a byte-order mark: high bytes that never form a UTF-8 sequence are Windows-1252,
// while a long UTF-8 text keeps a stray byte as damage.
TEST(TextCodecTest, TextFileWithoutMarkTellsWindows1252FromUtf8) {
    // A script of n bytes: the sentence repeated, cut to length.
    auto script = [](const QByteArray& sentence, qsizetype n) {
        QByteArray out;
        while (out.size() < n)
            out += sentence;
        return out.left(n);
    };
    const QByteArray plain = script("The mayor spoke at noon. ", 2980);
    const QByteArray cp1252 = "We\x92ll " + plain + " It\x92s";
    const QString words = QString::fromUtf8("Grüße, naïve “quotes” — ");
    QByteArray utf8 = script(words.toUtf8(), 3000);
    while (!isValidUtf8(utf8))  // not cut inside a character
        utf8.chop(1);
    const QByteArray strayInUtf8 = utf8 + "\xFF";
    struct Row {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Row rows[] = {
        {"3,000 bytes, two 0x92 apostrophes", cp1252,
         QString::fromUtf8("We’ll ") + QString::fromLatin1(plain) + QString::fromUtf8(" It’s")},
        {"adjacent high bytes that are no sequence", script("Said \x93so\x94\x85 ", 3000),
         decodeWindows1252(script("Said \x93so\x94\x85 ", 3000))},
        {"long UTF-8 with one stray byte", strayInUtf8, QString::fromUtf8(utf8) + QChar(0xFFFD)},
        {"valid UTF-8", utf8, QString::fromUtf8(utf8)},
        {"short Windows-1252", "caf\xE9 na\xEFve", QString::fromUtf8("café naïve")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString got = decodeTextFile(row.bytes);
        EXPECT_EQ(got.size(), row.expected.size());
        EXPECT_TRUE(got == row.expected) << got.left(60).toStdString() << " ... " << got.right(20).toStdString();
    }
}

} // namespace
