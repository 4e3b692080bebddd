// The Home page's text formatting commands.
#include "editor/window/winScriptEditor.h"

#include "app/clsScript.h"
#include "platform/FTScrollbar.h"

void winScriptEditor::ftcScript_TextChanged() {
    if (m_oScript)
        m_oScript->setModified(true);
}

FTScrollbar* winScriptEditor::ftcScript_GetHorizontalScrollbar() { return m_hScroll.get(); }
FTScrollbar* winScriptEditor::ftcScript_GetVerticalScrollbar() { return m_vScroll.get(); }

bool winScriptEditor::HasEmptySelection() { return false; }
void winScriptEditor::FixEmptySelection() {}
bool winScriptEditor::HasIndent() { return false; }
void winScriptEditor::UpdateStyleControls() {}
void winScriptEditor::ChangeCase() {}
void winScriptEditor::Indent() {}
void winScriptEditor::cvStrikethrough_Action() {}
void winScriptEditor::btnChangeCaseArrow_Action() {}
void winScriptEditor::btnChangeCase_Action() {}
void winScriptEditor::btnRedo_Action() {}
void winScriptEditor::btnUndo_Action() {}
void winScriptEditor::btnPaste_Action() {}
void winScriptEditor::btnCut_Action() {}
void winScriptEditor::btnCopy_Action() {}
void winScriptEditor::btnIndent_Action() {}
void winScriptEditor::btnAlignRight_Action() {}
void winScriptEditor::btnAlignCenter_Action() {}
void winScriptEditor::btnAlignLeft_Action() {}
void winScriptEditor::btnUnderline_Action() {}
void winScriptEditor::btnItalic_Action() {}
void winScriptEditor::btnBold_Action() {}
void winScriptEditor::cboFontSize_FontSizeChanged() {}
void winScriptEditor::cboFont_FontChanged() {}
