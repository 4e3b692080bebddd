// The container's commands that need its window as a window: its width and title, and the
// dialogs opened over it. Every prompter window and the preview are widgets.
#include "prompter/engine/ccScriptPrompter.h"

#include "editor/window/winScriptEditor.h"
#include "scripts/clsScript.h"
#include "platform/RuntimeException.h"
#include "preferences/winPreferences.h"
#include "prompter/engine/IPrompterWindow.h"
#include "prompter/windows/winTime.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QWidget* ccScriptPrompter::WindowWidget() const { return dynamic_cast<QWidget*>(m_wPrompter); }

double ccScriptPrompter::DisplayFrameIntervalUs() {
    // Every screen that may show a frame gets each of its own.
    double hz = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        hz = std::max(hz, screen->refreshRate());
    if (!(hz >= 1))
        hz = 60;
    return 1e6 / std::clamp(hz, 24.0, 240.0);
}

int ccScriptPrompter::WindowWidth() const {
    return requireObject(WindowWidget(), "prompter window")->width();
}

void ccScriptPrompter::SetWindowTitle(const QString& title) {
    if (QWidget* window = WindowWidget())
        window->setWindowTitle(title);
}

void ccScriptPrompter::PromptFitToTime() {
    m_oPrompter.Pause();
    QWidget* window = requireObject(WindowWidget(), "prompter window");
    QWidget* parent = window;
    if (bMiniPrompter && m_oScript && m_oScript->Editor)
        parent = m_oScript->Editor;
    auto* dialog = new winTime(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Display(&m_oPrompter, window);
    // Window-modal; returns at once while the frame timer goes on drawing the paused prompter.
    dialog->open();
}

void ccScriptPrompter::PromptSettings() {
    if (!m_oPrompter.Script())
        return;
    m_oPrompter.Pause();
    QWidget* window = requireObject(WindowWidget(), "prompter window");
    auto* preferences = new winPreferences(window);
    preferences->setAttribute(Qt::WA_DeleteOnClose);
    preferences->DisplayFromPrompter(window);
    preferences->setWindowModality(Qt::ApplicationModal);
    preferences->show();
}
