/*
 * Embeds a picture-composing prompter as a widget and passes the window interface's calls on to
 * its container and engine. Drawing ends in Render, which may first put the frame timer to rest,
 * keep the old picture or lay the script out again. Render switches the timer off while the page
 * is hidden and showEvent switches it on again, so the two must be changed together.
 */
#include "prompter/windows/ccPrompterDirect.h"

#include "editor/window/winScriptEditor.h"
#include "scripts/clsScript.h"
#include "platform/KeyCodes.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/windows/PrompterDirectDisplay.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterCanvas.h"

#include <QKeyEvent>

ccPrompterDirect::ccPrompterDirect(bool isMiniPrompter, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(621, 466);
    m_display = std::make_unique<PrompterDirectDisplay>(this, isMiniPrompter);
    bMiniPrompter = isMiniPrompter;
    ccPrompter().bMiniPrompter = isMiniPrompter;
    // The opening.
    m_display->Open(this);
    PositionControls();
    // Follows the layout and puts the field outside the visible area; it can still take the focus
    // there.
    m_display->keyField().move(-500, -500);
    m_display->keyField().setFocus();
}

// Destroys m_display before the QWidget base deletes its children, so the display can still delete
// its own controls.
ccPrompterDirect::~ccPrompterDirect() = default;

ccScriptPrompter& ccPrompterDirect::ccPrompter() { return m_display->container(); }
clsPrompterCanvas& ccPrompterDirect::cvPrompter() { return m_display->canvas(); }
QWidget& ccPrompterDirect::efKeyPress() { return m_display->keyField(); }

double ccPrompterDirect::CurrentSpeed() {
    mCurrentSpeed = ccPrompter().CurrentSpeed();
    return mCurrentSpeed;
}

void ccPrompterDirect::setCurrentSpeed(double value) {
    // An exact comparison: it stops a value just read from the container from being written back.
    if (value == ccPrompter().CurrentSpeed())
        return;
    mCurrentSpeed = value;
    ccPrompter().setCurrentSpeed(value);
}

bool ccPrompterDirect::IsPrompting() const {
    const std::shared_ptr<clsScript>& script = m_display->container().Script();
    return script && script->Prompter;
}

void ccPrompterDirect::AdvancePrompter(double elapsedMs) { ccPrompter().oPrompter().AdvancePrompter(elapsedMs); }

void ccPrompterDirect::ChangeSpeed(double speed) { ccPrompter().setCurrentSpeed(speed); }

void ccPrompterDirect::DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) {
    // Both scripts count: the new one may have a prompter window, or the one on display may. In
    // either case the new script is not taken over here.
    if ((script && script->Prompter) || IsPrompting()) {
        Render();
        return;
    }
    ccPrompter().oPrompter().AutoHide = true;
    ccPrompter().DisplayScript(script, document, 0);
    PositionControls();
}

bool ccPrompterDirect::UnderPrompter() const {
    const std::shared_ptr<clsScript>& script = m_display->container().Script();
    // The prompter is known only by its interface, so the cast finds its widget; one that is no
    // widget counts as not covering.
    const auto* prompter = script ? dynamic_cast<const QWidget*>(script->Prompter) : nullptr;
    const QWidget* own = window();
    if (!prompter || !prompter->isVisible() || !own)
        return false;
    // Global frame rectangles are compared. A prompter of 1920 x 1080 at (0, 0) contains an editor
    // of 1200 x 800 at (100, 100), but not one at (1000, 100), whose right part sticks out.
    return !own->isVisible() || prompter->frameGeometry().contains(own->frameGeometry());
}

void ccPrompterDirect::ReleaseCopy() { ccPrompter().ReleaseCopy(); }

void ccPrompterDirect::PausePrompting() { ccPrompter().oPrompter().Pause(); }

void ccPrompterDirect::PositionControls() { m_display->Place(width(), height()); }

void ccPrompterDirect::Reload() {
    if (IsPrompting()) {
        Render();
        return;
    }
    ccPrompter().Reload();
    PositionControls();
}

void ccPrompterDirect::Render() {
    // A preview whose page is not shown composes nothing; while it is still its timer rests
    // until the page shows again.
    if (!isVisible()) {
        // A running engine keeps its timer even when hidden, since prompting must go on.
        if (clsPrompterTimer* timer = ccPrompter().PrompterTimer(); timer && !ccPrompter().oPrompter().IsRunning())
            timer->setMode(Timer::Mode::Off);
        return;
    }
    if (ccPrompter().CopyReleased()) {
        // Out of sight the canvas keeps the frame it shows.
        if (UnderPrompter() && !window()->isActiveWindow())
            return;
        const std::shared_ptr<clsScript>& script = ccPrompter().Script();
        // The layout needs the editor's document; without a script or an editor nothing is drawn
        // and the copy stays released.
        if (!script || script->Editor.isNull())
            return;
        ccPrompter().RestoreCopy(script->Editor->getDoc());
    }
    m_display->Render();
}

void ccPrompterDirect::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a timer that is off is restarted; one already counting keeps its mode. Without this a
    // preview put to rest by Render would stay still.
    if (clsPrompterTimer* timer = ccPrompter().PrompterTimer(); timer && timer->mode() == Timer::Mode::Off) {
        timer->setMode(Timer::Mode::Multiple);
        timer->Wake();
    }
}

void ccPrompterDirect::ShowFitToTime() { ccPrompter().PromptFitToTime(); }

void ccPrompterDirect::ShowSettings() { ccPrompter().PromptSettings(); }

void ccPrompterDirect::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Activation changes arrive for both gaining and losing; only the loss pauses the engine.
    if (event->type() == QEvent::ActivationChange && window() && !window()->isActiveWindow())
        ccPrompter().oPrompter().Pause();
}

void ccPrompterDirect::keyPressEvent(QKeyEvent* event) {
    if (const auto key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text()))
        ccPrompter().HandleKeyDown(key->key);
    // Accepted even without an old key, so no press travels on to the parent widget.
    event->accept();
}

void ccPrompterDirect::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor sets the size before it makes the display, so there may be nothing to place
    // yet.
    if (m_display)
        PositionControls();
}
