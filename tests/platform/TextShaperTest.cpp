// One shaping pass read back as per-character advances, and strings drawn from their shaping.
#include "platform/FontMetricsCache.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ShapedString.h"
#include "platform/TextShaper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string show(const std::vector<qint32>& advances) {
    std::string out;
    for (const qint32 a : advances)
        out += std::to_string(a) + " ";
    return out;
}

// The advances of every code point add up to Qt's width of the whole text, in every script and
// with fallback fonts; a code point that continues a character gets nothing, the characters of
// a ligature share it.
TEST(TextShaper, AdvancesAddUpToQtsWidth) {
    struct Row {
        const char* name;
        const char* font;
        const char32_t* text;
        std::vector<bool> zero; // code points whose advance is 0 (empty: none)
    };
    const Row rows[] = {
        {"latin", "Liberation Sans", U"Good evening, AVA To.", {}},
        {"ligatures share", "DejaVu Serif", U"fi ffl", {}},
        {"a mark continues its letter", "DejaVu Sans", U"e\u0301x", {false, true, false}},
        {"two marks", "DejaVu Sans", U"a\u0308\u0301", {false, true, true}},
        {"cjk", "WenQuanYi Zen Hei", U"\u4ECA\u65E5\u306F\u4E16\u754C\u3002", {}},
        {"cjk in a latin font", "Liberation Sans", U"ab\u4ECA\u65E5\uFF0C\u4E16", {}},
        {"hangul and emoji", "Liberation Sans", U"\uD55C\uAD6D \U0001F600 \U0001F44D", {}},
        {"emoji with a skin tone", "DejaVu Sans", U"\U0001F44D\U0001F3FD!", {false, true, false}},
        {"hangul jamo make one syllable", "WenQuanYi Zen Hei", U"\u1100\u1161", {false, true}},
        {"arabic", "DejaVu Sans", U"\u0645\u0631\u062D\u0628\u0627 \u0644\u0627", {}},
        {"arabic in a latin font", "Liberation Serif", U"x \u0645\u0631\u062D\u0628\u0627 y", {}},
        {"hebrew", "Liberation Sans", U"\u05E9\u05DC\u05D5\u05DD (x)", {}},
        {"replacement characters", "Liberation Sans", U"\uFFFD\uFFFD\uFFFD", {}},
    };
    for (const Row& row : rows) {
        for (const int pixels : {12, 24}) {
            const QFont font = FontMetricsCache::makeFont(QString::fromLatin1(row.font), pixels, false, false);
            const std::u32string_view text(row.text);
            std::vector<qint32> advances{7}; // appended after what is there
            TextShaper::advances(font, text, advances);
            const std::string where = std::string(row.name) + " @" + std::to_string(pixels) + ": " +
                                      show(advances);
            ASSERT_EQ(advances.size(), text.size() + 1) << where;
            EXPECT_EQ(advances.front(), 7) << where;
            qint64 sum = 0;
            for (size_t k = 1; k < advances.size(); ++k) {
                sum += advances[k];
                const bool zero = !row.zero.empty() && row.zero[k - 1];
                if (zero)
                    EXPECT_EQ(advances[k], 0) << where << " at " << k - 1;
                else
                    EXPECT_GT(advances[k], 0) << where << " at " << k - 1;
            }
            EXPECT_EQ(sum / 64.0, QFontMetricsF(font).horizontalAdvance(QString::fromStdU32String(row.text)))
                << where;
        }
    }
}

// A font that asks for kerning gets it from the same pass: its pairs move the advances, and
// they still add up to Qt's (kerned) width.
TEST(TextShaper, KerningComesFromTheShaping) {
    const QFont kerned = FontMetricsCache::makeFont(QStringLiteral("Liberation Sans"), 24, false, false);
    QFont plain = kerned;
    plain.setKerning(false);
    const std::u32string_view text = U"AVA To.";
    std::vector<qint32> withKerning;
    std::vector<qint32> without;
    TextShaper::advances(kerned, text, withKerning);
    TextShaper::advances(plain, text, without);
    qint64 kernedSum = 0;
    qint64 plainSum = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        kernedSum += withKerning[k];
        plainSum += without[k];
    }
    EXPECT_EQ(kernedSum / 64.0, QFontMetricsF(kerned).horizontalAdvance(QString::fromStdU32String(std::u32string(text))));
    EXPECT_EQ(plainSum / 64.0, QFontMetricsF(plain).horizontalAdvance(QString::fromStdU32String(std::u32string(text))));
    EXPECT_LT(kernedSum, plainSum);
    EXPECT_LT(withKerning[0], without[0]) << "A before V";
}

// A font kept for many passes shapes a text of one script and direction without Qt's pass,
// and every other text through it: either way the advances are exactly Qt's, with kerning,
// ligatures, joining, marks and fallback fonts.
TEST(TextShaper, AKeptFontGivesQtsOwnAdvances) {
    struct Row {
        const char* name;
        const char* font;
        bool italic;
        const char32_t* text;
        int direct; // 1: shaped without Qt's pass, 0: through it, -1: either
    };
    const Row rows[] = {
        {"kerned latin", "Liberation Sans", false, U"AVA To. Wa Ty, LT yV (x) [y] {z}", 1},
        {"ligatures", "DejaVu Serif", true, U"office fluffy affix", 1},
        {"marks", "DejaVu Sans", false, U"e\u0301te\u0301 o\u0308", 1},
        {"arabic", "DejaVu Sans", false, U" \u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645\u060C \u0644\u0627. ", 1},
        {"arabic with marks", "DejaVu Sans", false, U"\u0643\u064E\u062A\u064E\u0628\u064E \u0623\u0646", 1},
        {"arabic with marks on marks", "DejaVu Sans", true,
         U"\u0628\u0651\u064E\u062A\u0651\u064F \u0633\u064E\u0644\u064E\u0627\u0645\u064C \u0644\u0651\u0670\u0647", 1},
        {"arabic with marks in a latin font", "Liberation Serif", false,
         U"\u0643\u064E\u062A\u064E\u0628\u064E \u0631\u0651\u064E\u0628\u0651\u0650", 1},
        {"arabic from a fallback font", "DejaVu Sans", true, U" \u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645. ", 1},
        {"arabic in a latin font", "Liberation Serif", false, U"\u0645\u0631\u062D\u0628\u0627 \u0644\u0627", 1},
        {"hebrew", "Liberation Sans", false, U"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD (\u05D0)", 1},
        {"hebrew with points", "DejaVu Sans", false, U"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD \u05D1\u05BC\u05B0", 1},
        {"hangul from a fallback font", "Liberation Sans", false, U"\uD55C\uAD6D\uC5B4 \uC11C\uC6B8.", 1},
        {"hangul jamo", "WenQuanYi Zen Hei", false, U"\u1100\u1161\u11A8 \u1102\u1165", 1},
        {"a script no font has", "Liberation Sans", false, U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941", -1},
        {"arabic with digits", "DejaVu Sans", false, U"\u0645\u0631 12 \u0628\u0643", 0},
        {"two directions", "DejaVu Sans", false, U"abc \u0645\u0631\u062D\u0628\u0627", 0},
        {"two scripts", "Liberation Sans", false, U"abc \u041F\u0440\u0438", 0},
        {"emoji", "DejaVu Sans", false, U"\U0001F600 \U0001F44D\U0001F3FD", 0},
        {"soft hyphen and joiner", "DejaVu Sans", false, U"pro\u00ADgram \u0645\u200D", 0},
    };
    for (const Row& row : rows) {
        for (const int pixels : {12, 31}) {
            const QFont font = FontMetricsCache::makeFont(QString::fromLatin1(row.font), pixels, false, row.italic);
            TextShaper::Font kept(font);
            const std::u32string_view text(row.text);
            std::vector<qint32> expected;
            TextShaper::advances(font, text, expected);
            // Twice: the second pass reads what the first learnt about the font.
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<qint32> advances{7};
                const quint64 before = TextShaper::directPasses();
                TextShaper::advances(kept, text, advances);
                const std::string where = std::string(row.name) + " @" + std::to_string(pixels);
                if (row.direct >= 0) {
                    EXPECT_EQ(TextShaper::directPasses() - before, static_cast<quint64>(row.direct)) << where;
                }
                ASSERT_EQ(advances.front(), 7) << where;
                advances.erase(advances.begin());
                EXPECT_EQ(show(advances), show(expected)) << where;
            }
        }
    }
}

// A pass over several words with a blank between each gives every word the advances it has
// shaped alone: kerning, ligatures, joining and fallback fonts never reach across a blank.
// (Not so in the Liberation faces, which kern some letters with the blank.)
TEST(TextShaper, WordsShapedTogetherKeepTheirOwnAdvances) {
    struct Row {
        const char* font;
        bool italic;
        std::vector<std::u32string> words;
    };
    const Row rows[] = {
        // The pairs across each blank kern: A V, T o, W a, L T, y V.
        {"DejaVu Sans", false, {U"VA", U"VA", U"To", U"Wa", U"LT", U"yV", U"A"}},
        {"DejaVu Serif", false, {U"f", U"fi", U"office", U"ff", U"l", U"T."}},
        {"DejaVu Sans", false, {U"\u0645\u0631\u062D", U"\u0628\u0627", U"\u0644", U"\u0627\u0644\u0628\u0631\u0646\u0627\u0645\u062C.", U"\u0643\u0645\u060C"}},
        {"DejaVu Sans", true, {U"\u0645\u0631\u062D", U"\u0628\u0627", U"\u0644", U"\u0643\u0645\u060C"}},
        {"WenQuanYi Zen Hei", false, {U"\uD55C\uAD6D\uC5B4", U"\uC11C\uC6B8.", U"\u1100\u1161"}},
        {"Liberation Sans", false, {U"\uD55C\uAD6D", U"\uC5B4.", U"\uC11C"}},
    };
    for (const Row& row : rows) {
        for (const int pixels : {12, 24}) {
            const QFont font = FontMetricsCache::makeFont(QString::fromLatin1(row.font), pixels, false, row.italic);
            TextShaper::Font kept(font);
            std::u32string pass = U" ";
            for (const std::u32string& word : row.words)
                pass += word + U" ";
            std::vector<qint32> together;
            TextShaper::advances(kept, pass, together);
            std::vector<qint32> blank;
            TextShaper::advances(font, U" ", blank);
            size_t at = 0;
            EXPECT_EQ(together[at++], blank[0]) << row.font;
            for (const std::u32string& word : row.words) {
                std::vector<qint32> alone;
                TextShaper::advances(font, word, alone);
                const std::vector<qint32> inPass(together.begin() + static_cast<std::ptrdiff_t>(at),
                                                 together.begin() + static_cast<std::ptrdiff_t>(at + word.size()));
                const std::string where = std::string(row.font) + (row.italic ? " italic" : "") + " @" +
                                          std::to_string(pixels) + " word at " + std::to_string(at);
                EXPECT_EQ(show(inPass), show(alone)) << where;
                at += word.size();
                EXPECT_EQ(together[at++], blank[0]) << where;
            }
        }
    }
}

// Advances alone are shaped without a font's mark placing only where every lookup under it
// attaches marks: a table that also adjusts advances there, or one cut short, keeps it.
TEST(TextShaper, MarkPlacingIsLeftOutOnlyWhenItOnlyMovesMarks) {
    // A GPOS table whose lookup list holds one lookup of each type given; 0x9000 | t: an
    // extension lookup of type t.
    const auto table = [](const std::vector<unsigned>& types) {
        QByteArray t;
        const auto u16 = [&t](unsigned v) {
            t.append(char(v >> 8));
            t.append(char(v & 0xFF));
        };
        u16(1), u16(0), u16(0), u16(0), u16(10); // version 1.0, no scripts or features
        const unsigned list = 2 + 2 * unsigned(types.size());
        u16(unsigned(types.size()));
        for (size_t k = 0; k < types.size(); ++k)
            u16(list + 16 * unsigned(k));
        for (const unsigned type : types) {
            const bool extension = type >= 0x9000;
            u16(extension ? 9 : type), u16(0), u16(1), u16(8); // one subtable, 8 bytes on
            u16(extension ? 1 : 0), u16(type & 0xFF), u16(0), u16(0);
        }
        return t;
    };
    struct Row {
        const char* name;
        std::vector<unsigned> types;
        std::vector<unsigned> asked;
        bool only;
    };
    const Row rows[] = {
        {"mark to base, ligature and mark", {4, 5, 6}, {0, 1, 2}, true},
        {"through extensions", {0x9004, 0x9006}, {0, 1}, true},
        {"a pair adjustment among them", {4, 2, 6}, {0, 1, 2}, false},
        {"a single adjustment in an extension", {6, 0x9001}, {0, 1}, false},
        {"contextual, reaching any lookup", {4, 8}, {0, 1}, false},
        {"a pair adjustment not asked about", {4, 2}, {0}, true},
        {"a lookup the list lacks", {4}, {0, 3}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TextShaper::attachesMarksOnly(table(row.types), row.asked), row.only) << row.name;
    const QByteArray whole = table({4, 0x9006});
    EXPECT_TRUE(TextShaper::attachesMarksOnly(whole, {0, 1}));
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(TextShaper::attachesMarksOnly(QByteArrayView(whole).first(cut), {0, 1})) << cut;
    QByteArray version2 = whole;
    version2[1] = 2;
    EXPECT_FALSE(TextShaper::attachesMarksOnly(version2, {0}));
}

TEST(TextShaper, CountsWhatItShapes) {
    const QFont font = FontMetricsCache::makeFont(QStringLiteral("DejaVu Sans"), 12, false, false);
    std::vector<qint32> advances;
    const quint64 before = TextShaper::shapedCount();
    TextShaper::advances(font, U"\U0001F600 abc", advances);
    EXPECT_EQ(TextShaper::shapedCount() - before, 5u);
    TextShaper::advances(font, U"", advances);
    EXPECT_EQ(TextShaper::shapedCount() - before, 5u);
    EXPECT_EQ(advances.size(), 5u);
}

// A string drawn from its shaping lands on exactly the pixels drawString gives it, whatever its
// script and direction (a piece that starts with Arabic is drawn right to left as drawText
// draws it), and drawing it again shapes nothing.
TEST(ShapedString, DrawsTheSamePixelsAsDrawString) {
    struct Row {
        const char* font;
        int size;
        bool bold;
        bool italic;
        const char32_t* text;
    };
    const Row rows[] = {
        {"Liberation Sans", 12, false, false, U"Good evening, finally AVA "},
        {"DejaVu Serif", 37, true, true, U"office fluffy"},
        {"DejaVu Sans", 14, false, false, U"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 12 "},
        {"Liberation Sans", 18, false, false, U"\u0645\u0631\u062D\u0628\u0627 Privet (x) "},
        {"Liberation Serif", 16, false, true, U"abc \u05E9\u05DC\u05D5\u05DD (x) 12"},
        {"WenQuanYi Zen Hei", 20, false, false, U"\u4ECA\u65E5\u306F\u4E16\u754C\u3002\u300C\u5F15\u300D"},
        {"Liberation Sans", 15, false, false, U"\uD55C\uAD6D\uC5B4 \U0001F600 \U0001F44D\U0001F3FD x\u0301y"},
        {"Liberation Sans", 13, false, false, U"\u4ECA\u5929\u7684\u65B0\u95FB News\uFF0C\u5E02\u8BAE\u4F1A\u3002"},
        {"Liberation Sans", 16, true, false, U"\u4ECA\u5929 AV \u0645\u0631\u062D\u0628\u0627 \uD55C\uAD6D \u05E9\u05DC\u05D5\u05DD"},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromStdU32String(row.text);
        auto prepare = [&](Graphics& g) {
            g.setTextFont(QString::fromLatin1(row.font));
            g.setTextSize(row.size);
            g.setBold(row.bold);
            g.setItalic(row.italic);
            g.setForeColor(Color(20, 40, 200));
        };
        Picture expected(700, 80);
        {
            auto g = expected.graphics();
            prepare(*g);
            g->drawString(text, 11, 55);
        }
        Picture drawn(700, 80);
        {
            auto g = drawn.graphics();
            prepare(*g);
            const std::unique_ptr<ShapedString> shaped = g->shape(text);
            EXPECT_TRUE(g->isShapedFor(*shaped));
            const quint64 before = TextShaper::shapedCount();
            g->drawString(*shaped, 11, 55);
            EXPECT_EQ(TextShaper::shapedCount(), before) << row.font;
            g->setTextSize(row.size + 1);
            EXPECT_FALSE(g->isShapedFor(*shaped));
            g->setTextSize(row.size);
            g->setBold(!row.bold);
            EXPECT_FALSE(g->isShapedFor(*shaped));
        }
        EXPECT_TRUE(drawn.image() == expected.image()) << row.font << " " << text.toStdString();
    }
}

} // namespace
