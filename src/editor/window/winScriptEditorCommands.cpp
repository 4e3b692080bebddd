// The editor window's own commands: the file panel's Help and Info buttons. Bodies the later
// editor-window work fills in are empty here.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::btnHelp_Action(int, int) {}
void winScriptEditor::btnInfo_Action(int, int) {}
