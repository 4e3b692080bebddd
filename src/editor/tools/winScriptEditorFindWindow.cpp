// Opening the shared find and replace window from an editor window.
#include "editor/window/winScriptEditor.h"

#include "app/clsScript.h"
#include "editor/tools/winScriptSearch.h"

void winScriptEditor::EditSearchAction(bool replace) {
    winScriptSearch* window = winScriptSearch::Instance();
    window->ScriptManager = m_oScript ? m_oScript->ScriptManager : nullptr;
    window->Load(replace);
}
