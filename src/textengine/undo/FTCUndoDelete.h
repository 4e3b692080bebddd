#pragma once
// The deletion of a selection (Delete, Cut, Clear, typing over a selection): the deleted
// range, its engine XML and the attributes of its first and last paragraph.
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoDelete : public FTCUndoBase {
public:
    // Built before the deletion: reads the two paragraphs' attributes now.
    FTCUndoDelete(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                  const FTInsertionOffset& end, const QString& content);
    // Deletes the range again; the caret ends at its start.
    void redo() override;
    // Puts the content back and selects it; its first and last paragraphs get their attributes.
    void undo() override;

    FTUtilities::ParagraphFormat firstPa;
    FTUtilities::ParagraphFormat lastPa;
};
