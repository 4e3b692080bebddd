#pragma once
// The page size changed: the size before, and after once setNewContent ran.
#include "textengine/document/FTMargins.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoPage : public FTCUndoBase {
public:
    FTCUndoPage(FTCUndoManager* manager, const QString& name, const FTUtilities::DocumentMargins& pageSize);
    virtual void setNewContent(const FTUtilities::DocumentMargins& pageSize);
    bool hasNewContent() const { return newSet; }
    // Without the after-state redo changes nothing (it would make a zero page).
    void redo() override;
    void undo() override;

    FTUtilities::DocumentMargins newDocMargins;
    FTUtilities::DocumentMargins oldDocMargins;

private:
    void apply(const FTUtilities::DocumentMargins& pageSize);
    bool newSet = false;
};
