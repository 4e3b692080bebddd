// Prompting from the editor: the preview, the speed slider, the start and end of prompting.
#include "editor/window/winScriptEditor.h"

#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"

void winScriptEditor::BeginPrompting() {}
void winScriptEditor::CreateMiniPrompter() {}
void winScriptEditor::ChangeSpeed(double) {}
void winScriptEditor::UpdateSpeed() {}
void winScriptEditor::DonePrompting() {}
void winScriptEditor::ccMiniSlider1_ValueChanged() {}
void winScriptEditor::btnPrompt_Action() {}
void winScriptEditor::ScrollToOffset(const FTInsertionOffset& position) { getDoc()->setInsertionPoint(position, true); }
