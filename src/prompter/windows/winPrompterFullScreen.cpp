#include "prompter/windows/winPrompterFullScreen.h"

#include "app/clsScript.h"

#include <QCloseEvent>

winPrompterFullScreen::winPrompterFullScreen() {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 600);
}

winPrompterFullScreen::~winPrompterFullScreen() = default;

void winPrompterFullScreen::DisplayScript(std::shared_ptr<clsScript> script, FTDocument*) {
    if (script != m_oScript) {
        if (m_oScript && m_oScript->Prompter == this)
            m_oScript->Prompter = nullptr;
        m_oScript = std::move(script);
    }
    if (m_oScript)
        setWindowTitle(m_oScript->Title());
}

void winPrompterFullScreen::Show() {
    show();
    raise();
    activateWindow();
}

void winPrompterFullScreen::closeEvent(QCloseEvent* event) {
    const std::shared_ptr<clsScript> script = std::move(m_oScript);
    if (script && script->Prompter == this)
        script->OnPrompterClose(nullptr);
    event->accept();
}
