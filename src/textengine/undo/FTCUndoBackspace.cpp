/*
 * Undoes and redoes a run of Backspace keys from the caret kept in paragraphPosition. Undo hands
 * the entries of obj to restoreRemovedEntry, which works at the caret and leaves it after what it
 * put back; redo deletes forward as many times as obj has entries. Forward delete's undo uses
 * restoreRemovedEntry too.
 */
#include "textengine/undo/FTCUndoBackspace.h"

#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoForwardDelete.h"

void restoreRemovedEntry(FTDocument& d, const std::shared_ptr<FTBase>& entry, bool resizeCopy,
                         const std::vector<std::shared_ptr<FTObject>>& joinedInto) {
    if (!entry)
        return;
    FTInsertionPoint* caret = d.getInsertionPoint();
    if (const auto* paragraph = dynamic_cast<const FTParagraph*>(entry.get())) {
        if (!caret)
            return;
        // Fetched before the split, so that it names the paragraph that was joined onto and not
        // the one the split creates.
        const std::shared_ptr<FTParagraph> joined = caret->getCurrentParagraph();
        const std::shared_ptr<FTParagraph> split = d.insertNewParagraph(caret->getOffset());
        if (!split)
            return;
        if (joined)
            joined->restoreEmptyRuns(joinedInto);
        split->copyParagraphStyle(*paragraph, false);
        // An empty paragraph comes back with its own empty run: the font typing there takes.
        split->restoreEmptyRuns(paragraph->copyEmptyRuns());
        // The caret goes behind the restored break, so the next entry lands in the split
        // paragraph.
        d.getInsertionPoint()->setInsertionPoint(split.get(), 0, false, false);
        return;
    }
    if (!resizeCopy) {
        if (auto* picture = dynamic_cast<FTPicture*>(entry.get()))
            picture->setResizeMode(false);
    }
    const std::shared_ptr<FTObject> copy = std::dynamic_pointer_cast<FTObject>(entry->clone());
    if (!copy)
        return;
    if (resizeCopy) {
        if (auto* picture = dynamic_cast<FTPicture*>(copy.get()))
            picture->setResizeMode(false);
    }
    d.insertObject(copy);
}

FTCUndoBackspace::FTCUndoBackspace(FTCUndoManager* manager, const FTInsertionOffset& position)
    : FTCUndoBase(manager, QStringLiteral("Backspace")) {
    paragraphPosition = position.clone();
}

void FTCUndoBackspace::undo() {
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(required(paragraphPosition));
    // Backspace over "abc" from its end keeps c, b, a; walking from index 2 down to 0 inserts a,
    // b, c. The test comes before the decrement, so the unsigned index ends at 0 and an empty obj
    // runs no pass.
    for (size_t i = obj.size(); i-- > 0;)
        restoreRemovedEntry(d, obj[i], true, joinedRuns(i));
    restoreKeptParagraphs();
}

void FTCUndoBackspace::redo() {
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(required(paragraphPosition));
    d.setResizePicture();
    // The kept caret lies in front of the removed content, so the backspaces are replayed as
    // forward deletions.
    deleteForwardPerEntry(d, obj.size());
}
