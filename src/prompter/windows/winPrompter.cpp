/*
 * Connects a prompter container, which holds the engine, with an OpenGL surface and a key field
 * inside a document window. The container calls the window through IPrompterWindow; Render passes
 * a frame key to the surface, whose RenderEvent comes back here to let the engine draw into the
 * display context. That context appears with the first ResetDisplay, and resizes are ignored until
 * PositionControls has run once. Deactivating the window pauses the engine, and an accepted close
 * closes the container.
 */
#include "prompter/windows/winPrompter.h"

#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"

#include <QCloseEvent>
#include <QEvent>

#include <cmath>

winPrompter::winPrompter() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    // The container opens before the window, as the controls open before their window.
    m_ccPrompter = std::make_unique<ccScriptPrompter>();
    m_ccPrompter->Open();

    m_wContent = new QWidget(this);
    setCentralWidget(m_wContent);
    m_oSurface = new clsPrompterSurface;
    // The widget made here takes ownership of the surface, so m_oSurface is a plain pointer that
    // must not be deleted by this class.
    m_wSurfaceHost = QWidget::createWindowContainer(m_oSurface, m_wContent);
    // A starting place; PositionControls later stretches the host over the content area.
    m_wSurfaceHost->setGeometry(33, 93, 128, 128);
    m_wSurfaceHost->setFocusPolicy(Qt::StrongFocus);
    m_oSurface->RenderEvent = [this] { OpenGLSurface1_Render(); };
    m_oSurface->FrameCovers = [this] { return m_oDisplayContext != nullptr; };
    // Queued: a resize arrives in the middle of PositionControls.
    m_oSurface->FrameLost = [this] {
        // Naming the surface as context object also drops the queued call if the surface is
        // destroyed first.
        QMetaObject::invokeMethod(m_oSurface, [this] { m_ccPrompter->Wake(); }, Qt::QueuedConnection);
    };
    m_efKeyPress = new PrompterKeyField(m_wContent);
    // Lies wholly outside the content area, with its right edge at -42 and its bottom at -5. It is
    // not hidden, because a hidden widget could not hold the keyboard focus.
    m_efKeyPress->setGeometry(-122, -27, 80, 22);

    m_oInput = std::make_unique<PrompterInput>(m_wContent);
    m_oInput->Container = m_ccPrompter.get();
    m_oInput->Attach(*m_oSurface);
    m_efKeyPress->KeyDown = [this](const QString& key) { return m_oInput->KeyDown(key); };

    menuHandlers().Register(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    setMinimumSize(550, 64);
    setMaximumSize(32000, 32000);
    resize(618, 466);
    open();
    show();
}

winPrompter::~winPrompter() {
    // The container stops its timer before the window goes.
    if (m_ccPrompter)
        m_ccPrompter->StopAnimation();
}

std::shared_ptr<clsScript> winPrompter::Script() const { return m_ccPrompter->Script(); }

// Needs the container and the key field, so the constructor creates both before it calls open().
void winPrompter::Open() {
    m_ccPrompter->SetPrompterWindow(this);
    m_efKeyPress->setFocus();
}

void winPrompter::AdvancePrompter(double elapsedMs) { m_ccPrompter->oPrompter().AdvancePrompter(elapsedMs); }

void winPrompter::ChangeSpeed(double speed) { m_ccPrompter->setCurrentSpeed(speed); }

void winPrompter::DisplayScript(std::shared_ptr<clsScript> script, FTDocument* document) {
    m_ccPrompter->oPrompter().AutoHide = true;
    m_ccPrompter->DisplayScript(script, document, 0);
}

void winPrompter::ApplyMirrors() {
    m_oSurface->HorizontalMirror = mPreferences::HorizontalMirror();
    m_oSurface->VerticalMirror = mPreferences::VerticalMirror();
}

// Sizes the surface in Qt's logical units but gives the engine device pixels. At a ratio of 1.5, a
// content width of 618 becomes a frame width of 927.
void winPrompter::PositionControls() {
    m_bPositioned = true;
    m_wSurfaceHost->setGeometry(0, 0, m_wContent->width(), m_wContent->height());
    // The surface's own size follows its host at once, so the frame size below is current.
    m_oSurface->resize(m_wContent->size());
    const double ratio = m_wContent->devicePixelRatioF();
    m_oSurface->PrompterWidth = static_cast<int>(std::lround(m_wContent->width() * ratio));
    m_oSurface->PrompterHeight = static_cast<int>(std::lround(m_wContent->height() * ratio));
    // Runs after the new frame size is stored on the surface and before the container is told of
    // it.
    m_oSurface->SetupViewport();
    m_ccPrompter->PrompterResized(m_oSurface->PrompterWidth, m_oSurface->PrompterHeight);
    ApplyMirrors();
}

void winPrompter::Reload() {
    m_ccPrompter->Reload();
    PositionControls();
    ApplyMirrors();
}

// The buttons are brought up to date before the key is taken, so the key is made from the engine
// state that the frame will draw.
void winPrompter::Render() {
    clsPrompter& engine = m_ccPrompter->oPrompter();
    engine.EnableStoppedButtons();
    m_oSurface->RenderFrame(PrompterFrameKey::Of(engine));
}

void winPrompter::OpenGLSurface1_Render() {
    // Before the first display context a frame only clears.
    if (m_oDisplayContext)
        m_ccPrompter->oPrompter().Render(*m_oDisplayContext);
}

// Replaces the display context, giving the old one the chance to free its OpenGL resources first.
void winPrompter::ResetDisplay() {
    if (m_oDisplayContext) {
        m_oSurface->render();
        // OpenGL objects can be freed only while their context is current. If it cannot be made
        // current, Destroy is skipped and the old object is still replaced.
        if (m_oSurface->makeCurrent())
            m_oDisplayContext->Destroy();
    }
    m_oDisplayContext = std::make_unique<clsDisplayContext>(m_oSurface);
    m_oDisplayContext->bHasToolbar = true;
    // Drops the frame made with the former context, so the next Render has to draw anew.
    m_oSurface->InvalidateFrame();
}

void winPrompter::Show() {
    show();
    raise();
    activateWindow();
}

void winPrompter::ShowFitToTime() { m_ccPrompter->PromptFitToTime(); }

void winPrompter::ShowSettings() { m_ccPrompter->PromptSettings(); }

void winPrompter::Event_Activate() {}

// Nothing here resumes on activation, since Event_Activate is empty.
void winPrompter::Event_Deactivate() { m_ccPrompter->oPrompter().Pause(); }

bool winPrompter::_FileClose_Action() {
    close();
    return true;
}

void winPrompter::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The embedded surface taking the focus keeps the window active; only a real change
        // of the active top-level window counts.
        const bool active = isActiveWindow();
        // Repeated events with the same state are filtered out. m_bActive starts false, so the
        // engine is not paused before the window has been active once.
        if (active != m_bActive) {
            m_bActive = active;
            if (active)
                Event_Activate();
            else
                Event_Deactivate();
        }
    }
    WindowMenuWindow::changeEvent(event);
}

void winPrompter::resizeEvent(QResizeEvent* event) {
    WindowMenuWindow::resizeEvent(event);
    // Skips the resizes that come while the window is being built, before the first
    // PositionControls.
    if (m_bPositioned)
        PositionControls();
}

void winPrompter::closeEvent(QCloseEvent* event) {
    // The base class decides first. If it refuses the close, the container must stay open, as the
    // window lives on.
    WindowMenuWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Stops the frame timer, stores the last speed and hands the end position to the script.
    m_ccPrompter->Close();
}
