#pragma once
// Literal substring search over engine text, letters compared without regard to case. Case
// is folded one code point at a time (simple folding), so a match has the find text's length
// and its offsets are those of the searched text.
#include "platform/Text.h"

#include <cstddef>

// The code point with its letter case folded (simple folding: one code point for one).
char32_t foldCase(char32_t c);
// Index (from 0) of the first occurrence of needle in haystack at or after from; npos when
// there is none, for an empty needle, or when from lies past the haystack.
size_t findFolded(const Text& haystack, const Text& needle, size_t from = 0);
// Equal ignoring case, code point for code point.
bool equalsFolded(const Text& a, const Text& b);
