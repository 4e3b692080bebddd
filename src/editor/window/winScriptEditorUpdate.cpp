// The periodic interface update: one pass keeps the enabled and up-or-down states of the
// window's command controls in line with the text, the clipboard, the undo history, the
// script's file and the prompter settings. A control is written only when its state differs,
// so an idle pass changes and paints nothing.
#include "editor/window/winScriptEditor.h"

#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/PagePanel.h"
#include "platform/RuntimeException.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "textengine/document/FTDocument.h"

namespace {

// requireObject comes first because the next line already reads through the pointer.
void enableItem(const std::shared_ptr<clsToolbarItem>& item, bool enabled) {
    requireObject(item.get(), "toolbar item");
    if (item->Enabled() != enabled)
        item->setEnabled(enabled);
}

// True when the state changed.
bool enableButton(clsEditorPictureButton* button, bool enabled) {
    requireObject(button, "button");
    if (button->isEnabled() == enabled)
        return false;
    button->setEnabled(enabled);
    // Callers use this answer to repaint only after a real change.
    return true;
}

// No disabled button stays pressed.
void releaseButton(clsEditorPictureButton* button) {
    if (!button->isEnabled() && button->Value())
        button->setValue(false);
}

} // namespace

// Without a script the pass ends here and the controls keep their last state. Past that point the
// text's answers are gathered before the controls that depend on them are written.
void winScriptEditor::UpdateUI() {
    if (!m_oScript)
        return;
    UpdateStyleControls();

    ftcScriptEditor& text = *requireObject(m_ftcScript.get(), "text control");
    // Each answer is read once and given to both the toolbar item and the button, so the two
    // cannot disagree within a pass.
    const bool copy = text.isCopyActionAvailable();
    const bool paste = text.isPasteActionAvailable();
    const bool cut = text.isCutActionAvailable();
    const bool clear = text.isClearActionAvailable();
    const bool selection = requireObject(text.getDoc(), "document")->isSelected(false);

    requireObject(tbr, "toolbar");
    enableItem(tbr->tiCopy, copy);
    enableItem(tbr->tiPaste, paste);
    enableItem(tbr->tiCut, cut);
    enableItem(tbr->tiDelete, clear);

    for (auto [button, enabled] : {std::pair{btnCopy, copy}, std::pair{btnCut, cut}, std::pair{btnPaste, paste}}) {
        if (enableButton(button, enabled))
            button->Invalidate();
        // This must follow enableButton, because it looks at the state just set. If Copy is
        // pressed when copying stops being possible, the button is first disabled and repainted,
        // then its value goes back to false.
        releaseButton(button);
    }
    enableButton(btnChangeCase, selection);
    const bool indent = HasIndent();
    // Here the pressed look follows the text; whether the button is enabled is not touched.
    if (requireObject(btnIndent)->Value() != indent) {
        btnIndent->setValue(indent);
        btnIndent->Invalidate();
    }

    const bool undo = text.isUndoActionAvailable();
    const bool redo = text.isRedoActionAvailable();
    enableItem(tbr->tiUndo, undo);
    enableItem(tbr->tiRedo, redo);
    enableButton(btnUndo, undo);
    releaseButton(btnUndo);
    enableButton(btnRedo, redo);
    releaseButton(btnRedo);

    requireObject(oFileMenu, "file panel");
    const bool save = IsFileSaveActionAvailable();
    enableItem(tbr->tiSave, save);
    oFileMenu->SaveEnabled(save);
    const bool saveAs = IsFileSaveAsActionAvailable();
    enableItem(tbr->tiSaveAs, saveAs);
    oFileMenu->SaveAsEnabled(saveAs);
    const bool revert = IsFileRevertActionAvailable();
    enableItem(tbr->tiRevert, revert);
    oFileMenu->RevertEnabled(revert);

    struct Setting {
        clsEditorPictureButton* button;
        // A function rather than a value, so the loop asks for the setting when it reaches the
        // row.
        bool (*preference)();
        bool redisplay; // the preview shows the setting
    };
    const Setting settings[] = {
        {btnVertical, mPreferences::VerticalMirror, true},   {btnHorizontal, mPreferences::HorizontalMirror, true},
        {btnFullScreen, mPreferences::FullScreenMode, false}, {btnDualScreen, mPreferences::DualScreenMode, false},
        {btnShowTimer, mPreferences::ShowTimer, true},       {btnLooping, mPreferences::ContinuousLoop, true},
    };
    for (const Setting& s : settings) {
        const bool wanted = s.preference();
        if (requireObject(s.button)->Value() != wanted) {
            // Runs only on a difference, and leaves the button enabled even if it was disabled
            // before.
            s.button->setEnabled(false);
            s.button->setValue(wanted);
            s.button->setEnabled(true);
            // (No preview yet: nothing to redisplay.)
            if (s.redisplay && ppMain->Value() == 2 && m_oScript->MiniPrompter) {
                // The preview is redrawn from the document of the script's own editor window,
                // which is looked up through the script rather than taken to be this window.
                winScriptEditor* editor = requireObject(m_oScript->Editor.data(), "editor window");
                m_oScript->MiniPrompter->DisplayScript(m_oScript, editor->getDoc());
            }
        }
        // Stands outside the comparison above so that the arrow is corrected even when the timer
        // button already had the right value. It comes after that block so that it sees the new
        // value: a timer just switched on enables its arrow in the same pass.
        if (s.button == btnShowTimer && enableButton(btnShowTimerArrow, btnShowTimer->Value()))
            btnShowTimerArrow->Invalidate();
    }

    UpdateSpeed();
    RebuildColorButtons(false);
}
