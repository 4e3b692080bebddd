// The Format > Font menu's command on the editor's text.
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "textengine/document/FTDocument.h"

void winScriptEditor::changeFont(const QString& fontName) {
    FixEmptySelection();
    FTDocument* doc = getDoc();
    if (!doc || !ftcScript())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    doc->changeFont(fontName, start, end);
    ftcScript()->update(true, true, 0);
    ftcScript()->callTextChanged();
    ftcScript()->setFocusState(true);
}
