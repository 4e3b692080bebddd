/*
 * Moves shared items between the undo stack and the redo list. Undo takes the top off and puts it
 * at the back of the list; redo applies that back item and sends it through push like a new one.
 * push finishes the old top before judging it and trims the oldest item before adding.
 * currentUndoItem is a separate pointer that has to be updated along with the stack.
 */
#include "textengine/undo/UndoManager.h"

UndoManager::UndoManager(int limit) { UndoManager::setStackLimit(limit); }

UndoManager::~UndoManager() {
    currentUndoItem.reset();
    redoItems.clear();
    undoStack.clear();
}

void UndoManager::clear() {
    undoStack.clear();
    currentUndoItem.reset();
    redoItems.clear();
}

QString UndoManager::getRedoName() const {
    const Item next = getRedoItem();
    return next ? next->getUndoName() : QString();
}

QString UndoManager::getUndoName() const {
    return undoStack.empty() ? QString() : undoStack.back()->getUndoName();
}

bool UndoManager::isRedoable() const {
    const Item next = getRedoItem();
    return next && next->isRedoable();
}

bool UndoManager::isUndoable() const {
    if (undoStack.empty())
        return false;
    return currentUndoItem && currentUndoItem->isUndoable();
}

UndoManager::Item UndoManager::peek(int n) const {
    const int size = static_cast<int>(undoStack.size());
    if (n < 0 || n >= size)
        return nullptr;
    // With three items, n = 0 gives index 2, the top, and n = 2 gives index 0, the oldest.
    return undoStack[static_cast<size_t>(size - 1 - n)];
}

void UndoManager::pop() {
    if (undoStack.empty())
        return;
    undoStack.pop_back();
    if (!undoStack.empty()) {
        currentUndoItem = undoStack.back();
        redoItems.clear();
    }
}

void UndoManager::push(Item item) {
    if (!item)
        return;
    if (!undoStack.empty()) {
        Item top = peek(0);
        // Finishing comes before the question, since it can leave an item with nothing to undo.
        top->finish();
        if (!top->isUndoable())
            pop();
    }
    // With a limit of 2, a stack of three is full (3 - 1 == 2) and loses its oldest item. The
    // equality suffices because setStackLimit has already trimmed anything larger.
    if (stackLimit >= 0 && static_cast<int>(undoStack.size()) - 1 == stackLimit) {
        undoStack.erase(undoStack.begin());
        if (undoStack.empty())
            redoItems.clear();
    }
    undoStack.push_back(item);
    currentUndoItem = std::move(item);
}

void UndoManager::redo() {
    if (redoItems.empty())
        return;
    Item item = redoItems.back();
    item->redo();
    // Off the list before the push: an override may drop the waiting items, this one not.
    redoItems.pop_back();
    push(std::move(item));
}

void UndoManager::setStackLimit(int limit) {
    stackLimit = limit < -1 ? -1 : limit;
    if (stackLimit < 0)
        return;
    while (static_cast<int>(undoStack.size()) > stackLimit + 1)
        undoStack.erase(undoStack.begin());
    currentUndoItem = undoStack.empty() ? nullptr : undoStack.back();
}

void UndoManager::undo() {
    if (undoStack.empty())
        return;
    Item item = undoStack.back();
    undoStack.pop_back();
    // Set before finish and undo run, so the current item matches the shortened stack even if one
    // of them throws.
    currentUndoItem = undoStack.empty() ? nullptr : undoStack.back();
    item->finish();
    item->undo();
    redoItems.push_back(std::move(item));
    // Never more waiting than the stack may hold: the step undone first goes.
    if (stackLimit >= 0 && static_cast<int>(redoItems.size()) > stackLimit + 1)
        redoItems.erase(redoItems.begin());
}
