// The editor window's markup colours: its default colour and its own copy of the four stored
// markup colours, changed through the markup colour dialog.
#include "editor/window/winScriptEditor.h"

#include "scripts/clsScript.h"
#include "editor/tools/winScriptMarkupColor.h"

void winScriptEditor::LoadMarkupColors() {
    m_cDefault = Color(0, 0, 0);
    m_arcMarkup.clear();
    for (int i = 0; i < 4; ++i)
        m_arcMarkup.push_back(winScriptMarkupColor::StoredMarkup(i));
}

void winScriptEditor::btnColorArrow_Action(int, int) {
    winScriptMarkupColor dialog(this);
    // Centred over the editor, 50 pixels below its top (whole pixels, toward zero).
    const int left = Left() + (width() - winScriptMarkupColor::kWidth) / 2;
    dialog.setGeometry(left, Top() + 50, winScriptMarkupColor::kWidth, winScriptMarkupColor::kHeight);
    dialog.exec();
    if (dialog.Cancelled)
        return;
    for (int i = 0; i < 4; ++i)
        m_arcMarkup[static_cast<size_t>(i)] = winScriptMarkupColor::StoredMarkup(i);
    SetMarkupIcons();
}

