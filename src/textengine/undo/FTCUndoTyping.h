#pragma once
// Characters typed at the caret, as an ordered list of stretches: a new one for every
// paragraph break typed. Undo relies on the keys having been typed one after another, each
// where the previous one left the caret; the history keeps that true.
#include "textengine/undo/FTCUndoBase.h"
#include "textengine/undo/FTCUndoContentItem.h"
#include "textengine/undo/FTCUndoKeptParagraph.h"

#include <memory>
#include <optional>
#include <vector>

class FTObject;

class FTCUndoTyping : public FTCUndoBase {
public:
    // "Typing" with one stretch starting at position and no key yet.
    FTCUndoTyping(FTCUndoManager* manager, const FTInsertionOffset& position);
    ~FTCUndoTyping() override;

    // One key (its text; CR is a paragraph break) typed at position, before it goes in.
    virtual void addKey(const FTInsertionOffset& position, const QString& key);
    // Drops a last stretch that no key reached; the text is read by undo.
    void finish() override;
    // False without stretches or with one stretch that no key reached.
    bool isUndoable() const override;
    // The typed text again from the first stretch's start; the caret ends after it.
    void redo() override;
    // Completes the last stretch (its XML read from the document, which holds the keys as
    // typed or redone), then removes every typed key, paragraph breaks included; the caret goes
    // back to the first key. Nothing without stretches.
    void undo() override;

    std::vector<FTCUndoContentItem> contents;

private:
    // Reads the last stretch's XML from the document.
    void completeLastItem();
    // Drops the last stretch when no key reached it; true when nothing is left to read.
    bool dropUnreachedStretch();
    void redoItem(size_t index);

    bool keyed = false;
    // The paragraph the first key went into, as it was.
    std::optional<FTCUndoKeptParagraph> paragraphBefore;
};
