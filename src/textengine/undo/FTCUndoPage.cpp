/*
 * Swaps the document's margins between a stored before-state and a stored after-state. Both
 * directions go through apply, and redo has something to apply only after setNewContent.
 */
#include "textengine/undo/FTCUndoPage.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"

FTCUndoPage::FTCUndoPage(FTCUndoManager* manager, const QString& name, const FTUtilities::DocumentMargins& pageSize)
    : FTCUndoBase(manager, name), oldDocMargins(pageSize) {}

void FTCUndoPage::setNewContent(const FTUtilities::DocumentMargins& pageSize) {
    newDocMargins = pageSize;
    newSet = true;
}

void FTCUndoPage::redo() {
    if (newSet)
        apply(newDocMargins);
}

void FTCUndoPage::undo() { apply(oldDocMargins); }

void FTCUndoPage::apply(const FTUtilities::DocumentMargins& pageSize) {
    document().setDocumentMargins(pageSize);
    FormattedText* control = parent ? parent->getControl() : nullptr;
    // The margins are set even without a control; only marking the paragraphs for layout and
    // redrawing the background need one.
    if (control && control->getDoc()) {
        control->getDoc()->markAllParagraphsDirty();
        control->invalidateBackground();
    }
}
