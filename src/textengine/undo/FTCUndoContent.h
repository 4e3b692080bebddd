#pragma once
// A change of character formatting over a range: the range's engine XML before and after. The
// change keeps the number of characters, so one range covers both.
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoContent : public FTCUndoBase {
public:
    FTCUndoContent(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                   const FTInsertionOffset& end, const QString& originalContent, const QString& newContent);
    // Each replaces the range by its XML and leaves the range selected.
    void redo() override;
    void undo() override;

    QString newContent;
    QString originalContent;

private:
    void changeContent(const QString& text);
};
