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
    if (first->getId() == last->getId()) {
        first->deleteSegment(start.offset + 1, end.offset);
    } else {
        for (int i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
            if (getParagraph(i)->getId() == first->getId())
                break;
            removeParagraph(i);
        }
        first->deleteSegment(start.offset + 1, first->getLength());
        last->deleteSegment(1, end.offset);
        if (last->getLength() > 0)
            first->addParagraph(*last);
        const int lastIndex = findParagraphIndex(last->getId());
        if (lastIndex >= 0)
            removeParagraph(lastIndex);
        updateParagraphIndexes(0);
    }
    first->makeDirty();
    first->optimizeParagraph();
    scanForDirtyParagraphs();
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
