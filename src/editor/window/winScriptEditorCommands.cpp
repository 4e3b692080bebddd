// The editor window's own commands: file panel, toolbar, script list, menus and the
// interface update. Bodies the later editor-window work fills in are empty here.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::EnableMenuItems() {}
void winScriptEditor::UpdateUI() {}
void winScriptEditor::tbr_Action(int) {}
void winScriptEditor::ToggleToolbar() {}
void winScriptEditor::ScriptListHide() {}
void winScriptEditor::ScriptListShow() {}
void winScriptEditor::btnScriptList_Action() {}
void winScriptEditor::oFileMenu_Save() {}
void winScriptEditor::oFileMenu_SaveAs() {}
void winScriptEditor::oFileMenu_Revert() {}
void winScriptEditor::oFileMenu_OpenFile() {}
void winScriptEditor::oFileMenu_CloseFile() {}
void winScriptEditor::oFileMenu_NewScript() {}
void winScriptEditor::oFileMenu_PrintScript() {}
void winScriptEditor::btnHelp_Action(int, int) {}
void winScriptEditor::btnInfo_Action(int, int) {}
