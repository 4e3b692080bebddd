/*
 * Runs one editor window around a formatted text control and the script it shows. Create builds,
 * opens, places and shows the window; gaining activation starts the timers and losing it stops
 * them. Loading pauses the interface update, empties the text, fills it and starts the update
 * again. Closing first asks about unsaved changes, then tells the toolbar, the script and its
 * manager, and m_bClosed keeps the destructor from telling them twice.
 */
#include "editor/window/winScriptEditor.h"

#include "common/FLM.h"
#include "common/FLM_Preferences.h"
#include "common/clsPictureButton.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptList.h"
#include "scripts/clsScriptManager.h"
#include "scripts/mRecents.h"
#include "common/mScriptEditorUtil.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/cCustomTabs.h"
#include "editor/window/ccScriptFileMenu.h"
#include "editor/window/ccScriptList.h"
#include "editor/window/clsEditorPictureButton.h"
#include "editor/window/clsToolbarButtonListener.h"
#include "platform/Application.h"
#include "platform/FTScrollbar.h"
#include "platform/LineMBS.h"
#include "platform/SpellingGeneration.h"
#include "common/DrawnControl.h"
#include "editor/window/clsScriptEditorToolbar.h"
#include "platform/MessageSheet.h"
#include "platform/PagePanel.h"
#include "platform/RuntimeException.h"
#include "platform/WindowList.h"
#include "platform/WindowToolbarButton.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/ccPrompterDirect.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QPainter>

// Replaceable from outside; when emptied, a change of screen shows nothing.
std::function<void(QWidget*)> winScriptEditor::showStandBy = [](QWidget* window) { mPrompter::ShowStandBy(window); };

winScriptEditor::winScriptEditor() : m_content(new QWidget), m_locks(m_content) {
    // Qt deletes the window after an accepted close, so nobody else may delete it or keep a plain
    // pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    // Searching and the markup dialog work before Open too.
    LoadMarkupColors();
}

winScriptEditor::~winScriptEditor() {
    // A window deleted without closing still lets go of its script.
    if (!m_bClosed)
        notifyClosed();
    tmrUpdateUI.setMode(Timer::Mode::Off);
    tmrSpellCheck.setMode(Timer::Mode::Off);
    // The canvas refers to the control: it goes first.
    delete ftcScriptCanvas;
    // TakeKeyboard tests this pointer, so it must not be left dangling.
    ftcScriptCanvas = nullptr;
}

winScriptEditor* winScriptEditor::Create() {
    auto* window = new winScriptEditor;
    // Opened before it is placed and shown, so the controls are set up when the window first
    // appears.
    window->open();
    // Cascaded from the editor in front, so that it neither hides that one nor runs off the
    // screen; the first one is placed by the system where it fits.
    QWidget* front = nullptr;
    for (QWidget* other : WindowList::windows())
        if (other != window && qobject_cast<winScriptEditor*>(other) && other->isVisible()) {
            front = other;
            break;
        }
    if (front)
        FLM::CascadeFrom(window, front);
    else
        FLM::FitOnScreen(window);
    window->show();
    return window;
}

FormattedText* winScriptEditor::TextControl() const { return m_ftcScript.get(); }

QWidget* winScriptEditor::Control(const QString& name) const {
    for (const auto& [n, w] : m_aroControls)
        if (n == name)
            return w;
    return nullptr;
}

clsScriptManager* winScriptEditor::ScriptManager() const {
    // A missing script throws, but the manager of an existing script can still be null; Activate
    // and notifyClosed test for that.
    if (!m_oScript)
        throw NilObjectException(QStringLiteral("winScriptEditor.ScriptManager: no script"));
    return m_oScript->ScriptManager;
}

// ---- Open, activation, closing ----

void winScriptEditor::OpenControls() {
    // A second run would empty the document through deleteAll and register the toolbar's edge lock
    // again.
    if (m_bControlsOpened)
        return;
    m_bControlsOpened = true;
    for (const auto& [name, w] : m_aroControls) {
        if (w == ftcScriptCanvas) {
            m_ftcScript->open();
            // The new document's default paragraph style is the window's (the settings'):
            // the control cannot ask its owner while it builds the document.
            FTDocument* doc = m_ftcScript->getDoc();
            doc->setDefaultParagraphStyle(doc->createDefaultParagraphStyle());
            doc->deleteAll();
        }
        else if (auto* d = dynamic_cast<DrawnControl*>(w))
            d->open();
        else if (auto* f = dynamic_cast<ccScriptFileMenu*>(w))
            f->open();
        else if (auto* line = dynamic_cast<LineMBS*>(w))
            line->open();
    }
    // The toolbar placed itself across the top of the window: from now on it follows the
    // window's width from there.
    m_locks.add(tbr, tbr->geometry(), EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right, m_content->size());
}

void winScriptEditor::Open() {
    // Must come first: the steps below use the document and the controls that this opens.
    OpenControls();
    // 1. The text control fits itself.
    m_ftcScript->resize();
    // 2. The editor background.
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, clsEditorPictureButton::kEditorBackcolor.toQColor());
    m_content->setPalette(pal);
    // A plain child widget does not fill its own background, so the palette colour would not show
    // without this.
    m_content->setAutoFillBackground(true);
    // 3. Icons.
    SetPalletIcons();
    SetMiniPrompterIcons();
    SetWindowIcons();
    // 4.
    UpdateStyleControls();
    // 5.–8. Default and markup colours.
    LoadMarkupColors();
    cvColorDefault->setIcon(mScriptEditorUtil::ColorIcon(m_cDefault, 16, 16));
    SetMarkupIcons();
    // 9. Live spelling.
    const bool spelling = FLM_Preferences::BooleanValue(QStringLiteral("SpellCheckEnabled"), true);
    // Compared before the new setting is stored, so the generation is raised only by a real
    // change.
    if (spelling != m_ftcScript->SpellCheckEnabled)
        SpellingGeneration::raise();
    m_ftcScript->SpellCheckEnabled = spelling;
    // 10. The toolbar button and its listener.
    toolbarButton->show();
    m_oToolbarButtonListenerMacOS = std::make_unique<clsToolbarButtonListener>(this);
    // Has to follow the assignment above: destroying a previous listener clears the button's
    // callback, which would undo an earlier binding.
    m_oToolbarButtonListenerMacOS->Listen(toolbarButton);
    // 11. The script list beside its button.
    const QRect list = PlaceOf(oScriptList);
    // The list takes its top from its button and its height from the page panel, while its left
    // and width stay.
    m_locks.record(oScriptList,
                   QRect(list.left(), PlaceOf(btnScriptList).top(), list.width(), PlaceOf(ppMain).height()));
    // 12.
    m_iScreen = FLM::CurrentScreen(this);
    // The keyboard starts in the script's text: what the user types first goes there.
    TakeKeyboard();
}

void winScriptEditor::TakeKeyboard() {
    // isVisibleTo asks whether the canvas would show once the window does, so this also works from
    // Open, before the window is shown. A canvas on a hidden page does not take the keyboard.
    if (ftcScriptCanvas && ftcScriptCanvas->isVisibleTo(this))
        ftcScriptCanvas->setFocus(Qt::ActiveWindowFocusReason);
}

void winScriptEditor::Activate() {
    if (FLM_Preferences::BooleanValue(QStringLiteral("SpellCheckEnabled"), true))
        tmrSpellCheck.setMode(Timer::Mode::Multiple);
    m_content->update();
    if (m_oScript && m_oScript->MiniPrompter && ccTabMain->Value() == 2) {
        // The local copy keeps the script alive through the calls, even if the window's own
        // reference changes meanwhile. Deactivate and ccTabMain_Change use the same page index, 2,
        // for the mini prompter.
        const std::shared_ptr<clsScript> script = m_oScript;
        script->MiniPrompter->Render();
        script->MiniPrompter->Reload();
        script->MiniPrompter->DisplayScript(script, getDoc());
    }
    if (m_oScript && m_oScript->ScriptManager)
        m_oScript->ScriptManager->Activate(this);
    tmrUpdateUI.setMode(Timer::Mode::Multiple);
}

// Undoes Activate's timers and redraws the mini prompter, but does not tell the manager; that
// happens at closing.
void winScriptEditor::Deactivate() {
    tmrSpellCheck.setMode(Timer::Mode::Off);
    m_content->update();
    if (m_oScript && m_oScript->MiniPrompter && ccTabMain->Value() == 2)
        m_oScript->MiniPrompter->Render();
    tmrUpdateUI.setMode(Timer::Mode::Off);
}

void winScriptEditor::changeEvent(QEvent* event) {
    WindowMenuWindow::changeEvent(event);
    // After closing, an activation change would start the timers again and report a closed window
    // to the manager.
    if (event->type() != QEvent::ActivationChange || m_bClosed)
        return;
    const bool active = isActiveWindow();
    // Acts only on a real change, so a repeated event does not run Activate or Deactivate twice.
    if (active == m_bActive)
        return;
    m_bActive = active;
    if (active)
        Activate();
    else
        Deactivate();
}

// True keeps the window open. Without a script or without changes there is nothing to ask.
bool winScriptEditor::CancelClose(bool) {
    if (!m_oScript || !m_oScript->Modified())
        return false;
    // A signal or the session's end: nobody is there to answer, so the window closes as with
    // Don't Save.
    if (Application::QuittingWithoutQuestions())
        return false;
    MessageSheetRequest request;
    request.window = this;
    request.icon = MessageSheetRequest::Icon::Question;
    request.message = QStringLiteral("Do you want to save your changes to \"%1\"?").arg(m_oScript->Title());
    request.explanation = QStringLiteral("Your changes will be lost if you do not save.");
    request.actionCaption = m_oScript->IsSaved() ? QStringLiteral("&Save") : QStringLiteral("&Save...");
    request.cancelCaption = QStringLiteral("Cancel");
    request.alternateCaption = QStringLiteral("&Don't Save");
    // Brings the window forward first, so the question appears on the script it is about.
    Show();
    // 1 is the action button and 3 the alternate one; any other answer counts as Cancel.
    switch (showMessageSheet(request)) {
    case 1: {
        const std::shared_ptr<clsScript> script = m_oScript;
        // A save that does not succeed keeps the window open, so the changes are not lost.
        return !script->Save();
    }
    case 3:
        return false;
    default:
        return true;
    }
}

void winScriptEditor::closeEvent(QCloseEvent* event) {
    // A window that has already let go of its script closes without a second question or a second
    // notice.
    if (m_bClosed) {
        event->accept();
        return;
    }
    if (CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    WindowMenuWindow::closeEvent(event);
    Close();
}

// Neither hides nor deletes the window: it only gives the notices, and closeEvent calls it once
// the close is accepted.
void winScriptEditor::Close() { notifyClosed(); }

void winScriptEditor::notifyClosed() {
    // Set before the calls below, so an activation change during them is ignored.
    m_bClosed = true;
    tmrUpdateUI.setMode(Timer::Mode::Off);
    tmrSpellCheck.setMode(Timer::Mode::Off);
    if (tbr)
        tbr->Close();
    // The script is held locally and its manager read before OnEditorClose, so the last step does
    // not depend on what that call does to either reference.
    const std::shared_ptr<clsScript> script = m_oScript;
    if (script) {
        clsScriptManager* manager = script->ScriptManager;
        script->OnEditorClose();
        if (manager)
            manager->Deactivate(this);
    }
}

void winScriptEditor::moveEvent(QMoveEvent* event) {
    WindowMenuWindow::moveEvent(event);
    Moved();
}

void winScriptEditor::Moved() {
    const int screen = FLM::CurrentScreen(this);
    // Moves within one screen end here; only a change of screen brings up the stand-by display.
    if (screen == m_iScreen)
        return;
    if (showStandBy)
        showStandBy(this);
    m_iScreen = screen;
}

bool winScriptEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content) {
        if (event->type() == QEvent::Paint) {
            PaintFrame(m_content);
        } else if (event->type() == QEvent::Resize) {
            // The locks place the child controls first, because Resize then fits the text to its
            // control's new size.
            m_locks.apply();
            Resize();
        }
    }
    return WindowMenuWindow::eventFilter(watched, event);
}

void winScriptEditor::PaintFrame(QWidget* content) {
    // Below the background, which Qt fills before this filter runs.
    QPainter p(content);
    p.setPen(kFrameColor.toQColor());
    const QRect r = PlaceOf(ppMain);
    const int L = r.left(), T = r.top(), W = r.width(), H = r.height();
    // Left, right and bottom only; the top stays open. For a panel at 10, 50 sized 200 by 100 the
    // sides run from y 49 to 150, at x 10 and 210, and the bottom lies at y 150.
    p.drawLine(L, T - 1, L, T + H);
    p.drawLine(L + W, T - 1, L + W, T + H);
    p.drawLine(L, T + H, L + W, T + H);
}

void winScriptEditor::Resize() {
    // Size changes can arrive before the text control has a document.
    if (m_ftcScript && m_ftcScript->getDoc())
        m_ftcScript->resize();
    if (btnScriptList)
        btnScriptList->Invalidate();
}

void winScriptEditor::tmrUpdateUI_Action() {
    // A failing update slows the timer to 1500 ms instead of stopping it, and the next success
    // returns it to 250 ms. Exceptions of other kinds pass through.
    try {
        UpdateUI();
        tmrUpdateUI.setPeriod(250);
    } catch (const RuntimeException&) {
        tmrUpdateUI.setPeriod(1500);
    }
}

// ---- Title and place ----

void winScriptEditor::setTitle(const QString& title) {
    m_sTitle = title;
    // Qt reads "[*]" as the modified mark; doubled it shows as text.
    QString shown = title;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The single mark at the end is the place where Qt shows the modified state. A title "Act[*]"
    // is handed over as "Act[*][*][*]" and reads "Act[*]".
    setWindowTitle(shown + QStringLiteral("[*]"));
}

void winScriptEditor::setTop(int top) { move(x(), top); }
void winScriptEditor::setLeft(int left) { move(left, y()); }

void winScriptEditor::Show() {
    show();
    raise();
    activateWindow();
    TakeKeyboard();
}

// ---- Document hand-off ----

void winScriptEditor::setScript(std::shared_ptr<clsScript> script) {
    m_oScript = std::move(script);
    // Null lets go of the script and leaves the title as it was.
    if (!m_oScript)
        return;
    setTitle(m_oScript->Title());
    CreateMiniPrompter();
}

FTDocument* winScriptEditor::getDoc() const { return m_ftcScript->getDoc(); }

// Needs the document, so the controls must have been opened before.
QString winScriptEditor::getXML() { return getDoc()->getXML(); }

// Shared by the loaders below: load fills the emptied text while the control's updates are held
// back.
void winScriptEditor::loadHeld(const std::function<void()>& load) {
    tmrUpdateUI.setMode(Timer::Mode::Off);
    m_ftcScript->deleteAll();
    // The earlier state is kept and put back on each way out, so a caller's own hold survives the
    // load.
    const bool held = m_ftcScript->setInhibitUpdates(true);
    try {
        load();
    } catch (const XmlException&) {
        // Broken XML may leave half a document, so it is emptied before the exception goes on;
        // after other exceptions the text stays as far as it got.
        m_ftcScript->deleteAll();
        m_ftcScript->setInhibitUpdates(held);
        throw;
    } catch (...) {
        m_ftcScript->setInhibitUpdates(held);
        throw;
    }
    m_ftcScript->setInhibitUpdates(held);
    // The control's own redraw ran while held: compose and draw now, or the page stays blank
    // until the control next gets the focus.
    m_ftcScript->updateFull();
    tmrUpdateUI.setMode(Timer::Mode::Multiple);
}

void winScriptEditor::setXML(const QString& xml) {
    loadHeld([&] { m_ftcScript->setXML(xml); });
}

void winScriptEditor::setXMLData(const QByteArray& data) {
    loadHeld([&] { m_ftcScript->setXMLData(data); });
}

void winScriptEditor::importContent(const QByteArray& data, const QString& extension) {
    loadHeld([&] { m_ftcScript->importContent(data, extension); });
}

void winScriptEditor::setRTF(const QString& rtf) {
    tmrUpdateUI.setMode(Timer::Mode::Off);
    // Updates are not held here, so no updateFull follows as it does in loadHeld. setText works
    // the same way.
    m_ftcScript->deleteAll();
    m_ftcScript->setRTF(rtf);
    tmrUpdateUI.setMode(Timer::Mode::Multiple);
}

void winScriptEditor::setText(const QString& text) {
    tmrUpdateUI.setMode(Timer::Mode::Off);
    m_ftcScript->deleteAll();
    m_ftcScript->setText(text);
    tmrUpdateUI.setMode(Timer::Mode::Multiple);
}

void winScriptEditor::SetTabPanel(int index) {
    // An index outside the panels is ignored; with three panels 0 to 2 are taken.
    if (index < 0 || index > ppMain->PanelCount() - 1)
        return;
    // Sets only the tab; the page itself is switched in ccTabMain_Change.
    ccTabMain->setValue(index);
}

int winScriptEditor::TabPanel() const { return ccTabMain->Value(); }

void winScriptEditor::ccTabMain_Change() {
    if (ccTabMain->Value() == 2) {
        m_content->update();
        if (m_oScript && m_oScript->MiniPrompter) {
            const std::shared_ptr<clsScript> script = m_oScript;
            script->MiniPrompter->Render();
            script->MiniPrompter->DisplayScript(script, getDoc());
        }
    }
    // Comes last, so the mini prompter has been given the current text before its page is shown.
    ppMain->setValue(ccTabMain->Value());
}

// ---- Lists ----

void winScriptEditor::RefreshRecents() { oFileMenu->LoadRecents(); }

std::vector<std::pair<QString, FileReference>> winScriptEditor::RecentRows() const { return oFileMenu->RecentRows(); }
