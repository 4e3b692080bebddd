#pragma once
// A paste (or a custom object's insertion): the range it replaced, the pasted content's end
// and XML, and the attributes of the paragraph at the paste position before it.
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoBase.h"

class FTCUndoPaste : public FTCUndoBase {
public:
    // start or end may be missing (undo then leaves the pasted content); newOffset is required.
    FTCUndoPaste(const QString& name, FTCUndoManager* manager, const std::optional<FTInsertionOffset>& start,
                 const std::optional<FTInsertionOffset>& end, const FTInsertionOffset& newOffset,
                 const QString& selectedContent, const QString& newContent,
                 const FTUtilities::ParagraphFormat& firstPa);
    // Replaces the range again and selects the pasted content.
    void redo() override;
    // Removes the pasted content and puts a replaced selection back, selected.
    void undo() override;

    // A step over the whole document (Replace All): Undo and Redo end with the caret, and on
    // Undo the selection, as they were before the step instead of selecting everything.
    void keepPlace(const FTInsertionOffset& caret, const std::optional<FTInsertionOffset>& selectionStart,
                   const std::optional<FTInsertionOffset>& selectionEnd);

    FTUtilities::ParagraphFormat firstPa;
    QString newContent;
    FTInsertionOffset newOffset;
    QString selectedContent;

private:
    // The kept caret and selection, clamped to the document as it is now.
    void restorePlace(bool withSelection) const;

    std::optional<FTInsertionOffset> keptCaret, keptStart, keptEnd;
};
