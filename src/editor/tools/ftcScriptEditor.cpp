#include "editor/tools/ftcScriptEditor.h"

#include "textengine/document/FTDocument.h"

bool ftcScriptEditor::_EditSelectAll_Action() {
    FTDocument* doc = getDoc();
    if (!doc || doc->getLength() == 0)
        return true;
    doc->selectAll();
    update(true, true, 0);
    return true;
}
