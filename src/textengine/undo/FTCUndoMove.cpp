/*
 * Carries moved content back to its source on undo and out to its destination on redo, each time
 * deleting one range, composing the document and inserting XML at the other place. The item must
 * be built once the move is done, as the constructor reads the destination's formats and XML from
 * the document. Undo has to run before redo, because it records endPosition, the end of the range
 * redo takes out.
 */
#include "textengine/undo/FTCUndoMove.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

FTCUndoMove::FTCUndoMove(FTCUndoManager* manager, const FTInsertionOffset& sourceStart,
                         const FTInsertionOffset& destinationStart, const FTInsertionOffset& destinationEnd,
                         const QString& content, const FTUtilities::ParagraphFormat& firstPa,
                         const FTUtilities::ParagraphFormat& lastPa)
    : FTCUndoBase(manager, QStringLiteral("Move")), firstPa(firstPa), lastPa(lastPa),
      selectEnd(destinationEnd.clone()), selectStart(destinationStart.clone()) {
    startPosition = sourceStart.clone();
    this->content = content;
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(destinationStart.paragraph))
        selectStartPa = p->getParagraphFormat();
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(destinationEnd.paragraph))
        selectEndPa = p->getParagraphFormat();
    destinationContent = document().getXML(destinationStart, destinationEnd);
}

void FTCUndoMove::deleteRange(const FTInsertionOffset& start, const FTInsertionOffset& end,
                              const std::optional<FTUtilities::ParagraphFormat>& pa,
                              const std::vector<std::shared_ptr<FTObject>>& runs) const {
    select(start, end);
    document().deleteSelected();
    if (pa)
        setAttributes(start.paragraph, *pa);
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(start.paragraph))
        p->restoreEmptyRuns(runs);
}

void FTCUndoMove::setAttributes(int paragraph, const FTUtilities::ParagraphFormat& pa) const {
    if (const std::shared_ptr<FTParagraph> p = document().getParagraph(paragraph))
        p->setParagraphFormat(pa);
}

void FTCUndoMove::composeBetween() const {
    FTDocument& d = document();
    d.markDirtyParagraphsForSpellCheck();
    FormattedText* control = parent ? parent->getControl() : nullptr;
    FTDocument* target = control && control->getDoc() ? control->getDoc() : &d;
    target->compose(0);
}

void FTCUndoMove::undo() {
    FTDocument& d = document();
    const FTInsertionOffset& start = required(startPosition);
    d.deselectAll();
    setAttributes(selectStart.paragraph, selectStartPa);
    setAttributes(selectEnd.paragraph, selectEndPa);
    // The deletion must precede the insertion, since startPosition is counted without the content
    // at the drop. Moving "ef" in "abcdef" to the front gives "efabcd"; deleting 0..2 leaves
    // "abcd", and inserting at 4 gives "abcdef" again.
    deleteRange(selectStart, selectEnd, dropRestPa, dropRestRuns);
    composeBetween();
    placeCaret(start);
    d.insertXmlString(content, true, false);
    endPosition = d.getInsertionOffset();
    select(start, *endPosition);
    setAttributes(start.paragraph, firstPa);
    // Content within one paragraph gets both formats on that same paragraph, and lastPa, set
    // second, stands.
    setAttributes(endPosition->paragraph, lastPa);
}

void FTCUndoMove::redo() {
    FTDocument& d = document();
    d.deselectAll();
    deleteRange(required(startPosition), required(endPosition), sourceRestPa, sourceRestRuns);
    composeBetween();
    // selectStart is counted without the content at the source: moving "ab" in "abcdef" to the end
    // records 4, which is right only after 0..2 is deleted.
    placeCaret(selectStart);
    d.insertXmlString(destinationContent, false, false);
    select(selectStart, d.getInsertionOffset());
    setAttributes(selectStart.paragraph, selectStartPa);
    setAttributes(selectEnd.paragraph, selectEndPa);
}
