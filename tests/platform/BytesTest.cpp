#include "platform/Bytes.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(BytesTest, Base64MatchesTheRfcVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(base64Encode(QByteArray(plain)), QLatin1String(encoded));
        EXPECT_EQ(base64Decode(QLatin1String(encoded)), QByteArray(plain));
    }
    // Pixel bytes of a 2 x 2 picture, as the picture item writes them.
    const QByteArray pixels = QByteArray::fromHex("ff00000000ff00ff00ffffff");
    EXPECT_EQ(base64Encode(pixels), "/wAAAAD/AP8A////");
}

TEST(BytesTest, AllByteValuesRoundTripOnOneLine) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    const QString one = base64Encode(all);
    EXPECT_FALSE(one.contains('\n'));
    EXPECT_EQ(base64Decode(one), all);
}

TEST(BytesTest, LinesOf76AreWrittenAndReadBack) {
    const QByteArray data(100, '\x7f');
    const QString lines = base64EncodeLines(data, 76);
    const QStringList parts = lines.split('\n');
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].size(), 76);
    EXPECT_EQ(parts[0] + parts[1], base64Encode(data));
    EXPECT_EQ(base64Decode(lines), data);
    // Line breaks of either convention and stray blanks are skipped.
    EXPECT_EQ(base64Decode(" Zm9v\r\nYmFy\n\t"), QByteArray("foobar"));
    EXPECT_EQ(base64EncodeLines(data, 0), base64Encode(data));
}

TEST(BytesTest, Base64DecodingReportsInvalidInput) {
    const std::pair<const char*, QString> cases[] = {
        {"character outside the alphabet", "Zm9v!"},
        {"url-safe alphabet", "-_8A"},
        {"single leftover symbol", "Zm9vY"},
        {"padding in the middle", "Zg==Zm9v"},
        {"too much padding", "Zg==="},
        {"padding after a full group", "Zm9v="},
        {"partial padding", "Zg="},
        {"padding only", "=="},
        {"non-ASCII", QString::fromUtf8("Zm9é")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(base64Decode(text), std::nullopt);
    }
    // Missing padding is tolerated.
    EXPECT_EQ(base64Decode("Zm8"), QByteArray("fo"));
}

TEST(BytesTest, HexIsTwoLowercaseDigitsPerByte) {
    EXPECT_EQ(hexEncode(QByteArray::fromRawData("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_EQ(hexEncode(QByteArray()), "");
    EXPECT_EQ(hexDecode("000FA0ff"), QByteArray::fromRawData("\x00\x0f\xa0\xff", 4));
    EXPECT_EQ(hexDecode(""), QByteArray());
    EXPECT_EQ(hexDecode("abc"), std::nullopt);
    EXPECT_EQ(hexDecode("0g"), std::nullopt);
    EXPECT_EQ(hexDecode("0 1"), std::nullopt);
}

} // namespace
