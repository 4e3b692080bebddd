// The script editor's text control: live spelling.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::tmrSpellCheck_Action() {}
