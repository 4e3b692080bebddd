#include "textengine/undo/UndoManager.h"

UndoManager::UndoManager(int limit) { UndoManager::setStackLimit(limit); }

UndoManager::~UndoManager() {
    currentUndoItem.reset();
    redoItem.reset();
    undoStack.clear();
}

void UndoManager::clear() {
    undoStack.clear();
    currentUndoItem.reset();
    redoItem.reset();
}

QString UndoManager::getRedoName() const { return redoItem ? redoItem->getUndoName() : QString(); }

QString UndoManager::getUndoName() const {
    return undoStack.empty() ? QString() : undoStack.back()->getUndoName();
}

bool UndoManager::isRedoable() const { return redoItem && redoItem->isRedoable(); }

bool UndoManager::isUndoable() const {
    if (undoStack.empty())
        return false;
    return currentUndoItem && currentUndoItem->isUndoable();
}

UndoManager::Item UndoManager::peek(int n) const {
    const int size = static_cast<int>(undoStack.size());
    if (n < 0 || n >= size)
        return nullptr;
    return undoStack[static_cast<size_t>(size - 1 - n)];
}

void UndoManager::pop() {
    if (undoStack.empty())
        return;
    undoStack.pop_back();
    if (!undoStack.empty()) {
        currentUndoItem = undoStack.back();
        redoItem.reset();
    }
}

void UndoManager::push(Item item) {
    if (!item)
        return;
    if (!undoStack.empty()) {
        Item top = peek(0);
        top->finish();
        if (!top->isUndoable())
            pop();
    }
    if (stackLimit >= 0 && static_cast<int>(undoStack.size()) - 1 == stackLimit) {
        undoStack.erase(undoStack.begin());
        if (undoStack.empty())
            redoItem.reset();
    }
    undoStack.push_back(item);
    currentUndoItem = std::move(item);
}

void UndoManager::redo() {
    if (!redoItem)
        return;
    Item item = redoItem;
    item->redo();
    push(item);
    redoItem.reset();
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
    currentUndoItem = undoStack.empty() ? nullptr : undoStack.back();
    item->finish();
    item->undo();
    redoItem = std::move(item);
}
