#include "platform/CompactText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every width reads back the code points it was made from, cut and searched by code point,
// and converts as the engine's Text does (bad code points as U+FFFD).
TEST(CompactTextTest, EveryWidthReadsBackItsCodePoints) {
    struct Case {
        const char* name;
        Text text;
        int width;
    };
    const Case cases[] = {
        {"empty", U"", 1},
        {"ASCII", U"Good evening\tnews", 1},
        {"Latin-1", U"caf\u00E9 na\u00EFve \u00FF", 1},
        {"BMP", U"\u4E2D\u6587 and \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u00E9", 2},
        {"last below the surrogates", U"a\uD7FF\uE000\uFFFD", 2},
        {"beyond the BMP", U"face \U0001F600 \u4E2D \U00010348!", 4},
        {"a lone surrogate value", Text(U"ab") + char32_t(0xD800) + U"c", 4},
        {"past U+10FFFF", Text(U"x") + char32_t(0x110000), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompactText compact(c.text);
        const CompactTextView v = compact.view();
        EXPECT_EQ(compact.width(), c.width);
        ASSERT_EQ(v.size(), c.text.size());
        EXPECT_EQ(v.toText(), c.text);
        EXPECT_TRUE(v == std::u32string_view(c.text));
        EXPECT_EQ(toQString(v), toQString(c.text));
        EXPECT_EQ(Text(v.begin(), v.end()), c.text);
        EXPECT_EQ(std::count(v.begin(), v.end(), U' '), std::count(c.text.begin(), c.text.end(), U' '));
        for (size_t from = 0; from <= c.text.size(); ++from) {
            EXPECT_EQ(v.substr(from, 3).toText(), c.text.substr(from, 3));
            EXPECT_EQ(v.find(U' ', from), c.text.find(U' ', from));
        }
        Text appended = U">";
        v.substr(1).appendTo(appended);
        EXPECT_EQ(appended, U">" + (c.text.empty() ? Text() : c.text.substr(1)));
    }
}

TEST(CompactTextTest, ViewsCompareByCodePointsWhateverTheirWidths) {
    const CompactText latin(U"abc");
    const CompactText wide(Text(U"abc\u4E2D"));
    const CompactText widest(Text(U"abc\U0001F600"));
    EXPECT_TRUE(latin.view() == wide.view().substr(0, 3));
    EXPECT_TRUE(wide.view().substr(0, 3) == widest.view().substr(0, 3));
    EXPECT_FALSE(wide.view() == widest.view());
    EXPECT_FALSE(latin.view() == wide.view());
    // The same stretch of one text is held at the same place; a copy is held elsewhere.
    EXPECT_EQ(wide.view().substr(1, 2).address(), wide.view().substr(1).address());
    EXPECT_NE(latin.view().address(), wide.view().address());
}

// Pieces gathered into one text, held in any width and narrower or wider than the whole, give
// the text and the width that one made from their joined code points has.
TEST(CompactTextTest, GatheredPiecesAreTheTextOfTheirJoin) {
    const CompactText latin(U"caf\u00E9 ");
    const CompactText bmp(Text(U"\u4E2D\u6587 "));
    const CompactText astral(Text(U"\U0001F600 x"));
    // Latin held two and four bytes a character.
    const CompactTextView latinInBmp = CompactText(Text(U"ab \u4E2D")).view().substr(0, 3);
    const CompactText latinInAstral(Text(U"\U0001F600ok"));
    struct Case {
        const char* name;
        std::vector<CompactTextView> views;
        Text tail; // given as code points after the views
    };
    const Case cases[] = {
        {"nothing", {}, U""},
        {"latin", {latin.view(), latin.view()}, U"\t"},
        {"latin held wider", {latinInBmp, latinInAstral.view().substr(1)}, U"!"},
        {"bmp after latin", {latin.view(), bmp.view(), latinInBmp}, U"\u00FF"},
        {"beyond the BMP last", {latin.view(), bmp.view()}, U"\U00010348"},
        {"beyond the BMP first", {astral.view(), latinInBmp, bmp.view()}, U"\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text joined;
        for (const CompactTextView& v : c.views)
            v.appendTo(joined);
        joined += c.tail;
        const CompactText gathered = CompactText::gathered([&](const auto& piece) {
            for (const CompactTextView& v : c.views)
                piece(v);
            piece(std::u32string_view(c.tail));
        });
        EXPECT_EQ(gathered.view().toText(), joined);
        EXPECT_EQ(gathered.width(), CompactText(joined).width());
    }
}

} // namespace
