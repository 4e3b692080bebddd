#pragma once
// The control's undo history. For now it holds what the control's lifecycle asks of it: its
// limit, its clearing and the open typing step; the recorded steps come with the history's
// own work.
#include "textengine/document/FTInsertionOffset.h"

#include <QString>

#include <optional>

class FormattedText;

class FTCUndoManager {
public:
    // Bound to control (which outlives it) and its current document; keeps at most limit
    // steps (0 counts 1).
    FTCUndoManager(FormattedText* control, int limit);

    // Empties the history; the control calls it when it closes.
    void dispose();
    // Empties the history and opens a new typing step at the document start.
    void clear();
    // Closes the current step and opens a new typing step at position.
    void startNewInsertion(const FTInsertionOffset& position);

    // The step undo would undo ("" when none); whether there is one.
    QString getUndoName() const { return QString(); }
    bool isUndoable() const { return false; }
    QString getRedoName() const { return QString(); }
    bool isRedoable() const { return false; }
    void undo() {}
    void redo() {}

    int getLimit() const { return limit; }
    // Where the open typing step starts; none after dispose.
    const std::optional<FTInsertionOffset>& getTypingStart() const { return typingStart; }
    // The next typing or deletion opens a step of its own.
    bool isNewInsertion() const { return newInsertion; }

private:
    FormattedText* control; // back-pointer: the control owns this history
    int limit;
    std::optional<FTInsertionOffset> typingStart;
    bool newInsertion = false;
};
