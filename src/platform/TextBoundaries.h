#pragma once
// Line breaks and words by Unicode's rules (QTextBoundaryFinder), for scripts that do not
// part their words with blanks. Text is code points, as the engine counts characters.
#include <optional>
#include <string_view>
#include <utility>

namespace TextBoundaries {

// Whether c belongs to a script written without blanks between words (Chinese, Japanese,
// Thai and their like), or is the full-width punctuation that goes with them.
bool breaksWithoutBlanks(char32_t c);

// The largest k, from..to, such that a line may end after text[k - 1] (k counts code points
// from 0; a line may always end at the end of text). None when no such place lies there.
// Only text[0 .. to + 1] is looked at.
std::optional<int> lastLineBreak(std::u32string_view text, int from, int to);

// The word around the code point at index: its first index and one past its last, by
// Unicode's word rules; none when index is outside text.
std::optional<std::pair<int, int>> wordAround(std::u32string_view text, int index);

} // namespace TextBoundaries
