/*
 * Takes a drop out by its range and puts it in again from its XML. Undo deletes from startPosition
 * to endPosition, so the end must be where the dropped content ended. The paragraph's earlier
 * format is handed in by the builder, whereas a deletion item reads it from the document itself.
 */
#include "textengine/undo/FTCUndoDrop.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoDrop::FTCUndoDrop(FTCUndoManager* manager, const FTInsertionOffset& start,
                         const FTInsertionOffset& end, const QString& content,
                         const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd,
                         const FTUtilities::ParagraphFormat& firstPa)
    : FTCUndoBase(manager, QStringLiteral("Drop")), firstPa(firstPa), selectEnd(selectEnd.clone()),
      selectStart(selectStart.clone()) {
    startPosition = start.clone();
    endPosition = end.clone();
    this->content = content;
}

void FTCUndoDrop::undo() {
    const FTInsertionOffset& start = required(startPosition);
    select(start, required(endPosition));
    document().deleteSelected();
    // Paragraphs dropped at a paragraph's start gave it the first one's attributes.
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(start.paragraph))
        p->setParagraphFormat(firstPa);
}

void FTCUndoDrop::redo() {
    // The XML goes in at the caret, so the caret has to stand at the drop position first.
    placeCaret(required(startPosition));
    document().insertXmlString(content, false, false);
}
