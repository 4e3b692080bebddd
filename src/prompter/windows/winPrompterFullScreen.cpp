/*
 * Runs full-screen prompting through one container that its companion windows share. DisplayScript
 * sets the order: the talent window is made if needed, PositionWindow derives the prompter size,
 * CreateOutputWindow adds the window that draws, and the container then gets the script with that
 * width. AdvancePrompter and Render pass the ticks on to the engine and the companions.
 * ShowFitToTime and ShowSettings go through HideEditor and FreezePrompter, which closes the output
 * window, and RestartPrompting builds a new one. An accepted close ends the companions, then the
 * container, and brings the editor back.
 */
#include "prompter/windows/winPrompterFullScreen.h"

#include "editor/window/winScriptEditor.h"
#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Screens.h"
#include "preferences/winPreferences.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"
#include "prompter/windows/winPrompterOpenGLScreen.h"
#include "prompter/windows/winPrompterTalentScreen.h"
#include "prompter/windows/winTime.h"

#include <QCloseEvent>

#include <cmath>

winPrompterFullScreen::winPrompterFullScreen() : WindowMenuWindow(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setMenuBarVisible(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Open calls into the container, so it has to exist before open() runs below.
    m_ccPrompter = std::make_unique<ccScriptPrompter>();
    m_ccPrompter->Open();
    auto* content = new QWidget(this);
    setCentralWidget(content);
    m_cvFrame = new Canvas(content);
    m_cvFrame->setGeometry(185, 44, 100, 100);
    m_cvFrame->Paint = [this](Graphics& g) {
        // The frame is in device pixels, the canvas in window pixels.
        if (m_pictFrame) {
            // At a ratio of 2 a 3840 x 2160 frame is drawn 1920 x 1080; without the division it
            // would run past the canvas.
            const double ratio = m_cvFrame->devicePixelRatioF();
            g.drawPicture(*m_pictFrame, 0, 0, m_pictFrame->width() / ratio, m_pictFrame->height() / ratio);
        }
    };
    menuHandlers().Register(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    resize(550, 466);
    open();
    show();
}

// After an accepted close both pointers are already null and the deletes do nothing; they matter
// when the window is destroyed without one. The body runs before the members go, so the container
// is still there for the companions.
winPrompterFullScreen::~winPrompterFullScreen() {
    if (m_ccPrompter)
        m_ccPrompter->StopAnimation();
    // The companions refer to the container: they go first.
    delete m_wOutputWindow.data();
    delete m_wTalentScreen.data();
}

std::shared_ptr<clsScript> winPrompterFullScreen::Script() const { return m_ccPrompter->Script(); }

void winPrompterFullScreen::Open() { m_ccPrompter->SetPrompterWindow(this); }

void winPrompterFullScreen::AdvancePrompter(double elapsedMs) { m_ccPrompter->oPrompter().AdvancePrompter(elapsedMs); }

void winPrompterFullScreen::ChangeSpeed(double speed) { m_ccPrompter->setCurrentSpeed(speed); }

// The talent window comes before PositionWindow and CreateOutputWindow because both test
// m_wTalentScreen, one for the prompter size and one for the vertical sync choice. The container
// comes last, since it needs the width that PositionWindow has just stored.
void winPrompterFullScreen::DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) {
    m_ccPrompter->StopAnimation();
    bool dual = mPrompter::DualScreenMode();
    if (dual)
        dual = mPrompter::FindScreens(this, m_iPrimaryScreen, m_iTalentScreen);
    if (dual && !m_wTalentScreen) {
        m_wTalentScreen = new winPrompterTalentScreen;
        m_wTalentScreen->setPrompter(m_ccPrompter.get());
    }
    if (dual)
        m_ccPrompter->oPrompter().ShowControls = true;
    else
        m_ccPrompter->oPrompter().AutoHide = true;
    PositionWindow();
    CreateOutputWindow();
    m_ccPrompter->DisplayScript(script, document, m_iPrompterWidth);
}

namespace {
// A screen's size in the device pixels of the window that covers it.
QSize devicePixels(const QRect& bounds, const QWidget* window) {
    // Rounds instead of truncating: 1366 x 768 at a ratio of 1.25 is 1707.5 x 960 and gives 1708 x
    // 960.
    const double ratio = window->devicePixelRatioF();
    return {static_cast<int>(std::lround(bounds.width() * ratio)), static_cast<int>(std::lround(bounds.height() * ratio))};
}
} // namespace

void winPrompterFullScreen::PositionWindow() {
    const std::vector<ScreenInfo> screens = Screens::list();
    const int count = static_cast<int>(screens.size());
    // A stored index that no longer names a screen is not used.
    if (m_iPrimaryScreen < 0 || m_iPrimaryScreen >= count)
        m_iPrimaryScreen = 0;
    const QRect primary = count > 0 ? screens[static_cast<size_t>(m_iPrimaryScreen)].bounds : geometry();
    setGeometry(primary);
    QSize prompter;
    // With a usable talent screen its size alone decides the prompter size. A 1920 x 1080 screen
    // at ratio 1 gets a 1918 x 1078 window, but the prompter stays 1920 x 1080, because
    // devicePixels is given the screen's bounds and not the window's. Otherwise the operator's
    // screen decides.
    if (m_wTalentScreen && m_iTalentScreen >= 0 && m_iTalentScreen < count) {
        const QRect talent = screens[static_cast<size_t>(m_iTalentScreen)].bounds;
        m_wTalentScreen->setGeometry(talent.adjusted(1, 1, -1, -1));
        prompter = devicePixels(talent, m_wTalentScreen);
        m_wTalentScreen->iPrompterWidth = prompter.width();
        m_wTalentScreen->iPrompterHeight = prompter.height();
    } else {
        prompter = devicePixels(primary, this);
    }
    m_iPrompterWidth = prompter.width();
    m_iPrompterHeight = prompter.height();
}

// Does not replace a window that is still open, but reads the mirrors again on each single-screen
// call, so a restart after the preferences picks up changes.
void winPrompterFullScreen::CreateOutputWindow() {
    if (!m_wOutputWindow) {
        m_wOutputWindow = new winPrompterOpenGLScreen;
        m_wOutputWindow->SetDualMonitor(m_wTalentScreen != nullptr);
        m_wOutputWindow->setPrompter(m_ccPrompter.get());
        m_wOutputWindow->setGeometry(geometry());
    }
    // In dual-screen mode only the talent screen is mirrored.
    if (!mPrompter::DualScreenMode()) {
        m_wOutputWindow->setHorizontalMirror(mPreferences::HorizontalMirror());
        m_wOutputWindow->setVerticalMirror(mPreferences::VerticalMirror());
    }
}

void winPrompterFullScreen::PositionControls() {
    m_cvFrame->setGeometry(0, 0, centralWidget()->width(), centralWidget()->height());
    if (m_wOutputWindow) {
        // The output window reads these two fields in its own PositionControls, so they are set
        // first.
        m_wOutputWindow->PrompterWidth = m_iPrompterWidth;
        m_wOutputWindow->PrompterHeight = m_iPrompterHeight;
        m_wOutputWindow->PositionControls();
    }
    m_ccPrompter->PrompterResized(m_iPrompterWidth, m_iPrompterHeight);
    if (m_wTalentScreen)
        m_wTalentScreen->PositionControls();
}

// While the prompter is frozen there is no output window to mirror; CreateOutputWindow reads the
// same preferences when prompting restarts.
void winPrompterFullScreen::Reload() {
    if (!mPreferences::DualScreenMode() && m_wOutputWindow) {
        m_wOutputWindow->setHorizontalMirror(mPreferences::HorizontalMirror());
        m_wOutputWindow->setVerticalMirror(mPreferences::VerticalMirror());
    }
    if (m_wTalentScreen)
        m_wTalentScreen->Reload();
    m_ccPrompter->Reload();
}

void winPrompterFullScreen::Render() {
    if (m_wOutputWindow)
        m_wOutputWindow->Render();
    if (m_wTalentScreen)
        m_wTalentScreen->Render();
}

void winPrompterFullScreen::ResetDisplay() {
    if (m_wOutputWindow)
        m_wOutputWindow->ResetDisplay();
    if (m_wTalentScreen)
        m_wTalentScreen->ResetDisplay();
}

void winPrompterFullScreen::Show() {
    if (m_wTalentScreen) {
        m_wTalentScreen->show();
        // Over the standby window on the same screen.
        m_wTalentScreen->raise();
    }
    // Without an output window this window itself comes to the front, so its canvas is what the
    // operator sees.
    QWidget* front = m_wOutputWindow ? static_cast<QWidget*>(m_wOutputWindow.data()) : this;
    front->show();
    front->raise();
    front->activateWindow();
}

void winPrompterFullScreen::HideEditor() {
    const std::shared_ptr<clsScript>& script = m_ccPrompter->oPrompter().Script();
    if (script && script->Editor) {
        // The guarded pointer turns null if the editor is destroyed meanwhile, and closeEvent then
        // has nothing to show. RestartPrompting leaves the editor hidden.
        m_wHiddenEditor = script->Editor.data();
        m_wHiddenEditor->hide();
    }
}

// Engine and frame timer stop before the frame is composed, so the picture shows the position
// where prompting halted.
void winPrompterFullScreen::FreezePrompter() {
    clsPrompter& engine = m_ccPrompter->oPrompter();
    engine.Pause();
    m_ccPrompter->StopAnimation();
    // A dimension of zero, as before any layout, becomes 1, so the picture is never empty.
    const int w = std::max(engine.Width, 1), h = std::max(engine.Height, 1);
    auto picture = std::make_unique<Picture>(w, h);
    {
        // The inner scope ends the drawing on the picture before its ownership moves to
        // m_pictFrame.
        auto g = picture->graphics();
        clsPrompterDirectRenderer composer(engine);
        composer.Render(*g);
    }
    m_pictFrame = std::move(picture);
    // Paints at once, so the still frame is in place before the output window above it closes.
    m_cvFrame->repaint();
    if (m_wOutputWindow) {
        winPrompterOpenGLScreen* output = m_wOutputWindow;
        // Cleared by hand because Qt deletes a closed window later, from the event loop. Until
        // then the pointer would stay set and CreateOutputWindow would keep the closed window
        // instead of making a new one.
        m_wOutputWindow = nullptr;
        output->close();
    }
}

void winPrompterFullScreen::ShowFitToTime() {
    HideEditor();
    FreezePrompter();
    auto* dialog = new winTime(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Both OK and Cancel call this, so it is set before the dialog opens.
    dialog->RestartPrompting = [this] { RestartPrompting(); };
    dialog->Display(&m_ccPrompter->oPrompter(), this);
    dialog->open();
}

void winPrompterFullScreen::ShowSettings() {
    HideEditor();
    FreezePrompter();
    auto* preferences = new winPreferences(this);
    preferences->setWindowFlag(Qt::Window);
    preferences->setAttribute(Qt::WA_DeleteOnClose);
    preferences->DisplayFromPrompter(this);
    // Qt applies a change of modality only to a hidden window, so this precedes show().
    preferences->setWindowModality(Qt::ApplicationModal);
    preferences->show();
}

void winPrompterFullScreen::RestartPrompting() {
    CreateOutputWindow();
    m_wOutputWindow->PrompterWidth = m_iPrompterWidth;
    m_wOutputWindow->PrompterHeight = m_iPrompterHeight;
    m_wOutputWindow->PositionControls();
    m_wOutputWindow->ResetDisplay();
    m_wOutputWindow->show();
    m_ccPrompter->StartAnimation();
}

bool winPrompterFullScreen::_FileClose_Action() {
    close();
    return true;
}

void winPrompterFullScreen::closeEvent(QCloseEvent* event) {
    WindowMenuWindow::closeEvent(event);
    // If the base class refuses the close, the companions and the container stay as they are.
    if (!event->isAccepted())
        return;
    if (m_wOutputWindow) {
        m_wOutputWindow->close();
        m_wOutputWindow = nullptr;
    }
    if (m_wTalentScreen) {
        m_wTalentScreen->close();
        m_wTalentScreen = nullptr;
    }
    m_ccPrompter->Close();
    if (m_wHiddenEditor)
        m_wHiddenEditor->show();
}
