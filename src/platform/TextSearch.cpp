/*
 * Plain scan over folded code points: the needle is folded once up front, the haystack as it is
 * compared, and neither text is changed.
 */
#include "platform/TextSearch.h"

#include <QChar>

char32_t foldCase(char32_t c) { return QChar::toCaseFolded(c); }

size_t findFolded(const Text& haystack, const Text& needle, size_t from) {
    // The order matters: from is checked before the subtraction, which would otherwise wrap
    // around.
    if (needle.empty() || from > haystack.size() || needle.size() > haystack.size() - from)
        return Text::npos;
    Text folded(needle.size(), U'\0');
    for (size_t i = 0; i < needle.size(); ++i)
        folded[i] = foldCase(needle[i]);
    // With 5 code points and a needle of 2 this is 3, so at + k reaches at most 4.
    const size_t lastStart = haystack.size() - needle.size();
    for (size_t at = from; at <= lastStart; ++at) {
        size_t k = 0;
        while (k < folded.size() && foldCase(haystack[at + k]) == folded[k])
            ++k;
        if (k == folded.size())
            return at;
    }
    return Text::npos;
}

bool equalsFolded(const Text& a, const Text& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}
