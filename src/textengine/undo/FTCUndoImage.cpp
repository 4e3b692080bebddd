/*
 * Resizes a picture found by its position, not by a kept pointer, so it works on the picture that
 * stands there now. The resized picture ends up selected and its paragraph marked dirty.
 */
#include "textengine/undo/FTCUndoImage.h"

#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoImage::FTCUndoImage(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& position,
                           int oldWidth, int oldHeight, int newWidth, int newHeight)
    : FTCUndoBase(manager, name), newHeight(newHeight), newWidth(newWidth), oldHeight(oldHeight),
      oldWidth(oldWidth) {
    startPosition = position.clone();
}

void FTCUndoImage::changePictureSize(int width, int height) {
    FTDocument& d = document();
    const FTInsertionOffset position = rebind(required(startPosition));
    const std::shared_ptr<FTPicture> picture = d.getPictureAtOffset(position);
    // With no picture at the position nothing changes, the selection included.
    if (!picture)
        return;
    picture->setPictureSize(width, height);
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(position.paragraph))
        p->makeDirty();
    d.deselectAll();
    d.deselectResizePictures();
    FTInsertionOffset before = position;
    // Selects the one character that ends at the position: offset 5 gives 4 to 5. Offset 0 stays
    // at 0, so both ends meet.
    before.offset = std::max(position.offset - 1, 0);
    select(before, position);
}
