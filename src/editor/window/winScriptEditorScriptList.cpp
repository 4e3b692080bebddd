// The script list panel of the editor window: its rows, and opening and closing it beside
// its button, which narrows and widens the page panel and the tab strip.
#include "editor/window/winScriptEditor.h"

#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/ccScriptList.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/PagePanel.h"

void winScriptEditor::RefreshScriptList() { oScriptList->Load(m_oScript); }

std::vector<std::shared_ptr<clsScript>> winScriptEditor::ScriptListRows() const {
    std::vector<std::shared_ptr<clsScript>> rows;
    for (int row = 0; row < oScriptList->RowCount(); ++row)
        rows.push_back(oScriptList->RowScript(row));
    return rows;
}

void winScriptEditor::btnScriptList_Action() {
    if (m_bScriptListOpened) {
        m_bScriptListOpened = false;
        ScriptListHide();
    } else {
        m_bScriptListOpened = true;
        ScriptListShow();
    }
}

void winScriptEditor::ScriptListShow() {
    const QRect panelBefore = PlaceOf(ppMain);
    QRect list = PlaceOf(oScriptList);
    QRect panel = panelBefore;
    panel.setWidth(panel.width() - list.width() - 10);
    m_locks.record(ppMain, panel);
    FollowPagePanel(panelBefore);
    // The panel's right edge touches the button's left edge.
    list.moveLeft(PlaceOf(btnScriptList).left() - list.width());
    m_locks.record(oScriptList, list);
    QRect tabs = PlaceOf(ccTabMain);
    tabs.setWidth(panel.width());
    m_locks.record(ccTabMain, tabs);
    oScriptList->show();
    if (m_ftcScript->getDoc())
        m_ftcScript->resize();
    m_content->update();
}

void winScriptEditor::ScriptListHide() {
    oScriptList->hide();
    const QRect panelBefore = PlaceOf(ppMain);
    QRect panel = panelBefore;
    panel.setWidth(panel.width() + PlaceOf(oScriptList).width() + 10);
    m_locks.record(ppMain, panel);
    FollowPagePanel(panelBefore);
    QRect tabs = PlaceOf(ccTabMain);
    tabs.setWidth(panel.width());
    m_locks.record(ccTabMain, tabs);
    if (m_ftcScript->getDoc())
        m_ftcScript->resize();
    m_content->update();
}
