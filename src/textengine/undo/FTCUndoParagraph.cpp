/*
 * Undoes and redoes a paragraph change by replacing the whole range with stored XML or, for a lone
 * empty paragraph, by copying stored settings onto it. Both directions run changeContent, with the
 * state read before or after the change. The range is fixed at construction and serves both, so
 * the change must leave paragraph numbers and text lengths as they were.
 */
#include "textengine/undo/FTCUndoParagraph.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoParagraph::FTCUndoParagraph(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                                   const FTInsertionOffset& end)
    : FTCUndoBase(manager, name) {
    // Paragraph 2 offset 5 to paragraph 4 offset 3 becomes paragraph 2 offset 0 to the full length
    // of paragraph 4.
    FTInsertionOffset first = start.clone();
    first.offset = 0;
    FTInsertionOffset last = end.clone();
    const std::shared_ptr<FTParagraph> p = document().getParagraph(end.paragraph);
    last.offset = p ? p->getLength() : 0;
    startPosition = first;
    endPosition = last;
    originalContent = document().getXML(first, last);
    originalSettings = copyOfEmptyParagraph();
}

bool FTCUndoParagraph::emptyRange() const {
    return startPosition && endPosition && startPosition->operator_compare(*endPosition) == 0;
}

std::shared_ptr<FTParagraph> FTCUndoParagraph::copyOfEmptyParagraph() const {
    if (!emptyRange())
        return nullptr;
    const std::shared_ptr<FTParagraph> p = document().getParagraph(startPosition->paragraph);
    return p ? p->cloneParagraph() : nullptr;
}

void FTCUndoParagraph::setNewContent() {
    newContent = document().getXML(required(startPosition), required(endPosition));
    newSettings = copyOfEmptyParagraph();
    newContentSet = true;
}

void FTCUndoParagraph::redo() {
    if (newContentSet)
        changeContent(newContent, newSettings);
}

void FTCUndoParagraph::undo() { changeContent(originalContent, originalSettings); }

void FTCUndoParagraph::changeContent(const QString& text, const std::shared_ptr<FTParagraph>& settings) {
    const FTInsertionOffset& start = required(startPosition);
    const FTInsertionOffset& end = required(endPosition);
    FTDocument& d = document();
    // Settings exist only for an empty range, which has no text to delete or insert, so the
    // paragraph stays and just takes the style.
    if (settings) {
        d.deselectAll();
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(start.paragraph)) {
            p->copyParagraphStyle(*settings, true);
            p->makeDirty();
        }
        placeCaret(start);
        return;
    }
    select(start, end);
    d.deleteSelected();
    // The range starts a paragraph, so every paragraph of the fragment brings its attributes.
    d.insertXmlString(text, true, false);
    select(start, end);
}
