// Deleting a range and the selection; inserting engine XML over a selection needs both.
#include "textengine/document/FTDocument.h"

#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

void FTDocument::deleteSegment(const FTInsertionOffset& startPosition, const FTInsertionOffset& endPosition) {
    const bool reversed = startPosition.operator_compare(endPosition) > 0;
    const FTInsertionOffset& start = reversed ? endPosition : startPosition;
    const FTInsertionOffset& end = reversed ? startPosition : endPosition;
    const std::shared_ptr<FTParagraph> first = getParagraph(start.paragraph);
    const std::shared_ptr<FTParagraph> last = getParagraph(end.paragraph);
    if (!first || !last)
        return;
    // While the set is complete and every mark below names its paragraph, only the paragraphs
    // from first on need their flags read again.
    const bool setWasComplete = dirtySetIsComplete();
    const unsigned unmatchedBefore = unmatchedDirtyMarkCount();
    int moved = getParagraphCount();
    if (first->getId() == last->getId()) {
        first->deleteSegment(start.offset + 1, end.offset);
    } else {
        for (int i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
            if (getParagraph(i)->getId() == first->getId())
                break;
            removeParagraph(i);
        }
        // Right after first once the paragraphs between are gone (searched for otherwise); it
        // takes that index now, so that its edit below marks it where it is.
        const size_t next = static_cast<size_t>(start.paragraph) + 1;
        const bool lastIsNext = next < paragraphs.size() && paragraphs[next] == last;
        if (lastIsNext)
            last->setAbsoluteIndex(static_cast<int>(next));
        first->deleteSegment(start.offset + 1, first->getLength());
        last->deleteSegment(1, end.offset);
        if (last->getLength() > 0)
            first->addParagraph(*last);
        const int lastIndex = lastIsNext ? static_cast<int>(next) : findParagraphIndex(last->getId());
        if (lastIndex >= 0)
            removeParagraph(lastIndex);
        moved = start.paragraph;
    }
    first->makeDirty();
    first->optimizeParagraph();
    if (setWasComplete && unmatchedDirtyMarkCount() == unmatchedBefore) {
        renumberAndScanFrom(moved);
    } else {
        updateParagraphIndexes(0);
        scanForDirtyParagraphs();
    }
    markAllPagesDirty();
}

void FTDocument::deleteSelected() {
    if (!isSelected(false))
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    FTInsertionOffset caret = start.clone();
    if (const std::shared_ptr<FTParagraph> paragraph = getParagraph(start.paragraph))
        if (caret.offset > paragraph->getLength())
            caret.offset = std::max(caret.offset - 1, 0);
    deleteSegment(start, end);
    deselectAll();
    // A deleted picture must not stay the one being resized.
    setResizePicture();
    setInsertionPoint(caret, false);
    compose(0);
    markAllPagesDirty();
}
