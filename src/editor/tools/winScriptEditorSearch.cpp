// Search and replace in the script.
#include "editor/window/winScriptEditor.h"

bool winScriptEditor::FindNext(const QString&) { return false; }
void winScriptEditor::Replace(const QString&, const QString&) {}
int winScriptEditor::ReplaceAll(const QString&, const QString&) { return 0; }
bool winScriptEditor::ReplaceAndFind(const QString&, const QString&) { return false; }
int winScriptEditor::ColorAll(const QString&, Color) { return 0; }
void winScriptEditor::EditSearchAction(bool) {}
void winScriptEditor::btnFind_Action() {}
void winScriptEditor::btnReplace_Action() {}
void winScriptEditor::btnCuePoint_Action() {}
