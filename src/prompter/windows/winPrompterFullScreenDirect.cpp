/*
 * Runs full-screen prompting with plain painting, through one PrompterDirectDisplay that holds the
 * container, the operator's canvas and the key field. DisplayScript makes or drops the talent
 * window, PositionWindow derives an area that fits both screens, and the container then gets the
 * script with that width. Render draws through the display, which also receives the talent canvas
 * when there is one. The talent window only borrows the container, so it is closed or deleted
 * before the display goes.
 */
#include "prompter/windows/winPrompterFullScreenDirect.h"

#include "platform/Screens.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterDirectDisplay.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/winPrompterTalentScreenDirect.h"

#include <QCloseEvent>

#include <algorithm>

winPrompterFullScreenDirect::winPrompterFullScreenDirect() : WindowMenuWindow(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setMenuBarVisible(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    m_content = new QWidget(this);
    setCentralWidget(m_content);
    resize(550, 466);
    // Open and the accessors go through m_display, so it is made before open() at the end.
    m_display = std::make_unique<PrompterDirectDisplay>(m_content, false);
    // The field ends at x = -102 + 80 = -22, left of the window: it takes the keys without being
    // seen.
    m_display->keyField().setGeometry(-102, -7, 80, 22);
    m_display->canvas().setGeometry(115, 82, 336, 313);
    menuHandlers().Register(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    open();
}

// The talent window points to the container that m_display owns. Members are destroyed after this
// body, so the talent window goes first.
winPrompterFullScreenDirect::~winPrompterFullScreenDirect() {
    if (m_wTalentScreen)
        delete m_wTalentScreen.data();
}

std::shared_ptr<clsScript> winPrompterFullScreenDirect::Script() const { return m_display->container().Script(); }
ccScriptPrompter& winPrompterFullScreenDirect::ccPrompter() { return m_display->container(); }
clsPrompterCanvas& winPrompterFullScreenDirect::cvPrompter() { return m_display->canvas(); }
QWidget& winPrompterFullScreenDirect::efKeyPress() { return m_display->keyField(); }

void winPrompterFullScreenDirect::Open() {
    m_display->Open(this);
    m_display->keyField().setFocus();
}

void winPrompterFullScreenDirect::AdvancePrompter(double elapsedMs) {
    ccPrompter().oPrompter().AdvancePrompter(elapsedMs);
}

void winPrompterFullScreenDirect::ChangeSpeed(double speed) { ccPrompter().setCurrentSpeed(speed); }

void winPrompterFullScreenDirect::DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) {
    ccPrompter().StopAnimation();
    // FindScreens is asked only when dual-screen mode is on; if it fails, prompting goes on with a
    // single screen.
    const bool dual = mPrompter::DualScreenMode() && mPrompter::FindScreens(this, m_iPrimaryScreen, m_iTalentScreen);
    if (dual && !m_wTalentScreen) {
        m_wTalentScreen = new winPrompterTalentScreenDirect();
        m_wTalentScreen->ccPrompter = &ccPrompter();
        // The display handles input from the talent window's canvas and key field too, so the
        // prompter can be run from either screen.
        m_display->RouteTalentInput(m_wTalentScreen->cvPrompter(), m_wTalentScreen->efKeyPress(), m_wTalentScreen);
    } else if (!dual && m_wTalentScreen) {
        // Single-screen prompting from now on: the talent screen is not used.
        m_wTalentScreen->close();
        // The closed window is deleted later by the event loop. Clearing the pointer now keeps
        // PositionWindow below from still fitting the area to the talent screen.
        m_wTalentScreen = nullptr;
    }
    if (dual)
        ccPrompter().oPrompter().ShowControls = true;
    else
        ccPrompter().oPrompter().AutoHide = true;
    PositionWindow();
    ccPrompter().DisplayScript(script, document, m_iPrompterWidth);
}

void winPrompterFullScreenDirect::PositionWindow() {
    const std::vector<ScreenInfo> screens = Screens::list();
    const int count = static_cast<int>(screens.size());
    // An index outside the list falls back to the first screen; with no screens at all the window
    // keeps its present geometry.
    if (m_iPrimaryScreen < 0 || m_iPrimaryScreen >= count)
        m_iPrimaryScreen = 0;
    const QRect s1 = count > 0 ? screens[static_cast<size_t>(m_iPrimaryScreen)].bounds : geometry();
    setGeometry(s1);
    if (m_wTalentScreen && m_iTalentScreen >= 0 && m_iTalentScreen < count) {
        const QRect s2 = screens[static_cast<size_t>(m_iTalentScreen)].bounds;
        m_wTalentScreen->setGeometry(s2);
        // Each axis is taken on its own, so the area can match neither screen: 1920 x 1080 with
        // 1024 x 1280 gives 1024 x 1080. Both canvases show the same frame, and a larger area
        // would be cut on one of them.
        m_iPrompterWidth = std::min(s2.width(), s1.width());
        m_iPrompterHeight = std::min(s2.height(), s1.height());
        m_wTalentScreen->iPrompterWidth = m_iPrompterWidth;
        m_wTalentScreen->iPrompterHeight = m_iPrompterHeight;
    } else {
        m_iPrompterWidth = s1.width();
        m_iPrompterHeight = s1.height();
    }
}

// Uses the size stored by PositionWindow, so that has to run first; before it the size is 0 x 0.
void winPrompterFullScreenDirect::PositionControls() {
    m_display->Place(m_iPrompterWidth, m_iPrompterHeight);
    if (m_wTalentScreen)
        m_wTalentScreen->PositionControls();
}

void winPrompterFullScreenDirect::Reload() {
    ccPrompter().Reload();
    PositionControls();
}

void winPrompterFullScreenDirect::Render() {
    // Null tells the display that there is no talent canvas to draw.
    m_display->Render(m_wTalentScreen ? &m_wTalentScreen->cvPrompter() : nullptr);
}

void winPrompterFullScreenDirect::Show() {
    if (m_wTalentScreen) {
        m_wTalentScreen->show();
        // Over the standby window on the same screen.
        m_wTalentScreen->raise();
    }
    show();
    raise();
    activateWindow();
}

// The container handles both dialogs here; this window keeps no still frame and closes nothing for
// them.
void winPrompterFullScreenDirect::ShowFitToTime() { ccPrompter().PromptFitToTime(); }

void winPrompterFullScreenDirect::ShowSettings() { ccPrompter().PromptSettings(); }

bool winPrompterFullScreenDirect::_FileClose_Action() {
    close();
    return true;
}

void winPrompterFullScreenDirect::closeEvent(QCloseEvent* event) {
    WindowMenuWindow::closeEvent(event);
    // A refused close leaves the talent window and the container running.
    if (!event->isAccepted())
        return;
    if (m_wTalentScreen) {
        m_wTalentScreen->close();
        m_wTalentScreen = nullptr;
    }
    ccPrompter().Close();
}
