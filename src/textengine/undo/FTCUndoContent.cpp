/*
 * Swaps the XML of a range for the text before or after a formatting change. Undo and redo differ
 * only in the string they pass to changeContent, which must delete the old text before it inserts
 * the new one and then selects the same two positions again.
 */
#include "textengine/undo/FTCUndoContent.h"

#include "textengine/document/FTDocument.h"

FTCUndoContent::FTCUndoContent(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                               const FTInsertionOffset& end, const QString& originalContent,
                               const QString& newContent)
    : FTCUndoBase(manager, name), newContent(newContent), originalContent(originalContent) {
    startPosition = start.clone();
    endPosition = end.clone();
}

void FTCUndoContent::redo() { changeContent(newContent); }

void FTCUndoContent::undo() { changeContent(originalContent); }

void FTCUndoContent::changeContent(const QString& text) {
    const FTInsertionOffset& start = required(startPosition);
    const FTInsertionOffset& end = required(endPosition);
    FTDocument& d = document();
    select(start, end);
    d.deleteSelected();
    d.insertXmlString(text, false, false);
    select(start, end);
}
