#pragma once
// The four page margins changed: the margins before, and after once setNewContent ran.
#include "textengine/document/FTMargins.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoMargins : public FTCUndoBase {
public:
    FTCUndoMargins(FTCUndoManager* manager, const QString& name, const FTUtilities::DisplayMargins& margins);
    virtual void setNewContent(const FTUtilities::DisplayMargins& margins);
    bool hasNewContent() const { return newSet; }
    // Without the after-state redo changes nothing (it would set zero margins).
    void redo() override;
    void undo() override;

    FTUtilities::DisplayMargins newMargins;
    FTUtilities::DisplayMargins oldMargins;

private:
    void apply(const FTUtilities::DisplayMargins& margins);
    bool newSet = false;
};
