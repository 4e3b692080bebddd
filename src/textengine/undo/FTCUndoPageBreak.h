#pragma once
// A page break inserted at the caret or in place of a selection (its range and XML).
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoPageBreak : public FTCUndoBase {
public:
    // end is given only when a selection was replaced.
    FTCUndoPageBreak(FTCUndoManager* manager, const FTInsertionOffset& start,
                     const std::optional<FTInsertionOffset>& end, const QString& content);
    // Deletes a replaced range again and breaks at the start.
    void redo() override;
    // Joins the paragraph the break made back on and puts a replaced range back, selected.
    void undo() override;
};
