// The script editor's text control: live spelling and the Spell Check switch.
#include "common/FLM_Preferences.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/winScriptEditor.h"
#include "platform/SpellingGeneration.h"

void winScriptEditor::tmrSpellCheck_Action() {
    try {
        m_ftcScript->checkSpelling(true);
    } catch (...) {
        // A failing pass would fail on every tick: live spelling stops for the window's life.
        // Activation and the Spell Check switch set only the mode, so it stays stopped.
        tmrSpellCheck.setEnabled(false);
        throw;
    }
}

bool winScriptEditor::_EditSpellCheck_Action() {
    const bool on = !m_ftcScript->SpellCheckEnabled;
    m_ftcScript->SpellCheckEnabled = on;
    SpellingGeneration::raise();
    // Stored without the broadcast: other editors take it at their next activation.
    FLM_Preferences::SetBooleanValue(QStringLiteral("SpellCheckEnabled"), on);
    tmrSpellCheck.setMode(on ? Timer::Mode::Multiple : Timer::Mode::Off);
    if (!on)
        ftcScriptEditor::ClearMarksOfEveryScript();
    return true;
}
