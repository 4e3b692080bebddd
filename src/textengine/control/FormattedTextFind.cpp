// Finding and replacing text between two positions of the control's document. A paragraph's
// text is searched as getText(true) gives it (a tab, picture or object is one character), so
// an index in it is a character offset; matches never span a paragraph end.
#include "textengine/control/FormattedText.h"

#include "platform/RuntimeException.h"
#include "platform/TextSearch.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

namespace {

// The search range: null ends are the document's beginning and the end of its last paragraph.
void rangeOf(FTDocument& d, const FTInsertionOffset* start, const FTInsertionOffset* end, FTInsertionOffset& from,
             FTInsertionOffset& to) {
    from = start ? *start : FTInsertionOffset(&d, 0, 0, false);
    if (end) {
        to = *end;
    } else {
        const int last = d.getParagraphCount() - 1;
        const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(last);
        to = FTInsertionOffset(&d, std::max(last, 0), paragraph ? paragraph->getLength() : 0, false);
    }
}

// Index from 0 of find in paragraph's text at or after from (0-based); npos when none.
size_t findIn(const FTParagraph& paragraph, const Text& find, int from) {
    return findFolded(paragraph.getText(true), find, static_cast<size_t>(std::max(from, 0)));
}

} // namespace

bool FormattedText::search(const QString& find, const FTInsertionOffset* start, const FTInsertionOffset* end,
                           std::optional<FTInsertionOffset>& foundStart, std::optional<FTInsertionOffset>& foundEnd) {
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset from, to;
    rangeOf(d, start, end, from, to);
    if (from.operator_compare(to) >= 0)
        return false;
    const Text needle = toText(find);
    const int length = static_cast<int>(needle.size());
    int offset = from.offset;
    for (int i = from.paragraph; !needle.empty() && i <= to.paragraph; ++i) {
        const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(i);
        if (!paragraph)
            break;
        const size_t at = findIn(*paragraph, needle, offset);
        if (at != Text::npos) {
            const int hit = static_cast<int>(at);
            if (i < to.paragraph || hit + length <= to.offset) {
                foundStart = FTInsertionOffset(&d, i, hit, false);
                foundEnd = FTInsertionOffset(&d, i, hit + length, false);
                return true;
            }
        }
        offset = 0;
    }
    foundStart.reset();
    foundEnd.reset();
    return false;
}

int FormattedText::replaceAll(const QString& find, const QString& replacement, const FTInsertionOffset* start,
                              const FTInsertionOffset* end) {
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset from, to;
    rangeOf(d, start, end, from, to);
    if (from.operator_compare(to) >= 0)
        return 0;
    const Text needle = toText(find);
    const int length = static_cast<int>(needle.size());
    const Text inserted = FTUtilities::prepareText(toText(replacement));
    int count = 0;
    if (!needle.empty()) {
        // The range's end is kept as the characters after it in its paragraph and the number
        // of paragraphs after it: replacements before it never change those, even one that
        // splits a paragraph with a CR.
        const std::shared_ptr<FTParagraph> endParagraph = d.getParagraph(to.paragraph);
        const int tail = endParagraph ? std::max(endParagraph->getLength() - to.offset, 0) : 0;
        const int paragraphsAfter = d.getParagraphCount() - 1 - to.paragraph;
        int i = from.paragraph;
        int offset = from.offset;
        while (true) {
            const int lastParagraph = d.getParagraphCount() - 1 - paragraphsAfter;
            if (i > lastParagraph)
                break;
            const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(i);
            if (!paragraph)
                break;
            const size_t found = findIn(*paragraph, needle, offset);
            const int hit = found == Text::npos ? -1 : static_cast<int>(found);
            const int limit = i == lastParagraph ? paragraph->getLength() - tail : paragraph->getLength();
            if (hit < 0 || hit + length > limit) {
                ++i;
                offset = 0;
                continue;
            }
            // Deleting the occurrence and typing at its place replaces it as selecting it and
            // typing over it would, also while selections are inhibited or for an empty
            // replacement (typing nothing would replace nothing and find it again forever).
            if (count == 0 && d.isSelected(false))
                d.deselectAll();
            const FTInsertionOffset place(&d, i, hit, false);
            d.deleteSegment(place, FTInsertionOffset(&d, i, hit + length, false));
            d.setInsertionPoint(place, true);
            d.insertString(inserted, nullptr);
            ++count;
            // Go on right after what was put in: the caret stands there, in a later paragraph
            // when the replacement held a line end.
            const FTInsertionOffset caret = d.getInsertionOffset();
            i = caret.paragraph;
            offset = caret.offset;
        }
    }
    update(true, true, 0);
    return count;
}
