// The Prompter page's setting buttons.
#include "editor/window/winScriptEditor.h"

void winScriptEditor::SetMiniPrompterIcons() {}
std::vector<QString> winScriptEditor::FontScale() { return {}; }
void winScriptEditor::btnControlSettings_Action() {}
void winScriptEditor::btnLooping_Action() {}
void winScriptEditor::btnShowTimerArrow_Action() {}
void winScriptEditor::btnShowTimer_Action() {}
void winScriptEditor::btnDualScreen_Action() {}
void winScriptEditor::btnFullScreen_Action() {}
void winScriptEditor::btnHorizontal_Action() {}
void winScriptEditor::btnVertical_Action() {}
void winScriptEditor::btnCueShapeArrow_Action() {}
void winScriptEditor::btnCueShape_Action() {}
void winScriptEditor::btnLineSpacingArrow_Action() {}
void winScriptEditor::btnLineSpacing_Action() {}
void winScriptEditor::btnMarginArrow_Action() {}
void winScriptEditor::btnMargins_Action() {}
void winScriptEditor::btnFontScale_Action() {}
void winScriptEditor::btnFontScaleArrow_Action() {}
