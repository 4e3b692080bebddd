// The document's caret placement and movement, its selection range and marks, and the
// anchor that tells which end of the selection the caret holds.
#include "textengine/document/FTDocument.h"

#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <utility>

namespace {
// Indexes outside the document give null, so callers may ask for the neighbour of the first or
// last paragraph, or for count - 1 in an empty document. The document keeps ownership of the
// result.
FTParagraph* paragraphAt(const FTDocument& document, int index) {
    if (index < 0 || index >= document.getParagraphCount())
        return nullptr;
    return document.paragraphs[static_cast<size_t>(index)].get();
}
} // namespace

// ---- Caret accessors ----

FTInsertionOffset FTDocument::getInsertionOffset() const { return insertionPoint->getOffset(); }

void FTDocument::blinkCaret(bool phase) { insertionPoint->setCaretState(phase); }

// ---- Placing the caret ----

void FTDocument::setInsertionPoint(const FTInsertionOffset* position, bool recalc) {
    if (position)
        insertionPoint->setInsertionPoint(position, recalc);
}

void FTDocument::setInsertionPoint(const FTParagraph* paragraph, int offset, bool recalc) {
    insertionPoint->setInsertionPoint(paragraph, offset, recalc, false);
}

void FTDocument::setInsertionPoint(int paragraphIndex, int offset, bool recalc) {
    insertionPoint->setInsertionPoint(paragraphIndex, offset, recalc, false);
}

// Binds the copy to this document and drops the bias of the source, so a caller that needs the
// start of the lower line must set it again.
FTInsertionOffset FTDocument::newInsertionOffset(const FTInsertionOffset& position) {
    FTInsertionOffset result(this);
    // Taken as it is, so an unset place stays unset.
    result.paragraph = position.paragraph;
    result.offset = position.offset;
    result.bias = false;
    return result;
}

FTInsertionOffset FTDocument::newInsertionOffset(int paragraphIndex, int offset) {
    return FTInsertionOffset(this, paragraphIndex, offset, false);
}

void FTDocument::resetInsertionCaret() {
    // The reset comes first and also runs for a document without paragraphs, where there is no
    // place to put the caret.
    insertionPoint->reset();
    if (getParagraphCount() > 0)
        insertionPoint->setInsertionPoint(0, 0, true, true);
}

bool FTDocument::isOffsetBetweenLines(const FTInsertionOffset& position) const {
    if (position.offset == 0)
        return true;
    const FTParagraph* paragraph = paragraphAt(*this, position.paragraph);
    if (!paragraph)
        return false;
    // Adds up line lengths until they reach the offset. With lines of 10 and 8, offset 10 is the
    // start of the second line and gives true, 5 gives false, and so does 18, because the
    // paragraph's end has no line after it.
    int start = 0;
    for (int i = 0; i < paragraph->getLineCount(); ++i) {
        if (start >= position.offset)
            return start == position.offset;
        start += paragraph->getLine(i)->getLength();
    }
    return false;
}

// ---- Moving the caret ----

void FTDocument::moveInsertionPoint(int n, bool recalc) {
    if (n == 0)
        return;
    auto target = getInsertionOffset().operator_add(n);
    if (!target)
        return;
    // At a wrap point the caret stays on the line it came from.
    if (isOffsetBetweenLines(*target))
        target->bias = n < 0;
    insertionPoint->setInsertionPoint(*target, recalc);
}

void FTDocument::moveInsertionPointByLine(int n, int x, double scale) {
    if (n == 0)
        return;
    const FTInsertionOffset caret = getInsertionOffset();
    if ((n < 0 && caret.isBeginning()) || (n > 0 && caret.isEnd()))
        return;
    const FTParagraph* paragraph = paragraphAt(*this, caret.paragraph);
    if (!paragraph)
        return;
    int inLine = 0;
    // At a wrap point one offset belongs to two lines, and the bias decides which of them the step
    // is counted from.
    const int target = paragraph->getInsertionLine(caret.offset, caret.bias, inLine) + n;
    if (target < 0) {
        if (const FTParagraph* previous = paragraphAt(*this, caret.paragraph - 1))
            moveToLine(previous, previous->getLineCount() - 1, x, scale);
        else
            insertionPoint->setInsertionPoint(nullptr, false);
    } else if (target > paragraph->getLineCount() - 1) {
        if (const FTParagraph* next = paragraphAt(*this, caret.paragraph + 1))
            moveToLine(next, 0, x, scale);
        else
            moveInsertionPointToEnd(false);
    } else {
        moveToLine(paragraph, target, x, scale);
    }
}

void FTDocument::moveInsertionPointInCurrentLine(int x, double scale) {
    const FTInsertionOffset caret = getInsertionOffset();
    const FTParagraph* paragraph = paragraphAt(*this, caret.paragraph);
    if (!paragraph)
        return;
    int inLine = 0;
    moveToLine(paragraph, paragraph->getInsertionLine(caret.offset, caret.bias, inLine), x, scale);
}

void FTDocument::moveToLine(const FTParagraph* paragraph, int line, int x, double scale) {
    if (!paragraph)
        return;
    const auto laidOut = paragraph->getLine(line);
    // A paragraph not yet broken into lines has no line to aim at.
    if (!laidOut)
        return;
    // An x at or beyond the line's width is answered here, because findLineOffset returns one past
    // the end for the last line. That value suits a selection end, but the caret has to stop at
    // the end itself.
    const int offset = x < laidOut->getWidth(scale) ? findLineOffset(paragraph, x, line, scale)
                                                    : paragraph->getLineLength(0, line);
    insertionPoint->setInsertionPoint(paragraph, offset, false, false);
    // Column 0 is the start of the target line even where that offset ends the line above.
    insertionPoint->setBias(x == 0);
}

void FTDocument::moveInsertionPointToBeginning(bool recalc) { insertionPoint->setInsertionPoint(0, 0, recalc, false); }

void FTDocument::moveInsertionPointToEnd(bool recalc) {
    const FTParagraph* last = paragraphAt(*this, getParagraphCount() - 1);
    if (last)
        insertionPoint->setInsertionPoint(last, last->getLength(), recalc, false);
}

void FTDocument::moveInsertionPointToLineStart(bool recalc) {
    // A set bias means that the caret already stands at the start of its line.
    if (insertionPoint->getBias())
        return;
    const FTInsertionOffset caret = getInsertionOffset();
    const FTParagraph* paragraph = paragraphAt(*this, caret.paragraph);
    if (!paragraph)
        return;
    int line = 0;
    int inLine = 0;
    paragraph->findLine(0, caret.offset, false, line, inLine);
    // The lengths of the lines above add up to the start of this one: with lines of 10 and 8, a
    // caret at 14 goes to 10. The bias set next shows it at the start of the second line, not at
    // the end of the first.
    insertionPoint->setInsertionPoint(paragraph, paragraph->getLineLength(0, line - 1), recalc, false);
    insertionPoint->setBias(true);
}

void FTDocument::moveInsertionPointToLineEnd(bool recalc) {
    const FTInsertionOffset caret = getInsertionOffset();
    const FTParagraph* paragraph = paragraphAt(*this, caret.paragraph);
    if (!paragraph)
        return;
    int line = 0;
    int inLine = 0;
    // The bias goes along here, unlike in moveInsertionPointToLineStart, so a caret shown at the
    // start of a wrapped line goes to the end of that line and not to the end of the line above.
    paragraph->findLine(0, caret.offset, caret.bias, line, inLine);
    const int offset = line >= paragraph->getLineCount() - 1 ? paragraph->getLength()
                                                             : std::max(paragraph->getLineLength(0, line), 0);
    insertionPoint->setInsertionPoint(caret.paragraph, offset, recalc, false);
}

// Gives an offset for a selection end, not always a caret place: behind the last line, or right of
// its text, the result is one more than the length, so that the paragraph's end is included. A
// last line ending at 18 gives 19. A missing paragraph or a negative line gives 0.
int FTDocument::findLineOffset(const FTParagraph* paragraph, int x, int line, double scale) const {
    if (!paragraph || line < 0)
        return 0;
    if (line >= paragraph->getLineCount())
        return paragraph->getLength() + 1;
    const auto laidOut = paragraph->getLine(line);
    if (line == paragraph->getLineCount() - 1 && x >= laidOut->getWidth(scale))
        return paragraph->getLineLength(0, line) + 1;
    // findOffsetInLine is not const on the paragraph; the line alone answers the same.
    return laidOut->getLineStart() + std::max(laidOut->findOffset(x, scale), 0);
}

// ---- Selection ----

void FTDocument::getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end) const {
    start = selectStart.clone();
    end = selectEnd.clone();
    // A picture in resize mode is selected as its one character.
    if (resizePicture && resizeParagraph) {
        // This replaces the stored range, whatever it holds. A picture at start position 5 gives 4
        // to 5, the caret places on its two sides.
        const int position = resizePicture->getStartPosition();
        const int index = resizeParagraph->getAbsoluteIndex();
        start = FTInsertionOffset(const_cast<FTDocument*>(this), index, position - 1, false);
        end = FTInsertionOffset(const_cast<FTDocument*>(this), index, position, false);
    }
}

void FTDocument::deselectAll() {
    if (!isSelected(false))
        return;
    // The caret is read before the marks go and put back last, so that clearing a selection does
    // not move it. resizePicture is left alone here, so in resize mode isSelected stays true
    // afterwards.
    const FTInsertionOffset caret = getInsertionOffset();
    for (const auto& paragraph : paragraphs)
        if (paragraph)
            paragraph->deselectAll();
    setSelectionRange();
    insertionPoint->setInsertionPoint(caret, false);
}

void FTDocument::selectSegment(FTInsertionOffset* start, FTInsertionOffset* end) {
    if ((parentControl && parentControl->InhibitSelections) || !start || !end || !start->isSet() ||
        !end->isSet())
        return;
    // Only the local pointers change places, so the caller's start and end keep their roles even
    // when they come in reverse order.
    if (start->operator_compare(end) > 0)
        std::swap(start, end);
    FTInsertionOffset::setRelativeEndBias(*start, *end);
    // The old selection has to go before the new range is stored, since deselectAll clears
    // selectStart and selectEnd.
    if (isSelected(false))
        deselectAll();
    setSelectionRange(start, end);
    insertionPoint->setCaretState(false);

    // Caret offsets become character positions by adding 1 to the start: carets 3 to 7 cover
    // positions 4 to 7. When the range runs into a later paragraph, the first one is marked up to
    // its length plus 1, so an 18 long paragraph entered at 10 is marked from 11 to 19.
    FTParagraph* first = paragraphAt(*this, start->paragraph);
    FTParagraph* last = paragraphAt(*this, end->paragraph);
    if (start->paragraph == end->paragraph) {
        if (first)
            first->selectSegment(start->offset + 1, end->offset);
        return;
    }
    // An empty first paragraph entered at its end contributes nothing.
    if (first && !(first->getLength() == 0 && !start->bias))
        first->selectSegment(start->offset + 1, first->getLength() + 1);
    for (int i = start->paragraph + 1; i < end->paragraph; ++i)
        if (FTParagraph* middle = paragraphAt(*this, i))
            middle->selectAll();
    if (last)
        last->selectSegment(0, end->offset);
}

void FTDocument::selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset) {
    selectSegment(newInsertionOffset(startParagraph, startOffset), newInsertionOffset(endParagraph, endOffset));
}

void FTDocument::selectAll() {
    if (parentControl && parentControl->InhibitSelections)
        return;
    // Resize mode ends first, or getSelectionRange would go on reporting the picture alone in
    // place of the whole document.
    setResizePicture();
    for (const auto& paragraph : paragraphs)
        if (paragraph)
            paragraph->selectAll();
    const int last = getParagraphCount() - 1;
    const FTParagraph* lastParagraph = paragraphAt(*this, last);
    setSelectionRange(0, 0, last, lastParagraph ? lastParagraph->getLength() : 0);
    insertionPoint->setCaretState(false);
}

void FTDocument::reselect() {
    if (!isSelected(false))
        return;
    // Local copies are needed, because selectSegment clears the stored ends before it sets the new
    // ones.
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    selectSegment(&start, &end);
}

// Clears both ends and raises the change event, even if no range was set before.
void FTDocument::setSelectionRange() {
    selectStart.clear();
    selectEnd.clear();
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

void FTDocument::setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    // Only a start behind its end, or a missing end, clears the range. Two equal places pass and
    // are stored, as happens when a picture enters resize mode.
    if (!start || !end || start->operator_compare(end) >= 1) {
        setSelectionRange();
        return;
    }
    selectStart = start->clone();
    selectEnd = end->clone();
    FTInsertionOffset::setRelativeEndBias(selectStart, selectEnd);
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

// Takes the ends unchecked, unlike the pointer overload, so the caller must pass them in order.
void FTDocument::setSelectionRange(int startParagraph, int startOffset, int endParagraph, int endOffset) {
    selectStart.set(startParagraph, startOffset);
    selectEnd.set(endParagraph, endOffset);
    FTInsertionOffset::setRelativeEndBias(selectStart, selectEnd);
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

// Resize mode counts as a selection. Without checkParagraphs only the stored end is looked at, so
// an empty range with both ends set also gives true.
bool FTDocument::isSelected(bool checkParagraphs) const {
    if (isInResizeMode())
        return true;
    if (checkParagraphs)
        for (const auto& paragraph : paragraphs)
            if (paragraph && paragraph->hasSelection())
                return true;
    return selectEnd.isSet();
}

bool FTDocument::isPositionSelected(const FTInsertionOffset& position) const {
    // An unset place would compare as lying before everything.
    if (!position.isSet() || !isSelected(false))
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet())
        return false;
    // Both borders belong to the selection: for 4 to 7, the places 4 and 7 give true.
    return start.operator_compare(position) <= 0 && position.operator_compare(end) <= 0;
}

void FTDocument::setAnchor() {
    if (!isSelected(false)) {
        anchor = AnchorNone;
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    // A caret at or before the start makes the left end active; any later place, even one inside
    // the range, makes it the right end.
    anchor = getInsertionOffset().operator_compare(start) < 1 ? AnchorLeft : AnchorRight;
}

// Last step of each selection extension. Start and end must not be the document's stored ends,
// because deselectAll clears those before they are read here. With selected false the caret stays
// where the rule set put it, since deselectAll restores it.
void FTDocument::updateSelectionAndAnchor(bool selected, FTInsertionOffset& start, FTInsertionOffset& end) {
    deselectAll();
    if (!selected) {
        anchor = AnchorNone;
        return;
    }
    selectSegment(&start, &end);
    // The caret follows the active end; with no anchor it goes to the start.
    insertionPoint->setInsertionPoint(anchor == AnchorRight ? end : start, false);
}
