// Word boundaries around the caret and around a position, for moving and selecting by
// words, formatting the word at the caret and live spelling.
#include "textengine/document/FTDocument.h"

#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

namespace {

// The character after position (non-text items as code 0); empty at or past its
// paragraph's end.
Text characterAfter(const FTDocument& document, const FTInsertionOffset& position) {
    const auto paragraph = document.getParagraph(position.paragraph);
    if (!paragraph || position.offset < 0)
        return {};
    const Text text = paragraph->getText(true);
    if (position.offset >= static_cast<int>(text.size()))
        return {};
    return text.substr(static_cast<size_t>(position.offset), 1);
}

} // namespace

FTInsertionOffset FTDocument::findWordBoundaryAtInsertion(bool forward, bool withDividers) const {
    FTInsertionOffset p = getInsertionOffset();
    const int direction = forward ? 1 : -1;
    auto atEdge = [&] { return forward ? p.isEnd() : p.isBeginning(); };
    auto step = [&](int n) {
        if (const auto moved = p.operator_add(n))
            p = *moved;
    };
    // One step, then the character after the new place; false when the edge was reached.
    Text c;
    auto advance = [&] {
        step(direction);
        if (atEdge())
            return false;
        c = characterAfter(*this, p);
        return true;
    };
    // The same, stepping once more over a paragraph end.
    auto advanceOverEnd = [&] { return advance() && (!c.empty() || advance()); };
    auto isDivider = [](const Text& ch) { return FTUtilities::isWordDivider(ch); };

    if (atEdge())
        return p;
    if (!forward)
        step(-1);
    c = characterAfter(*this, p);
    if (c.empty() && !advance())
        return p;
    while (isDivider(c) && c[0] != 0)
        if (!advanceOverEnd())
            return p;
    // A picture or custom object inside a word belongs to it.
    while (!c.empty() && (!isDivider(c) || c[0] == 0))
        if (!advance())
            return p;
    if (withDividers) {
        if (c.empty() && !advance())
            return p;
        while (isDivider(c))
            if (!advanceOverEnd())
                return p;
    }
    if (!forward)
        step(1);
    return p;
}

bool FTDocument::findWordBoundaryAtInsertion(FTInsertionOffset& start, FTInsertionOffset& end) const {
    return findWordBoundaryAtOffset(getInsertionOffset(), start, end);
}

bool FTDocument::findWordBoundaryAtOffset(const FTInsertionOffset& position, FTInsertionOffset& start,
                                          FTInsertionOffset& end) const {
    if (!position.isSet())
        return false;
    if (!start.isSet())
        start = position.clone();
    if (!end.isSet())
        end = position.clone();
    const auto paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return false;
    const Text text = paragraph->getText(false);
    const int n = static_cast<int>(text.size());
    const int k = position.offset;
    // Characters are numbered from 1 here: character i is text[i - 1].
    auto divider = [&](int i) { return FTUtilities::isWordDivider(text[static_cast<size_t>(i - 1)]); };
    if (k < 1 || k >= n || divider(k) || divider(k + 1))
        return false;
    start.offset = k;
    end.offset = k;
    for (int i = k; i <= n && !divider(i); ++i)
        end.offset = i;
    start.offset = 0;
    for (int i = k; i >= 1; --i)
        if (divider(i)) {
            start.offset = i;
            break;
        }
    return true;
}

bool FTDocument::inSameWord(const FTInsertionOffset& first, const FTInsertionOffset& second) const {
    if (!first.isSet() || !second.isSet() || first.paragraph != second.paragraph)
        return false;
    if (first.offset == second.offset)
        return true;
    const auto paragraph = getParagraph(first.paragraph);
    if (!paragraph)
        return false;
    const Text text = paragraph->getText(true);
    const int lo = std::min(first.offset, second.offset);
    const int hi = std::min(std::max(first.offset, second.offset), static_cast<int>(text.size()));
    for (int i = std::max(lo, 0); i < hi; ++i)
        if (FTUtilities::isWordDivider(text[static_cast<size_t>(i)]))
            return false;
    return true;
}
