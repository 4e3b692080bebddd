// The chart data encoding and the text forms of its values.
#include "platform/Bytes.h"
#include "textengine/custom/FTChartValues.h"
#include "textengine/custom/FTCustomChart.h"

#include <gtest/gtest.h>

namespace {

// The two items are "t=Hi" (4 bytes) and "g=" (2 bytes). With one NUL between them and none at the
// end they make 7 bytes, and the base64 of those bytes is the whole stored form. A null value
// still gives an item, so its key survives.
TEST(FTChartEncoding, TwoItemsJoinedByNulInBase64) {
    QStringList items;
    FTCustomChart::encodeAttribute(items, QStringLiteral("t"), QStringLiteral("Hi"));
    FTCustomChart::encodeAttribute(items, QStringLiteral("g"), QString());
    const QString encoded = FTCustomChart::encode(items);
    // The length has to be given: without it QByteArray would stop at the NUL inside the literal
    // and hold just "t=Hi".
    EXPECT_EQ(encoded, base64Encode(QByteArray("t=Hi\0g=", 7)));
    const QStringList back = FTCustomChart::decode(encoded);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0], "t=Hi");
    // Both start as "x", so an empty value in the item must really overwrite what was there.
    QString key = "x";
    QString value = "x";
    FTCustomChart::decodeAttribute(back[1], key, value);
    EXPECT_EQ(key, "g");
    EXPECT_EQ(value, "");
}

TEST(FTChartEncoding, ValuesWithEqualsAndNestedBase64ReadBackWhole) {
    const QString nested = FTCustomChart::encode({QStringLiteral("a=1")});  // "YT0x"
    // Two bytes fill only part of a base64 group of three, so the text ends in one "=", the same
    // character that separates key from value.
    const QString padded = base64Encode("ab");                               // "YWI="
    ASSERT_TRUE(padded.endsWith(QLatin1String("=")));
    // Each item must be split at its first "=" alone: "k=a=b=c" gives the key "k" and the value
    // "a=b=c". The last value shows that letters outside ASCII survive the way through bytes and
    // base64.
    const QStringList values{QStringLiteral("a=b=c"), QStringLiteral("ends="), padded, nested, QStringLiteral("é ü")};
    QStringList items;
    for (const QString& v : values)
        FTCustomChart::encodeAttribute(items, QStringLiteral("k"), v);
    const QStringList back = FTCustomChart::decode(FTCustomChart::encode(items));
    // This has to stop the test on a mismatch, because the loop indexes back with the positions of
    // values.
    ASSERT_EQ(back.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        QString key;
        QString value;
        FTCustomChart::decodeAttribute(back[i], key, value);
        EXPECT_EQ(key, "k");
        EXPECT_EQ(value, values[i]) << i;
    }
}

TEST(FTChartEncoding, EmptyBrokenOrOversizedTextGivesOneEmptyItem) {
    EXPECT_EQ(FTCustomChart::decode(QString()), QStringList{QString()});
    EXPECT_EQ(FTCustomChart::decode(QStringLiteral("not base64!")), QStringList{QString()});
    // Four characters past the limit, all of them base64 letters, so no single character is a
    // reason to refuse the text.
    const QString huge(FTCustomChart::kMaxDataLength + 4, QLatin1Char('A'));
    EXPECT_EQ(FTCustomChart::decode(huge), QStringList{QString()});
    QString key = "x";
    QString value = "x";
    FTCustomChart::decodeAttribute(QString(), key, value);
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
    FTCustomChart::decodeAttribute(QStringLiteral("alone"), key, value);
    EXPECT_EQ(key, "alone");
    EXPECT_EQ(value, "");
}

TEST(FTChartValues, WrittenFormsReadBack) {
    EXPECT_EQ(FTChartValues::fromBoolean(true), "True");
    EXPECT_EQ(FTChartValues::fromColor(Color(0, 255, 0)), "&h0000FF00");
    EXPECT_EQ(FTChartValues::toColor(FTChartValues::fromColor(Color(18, 52, 86))), Color(18, 52, 86));
    EXPECT_EQ(FTChartValues::fromReal(0.1), "0.1");
    // A third has no finite decimal form, so exact equality needs enough digits written to
    // identify the double, while 0.1 above must still come out short.
    EXPECT_EQ(FTChartValues::toReal(FTChartValues::fromReal(1.0 / 3)), 1.0 / 3);
    EXPECT_EQ(FTChartValues::toInteger(FTChartValues::fromInteger(-42)), -42);
}

TEST(FTChartValues, ReadingIsTolerant) {
    struct Row {
        const char* text;
        bool boolean;
        Color colour;
        int integer;
    };
    // Each text goes through all three readers. "10,20,300" has its last channel limited to 255;
    // 65280 is 255 * 256, hence full green; the first pair of the eight digits in "&hFF00FF00"
    // does not count; "12.9px" is read up to the point, giving 12. Hexadecimal forms are colours
    // only and read as false and 0.
    const Row rows[] = {
        {"True", true, Color::black(), 0},
        {"false", false, Color::black(), 0},
        {"TRUE", true, Color::black(), 0},
        {"1", true, Color(0, 0, 1), 1},
        {"0", false, Color::black(), 0},
        {"&hFF00FF00", false, Color(0, 255, 0), 0},
        {"&h123456", false, Color(0x12, 0x34, 0x56), 0},
        {"#FF0000", false, Color(255, 0, 0), 0},
        {"0x0000ff", false, Color(0, 0, 255), 0},
        {"255 128 0", true, Color(255, 128, 0), 255},
        {"10,20,300", true, Color(10, 20, 255), 10},
        {"65280", true, Color(0, 255, 0), 65280},
        {"12.9px", true, Color(0, 0, 12), 12},
        {"&hZZ", false, Color::black(), 0},
        {"", false, Color::black(), 0},
        {"blue", false, Color::black(), 0},
    };
    for (const Row& r : rows) {
        const QString t = QString::fromLatin1(r.text);
        EXPECT_EQ(FTChartValues::toBoolean(t), r.boolean) << r.text;
        const Color c = FTChartValues::toColor(t);
        EXPECT_EQ(c, r.colour) << r.text << " gave " << int(c.red) << "," << int(c.green) << "," << int(c.blue);
        EXPECT_EQ(FTChartValues::toInteger(t), r.integer) << r.text;
    }
}

} // namespace
