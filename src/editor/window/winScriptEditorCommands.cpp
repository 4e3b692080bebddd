// The editor window's own commands: file panel, toolbar, script list, menus and the
// interface update. Bodies the later editor-window work fills in are empty here.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::UpdateUI() {}
void winScriptEditor::tbr_Action(int) {}
void winScriptEditor::ToggleToolbar() {}
void winScriptEditor::ScriptListHide() {}
void winScriptEditor::ScriptListShow() {}
void winScriptEditor::btnScriptList_Action() {}
