#pragma once
// The contract of one undo step. The stack finishes the top item before another is pushed over
// it and an item just before it is undone; finish may come more than once.
#include <QString>

class UndoItemInterface {
public:
    virtual ~UndoItemInterface() = default;
    // Closes the run of edits the item is collecting (only typing collects).
    virtual void finish() = 0;
    // The step's name as the Edit menu shows it; may be empty.
    virtual QString getUndoName() const = 0;
    // Whether the item can be applied again now.
    virtual bool isRedoable() const = 0;
    // Whether the item holds a change; a top item answering false after finish is dropped.
    virtual bool isUndoable() const = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
};
