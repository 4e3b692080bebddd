// Opening the shared find and replace window from an editor window: Find asks for the find
// controls only, Find and Replace for the replace and colour controls too.
#include "editor/window/winScriptEditor.h"

#include "scripts/clsScript.h"
#include "editor/tools/winScriptSearch.h"
#include "editor/window/clsEditorPictureButton.h"

void winScriptEditor::EditSearchAction(bool replace) {
    winScriptSearch* window = winScriptSearch::Instance();
    window->ScriptManager = m_oScript ? m_oScript->ScriptManager : nullptr;
    window->Load(replace);
}

void winScriptEditor::btnFind_Action() {
    if (btnFind->isEnabled())
        EditSearchAction(false);
}

void winScriptEditor::btnReplace_Action() {
    if (btnReplace->isEnabled())
        EditSearchAction(true);
}

bool winScriptEditor::_EditFind_Action() {
    EditSearchAction(false);
    return true;
}

bool winScriptEditor::_EditFindAndReplace_Action() {
    EditSearchAction(true);
    return true;
}
