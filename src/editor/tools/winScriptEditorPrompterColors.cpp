// The Prompter page's colour buttons.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::RebuildColorButtons(bool) {}
void winScriptEditor::btnCueColor_Action() {}
void winScriptEditor::btnPrompterBackColor_Action() {}
void winScriptEditor::btnDefaultFontColor_Action() {}
