#include "textengine/undo/FTCUndoPaste.h"

#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoPaste::FTCUndoPaste(const QString& name, FTCUndoManager* manager,
                           const std::optional<FTInsertionOffset>& start, const std::optional<FTInsertionOffset>& end,
                           const FTInsertionOffset& newOffset, const QString& selectedContent,
                           const QString& newContent, const FTUtilities::ParagraphAttributes& firstPa)
    : FTCUndoBase(manager, name), firstPa(firstPa), newContent(newContent), newOffset(newOffset.clone()),
      selectedContent(selectedContent) {
    if (start)
        startPosition = start->clone();
    if (end)
        endPosition = end->clone();
}

void FTCUndoPaste::undo() {
    FTDocument& d = document();
    if (startPosition && endPosition) {
        select(*startPosition, newOffset);
        d.deleteSelected();
        if (FTInsertionPoint* caret = d.getInsertionPoint()) {
            if (const std::shared_ptr<FTParagraph> p = caret->getCurrentParagraph()) {
                p->setParagraphAttributes(firstPa);
                p->removeEmptyStyleRuns();
            }
        }
    }
    d.deselectAll();
    if (!selectedContent.isEmpty()) {
        d.insertXmlString(selectedContent, true, true);
        if (startPosition && endPosition)
            select(*startPosition, *endPosition);
    }
}

void FTCUndoPaste::redo() {
    FTDocument& d = document();
    const FTInsertionOffset& start = required(startPosition);
    if (!selectedContent.isEmpty()) {
        select(start, required(endPosition));
        d.deleteSelected();
    }
    placeCaret(start);
    d.insertXmlString(newContent, true, false);
    select(start, newOffset);
}
