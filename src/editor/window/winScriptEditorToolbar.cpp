// The editor window's toolbar: running the clicked item's command, and showing or hiding the
// bar, which moves the window's other controls to make or give back its room.
#include "editor/window/winScriptEditor.h"

#include "scripts/clsScriptManager.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/PagePanel.h"
#include "textengine/control/FormattedTextCanvas.h"

void winScriptEditor::tbr_Action(int index) {
    const std::shared_ptr<clsToolbarItem> item = tbr->Item(index);
    // By identity; a spacer is held by no property and does nothing.
    if (item == tbr->tiPrompt)
        BeginPrompting();
    else if (item == tbr->tiNew)
        ScriptManager()->FileNewAction();
    else if (item == tbr->tiOpen)
        ScriptManager()->FileOpenAction();
    else if (item == tbr->tiSave)
        FileSaveAction();
    else if (item == tbr->tiSaveAs)
        FileSaveAsAction();
    else if (item == tbr->tiRevert)
        FileRevertAction();
    else if (item == tbr->tiPrint)
        FilePrintAction();
    else if (item == tbr->tiFind)
        EditSearchAction(true);
    else if (item == tbr->tiCopy)
        m_ftcScript->editCopyAction();
    else if (item == tbr->tiPaste)
        m_ftcScript->editPasteAction();
    else if (item == tbr->tiDelete)
        m_ftcScript->editClearAction();
    else if (item == tbr->tiCut)
        m_ftcScript->editCutAction();
    else if (item == tbr->tiUndo)
        m_ftcScript->editUndoAction();
    else if (item == tbr->tiRedo)
        m_ftcScript->editRedoAction();
}

void winScriptEditor::ToggleToolbar() {
    int shift = 0;
    if (!tbr->isHidden()) {
        tbr->hide();
        shift = -tbr->height();
    } else {
        tbr->show();
        shift = tbr->height();
    }
    // The window's own controls move; a page's controls move with the page panel, so moving
    // them too would shift them twice. The toolbar keeps the window's top edge.
    const QRect panelBefore = PlaceOf(ppMain);
    for (const auto& [name, control] : m_aroControls)
        if (control != tbr && control->parentWidget() == m_content)
            m_locks.record(control, PlaceOf(control).translated(0, shift));
    FollowPagePanel(panelBefore);
    QRect text = PlaceOf(ftcScriptCanvas);
    text.setHeight(m_content->height() - text.top() - 20);
    m_locks.record(ftcScriptCanvas, text);
    if (m_ftcScript->getDoc())
        m_ftcScript->resize();
    // The page panel's frame is drawn on the window's own background, beside the panel: its
    // old lines go only when the background is painted again.
    m_content->update();
}

void winScriptEditor::FollowPagePanel(const QRect& before) {
    // The page panel's controls already stand where its move took them; a change of its size
    // reaches them as their locks to its edges say. Each keeps the result as its place.
    const QRect after = PlaceOf(ppMain);
    const int dw = after.width() - before.width(), dh = after.height() - before.height();
    for (const auto& [name, control] : m_aroControls) {
        // isAncestorOf holds for the panel itself too.
        if (control == ppMain || !ppMain->isAncestorOf(control))
            continue;
        QRect r = PlaceOf(control);
        const bool left = m_locks.isLocked(control, EdgeLocks::Left);
        const bool right = m_locks.isLocked(control, EdgeLocks::Right);
        const bool top = m_locks.isLocked(control, EdgeLocks::Top);
        const bool bottom = m_locks.isLocked(control, EdgeLocks::Bottom);
        if (left && right)
            r.setWidth(r.width() + dw);
        else if (right)
            r.moveLeft(r.left() + dw);
        if (top && bottom)
            r.setHeight(r.height() + dh);
        else if (bottom)
            r.moveTop(r.top() + dh);
        m_locks.record(control, r);
    }
}
