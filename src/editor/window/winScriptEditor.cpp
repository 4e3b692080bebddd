#include "editor/window/winScriptEditor.h"

#include "app/clsScript.h"
#include "app/clsScriptList.h"
#include "app/clsScriptManager.h"
#include "app/mRecents.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"

#include <QCloseEvent>
#include <QEvent>

winScriptEditor::winScriptEditor() : ftcScript(std::make_unique<FormattedText>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1091, 547);
    tmrInterfaceUpdate.setPeriod(250);
    tmrInterfaceUpdate.setMode(Timer::Mode::Multiple);
    getDoc()->deleteAll();
}

winScriptEditor::~winScriptEditor() {
    // A window deleted without closing still lets go of its script.
    if (!m_bClosed)
        notifyClosed();
}

winScriptEditor* winScriptEditor::Create() {
    auto* window = new winScriptEditor;
    window->show();
    return window;
}

void winScriptEditor::setScript(std::shared_ptr<clsScript> script) {
    m_oScript = std::move(script);
    if (m_oScript)
        setTitle(m_oScript->Title());
}

void winScriptEditor::setTitle(const QString& title) {
    m_sTitle = title;
    // Qt reads "[*]" as the modified mark; doubled it shows as text.
    QString shown = title;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(shown + QStringLiteral("[*]"));
}

void winScriptEditor::setTop(int top) { move(x(), top); }
void winScriptEditor::setLeft(int left) { move(left, y()); }

void winScriptEditor::Show() {
    show();
    raise();
    activateWindow();
}

FTDocument* winScriptEditor::getDoc() const { return ftcScript->getDoc(); }

void winScriptEditor::clearControl() { getDoc()->deleteAll(); }

void winScriptEditor::setXML(const QString& xml) {
    tmrInterfaceUpdate.setMode(Timer::Mode::Off);
    clearControl();
    const bool held = ftcScript->setInhibitUpdates(true);
    try {
        getDoc()->setXML(xml);
    } catch (const XmlException&) {
        ftcScript->setInhibitUpdates(held);
        clearControl();
        throw;
    } catch (...) {
        ftcScript->setInhibitUpdates(held);
        throw;
    }
    ftcScript->setInhibitUpdates(held);
    tmrInterfaceUpdate.setMode(Timer::Mode::Multiple);
}

void winScriptEditor::setRTF(const QString& rtf) {
    tmrInterfaceUpdate.setMode(Timer::Mode::Off);
    clearControl();
    try {
        ftcScript->setRTF(rtf);
    } catch (...) {
        clearControl();
        throw;
    }
    tmrInterfaceUpdate.setMode(Timer::Mode::Multiple);
}

void winScriptEditor::setText(const QString& text) {
    tmrInterfaceUpdate.setMode(Timer::Mode::Off);
    clearControl();
    getDoc()->setText(text);
    tmrInterfaceUpdate.setMode(Timer::Mode::Multiple);
}

QString winScriptEditor::getXML() { return getDoc()->getXML(); }

void winScriptEditor::RefreshScriptList() {
    m_aroScriptRows.clear();
    if (!m_oScript || !m_oScript->ScriptManager)
        return;
    clsScriptList& list = m_oScript->ScriptManager->ScriptList();
    for (int i = 0; i < list.ItemCount(); ++i)
        m_aroScriptRows.push_back(list.Item(i));
}

void winScriptEditor::RefreshRecents() {
    m_aroRecentRows.clear();
    for (const auto& entry : mRecents::aroRecents())
        m_aroRecentRows.emplace_back(entry->text(), entry->fRecent);
}

void winScriptEditor::PreferencesChanged() {
    // The editor's own settings (default style, line spacing, standby) come with its Parts.
}

void winScriptEditor::ScrollToOffset(const FTInsertionOffset& position) { getDoc()->setInsertionPoint(position, true); }

void winScriptEditor::DonePrompting() {
    // No preview container yet: nothing to restart.
}

void winScriptEditor::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_oScript && m_oScript->ScriptManager)
        m_oScript->ScriptManager->Activate(this);
}

void winScriptEditor::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!m_bClosed)
        notifyClosed();
}

void winScriptEditor::notifyClosed() {
    m_bClosed = true;
    tmrInterfaceUpdate.setMode(Timer::Mode::Off);
    const std::shared_ptr<clsScript> script = m_oScript;
    if (script) {
        clsScriptManager* manager = script->ScriptManager;
        script->OnEditorClose();
        if (manager)
            manager->Deactivate(this);
    }
}

void winScriptEditor::changeFont(const QString& fontName) {
    FTDocument* doc = getDoc();
    if (!doc)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    doc->changeFont(fontName, start, end);
    ftcScript->update(true, true, 0);
    ftcScript->setFocusState(true);
}
