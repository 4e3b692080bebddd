#pragma once
// Display order of mixed left-to-right and right-to-left text by the Unicode bidirectional
// algorithm, as Qt's text engine runs it (the levels of one line, and the visual order of runs
// of one level). Text is code points, as the engine counts characters.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace TextBidi {

// The direction of the first strong character of text (true: right to left); none when it
// has no strong character.
std::optional<bool> firstStrongIsRightToLeft(std::u32string_view text);

// Whether c may make a line show in another order than its characters: a right-to-left
// letter, or a control that embeds or overrides right to left.
bool mayReorder(char32_t c);

// The embedding level of every code point of one line, for a paragraph running right to left
// or not. Blanks and tabs before a tab and at the line's end take the paragraph's level, as
// the algorithm's line rule asks.
std::vector<std::uint8_t> lineLevels(std::u32string_view line, bool rightToLeft);

// The order in which runs of the given levels are shown, left to right: visual[i] is the index
// of the run shown i-th.
std::vector<int> visualOrder(const std::vector<std::uint8_t>& runLevels);

} // namespace TextBidi
