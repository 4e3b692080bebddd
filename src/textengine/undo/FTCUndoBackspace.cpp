#include "textengine/undo/FTCUndoBackspace.h"

#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoForwardDelete.h"

void restoreRemovedEntry(FTDocument& d, const std::shared_ptr<FTBase>& entry, bool resizeCopy) {
    if (!entry)
        return;
    FTInsertionPoint* caret = d.getInsertionPoint();
    if (const auto* paragraph = dynamic_cast<const FTParagraph*>(entry.get())) {
        if (!caret)
            return;
        const std::shared_ptr<FTParagraph> split = d.insertNewParagraph(caret->getOffset());
        if (!split)
            return;
        split->copyParagraphStyle(*paragraph, false);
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
    for (auto it = obj.rbegin(); it != obj.rend(); ++it)
        restoreRemovedEntry(d, *it, true);
}

void FTCUndoBackspace::redo() {
    FTDocument& d = document();
    d.deselectAll();
    placeCaret(required(paragraphPosition));
    d.setResizePicture();
    deleteForwardPerEntry(d, obj.size());
}
