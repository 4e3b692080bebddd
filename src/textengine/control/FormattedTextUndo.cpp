// Undo and Redo through the control's history, and the Edit menu's captions for them.
#include "textengine/control/FormattedText.h"

#include "textengine/undo/FTCUndoManager.h"

// A read-only control, or one without a history, leaves the document alone and raises no event.
// Otherwise TextChanged comes after the history step, so its handler sees the restored text, and
// before the redraw.
void FormattedText::editUndoAction() {
    if (ReadOnly || !undo)
        return;
    undo->undo();
    TextChanged();
    update(true, true, 0);
}

void FormattedText::editRedoAction() {
    if (ReadOnly || !undo)
        return;
    undo->redo();
    TextChanged();
    update(true, true, 0);
}

bool FormattedText::isUndoActionAvailable() const { return !ReadOnly && undo && undo->isUndoable(); }

bool FormattedText::isRedoActionAvailable() const { return !ReadOnly && undo && undo->isRedoable(); }

QString FormattedText::undoMenuText() const {
    if (!isUndoActionAvailable())
        return QStringLiteral("&Undo");
    // A step named "Typing" gives "&Undo Typing"; for an empty name, trimmed removes the space
    // left behind and the plain caption remains.
    return (QStringLiteral("&Undo ") + undo->getUndoName()).trimmed();
}

QString FormattedText::redoMenuText() const {
    if (!isRedoActionAvailable())
        return QStringLiteral("&Redo");
    return (QStringLiteral("&Redo ") + undo->getRedoName()).trimmed();
}
