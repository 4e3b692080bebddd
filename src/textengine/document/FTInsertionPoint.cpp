/*
 * Moves the caret of a document and works out where it is drawn. The setInsertionPoint overloads
 * turn a place, a paragraph or a page slice into a paragraph index and offset for the last
 * overload, which clamps them, stores the place, finds the slice, refreshes the column and reports
 * the move, in that order. The slice is remembered by id, not by pointer, so a lookup after the
 * slices were rebuilt may have to compose the document and search again.
 */
#include "textengine/document/FTInsertionPoint.h"

#include "platform/Numbers.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cmath>

// The previous place starts equal to the current one, so a first move to paragraph 0, offset 0
// raises no event.
FTInsertionPoint::FTInsertionPoint(FormattedText* control, FTDocument* document, bool track)
    : FTBase(control, document), io(document, 0, 0, false), trackChanges(track) {
    previousInsertionOffset = io.clone();
}

std::shared_ptr<FTParagraph> FTInsertionPoint::getCurrentParagraph() const {
    return io.isSet() ? io.getParagraph() : nullptr;
}

// Without recalc this is the column of the last calculation, even if the caret has since moved
// with recalc false.
double FTInsertionPoint::getCaretOffset(bool recalc) {
    if (recalc)
        calculateCaretOffset();
    return caretOffset;
}

void FTInsertionPoint::calculateCaretOffset() {
    // Cleared first so that a caret without a paragraph reads 0; the layout call below then fills
    // the column by reference, and its y, ascent and descent are dropped.
    caretOffset = 0.0;
    const auto paragraph = getCurrentParagraph();
    if (!paragraph)
        return;
    double y = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    paragraph->getInsertionPoint(0, io.offset, io.bias, caretOffset, y, ascent, descent);
}

std::shared_ptr<FTParagraphProxy> FTInsertionPoint::getCurrentProxyParagraph() {
    if (currentProxyParagraph < 0)
        return nullptr;
    const auto paragraph = getCurrentParagraph();
    if (!paragraph)
        return nullptr;
    if (auto slice = paragraph->getProxyById(currentProxyParagraph))
        return slice;
    // The slices were rebuilt since the caret last looked: compose, then find the caret's one anew.
    // Composition may look at the caret again; never recurse into it.
    static bool composing = false;
    // The flag is static, so it is shared by every caret: while one composes, a nested lookup
    // skips composing and goes straight to the search. It is lowered on an exception too, or no
    // later lookup could compose.
    if (doc && !composing) {
        composing = true;
        try {
            doc->compose(0);
        } catch (...) {
            composing = false;
            throw;
        }
        composing = false;
    }
    findProxy();
    // The paragraph is looked up afresh, because composing ran in between and the id must be
    // matched against the paragraph the caret is in now.
    const auto again = getCurrentParagraph();
    return again ? again->getProxyById(currentProxyParagraph) : nullptr;
}

int FTInsertionPoint::getHeightToOffset() {
    if (currentProxyParagraph == -1)
        return 0;
    const auto slice = getCurrentProxyParagraph();
    const auto paragraph = getCurrentParagraph();
    if (!slice || !paragraph)
        return 0;
    int inLine = 0;
    const int line = paragraph->getInsertionLine(io.offset, false, inLine);
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    // Down to the bottom of the caret's line: the lines' own heights, without the paragraph's
    // spaces (the space after belongs below the last line, not to the caret's).
    double height = 0.0;
    for (int i = slice->getLineStart(); i <= line; ++i) {
        if (const auto laidOut = paragraph->getLine(i))
            height += scale * laidOut->getHeight(1.0);
    }
    return truncateToInt(height);
}

bool FTInsertionPoint::isAtEndOfParagraph() const {
    const auto paragraph = getCurrentParagraph();
    return paragraph && io.offset == paragraph->getLength() + 1;
}

// Unsetting the place also disables the same-place shortcut of setInsertionPoint, so the next move
// is carried out in full. As the previous place is kept, returning to it raises no event.
void FTInsertionPoint::reset() {
    caretState = false;
    io.clear();
    caretOffset = 0.0;
    currentProxyParagraph = -1;
}

void FTInsertionPoint::findProxy() {
    // A cleared setProxy protects a slice named by the caller for one search; the flag is raised
    // again here, so the following search runs normally.
    if (currentProxyParagraph != -1 && !setProxy) {
        setProxy = true;
        return;
    }
    const auto paragraph = getCurrentParagraph();
    if (!paragraph)
        return;
    const int count = paragraph->getProxyItemCount();
    if (count == 1) {
        currentProxyParagraph = paragraph->getProxyItem(0)->getProxyId();
        return;
    }
    int line = 0;
    int inLine = 0;
    paragraph->findLine(0, io.offset, io.bias, line, inLine);
    for (int i = 0; i < count; ++i) {
        const auto slice = paragraph->getProxyItem(i);
        int first = 0;
        int last = 0;
        slice->getStartAndEndLines(first, last);
        if (first <= line && line <= last) {
            currentProxyParagraph = slice->getProxyId();
            return;
        }
    }
}

void FTInsertionPoint::setInsertionPoint(const FTInsertionOffset* position, bool recalc) {
    if (!position)
        setInsertionPoint(0, 0, recalc, true);
    else
        setInsertionPoint(position->paragraph, position->offset, recalc, position->bias);
}

void FTInsertionPoint::setInsertionPoint(const FTParagraph* paragraphObject, int offset, bool recalc, bool bias) {
    if (!paragraphObject)
        return;
    setInsertionPoint(paragraphObject->getAbsoluteIndex(), offset, recalc, bias);
}

void FTInsertionPoint::setInsertionPoint(const FTParagraphProxy& slice, int offset, bool recalc, bool bias) {
    const FTParagraph* paragraph = slice.getParent();
    if (!paragraph)
        return;
    currentProxyParagraph = slice.getProxyId();
    // Characters in the paragraph's lines before the slice: if those hold 120, slice offset 5
    // becomes paragraph offset 125.
    const int first = paragraph->getLineLength(0, slice.getLineStart() - 1);
    // Must be cleared before the move below, whose slice search would otherwise replace the id
    // just set.
    setProxy = false;
    setInsertionPoint(paragraph->getAbsoluteIndex(), offset + first, recalc, bias);
}

void FTInsertionPoint::setInsertionPoint(int paragraphIndex, int offset, bool recalc, bool bias) {
    // Compares the request with the place stored after clamping, so a request beyond the document
    // does not match and is clamped again. The isSet test keeps a reset caret from stopping here.
    if (io.isSet() && paragraphIndex == previousInsertionOffset.paragraph &&
        offset == previousInsertionOffset.offset && bias == previousInsertionOffset.bias) {
        if (recalc)
            calculateCaretOffset();
        return;
    }
    int targetParagraph = paragraphIndex;
    int targetOffset = offset;
    bool targetBias = bias;
    const int count = doc ? doc->getParagraphCount() : 0;
    if (paragraphIndex < 0) {
        targetParagraph = 0;
        targetOffset = 0;
        targetBias = true;
    } else if (paragraphIndex > count - 1) {
        // Past the end means the end of the last paragraph: index 7 in a document of 3 paragraphs,
        // the last 12 long, gives paragraph 2, offset 12. An empty document gives 0, 0.
        targetParagraph = std::max(count - 1, 0);
        const auto& last = count > 0 ? doc->paragraphs[static_cast<size_t>(count - 1)] : nullptr;
        targetOffset = last ? last->getLength() : 0;
        targetBias = false;
    }
    targetOffset = std::max(targetOffset, 0);

    io.set(targetParagraph, targetOffset);
    // Written after io.set, which derives a bias of its own from the offset. The very beginning of
    // the document takes true whatever was asked for.
    io.bias = (io.paragraph == 0 && io.offset == 0) ? true : targetBias;
    findProxy();
    if (recalc)
        calculateCaretOffset();
    // The comparison ignores the bias, so a change of line side alone is not reported.
    if (trackChanges && parentControl && io.operator_compare(previousInsertionOffset) != 0)
        parentControl->callInsertionPointChangedEvent(previousInsertionOffset, io);
    // Updated last, because the comparison and the event above still need the old place.
    previousInsertionOffset = io.clone();
}
