// The Home page's text formatting commands and the Format menu's style, size and alignment.
#include "editor/window/winScriptEditor.h"

#include "app/clsScript.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/FTScrollbar.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/paragraph/FTParagraph.h"

void winScriptEditor::ftcScript_TextChanged() {
    if (m_oScript)
        m_oScript->setModified(true);
}

FTScrollbar* winScriptEditor::ftcScript_GetHorizontalScrollbar() { return m_hScroll.get(); }
FTScrollbar* winScriptEditor::ftcScript_GetVerticalScrollbar() { return m_vScroll.get(); }

bool winScriptEditor::HasEmptySelection() {
    FTDocument* doc = getDoc();
    if (!doc || !doc->isSelected(false))
        return false;
    FTInsertionOffset start, end;
    doc->getSelectionRange(start, end);
    return (start.isSet() && start.operator_compare(&end) == 0) || (!start.isSet() && !end.isSet());
}

void winScriptEditor::FixEmptySelection() {
    if (!HasEmptySelection())
        return;
    FTDocument* doc = getDoc();
    FTInsertionOffset start, end;
    doc->getSelectionRange(start, end);
    doc->deselectAll();
    if (end.isSet())
        doc->setInsertionPoint(end, true);
}

bool winScriptEditor::HasIndent() {
    const auto paragraphs = getDoc()->getSelectedParagraphs();
    return !paragraphs.empty() && paragraphs.front() && paragraphs.front()->getParagraphAttributes().firstIndent > 0;
}

namespace {

// The selection's range; false without one.
bool selectionRange(FTDocument* doc, FTInsertionOffset& start, FTInsertionOffset& end) {
    if (!doc->isSelected(false))
        return false;
    doc->getSelectionRange(start, end);
    return start.isSet() && end.isSet();
}

} // namespace

// Toggles a character style over the selection: on unless every selected run has it.
static void toggleStyle(winScriptEditor& w, int code) {
    FTDocument* doc = w.getDoc();
    FTInsertionOffset start, end;
    if (!selectionRange(doc, start, end))
        return;
    bool all = false;
    switch (code) {
    case 1: all = doc->selectionBold(false); break;
    case 2: all = doc->selectionItalic(false); break;
    case 3: all = doc->selectionUnderline(false); break;
    case 4: all = doc->selectionStrikethrough(false); break;
    default: break;
    }
    doc->changeStyle(start, end, code, code == 0 ? true : !all);
    w.TextControl()->update(true, true, 0);
    w.TextControl()->callTextChanged();
}

void winScriptEditor::changeFontSize(int size) {
    FixEmptySelection();
    FTDocument* doc = getDoc();
    FTInsertionOffset start, end;
    if (!selectionRange(doc, start, end))
        return;
    doc->changeSize(size, start, end);
    m_ftcScript->update(true, true, 0);
    m_ftcScript->callTextChanged();
}

void winScriptEditor::changeAlignment(int alignment) {
    FixEmptySelection();
    getDoc()->setParagraphAlignment(alignment);
    m_ftcScript->update(true, true, 0);
    m_ftcScript->callTextChanged();
}

void winScriptEditor::styleCommand(int code, clsEditorPictureButton* button) {
    FixEmptySelection();
    toggleStyle(*this, code);
    if (!button)
        return;
    FTDocument* doc = getDoc();
    button->setValue(code == 1 ? doc->selectionBold(false) : code == 2 ? doc->selectionItalic(false)
                                                                       : doc->selectionUnderline(false));
}

bool winScriptEditor::_StylePlain_Action() { return styleCommand(0, nullptr), true; }
bool winScriptEditor::_StyleBold_Action() { return styleCommand(1, nullptr), true; }
bool winScriptEditor::_StyleItalic_Action() { return styleCommand(2, nullptr), true; }
bool winScriptEditor::_StyleUnderline_Action() { return styleCommand(3, nullptr), true; }
bool winScriptEditor::_StyleStrikeThrough_Action() { return styleCommand(4, nullptr), true; }
bool winScriptEditor::_AlignmentLeft_Action() { return changeAlignment(1), true; }
bool winScriptEditor::_AlignmentCenter_Action() { return changeAlignment(2), true; }
bool winScriptEditor::_AlignmentRight_Action() { return changeAlignment(3), true; }

void winScriptEditor::btnBold_Action() { styleCommand(1, btnBold); }
void winScriptEditor::btnItalic_Action() { styleCommand(2, btnItalic); }
void winScriptEditor::btnUnderline_Action() { styleCommand(3, btnUnderline); }
void winScriptEditor::btnAlignLeft_Action() {
    changeAlignment(1);
    UpdateStyleControls();
}
void winScriptEditor::btnAlignCenter_Action() {
    changeAlignment(2);
    UpdateStyleControls();
}
void winScriptEditor::btnAlignRight_Action() {
    changeAlignment(3);
    UpdateStyleControls();
}

// The Edit buttons run the control's Edit menu commands; a disabled button does nothing.
void winScriptEditor::btnRedo_Action() {
    if (btnRedo->isEnabled())
        m_ftcScript->editRedoAction();
}
void winScriptEditor::btnUndo_Action() {
    if (btnUndo->isEnabled())
        m_ftcScript->editUndoAction();
}
void winScriptEditor::btnPaste_Action() {
    if (btnPaste->isEnabled())
        m_ftcScript->editPasteAction();
}
void winScriptEditor::btnCut_Action() {
    if (btnCut->isEnabled())
        m_ftcScript->editCutAction();
}
void winScriptEditor::btnCopy_Action() {
    if (btnCopy->isEnabled())
        m_ftcScript->editCopyAction();
}

void winScriptEditor::UpdateStyleControls() {}
void winScriptEditor::ChangeCase() {}
void winScriptEditor::Indent() {}
void winScriptEditor::cvStrikethrough_Action() {}
void winScriptEditor::btnChangeCaseArrow_Action() {}
void winScriptEditor::btnChangeCase_Action() {}
void winScriptEditor::btnIndent_Action() {}
void winScriptEditor::cboFontSize_FontSizeChanged() {}
void winScriptEditor::cboFont_FontChanged() {}

#define SIZE_ACTION(n)                                                                                          \
    bool winScriptEditor::_Size##n##_Action() {                                                                 \
        changeFontSize(n);                                                                                      \
        return true;                                                                                            \
    }
SIZE_ACTION(9)
SIZE_ACTION(10)
SIZE_ACTION(12)
SIZE_ACTION(14)
SIZE_ACTION(18)
SIZE_ACTION(24)
SIZE_ACTION(32)
SIZE_ACTION(48)
SIZE_ACTION(72)
#undef SIZE_ACTION

// Line spacing, find and spelling come with their own commands.
bool winScriptEditor::_LineSpacing_1_Action() { return true; }
bool winScriptEditor::_LineSpacing_15_Action() { return true; }
bool winScriptEditor::_LineSpacing_2_Action() { return true; }
bool winScriptEditor::_LineSpacing_25_Action() { return true; }
bool winScriptEditor::_LineSpacing_3_Action() { return true; }
bool winScriptEditor::_EditFind_Action() { return true; }
bool winScriptEditor::_EditFindAndReplace_Action() { return true; }
bool winScriptEditor::_EditSpellCheck_Action() { return true; }
