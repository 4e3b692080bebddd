// Opening the shared find and replace window from an editor window.
#include "editor/window/winScriptEditor.h"

#include "editor/tools/winScriptSearch.h"

void winScriptEditor::EditSearchAction(bool replace) {
    winScriptSearch* window = winScriptSearch::Instance();
    window->ScriptManager = ScriptManager();
    window->Load(replace);
}
