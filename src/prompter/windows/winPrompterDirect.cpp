/*
 * Forwards the window's duties to a PrompterDirectDisplay, which supplies the container, the
 * canvas and the key field. Script, speed and dialog calls go on to the container, while layout
 * and drawing go to the display. The display must exist before open(), since Open and the
 * accessors use it without a test. Losing activation pauses the engine, and an accepted close
 * closes the container.
 */
#include "prompter/windows/winPrompterDirect.h"

#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/windows/PrompterDirectDisplay.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterCanvas.h"

#include <QCloseEvent>
#include <QMenuBar>

winPrompterDirect::winPrompterDirect() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    m_content = new QWidget(this);
    // Tells Qt not to erase the background before painting, so the content has to be covered
    // completely by what is drawn on it.
    m_content->setAttribute(Qt::WA_OpaquePaintEvent);
    setCentralWidget(m_content);
    m_content->setMinimumSize(550, 64);
    m_content->setMaximumSize(32000, 32000);
    // Adds the menu bar's height so that 621 x 466 is left for the content when the bar sits
    // inside the window.
    resize(621, 466 + menuBar()->sizeHint().height());
    m_display = std::make_unique<PrompterDirectDisplay>(m_content, false);
    menuHandlers().Register(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    open();
}

// Defined here because the display type is incomplete in the header and unique_ptr needs it
// complete to delete it.
winPrompterDirect::~winPrompterDirect() = default;

std::shared_ptr<clsScript> winPrompterDirect::Script() const { return m_display->container().Script(); }
ccScriptPrompter& winPrompterDirect::ccPrompter() { return m_display->container(); }
clsPrompterCanvas& winPrompterDirect::cvPrompter() { return m_display->canvas(); }
QWidget& winPrompterDirect::efKeyPress() { return m_display->keyField(); }

void winPrompterDirect::Open() {
    m_display->Open(this);
    PositionControls();
    m_display->keyField().setFocus();
}

void winPrompterDirect::AdvancePrompter(double elapsedMs) { ccPrompter().oPrompter().AdvancePrompter(elapsedMs); }

void winPrompterDirect::ChangeSpeed(double speed) { ccPrompter().setCurrentSpeed(speed); }

void winPrompterDirect::DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) {
    // The window is shown before the script is loaded, and the layout is repeated afterwards with
    // the content's size at that point.
    Show();
    ccPrompter().oPrompter().AutoHide = true;
    ccPrompter().DisplayScript(script, document, 0);
    PositionControls();
}

// Passes the content size in logical units, without applying the device pixel ratio.
void winPrompterDirect::PositionControls() { m_display->Place(m_content->width(), m_content->height()); }

void winPrompterDirect::Reload() {
    ccPrompter().Reload();
    PositionControls();
}

void winPrompterDirect::Render() {
    m_display->Render();
}

void winPrompterDirect::Show() {
    show();
    raise();
    activateWindow();
}

void winPrompterDirect::ShowFitToTime() { ccPrompter().PromptFitToTime(); }

void winPrompterDirect::ShowSettings() { ccPrompter().PromptSettings(); }

bool winPrompterDirect::_FileClose_Action() {
    close();
    return true;
}

void winPrompterDirect::changeEvent(QEvent* event) {
    WindowMenuWindow::changeEvent(event);
    // The base class has handled the event by now. Only the loss of activation matters; regaining
    // it does not resume the prompter.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ccPrompter().oPrompter().Pause();
}

void winPrompterDirect::resizeEvent(QResizeEvent* event) {
    WindowMenuWindow::resizeEvent(event);
    // The resize in the constructor comes before the display is made, so a resize event may find
    // it null.
    if (m_display)
        PositionControls();
}

void winPrompterDirect::closeEvent(QCloseEvent* event) {
    WindowMenuWindow::closeEvent(event);
    // A refused close leaves the container running, because the window stays.
    if (event->isAccepted())
        ccPrompter().Close();
}
