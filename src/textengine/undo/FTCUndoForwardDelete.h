#pragma once
// A run of Forward Delete presses with nothing selected: what each key removed, in key order,
// and the caret where the keys were pressed.
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoForwardDelete : public FTCUndoBase {
public:
    FTCUndoForwardDelete(FTCUndoManager* manager, const FTInsertionOffset& position);
    // Deletes forward once per key from the caret.
    void redo() override;
    // Puts the removed content back, first key first; the caret ends before it.
    void undo() override;
};

// Deletes forward once per entry from the caret, composing after each.
void deleteForwardPerEntry(FTDocument& d, size_t count);
