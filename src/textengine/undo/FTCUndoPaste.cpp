/*
 * Takes a paste back by deleting the pasted range and reinserting the XML it replaced, and repeats
 * it the other way round. Undo deletes only when both ends of the replaced range are known; redo
 * cannot do without the start. After keepPlace, both directions finish at the kept caret instead
 * of with the content selected.
 */
#include "textengine/undo/FTCUndoPaste.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoPaste::FTCUndoPaste(const QString& name, FTCUndoManager* manager,
                           const std::optional<FTInsertionOffset>& start, const std::optional<FTInsertionOffset>& end,
                           const FTInsertionOffset& newOffset, const QString& selectedContent,
                           const QString& newContent, const FTUtilities::ParagraphFormat& firstPa)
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
        // newOffset ends the pasted content, endPosition the replaced one: after a paste over
        // offsets 3 to 8 that ended at 5, undo deletes 3 to 5 and later selects 3 to 8.
        select(*startPosition, newOffset);
        d.deleteSelected();
        if (FTInsertionPoint* caret = d.getInsertionPoint()) {
            if (const std::shared_ptr<FTParagraph> p = caret->getCurrentParagraph()) {
                p->setParagraphFormat(firstPa);
                // Only what serves nothing goes: the empty run after a line's last tab is the
                // line's own (what typing there takes).
                p->optimizeParagraph();
                // Last of the three, so that optimizeParagraph cannot remove the runs put back
                // here.
                p->restoreEmptyRuns(emptyRunsBefore);
            }
        }
    }
    d.deselectAll();
    if (!selectedContent.isEmpty()) {
        d.insertXmlString(selectedContent, true, true);
        if (startPosition && endPosition)
            select(*startPosition, *endPosition);
    }
    restorePlace(true);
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
    restorePlace(false);
}

void FTCUndoPaste::keepPlace(const FTInsertionOffset& caret, const std::optional<FTInsertionOffset>& selectionStart,
                             const std::optional<FTInsertionOffset>& selectionEnd) {
    keptCaret = caret.clone();
    keptStart = selectionStart;
    keptEnd = selectionEnd;
}

void FTCUndoPaste::restorePlace(bool withSelection) const {
    if (!keptCaret)
        return;
    FTDocument& d = document();
    // Works on a rebound copy, so the kept offsets stay as recorded for the next undo or redo,
    // even when the document now forces another place.
    const auto clamped = [&](const FTInsertionOffset& p) {
        FTInsertionOffset c = rebind(p);
        c.checkOffset();
        return FormattedText::heldPlace(c);
    };
    d.deselectAll();
    d.setInsertionPoint(clamped(*keptCaret), true);
    if (withSelection && keptStart && keptEnd)
        d.selectSegment(clamped(*keptStart), clamped(*keptEnd));
}
