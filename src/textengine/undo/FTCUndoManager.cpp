#include "textengine/undo/FTCUndoManager.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

FTCUndoManager::FTCUndoManager(FormattedText* control, int limit) : control(control), limit(limit < 1 ? 1 : limit) {}

void FTCUndoManager::dispose() {
    steps.clear();
    typingStart.reset();
    newInsertion = false;
}

void FTCUndoManager::clear() {
    dispose();
    if (control && control->getDoc())
        startNewInsertion(control->getDoc()->newInsertionOffset(0, 0));
    newInsertion = false;
}

void FTCUndoManager::push(Step step) {
    steps.push_back(std::move(step));
    while (static_cast<int>(steps.size()) > limit + 1) // the open typing step is not counted
        steps.erase(steps.begin());
}

void FTCUndoManager::startNewInsertion(const FTInsertionOffset& position) {
    if (topIsEmptyTyping())
        steps.pop_back();
    push(Step{QStringLiteral("Typing"), QString(), true});
    typingStart = position;
    newInsertion = true;
}

void FTCUndoManager::saveTyping(const QString& key, const FTInsertionOffset& position) {
    if (steps.empty() || !steps.back().typing) {
        push(Step{QStringLiteral("Typing"), QString(), true});
        typingStart = position;
    }
    steps.back().typed += key;
    newInsertion = false;
}

void FTCUndoManager::saveRemoval(const QString& name) {
    // The run of deletions sits right below the open typing step.
    const bool below = steps.size() >= 2 && topIsEmptyTyping() && steps[steps.size() - 2].name == name;
    if (!newInsertion && below)
        return;
    if (topIsEmptyTyping())
        steps.pop_back();
    push(Step{name, QString(), false});
    push(Step{QStringLiteral("Typing"), QString(), true});
    newInsertion = false;
}

void FTCUndoManager::saveBackspace(FTBase*, const FTInsertionOffset&) { saveRemoval(QStringLiteral("Backspace")); }

void FTCUndoManager::saveForwardDelete(FTBase*, const FTInsertionOffset&) {
    saveRemoval(QStringLiteral("Forward Delete"));
}

void FTCUndoManager::saveDelete(const QString& name, const QString&, const FTInsertionOffset&,
                                const FTInsertionOffset&) {
    if (topIsEmptyTyping())
        steps.pop_back();
    push(Step{name, QString(), false});
}

void FTCUndoManager::savePageBreak(const FTInsertionOffset&, const std::optional<FTInsertionOffset>&,
                                   const QString&) {
    saveDelete(QStringLiteral("Page Break"), QString(), FTInsertionOffset(), FTInsertionOffset());
}

void FTCUndoManager::saveCustomInsertion(const QString& name) {
    saveDelete(name, QString(), FTInsertionOffset(), FTInsertionOffset());
}

QString FTCUndoManager::getUndoName() const {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->typing && it->typed.isEmpty())
            continue;
        return it->name;
    }
    return QString();
}

void FTCUndoManager::saveImageChange(const FTInsertionOffset&, int oldWidth, int oldHeight, int newWidth,
                                     int newHeight) {
    if (oldWidth < 1 || oldHeight < 1 || newWidth < 1 || newHeight < 1)
        return;
    if (oldWidth == newWidth && oldHeight == newHeight)
        return;
    saveDelete(QStringLiteral("Image Resize"), QString(), FTInsertionOffset(), FTInsertionOffset());
}
