#include "platform/Numbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// An empty expected value means that the text holds no number, which is a different result from
// zero: "0x1A" gives 0, "abc12" gives nothing.
struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};

TEST(NumbersTest, LeadingNumberTable) {
    // 400 digits stand for a value near 1e400, beyond DBL_MAX (about 1.8e308), so saturation is
    // reached without an exponent. The string must outlive the table, which keeps a bare pointer
    // to its characters.
    static const std::string manyNines(400, '9');
    const ParseCase cases[] = {
        {"integer", "12", 12},
        {"trailing letters", "12abc", 12},
        {"fraction", "8.5", 8.5},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"negative", "-3.25", -3.25},
        {"plus sign", "+7", 7},
        {"exponent", "1e3", 1000},
        {"negative exponent", "2.5E-2", 0.025},
        {"signed exponent", "1e+2x", 100},
        {"exponent without digits", "1e", 1},
        {"exponent sign without digits", "1e+", 1},
        {"blanks around", "  \t42  ", 42},
        {"second number ignored", "10 20", 10},
        {"comma is not a point", "1,5", 1},
        {"hex reads its leading zero", "0x1A", 0},
        {"overflow saturates", "1e400", DBL_MAX},
        {"negative overflow saturates", "-1e400", -DBL_MAX},
        {"long digits saturate", manyNines.c_str(), DBL_MAX},
        {"underflow is zero", "1e-400", 0},
        {"huge exponent of zero", "0e99999", 0},
        {"empty", "", std::nullopt},
        {"blanks only", "   ", std::nullopt},
        {"sign only", "-", std::nullopt},
        {"point only", ".", std::nullopt},
        {"nan refused", "nan", std::nullopt},
        {"NaN refused", "NaN", std::nullopt},
        {"inf refused", "inf", std::nullopt},
        {"infinity refused", "-Infinity", std::nullopt},
        {"letters", "abc12", std::nullopt},
        {"non-ASCII digits", "\u0661\u0662", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLeadingNumber(QString::fromUtf8(c.text)), c.expected) << "text: \"" << c.text << '"';
    }
}

TEST(NumbersTest, SignOfZeroIsKept) {
    const auto minusZero = parseLeadingNumber(u"-0");
    ASSERT_TRUE(minusZero);
    // -0.0 == 0.0 holds, so an ordinary comparison would not notice a lost sign. A negative value
    // too small for a double must keep its sign too.
    EXPECT_TRUE(std::signbit(*minusZero));
    EXPECT_TRUE(std::signbit(*parseLeadingNumber(u"-1e-400")));
    EXPECT_FALSE(std::signbit(*parseLeadingNumber(u"0")));
}

// Both results are held as qint64, so one row can show the same text stopping at INT_MAX in toInt
// and passing unchanged through toInt64.
struct IntCase {
    const char* name;
    const char* text;
    qint64 asInt;
    qint64 asInt64;
};

TEST(NumbersTest, IntegerConversionTruncatesAndSaturates) {
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992; toInt64 therefore
    // cannot take whole numbers through a double.
    const IntCase cases[] = {
        {"plain", "12", 12, 12},
        {"fraction dropped", "12.9", 12, 12},
        {"toward zero", "-12.9", -12, -12},
        {"minus zero", "-0", 0, 0},
        {"exponent", "1.5e3", 1500, 1500},
        {"int overflow", "99999999999", INT_MAX, 99999999999LL},
        {"int underflow", "-99999999999", INT_MIN, -99999999999LL},
        {"exact beyond double precision", "9007199254740993", INT_MAX, 9007199254740993LL},
        {"int64 overflow", "99999999999999999999", INT_MAX, LLONG_MAX},
        {"int64 underflow", "-99999999999999999999", INT_MIN, LLONG_MIN},
        {"real overflow", "1e400", INT_MAX, LLONG_MAX},
        {"trailing text", "7px", 7, 7},
        {"fallback when no number", "x", -1, -1},
        {"fallback for nan", "nan", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fallback is -1 so that it cannot be mistaken for a parsed zero or for the default
        // fallback, which is 0.
        EXPECT_EQ(toInt(QString::fromUtf8(c.text), -1), c.asInt);
        EXPECT_EQ(toInt64(QString::fromUtf8(c.text), -1), c.asInt64);
    }
    EXPECT_EQ(toInt(u""), 0);
    EXPECT_EQ(toDouble(u"", 2.5), 2.5);
    EXPECT_EQ(toDouble(u"0.15"), 0.15);
}

TEST(NumbersTest, FormatWritesTheShortestTextThatReadsBackExactly) {
    const std::pair<double, const char*> fixed[] = {
        {1, "1"},
        {0.5, "0.5"},
        {8.5, "8.5"},
        {11, "11"},
        {0.15, "0.15"},
        {-2, "-2"},
        {1e20, "1e+20"},
        {0.1388888888888889, "0.1388888888888889"},
        {123456789012.0, "123456789012"},
    };
    for (const auto& [value, text] : fixed)
        EXPECT_EQ(formatNumber(value), QLatin1String(text));

    // Values that expose lost digits or range: 0.1 + 0.2 differs from 0.3 and needs 17 significant
    // digits, and 5e-324 is the smallest positive double.
    const double roundTrips[] = {1.0 / 3,   2.0 / 3,  1e-300, 5e-324,      DBL_MAX,   -DBL_MAX,
                                 0.1 + 0.2, 72.0 / 7, -0.0,   1234567.125, 1e15 + 0.3};
    for (double value : roundTrips) {
        SCOPED_TRACE(value);
        const auto back = parseLeadingNumber(formatNumber(value));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, value);
        EXPECT_EQ(std::signbit(*back), std::signbit(value));
    }
    // Values a file cannot hold are written as what a read would make of them.
    EXPECT_EQ(formatNumber(std::nan("")), "0");
    EXPECT_EQ(parseLeadingNumber(formatNumber(-HUGE_VAL)), -DBL_MAX);
    EXPECT_EQ(formatNumber(-42), "-42");
    // The cast comes before the shift, since 1 << 40 does not fit in a 32-bit int.
    EXPECT_EQ(formatNumber(qint64(1) << 40), "1099511627776");
    EXPECT_EQ(formatNumber(qsizetype(3)), "3");
    EXPECT_EQ(formatNumber(4u), "4");
}

TEST(NumbersTest, RoundingHelpers) {
    struct Row {
        double value;
        int rounded, truncated, floored, ceiled;
    };
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 and flooring would round it
    // up to 1. 2147483647.5 rounds to one more than INT_MAX, so the limit has to be applied to the
    // rounded value as well. NaN has no nearest integer and becomes 0.
    const Row rows[] = {
        {2.5, 3, 2, 2, 3},
        {-2.5, -3, -2, -3, -2},
        {0.49999999999999994, 0, 0, 0, 1},
        {-0.4, 0, 0, -1, 0},
        {7, 7, 7, 7, 7},
        {1e12, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-1e12, INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {2147483647.5, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {HUGE_VAL, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {std::nan(""), 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(roundHalfAway(r.value), r.rounded);
        EXPECT_EQ(truncateToInt(r.value), r.truncated);
        // clampToInt drops the fraction too, so it shares the truncated column: -2.5 gives -2.
        EXPECT_EQ(clampToInt(r.value), r.truncated);
        EXPECT_EQ(floorToInt(r.value), r.floored);
        EXPECT_EQ(ceilToInt(r.value), r.ceiled);
    }
}

} // namespace
