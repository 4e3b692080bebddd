#include "textengine/undo/FTCUndoDrop.h"

#include "textengine/document/FTDocument.h"

FTCUndoDrop::FTCUndoDrop(FTCUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                         const QString& content, const FTInsertionOffset& selectStart,
                         const FTInsertionOffset& selectEnd)
    : FTCUndoBase(manager, QStringLiteral("Drop")), selectEnd(selectEnd.clone()), selectStart(selectStart.clone()) {
    startPosition = start.clone();
    endPosition = end.clone();
    this->content = content;
}

void FTCUndoDrop::undo() {
    select(required(startPosition), required(endPosition));
    document().deleteSelected();
}

void FTCUndoDrop::redo() {
    placeCaret(required(startPosition));
    document().insertXmlString(content, false, false);
}
