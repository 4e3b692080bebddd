#pragma once
// A selection dragged to another place in the same control. The source start is recorded from
// before the move and the destination range from after it: deleting the destination leaves
// every place before it unchanged, so both stay valid whichever way the content moved.
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoBase.h"

#include <memory>
#include <optional>
#include <vector>

class FTObject;

class FTCUndoMove : public FTCUndoBase {
public:
    // Reads the destination paragraphs' attributes now (after the move).
    FTCUndoMove(FTCUndoManager* manager, const FTInsertionOffset& sourceStart,
                const FTInsertionOffset& destinationStart, const FTInsertionOffset& destinationEnd,
                const QString& content, const FTUtilities::ParagraphFormat& firstPa,
                const FTUtilities::ParagraphFormat& lastPa);
    // Moves the content to its destination again, selected there.
    void redo() override;
    // Moves the content back to its former place, selected there; sets endPosition.
    void undo() override;

    FTUtilities::ParagraphFormat firstPa;
    FTUtilities::ParagraphFormat lastPa;
    FTInsertionOffset selectEnd;
    FTUtilities::ParagraphFormat selectEndPa;
    FTInsertionOffset selectStart;
    FTUtilities::ParagraphFormat selectStartPa;
    // Engine XML of the destination range after the move (a moved line may stand there with
    // its break before it rather than after).
    QString destinationContent;
    // With the content taken out (the state both directions pass through): the attributes of
    // the paragraph where it was and of the paragraph where it goes. Unset: left as found.
    std::optional<FTUtilities::ParagraphFormat> sourceRestPa, dropRestPa;
    // Their runs then when they were empty (FTParagraph::copyEmptyRuns): an empty line keeps
    // its own font.
    std::vector<std::shared_ptr<FTObject>> sourceRestRuns, dropRestRuns;

private:
    void setAttributes(int paragraph, const FTUtilities::ParagraphFormat& pa) const;
    void composeBetween() const;
    // Deletes start..end and gives the paragraph left at start the attributes pa, when set.
    void deleteRange(const FTInsertionOffset& start, const FTInsertionOffset& end,
                     const std::optional<FTUtilities::ParagraphFormat>& pa,
                     const std::vector<std::shared_ptr<FTObject>>& runs) const;
};
