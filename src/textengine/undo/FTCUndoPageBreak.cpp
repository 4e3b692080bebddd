/*
 * Repeats or takes back a page break through the document's own editing calls. Stored XML marks
 * the case of a replaced selection; when it is empty, only the break itself is made or joined
 * away.
 */
#include "textengine/undo/FTCUndoPageBreak.h"

#include "textengine/document/FTDocument.h"

FTCUndoPageBreak::FTCUndoPageBreak(FTCUndoManager* manager, const FTInsertionOffset& start,
                                   const std::optional<FTInsertionOffset>& end, const QString& content)
    : FTCUndoBase(manager, QStringLiteral("Page Break")) {
    startPosition = start.clone();
    if (end)
        endPosition = end->clone();
    this->content = content;
    if (end)
        keepParagraphs(start.paragraph, end->paragraph);
}

void FTCUndoPageBreak::redo() {
    if (!startPosition || !startPosition->isSet())
        return;
    FTDocument& d = document();
    d.deselectAll();
    if (!content.isEmpty()) {
        select(*startPosition, required(endPosition));
        d.deleteSelected();
    }
    placeCaret(*startPosition);
    d.insertPageBreak(rebind(*startPosition));
    d.markAllPagesDirty();
}

void FTCUndoPageBreak::undo() {
    if (!startPosition || !startPosition->isSet())
        return;
    FTDocument& d = document();
    d.deselectAll();
    // The join comes first: it brings the text after the break back behind the start, so the XML
    // inserted there lands in front of it and endPosition fits the document again.
    d.combineParagraphs(startPosition->paragraph);
    placeCaret(*startPosition);
    if (!content.isEmpty()) {
        d.insertXmlString(content, true, false);
        restoreKeptParagraphs();
        select(*startPosition, required(endPosition));
    }
    d.markAllPagesDirty();
}
