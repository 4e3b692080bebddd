#include "platform/TextBoundaries.h"

#include "platform/Text.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

namespace {

// Where Unicode's rules let a line of text end, read from the finder over the text: breaks[k]
// for the place after text[k - 1].
std::vector<bool> lineBreaks(const Text& text) {
    std::vector<bool> breaks(text.size() + 1, false);
    const QString units = toQString(text);
    std::vector<int> pointAt(static_cast<size_t>(units.size()) + 1, static_cast<int>(text.size()));
    for (size_t k = 0, u = 0; k < text.size(); ++k) {
        pointAt[u++] = static_cast<int>(k);
        if (text[k] > 0xFFFF)
            pointAt[u++] = static_cast<int>(k);
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, units);
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary())
        if (finder.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity)
            breaks[static_cast<size_t>(pointAt[static_cast<size_t>(at)])] = true;
    return breaks;
}

// Every place a line may end, as the rules give it over the text up to one character past the
// place, in texts whose line ends fall between ideographs, before and after closing and opening
// punctuation, small kana, marks, joiners, Hangul, emoji, numbers and Latin words.
TEST(TextBoundariesTest, LastLineBreakFollowsTheRulesEverywhere) {
    const Text texts[] = {
        U"今天的新闻由演播室为您播报。市议会今晚再次开会，讨论新桥的计划。",
        U"「新桥」（计划）、议会……你好！世界？好",
        U"きょうはいいてんきですね。ちょっとコーヒーを飲みましょう。ーあ",
        U"字\u0301字\u200D字\u2060字\uFE0F字\U000E0100字\u00A0字",
        U"ㄱㄴ字ㄷ한국어 문장입니다字字",
        U"\U0001F600\U0001F601字\U0001F44D\U0001F3FB字\U0001F468\u200D\U0001F469字",
        U"Good evening 新闻 news字字 42字3.5字 $5字 (字) \"字\"",
        U"\U00020000\U00020001\U0002A700字\u3400\u4DB5\uF900",
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(toQString(text).toStdString());
        const int n = static_cast<int>(text.size());
        for (int to = 1; to < n; ++to) {
            const std::vector<bool> breaks = lineBreaks(text.substr(0, static_cast<size_t>(to) + 1));
            for (int from = 1; from <= to; from += 5) {
                std::optional<int> expected;
                for (int k = from; k <= to; ++k)
                    if (breaks[static_cast<size_t>(k)])
                        expected = k;
                EXPECT_EQ(TextBoundaries::lastLineBreak(text, from, to), expected) << "from " << from << " to " << to;
            }
        }
    }
}

} // namespace
