/*
 * Keeps a caret place as a paragraph index, an offset between characters and a bias that settles
 * which side is meant where one offset has two positions, as at a line wrap. Lengths are read from
 * the document at each call, so a place does not follow edits by itself; checkOffset pulls it back
 * into range, and the set methods end with it. A paragraph of -1 marks a cleared place, which most
 * queries answer with false or null. Stepping, distance and comparison build on the same paragraph
 * lengths, but each has its own rule for paragraph breaks.
 */
#include "textengine/document/FTInsertionOffset.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cstdlib>

FTInsertionOffset::FTInsertionOffset(FTDocument* document) : bias(true), doc(document) {}

// Negative values are raised to 0, so this cannot make an unset place. The upper ends are not
// checked here.
FTInsertionOffset::FTInsertionOffset(FTDocument* document, int paragraphIndex, int offsetValue, bool biasValue)
    : bias(biasValue), offset(std::max(offsetValue, 0)), paragraph(std::max(paragraphIndex, 0)), doc(document) {}

int FTInsertionOffset::paragraphCount() const { return doc ? doc->getParagraphCount() : 0; }

// Gives 0 for a missing document, a bad index or a null paragraph as well as for an empty one, so
// callers that must tell these apart ask getParagraph first.
int FTInsertionOffset::lengthOf(int index) const {
    if (!doc || index < 0 || index >= paragraphCount())
        return 0;
    const auto& p = doc->paragraphs[static_cast<size_t>(index)];
    return p ? p->getLength() : 0;
}

std::shared_ptr<FTParagraph> FTInsertionOffset::getParagraph() const {
    if (!doc || paragraph < 0 || paragraph >= paragraphCount())
        return nullptr;
    return doc->paragraphs[static_cast<size_t>(paragraph)];
}

void FTInsertionOffset::checkOffset() {
    const int last = paragraphCount() - 1;
    // An unset place has nothing to be clamped to.
    if (last < 0 || paragraph < 0)
        return;
    if (paragraph > last) {
        paragraph = last;
        offset = lengthOf(last);
        bias = false;
        // The end of an empty paragraph is still its only place.
        if (offset == 0)
            bias = true;
        return;
    }
    const int length = lengthOf(paragraph);
    if (length == 0) {
        offset = 0;
        bias = true;
    } else if (offset > length + 1) {
        offset = length + 1;
        bias = false;
    }
}

void FTInsertionOffset::clear() {
    paragraph = -1;
    offset = -1;
    bias = false;
}

// Takes the place without its document and without clamping, unlike set.
void FTInsertionOffset::copy(const FTInsertionOffset& source) {
    paragraph = source.paragraph;
    offset = source.offset;
    bias = source.bias;
}

QString FTInsertionOffset::dump() const {
    return QStringLiteral("(%1, %2, %3)")
        .arg(paragraph)
        .arg(offset)
        .arg(bias ? QStringLiteral("true") : QStringLiteral("false"));
}

bool FTInsertionOffset::isBeginning() const { return paragraph == 0 && offset == 0; }

bool FTInsertionOffset::isBeginningOfParagraph() const {
    if (!getParagraph())
        return false;
    // An empty paragraph has offset 0 as its only place, so the bias alone decides whether it
    // counts as the beginning or the end. isEndOfParagraph is the mirror of this.
    return lengthOf(paragraph) == 0 ? bias : offset == 0;
}

bool FTInsertionOffset::isEndOfParagraph() const {
    if (!getParagraph())
        return false;
    const int length = lengthOf(paragraph);
    return length == 0 ? !bias : offset >= length;
}

bool FTInsertionOffset::isEnd() const {
    // Ignores the bias, so an empty last paragraph is the end either way.
    return getParagraph() && paragraph + 1 == paragraphCount() && offset >= lengthOf(paragraph);
}

bool FTInsertionOffset::isBetweenLines() const {
    bool atLineStart = false;
    return isBetweenLines(atLineStart);
}

bool FTInsertionOffset::isBetweenLines(bool& atLineStart) const {
    atLineStart = false;
    const auto p = getParagraph();
    if (!p)
        return false;
    int line = 0;
    int inLine = 0;
    p->findLine(0, offset, bias, line, inLine);
    const auto laidOut = p->getLine(line);
    if (!laidOut) {
        // Not laid out yet: only the paragraph's start is a line boundary.
        atLineStart = offset == 0;
        return atLineStart;
    }
    // Measured from the start of the line the bias picked, so a wrap point taken with bias
    // true reads as that line's start. Decision: there the answer is "at a line start", not
    // "at a line end": with the bias the caret is drawn at the next line's start, so the
    // place is where that line begins, and line-wise extension moves from there.
    inLine = offset - p->getLineLength(0, line - 1);
    if (inLine == 0) {
        atLineStart = true;
        return true;
    }
    // With lines of 10 and 7 characters, offset 10 and bias false stays on the first line and ends
    // up here: true, with atLineStart left false.
    return inLine == laidOut->getLength();
}

void FTInsertionOffset::moveToBeginning() {
    paragraph = 0;
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToBeginningOfParagraph() {
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToEnd() {
    const int count = paragraphCount();
    if (count == 0)
        return;
    const auto& last = doc->paragraphs[static_cast<size_t>(count - 1)];
    paragraph = last ? last->getAbsoluteIndex() : count - 1;
    offset = lengthOf(count - 1);
    // Set even for an empty paragraph, which then reads as its end; checkOffset would turn the
    // bias to true there.
    bias = false;
}

void FTInsertionOffset::moveToEndOfParagraph() {
    if (!getParagraph())
        return;
    offset = lengthOf(paragraph);
    bias = false;
}

void FTInsertionOffset::moveToNextParagraph() {
    if (paragraph < 0 || paragraph + 1 >= paragraphCount())
        return;
    paragraph += 1;
    offset = 0;
    bias = true;
}

void FTInsertionOffset::moveToPreviousParagraph() {
    // An index equal to the count is accepted and steps back onto the last paragraph.
    if (paragraph < 1 || paragraph > paragraphCount())
        return;
    paragraph -= 1;
    offset = lengthOf(paragraph);
    bias = false;
}

// Moves by n places, a paragraph break counting as one, and stops at the document's start or end.
// Empty only when this place lies in no paragraph. The result's bias comes from set, not from this
// place.
std::optional<FTInsertionOffset> FTInsertionOffset::operator_add(int n) const {
    if (!getParagraph())
        return std::nullopt;
    const int last = paragraphCount() - 1;
    int resultParagraph = paragraph;
    int resultOffset = 0;
    // 64 bits: a caller's large count must not wrap round.
    long long u = static_cast<long long>(offset) + n;
    if (n >= 0) {
        int i = paragraph;
        // With lengths 3 and 4, adding 3 to offset 2 of the first gives 5; taking off 3 + 1 leaves
        // offset 1 of the second. A count that lands exactly on the length stays at that
        // paragraph's end.
        while (u > lengthOf(i)) {
            u -= lengthOf(i) + 1;
            if (++i > last) {
                i = last;
                u = lengthOf(last);
                break;
            }
        }
        resultParagraph = i;
        resultOffset = static_cast<int>(u);
    } else if (u >= 0) {
        resultOffset = static_cast<int>(u);
    } else {
        // r is what remains to go back from this paragraph's start, and the first step of it
        // crosses the break, hence r - 1. Going back 3 from offset 1 of the second paragraph
        // leaves r = 2, so offset 3 - 1 = 2 of the first.
        long long r = -u;
        int i = paragraph - 1;
        for (; i >= 0; --i) {
            if (r - 1 <= lengthOf(i)) {
                resultOffset = static_cast<int>(lengthOf(i) - (r - 1));
                break;
            }
            r -= lengthOf(i) + 1;
        }
        if (i < 0) {
            i = 0;
            resultOffset = 0;
        }
        resultParagraph = i;
    }
    FTInsertionOffset result(doc);
    result.set(resultParagraph, resultOffset);
    return result;
}

// Positive when this place is the later one. Breaks are not counted, but an empty paragraph passed
// over counts as 1, so this is not the inverse of operator_add. With lengths 3, 0 and 4, from
// offset 1 of the first to offset 2 of the third is 2 + 1 + 2 = 5, while operator_add needs 6
// steps.
int FTInsertionOffset::operator_subtract(const FTInsertionOffset& other) const {
    if (paragraph == other.paragraph)
        return offset - other.offset;
    const bool thisLater = paragraph > other.paragraph;
    const FTInsertionOffset& lo = thisLater ? other : *this;
    const FTInsertionOffset& hi = thisLater ? *this : other;
    long long d = std::llabs(static_cast<long long>(std::max(lengthOf(lo.paragraph), 1)) - lo.offset);
    for (int i = lo.paragraph + 1; i < hi.paragraph; ++i)
        d += std::max(lengthOf(i), 1);
    d += std::min(lengthOf(hi.paragraph), hi.offset);
    const int distance = static_cast<int>(d);
    return thisLater ? distance : -distance;
}

// A missing or unset side gives -1 whichever way round it is asked, so test for set places before
// relying on the order. Bias is left out: both sides of a wrap point compare equal.
int FTInsertionOffset::operator_compare(const FTInsertionOffset* other) const {
    if (!other || paragraph < 0 || other->paragraph < 0)
        return -1;
    if (paragraph != other->paragraph)
        return paragraph < other->paragraph ? -1 : 1;
    if (offset != other->offset)
        return offset < other->offset ? -1 : 1;
    return 0;
}

void FTInsertionOffset::set(const FTInsertionOffset* other) {
    if (other) {
        paragraph = other->paragraph;
        offset = other->offset;
        bias = other->bias;
    } else {
        moveToBeginning();
    }
    checkOffset();
}

void FTInsertionOffset::set(int paragraphIndex, int offsetValue) {
    paragraph = paragraphIndex;
    offset = std::max(offsetValue, 0);
    // Offset 0 or less leans forward, anything else back. A negative paragraph is kept, since
    // checkOffset leaves it alone.
    bias = offsetValue < 1;
    checkOffset();
}

void FTInsertionOffset::setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end) {
    if (start.offset == 0)
        start.bias = true;
    else if (start.offset == start.lengthOf(start.paragraph))
        start.bias = false;
    // Tested in the opposite order to start, which matters for an empty paragraph, where 0 is also
    // the length: start becomes its beginning and end its end. Offsets inside a paragraph keep the
    // bias they had.
    if (end.offset == end.lengthOf(end.paragraph))
        end.bias = false;
    else if (end.offset == 0)
        end.bias = true;
}
