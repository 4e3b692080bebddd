#pragma once
// An inline picture given another size (handles or a reset), sizes in pixels at scale 1; the
// position is the one just after the picture's character.
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoImage : public FTCUndoBase {
public:
    FTCUndoImage(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& position, int oldWidth,
                 int oldHeight, int newWidth, int newHeight);
    // Gives the picture the size and selects its character, out of resize mode; nothing when
    // the position holds no picture.
    virtual void changePictureSize(int width, int height);
    void redo() override { changePictureSize(newWidth, newHeight); }
    void undo() override { changePictureSize(oldWidth, oldHeight); }

    int newHeight = 0;
    int newWidth = 0;
    int oldHeight = 0;
    int oldWidth = 0;
};
