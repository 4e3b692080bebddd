// The script editor's text control: live spelling.
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "textengine/document/FTDocument.h"

void winScriptEditor::tmrSpellCheck_Action() {
    try {
        if (FTDocument* doc = getDoc())
            doc->checkSpelling(true);
    } catch (...) {
        // A failing pass would fail every tick: the live spelling stops.
        tmrSpellCheck.setMode(Timer::Mode::Off);
        throw;
    }
}
