/*
 * Sets the document's margins to those recorded before or after the change, then marks the
 * paragraphs of the control's document dirty.
 */
#include "textengine/undo/FTCUndoMargins.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/undo/FTCUndoManager.h"

FTCUndoMargins::FTCUndoMargins(FTCUndoManager* manager, const QString& name,
                               const FTUtilities::DisplayMargins& margins)
    : FTCUndoBase(manager, name), oldMargins(margins) {}

void FTCUndoMargins::setNewContent(const FTUtilities::DisplayMargins& margins) {
    newMargins = margins;
    newSet = true;
}

void FTCUndoMargins::redo() {
    // A redo between the two calls of the pair finds newSet still false and leaves the margins
    // alone.
    if (newSet)
        apply(newMargins);
}

void FTCUndoMargins::undo() { apply(oldMargins); }

void FTCUndoMargins::apply(const FTUtilities::DisplayMargins& margins) {
    document().setDisplayMargins(margins);
    FormattedText* control = parent ? parent->getControl() : nullptr;
    // Without a manager, control or control document the margins are still set and only the
    // marking is left out.
    if (control && control->getDoc())
        control->getDoc()->markAllParagraphsDirty();
}
