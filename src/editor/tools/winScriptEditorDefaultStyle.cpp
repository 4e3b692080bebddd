// The default paragraph style and the take-up of changed preferences.
#include "editor/window/winScriptEditor.h"

#include "textengine/objects/FTParagraphStyle.h"

std::shared_ptr<FTParagraphStyle> winScriptEditor::ftcScript_DefaultParagraphStyle() { return nullptr; }

void winScriptEditor::PreferencesChanged() {}
