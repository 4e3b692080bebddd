// One character attribute over a range of the document, cut into per-paragraph calls: the
// paragraphs strictly between the ends whole, the two ends by their offsets.
#include "textengine/document/FTDocument.h"

#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <functional>

namespace {

using WholeForm = std::function<void(FTParagraph&)>;
// first, last: 1-based characters, inclusive.
using RangeForm = std::function<void(FTParagraph&, int, int)>;

} // namespace

// The walk every operation shares. withWholeEnds false gives the end paragraphs the range
// form always (removing a highlight must not take the whole-paragraph form).
static void applyToRange(FTDocument& document, const FTInsertionOffset& from, const FTInsertionOffset& to,
                         const WholeForm& whole, const RangeForm& range, bool withWholeEnds) {
    // A reversed pair would walk down past the first paragraph.
    const bool reversed = from.operator_compare(to) > 0;
    // Only references are swapped; the caller's two offsets stay as they were.
    const FTInsertionOffset& start = reversed ? to : from;
    const FTInsertionOffset& end = reversed ? from : to;
    const std::shared_ptr<FTParagraph> first = document.getParagraph(start.paragraph);
    const std::shared_ptr<FTParagraph> last = document.getParagraph(end.paragraph);
    // An end that names no paragraph leaves the document untouched, and the selection is not
    // renewed either.
    if (!first || !last)
        return;
    if (first->getId() == last->getId()) {
        // Offsets lie between characters while the range form counts characters from 1, hence the
        // added 1 at the start only: offsets 2 and 5 cover characters 3 to 5. A single paragraph
        // takes this form even when it is covered completely.
        range(*first, start.offset + 1, end.offset);
    } else {
        // Goes backwards from the paragraph before the last until it meets the first. For
        // paragraphs 2 to 5 it changes 4 and 3 and stops at 2; for neighbours it stops at once. It
        // starts from the stored index of the last paragraph, which must be current.
        for (int i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
            const std::shared_ptr<FTParagraph> middle = document.getParagraph(i);
            if (!middle || middle->getId() == first->getId())
                break;
            whole(*middle);
        }
        // A range that starts at offset 0 takes in the whole first paragraph. From offset 4 in a
        // paragraph of 10 characters, the range form gets 5 to 10.
        if (withWholeEnds && start.offset == 0)
            whole(*first);
        else
            range(*first, start.offset + 1, first->getLength());
        // The last paragraph counts as whole once the end offset reaches its length, which
        // includes an empty one, where both are 0.
        if (!withWholeEnds)
            range(*last, 1, end.offset);
        else if (end.offset < last->getLength())
            range(*last, 0, end.offset);
        else
            whole(*last);
    }
    // Done once after all paragraphs, since changing attributes can split and merge the runs that
    // carry the selection's marks.
    document.reselect();
}

// Hands the shared walk two forms of one change, for a whole paragraph and for characters a to b.
// The lambdas may capture the arguments by reference because the walk calls them before it
// returns. The other attribute setters follow the same pattern.
void FTDocument::changeFont(const QString& fontName, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeFont(fontName); },
        [&](FTParagraph& p, int a, int b) { p.changeFont(a, b, fontName); }, true);
}

void FTDocument::changeSize(int size, const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeSize(size); },
        [&](FTParagraph& p, int a, int b) { p.changeSize(a, b, size); }, true);
}

void FTDocument::changeTextColor(const FTInsertionOffset& start, const FTInsertionOffset& end, const Color& colour) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeColor(colour); },
        [&](FTParagraph& p, int a, int b) { p.changeColor(a, b, colour); }, true);
}

// Setting a highlight may use the whole form at the ends; only the removal below is barred from
// it.
void FTDocument::changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                       const Color& colour) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeBackgroundColor(colour); },
        [&](FTParagraph& p, int a, int b) { p.changeBackgroundColor(a, b, colour); }, true);
}

void FTDocument::changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    // The final false gives both end paragraphs the range form even when they are fully covered: a
    // first paragraph of 10 characters entered at offset 0 gets 1 to 10. Paragraphs strictly
    // between still take the whole form.
    applyToRange(
        *this, start, end, [](FTParagraph& p) { p.changeBackgroundColor(); },
        [](FTParagraph& p, int a, int b) { p.changeBackgroundColor(a, b); }, false);
}

void FTDocument::changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end, const Color& colour) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeMark(colour); },
        [&](FTParagraph& p, int a, int b) { p.changeMark(a, b, colour); }, true);
}

// Removing a mark uses the whole form for fully covered ends, unlike removing a background colour.
void FTDocument::changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        *this, start, end, [](FTParagraph& p) { p.changeMark(); },
        [](FTParagraph& p, int a, int b) { p.changeMark(a, b); }, true);
}

void FTDocument::changeCharacterStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, int styleId) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeCharacterStyle(styleId); },
        [&](FTParagraph& p, int a, int b) { p.changeCharacterStyle(a, b, styleId); }, true);
}

// The code goes to the paragraph unchecked. The wrappers below pass 0 to 6, and these numbers must
// agree with what FTParagraph::changeStyle expects.
void FTDocument::changeStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, int code, bool on) {
    applyToRange(
        *this, start, end, [&](FTParagraph& p) { p.changeStyle(code, on); },
        [&](FTParagraph& p, int a, int b) { p.changeStyle(a, b, code, on); }, true);
}

void FTDocument::changePlainStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 0, on);
}
void FTDocument::changeBoldStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 1, on);
}
void FTDocument::changeItalicStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 2, on);
}
void FTDocument::changeUnderlineStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 3, on);
}
void FTDocument::changeStrikeThrough(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 4, on);
}
// Superscript and subscript have separate codes, and neither wrapper switches the other off; any
// such rule has to lie in the paragraph.
void FTDocument::changeSuperscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 5, on);
}
void FTDocument::changeSubscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on) {
    changeStyle(start, end, 6, on);
}

// Colours whole paragraphs, so the offsets within them play no part; a null colour selects the
// removing form.
static void setParagraphBackgrounds(FTDocument& document, const FTInsertionOffset& start,
                                    const FTInsertionOffset& end, const Color* colour) {
    // Ordering the two indexes is enough for a reversed pair here: a start in paragraph 4 and an
    // end in paragraph 2 change 2, 3 and 4.
    const int from = std::min(start.paragraph, end.paragraph);
    const int to = std::max(start.paragraph, end.paragraph);
    // Only the paragraphs that exist; an end past the document stops the walk there.
    for (int i = std::max(from, 0); i <= to; ++i) {
        const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(i);
        if (!paragraph)
            break;
        if (colour)
            paragraph->setBackgroundColor(*colour);
        else
            paragraph->setBackgroundColor();
    }
    // Runs even when no paragraph was found, unlike in applyToRange, which returns before this
    // step.
    document.reselect();
}

void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                const Color& colour) {
    // The address is used only during this call, so a temporary colour from the caller is fine.
    setParagraphBackgrounds(*this, start, end, &colour);
}

void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    setParagraphBackgrounds(*this, start, end, nullptr);
}
