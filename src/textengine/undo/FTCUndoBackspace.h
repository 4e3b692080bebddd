#pragma once
// A run of Backspace presses with nothing selected: what each key removed, in key order, and
// the caret after the latest key. The kept objects never enter the document: undo inserts
// copies, so the step can be undone again after a redo.
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoBackspace : public FTCUndoBase {
public:
    FTCUndoBackspace(FTCUndoManager* manager, const FTInsertionOffset& position);
    // Deletes forward once per key from the caret the run left.
    void redo() override;
    // Puts the removed content back, last key first; the caret ends after it.
    void undo() override;
};

// Restores one removed entry at the caret: a paragraph join is split again with the removed
// paragraph's settings, and the paragraph it joined gets back joinedInto (its runs when it was
// empty); an item is inserted as a copy. resizeCopy: a picture's copy leaves resize mode (else
// the entry itself does before it is copied).
void restoreRemovedEntry(FTDocument& d, const std::shared_ptr<FTBase>& entry, bool resizeCopy,
                         const std::vector<std::shared_ptr<FTObject>>& joinedInto);
