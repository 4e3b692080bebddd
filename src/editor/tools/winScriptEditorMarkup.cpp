// The markup colours of the Home page.
#include "editor/window/winScriptEditor.h"

#include "app/mScriptEditorUtil.h"
#include "editor/window/clsEditorPictureButton.h"

void winScriptEditor::SetMarkupIcons() {
    clsEditorPictureButton* buttons[] = {cvColor1, cvColor2, cvColor3, cvColor4};
    for (size_t i = 0; i < 4 && i < m_arcMarkup.size(); ++i)
        buttons[i]->setIcon(mScriptEditorUtil::ColorIcon(m_arcMarkup[i], 16, 16));
}

void winScriptEditor::btnColorArrow_Action(int, int) {}
void winScriptEditor::cvColor4_Action() {}
void winScriptEditor::cvColor3_Action() {}
void winScriptEditor::cvColor2_Action() {}
void winScriptEditor::cvColor1_Action() {}
void winScriptEditor::cvColorDefault_Action() {}
