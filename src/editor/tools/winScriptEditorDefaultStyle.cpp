// The default paragraph style of a new script, made from the style settings, and the take-up
// of changed settings by the editor.
#include "editor/window/winScriptEditor.h"

#include "common/mPreferences.h"
#include "editor/tools/ftcScriptEditor.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"

namespace {

// Settings a user or a hand-edited file may have put out of range take their defaults.
int styleFontSize() {
    const int size = mPreferences::FontSize();
    return size >= 1 && size <= 1000 ? size : 12;
}

double styleLineSpacing() {
    const double spacing = mPreferences::LineSpacing();
    return spacing > 0 && spacing <= 10 ? spacing : 1.0;
}

} // namespace

std::shared_ptr<FTParagraphStyle> winScriptEditor::ftcScript_DefaultParagraphStyle() {
    auto style = std::make_shared<FTParagraphStyle>(m_ftcScript.get(), QString());
    ApplyDefaultParagraphStyle(*style);
    return style;
}

void winScriptEditor::ApplyDefaultParagraphStyle(FTParagraphStyle& style) {
    style.setFontName(mPreferences::FontName());
    style.setBold(mPreferences::Bold());
    style.setItalic(mPreferences::Italic());
    style.setStrikeThrough(mPreferences::Strikethrough());
    style.setUnderline(mPreferences::Underline());
    style.setFontSize(styleFontSize());
    const double spacing = styleLineSpacing();
    style.setLineSpacing(spacing);
    m_dLineSpacingApplied = spacing;
}

void winScriptEditor::PreferencesChanged() {
    if (showStandBy)
        showStandBy(this);
    FTDocument* doc = getDoc();
    if (!doc)
        return;
    const std::shared_ptr<FTParagraph> first = doc->getParagraph(0);
    if (doc->getParagraphCount() == 1 && first && first->getLength() == 0) {
        if (const std::shared_ptr<FTParagraphStyle> style = doc->getParagraphStyle(-1))
            ApplyDefaultParagraphStyle(*style);
        doc->deleteAll();
    } else if (const double spacing = styleLineSpacing(); spacing != m_dLineSpacingApplied) {
        // A script with text keeps its formatting; only a changed line-spacing setting
        // reaches it, so a broadcast for another setting leaves the user's spacing alone.
        // The user can undo it as the menu's spacing.
        lineSpacingStep(spacing);
        m_dLineSpacingApplied = spacing;
    }
    m_ftcScript->update(true, true, 0);
}
