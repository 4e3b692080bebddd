#include "textengine/undo/FTCUndoManager.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

FTCUndoManager::FTCUndoManager(FormattedText* control, int limit) : control(control), limit(limit < 1 ? 1 : limit) {}

void FTCUndoManager::dispose() {
    typingStart.reset();
    newInsertion = false;
}

void FTCUndoManager::clear() {
    dispose();
    if (control && control->getDoc())
        typingStart = control->getDoc()->newInsertionOffset(0, 0);
}

void FTCUndoManager::startNewInsertion(const FTInsertionOffset& position) {
    typingStart = position;
    newInsertion = true;
}
