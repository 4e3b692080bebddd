/*
 * Undoes and redoes forward deletions from one fixed caret. Each restored entry moves the caret
 * on, so undo goes through obj in key order and sets the caret back at the end.
 */
#include "textengine/undo/FTCUndoForwardDelete.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoBackspace.h"

void deleteForwardPerEntry(FTDocument& d, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Takes a paragraph the deletion removes and is then dropped, since obj still holds the
        // entries undo needs.
        std::shared_ptr<FTParagraph> removed;
        d.deleteCharacter(true, removed);
        d.markDirtyParagraphsForSpellCheck();
        d.compose(0);
    }
}

FTCUndoForwardDelete::FTCUndoForwardDelete(FTCUndoManager* manager, const FTInsertionOffset& position)
    : FTCUndoBase(manager, QStringLiteral("Forward Delete")) {
    paragraphPosition = position.clone();
}

void FTCUndoForwardDelete::undo() {
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(required(paragraphPosition));
    // Deleting "abc" from its front keeps a, b, c, and inserting them in that order gives "abc"
    // again.
    for (size_t i = 0; i < obj.size(); ++i)
        restoreRemovedEntry(d, obj[i], false, joinedRuns(i));
    restoreKeptParagraphs();
    placeCaret(required(paragraphPosition));
}

void FTCUndoForwardDelete::redo() {
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(required(paragraphPosition));
    deleteForwardPerEntry(d, obj.size());
}
