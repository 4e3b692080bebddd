// Prompting from the editor: the preview, the speed slider, the start and end of prompting.
#include "editor/window/winScriptEditor.h"

#include "common/IApplicationServices.h"
#include "scripts/clsScript.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/ccMiniSlider.h"
#include "editor/window/ccScriptFileMenu.h"
#include "platform/PagePanel.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "prompter/windows/winPrompterFullScreen.h"
#include "prompter/windows/winPrompterFullScreenDirect.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"

namespace {

// Set while the slider follows the preview (UpdateSpeed): that value is no user's choice, so
// it must not reach a running prompter window.
bool followingPreview = false;

} // namespace

std::function<void(const std::exception&)> winScriptEditor::reportBug = [](const std::exception& error) {
    if (IApplicationServices* services = IApplicationServices::Get())
        services->ReportBug(error);
};

void winScriptEditor::btnPrompt_Action() { BeginPrompting(); }

void winScriptEditor::BeginPrompting() {
    const std::shared_ptr<clsScript> script = m_oScript;
    if (!script)
        return;
    if (script->Prompter) {
        script->Prompter->Show();
        return;
    }
    if (script->MiniPrompter)
        script->MiniPrompter->ccPrompter().StopAnimation();
    script->CreatePrompter();
    IPrompterWindow* window = script->Prompter;
    if (!window)
        return;
    // A full-screen prompter covers the preview: its copy goes first, so that the prompter's
    // own copy takes the memory it leaves.
    if (script->MiniPrompter &&
        (dynamic_cast<winPrompterFullScreenDirect*>(window) || dynamic_cast<winPrompterFullScreen*>(window)))
        script->MiniPrompter->ReleaseCopy();
    try {
        window->DisplayScript(script, getDoc());
        script->ShowPrompter();
    } catch (const RuntimeException& error) {
        // A window that could not be given its script is no use: it goes, so that the next
        // Prompt makes a new one, and the preview runs again.
        if (script->Prompter == window) {
            try {
                window->Close();
            } catch (const RuntimeException&) {
            }
            if (script->Prompter == window)
                script->Prompter = nullptr;
        }
        if (script->MiniPrompter)
            script->MiniPrompter->ccPrompter().StartAnimation();
        if (reportBug)
            reportBug(error);
    }
}

void winScriptEditor::CreateMiniPrompter() {
    if (!m_oScript || m_oScript->MiniPrompter)
        return;
    QWidget* page = ppMain->page(2);
    auto* preview = new ccPrompterDirect(true, page);
    preview->setObjectName(QStringLiteral("MiniPrompter"));
    m_oScript->MiniPrompter = preview;
    // The preview goes with this window; a script that outlives it must not keep it.
    const std::weak_ptr<clsScript> owner = m_oScript;
    QObject::connect(preview, &QObject::destroyed, [owner, preview] {
        if (const std::shared_ptr<clsScript> script = owner.lock(); script && script->MiniPrompter == preview)
            script->MiniPrompter = nullptr;
    });
    // Made out of sight at its own size, then laid over the area the file panel covers.
    preview->move(-5000, 0);
    preview->show();
    preview->PositionControls();
    const QRect file = PlaceOf(oFileMenu);
    m_locks.add(preview, QRect(20, file.top(), file.width(), file.height()),
                EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom, m_content->size());
}

void winScriptEditor::ccMiniSlider1_ValueChanged() {
    if (!ccMiniSlider1->isEnabled() || !m_oScript || !m_oScript->MiniPrompter)
        return;
    const double value = ccMiniSlider1->Value();
    const std::shared_ptr<clsScript> script = m_oScript;
    script->MiniPrompter->ChangeSpeed(value);
    if (script->Prompter && !followingPreview)
        script->Prompter->ChangeSpeed(value);
}

void winScriptEditor::ChangeSpeed(double speed) {
    if (speed != ccMiniSlider1->Value())
        ccMiniSlider1->setValue(speed);
}

void winScriptEditor::UpdateSpeed() {
    if (!m_oScript || !m_oScript->MiniPrompter)
        return;
    const double shown = m_oScript->MiniPrompter->CurrentSpeed();
    if (shown == ccMiniSlider1->Value())
        return;
    const bool held = followingPreview;
    followingPreview = true;
    ccMiniSlider1->setValue(shown);
    followingPreview = held;
}

void winScriptEditor::ScrollToOffset(const FTInsertionOffset& position) {
    FTDocument* doc = getDoc();
    doc->setInsertionPoint(position, true);
    m_ftcScript->update(true, true, 0);
    m_ftcScript->scrollToCaret();
}

void winScriptEditor::DonePrompting() {
    if (m_oScript && m_oScript->MiniPrompter)
        m_oScript->MiniPrompter->ccPrompter().StartAnimation();
}
