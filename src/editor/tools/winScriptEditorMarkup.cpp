// The markup colours of the Home page: the default swatch and the four markup swatches colour
// the selection (or the word at the caret) as one "Text Color" step.
#include "editor/window/winScriptEditor.h"

#include "common/mScriptEditorUtil.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsEditorPictureButton.h"

namespace {
void colourSelection(ftcScriptEditor* control, const std::vector<Color>& markup, size_t index) {
    if (control && index < markup.size())
        control->changeTextColor(markup[index]);
}
} // namespace

void winScriptEditor::SetMarkupIcons() {
    clsEditorPictureButton* buttons[] = {cvColor1, cvColor2, cvColor3, cvColor4};
    for (size_t i = 0; i < 4 && i < m_arcMarkup.size(); ++i)
        buttons[i]->setIcon(mScriptEditorUtil::ColorIcon(m_arcMarkup[i], 16, 16));
}

void winScriptEditor::cvColor4_Action() { colourSelection(ftcScript(), m_arcMarkup, 3); }
void winScriptEditor::cvColor3_Action() { colourSelection(ftcScript(), m_arcMarkup, 2); }
void winScriptEditor::cvColor2_Action() { colourSelection(ftcScript(), m_arcMarkup, 1); }
void winScriptEditor::cvColor1_Action() { colourSelection(ftcScript(), m_arcMarkup, 0); }

void winScriptEditor::cvColorDefault_Action() {
    if (ftcScript())
        ftcScript()->changeTextColor(m_cDefault);
}
