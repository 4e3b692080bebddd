#pragma once
// A selection dragged to another place in the same control. The source start is recorded from
// before the move and the destination range from after it: deleting the destination leaves
// every place before it unchanged, so both stay valid whichever way the content moved.
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoMove : public FTCUndoBase {
public:
    // Reads the destination paragraphs' attributes now (after the move).
    FTCUndoMove(FTCUndoManager* manager, const FTInsertionOffset& sourceStart,
                const FTInsertionOffset& destinationStart, const FTInsertionOffset& destinationEnd,
                const QString& content, const FTUtilities::ParagraphAttributes& firstPa,
                const FTUtilities::ParagraphAttributes& lastPa);
    // Moves the content to its destination again, selected there.
    void redo() override;
    // Moves the content back to its former place, selected there; sets endPosition.
    void undo() override;

    FTUtilities::ParagraphAttributes firstPa;
    FTUtilities::ParagraphAttributes lastPa;
    FTInsertionOffset selectEnd;
    FTUtilities::ParagraphAttributes selectEndPa;
    FTInsertionOffset selectStart;
    FTUtilities::ParagraphAttributes selectStartPa;

private:
    void setAttributes(int paragraph, const FTUtilities::ParagraphAttributes& pa) const;
    void composeBetween() const;
};
