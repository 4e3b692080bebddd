/*
 * Keeps what a deletion takes away and puts it back. The constructor has to run while the range
 * still exists, because it reads the formats and paragraphs from the live document. Undo inserts
 * the XML at the start, then sets the two formats and last the kept runs, which need the
 * characters in place.
 */
#include "textengine/undo/FTCUndoDelete.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoDelete::FTCUndoDelete(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                             const FTInsertionOffset& end, const QString& content)
    : FTCUndoBase(manager, name) {
    startPosition = start.clone();
    endPosition = end.clone();
    this->content = content;
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(start.paragraph))
        firstPa = p->getParagraphFormat();
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(end.paragraph))
        lastPa = p->getParagraphFormat();
    // A range from paragraph 2 to 4 keeps 2, 3 and 4, each with its index.
    keepParagraphs(start.paragraph, end.paragraph);
}

void FTCUndoDelete::redo() {
    select(required(startPosition), required(endPosition));
    document().deleteSelected();
}

void FTCUndoDelete::undo() {
    const FTInsertionOffset& start = required(startPosition);
    const FTInsertionOffset& end = required(endPosition);
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(start);
    d.insertXmlString(content, false, false);
    select(start, end);
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(start.paragraph))
        p->setParagraphFormat(firstPa);
    // When the range lies in one paragraph, both formats were read from it and this sets the same
    // one again.
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(end.paragraph))
        p->setParagraphFormat(lastPa);
    restoreKeptParagraphs();
    d.markAllParagraphsDirty();
}
