#pragma once
// The control's undo history. For now it keeps what the control's key, mouse and content
// paths record as named steps (their names, ranges and the open typing step), so the Edit
// menu can name them; undoing and redoing the steps comes with the history's own work.
#include "textengine/document/FTInsertionOffset.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FormattedText;
class FTBase;

class FTCUndoManager {
public:
    // One recorded step: its name and, for typing, the keys typed into it.
    struct Step {
        QString name;
        QString typed;
        bool typing = false;
    };

    // Bound to control (which outlives it) and its current document; keeps at most limit
    // steps (0 counts 1).
    FTCUndoManager(FormattedText* control, int limit);

    // Empties the history; the control calls it when it closes.
    void dispose();
    // Empties the history and opens a new typing step at the document start.
    void clear();
    // Closes the current step (kept when it holds something) and opens a new typing step.
    void startNewInsertion(const FTInsertionOffset& position);

    // One typed key at position: joins the open typing step or opens a new one.
    void saveTyping(const QString& key, const FTInsertionOffset& position);
    // One character (or merged paragraph) removed by Backspace or forward Delete: joins the
    // run of that kind right below the open typing step unless a new insertion began.
    void saveBackspace(FTBase* removed, const FTInsertionOffset& caret);
    void saveForwardDelete(FTBase* removed, const FTInsertionOffset& caret);
    void saveDelete(const QString& name, const QString& xml, const FTInsertionOffset& start,
                    const FTInsertionOffset& end);
    void savePageBreak(const FTInsertionOffset& start, const std::optional<FTInsertionOffset>& end,
                       const QString& xml);
    void saveCustomInsertion(const QString& name);
    // A picture resize at position: nothing when a size is below 1 or the size did not change.
    void saveImageChange(const FTInsertionOffset& position, int oldWidth, int oldHeight, int newWidth,
                         int newHeight);

    // The step undo would undo, looking past an empty typing step ("" when none).
    QString getUndoName() const;
    bool isUndoable() const { return !getUndoName().isEmpty(); }
    QString getRedoName() const { return QString(); }
    bool isRedoable() const { return false; }
    void undo() {}
    void redo() {}

    int getLimit() const { return limit; }
    // Steps, oldest first (the open typing step last when there is one).
    const std::vector<Step>& getSteps() const { return steps; }
    // Where the open typing step starts; none after dispose.
    const std::optional<FTInsertionOffset>& getTypingStart() const { return typingStart; }
    // The next typing or deletion opens a step of its own.
    bool isNewInsertion() const { return newInsertion; }

private:
    void push(Step step);
    void saveRemoval(const QString& name);
    bool topIsEmptyTyping() const { return !steps.empty() && steps.back().typing && steps.back().typed.isEmpty(); }

    FormattedText* control; // back-pointer: the control owns this history
    int limit;
    std::vector<Step> steps;
    std::optional<FTInsertionOffset> typingStart;
    bool newInsertion = false;
};
