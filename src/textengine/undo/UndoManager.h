#pragma once
// A generic undo history: a stack of items, oldest first, with an optional size limit, and the
// undone items waiting for redo (the item undone last is redone first). It knows nothing of
// documents. The calls it makes to itself are virtual, so an override of push also receives the
// push that redo makes.
#include "textengine/undo/UndoItemInterface.h"

#include <memory>
#include <utility>
#include <vector>

class UndoManager {
public:
    using Item = std::shared_ptr<UndoItemInterface>;

    // An empty stack; the limit goes through setStackLimit (the second step of construction,
    // since a constructor reaches no override).
    explicit UndoManager(int limit);
    virtual ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Empties the stack and forgets the current and redo items; the limit stays.
    virtual void clear();
    // The item pushed last, or after an undo or a limit change the item then on top.
    virtual Item getCurrentItem() const { return currentUndoItem; }
    // The name of the item redo applies next; "" without one.
    virtual QString getRedoName() const;
    // The top item's name (not the current item's); "" on an empty stack.
    virtual QString getUndoName() const;
    virtual bool isRedoable() const;
    // False on an empty stack, else the current item's answer.
    virtual bool isUndoable() const;
    // The item n places below the top (0 the top); null when n reaches past the bottom or is
    // negative.
    virtual Item peek(int n) const;
    // Removes the top; with items left, the new top becomes current and the redo items go.
    virtual void pop();
    // Finishes the top (dropping it when it is then not undoable), applies the limit and puts
    // item on top. Null is ignored.
    virtual void push(Item item);
    // Applies the item undone last again and pushes it; the items undone before it wait on. An
    // item whose redo throws stays waiting.
    virtual void redo();
    // Below -1 counts -1 (no limit); n >= 0 keeps at most n + 1 items, trimming the oldest.
    virtual void setStackLimit(int limit);
    // Takes the top off, finishes and undoes it; it is the next to be redone. An item whose
    // finish or undo throws has left the stack and waits for no redo.
    virtual void undo();

    int getStackLimit() const { return stackLimit; }
    int getStackSize() const { return static_cast<int>(undoStack.size()); }

    int getRedoCount() const { return static_cast<int>(redoItems.size()); }

protected:
    // The item redo applies next, or null.
    Item getRedoItem() const { return redoItems.empty() ? nullptr : redoItems.back(); }
    // Every undone item waiting, the one undone first at the front.
    std::vector<Item> takeRedoItems() { return std::exchange(redoItems, {}); }
    void setRedoItems(std::vector<Item> items) { redoItems = std::move(items); }
    void discardRedoItems() { redoItems.clear(); }

private:
    std::vector<Item> undoStack;
    Item currentUndoItem;
    std::vector<Item> redoItems;
    int stackLimit = -1;
};
