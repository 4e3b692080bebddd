#pragma once
// Content dropped from outside the control: the dropped range and its XML, and the attributes
// of the paragraph it went into. The selection the drop found is kept but not restored.
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoDrop : public FTCUndoBase {
public:
    FTCUndoDrop(FTCUndoManager* manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                const QString& content, const FTInsertionOffset& selectStart,
                const FTInsertionOffset& selectEnd, const FTUtilities::ParagraphFormat& firstPa);
    // Inserts the content at the drop position again; the caret ends after it.
    void redo() override;
    // Deletes the dropped range; the paragraph there gets its attributes back and the caret
    // ends at the drop position.
    void undo() override;

    FTUtilities::ParagraphFormat firstPa;
    FTInsertionOffset selectEnd;
    FTInsertionOffset selectStart;
};
