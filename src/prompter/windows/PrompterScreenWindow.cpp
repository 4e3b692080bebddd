/*
 * Hosts an OpenGL surface in a frameless window and draws the prompter engine into it. Render
 * hands the surface a frame key taken from the engine; when the surface draws, its RenderEvent
 * comes back to OpenGLSurface1_Render, which lets the engine paint through the display context. A
 * real picture therefore needs both a container from setPrompter and a context from
 * ReplaceDisplayContext.
 */
#include "prompter/windows/PrompterScreenWindow.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"

#include <algorithm>
#include <cmath>

PrompterScreenWindow::PrompterScreenWindow(QSize designSize, QRect surfacePlace, int keyTop, bool withStrip)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    // Closing deletes the window, so it must be created with new and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(designSize);
    m_oSurface = new clsPrompterSurface;
    m_wSurfaceHost = QWidget::createWindowContainer(m_oSurface, this);
    m_wSurfaceHost->setGeometry(surfacePlace);
    m_oSurface->RenderEvent = [this] { OpenGLSurface1_Render(); };
    m_oSurface->FrameCovers = [this] { return m_oDisplayContext != nullptr && m_ccPrompter != nullptr; };
    // Queued: a resize arrives in the middle of PlaceSurface.
    m_oSurface->FrameLost = [this] {
        // The surface is the call's context object, so a call still queued when the surface is
        // destroyed is dropped.
        QMetaObject::invokeMethod(
            m_oSurface,
            [this] {
                if (m_ccPrompter)
                    m_ccPrompter->Wake();
            },
            Qt::QueuedConnection);
    };
    m_efKeyPress = new PrompterKeyField(this);
    m_efKeyPress->setGeometry(0, keyTop, 80, 22);
    m_oInput = std::make_unique<PrompterInput>(this);
    m_oInput->WithStrip = withStrip;
    m_oInput->Attach(*m_oSurface);
    m_efKeyPress->KeyDown = [this](const QString& key) { return m_oInput->KeyDown(key); };
}

PrompterScreenWindow::~PrompterScreenWindow() = default;

void PrompterScreenWindow::setPrompter(ccScriptPrompter* container) {
    m_ccPrompter = container;
    // The router keeps its own pointer, which must change together with the window's.
    m_oInput->Container = container;
}

void PrompterScreenWindow::PlaceSurface(int prompterWidth, int prompterHeight, int maxWidth, int maxHeight) {
    const double ratio = devicePixelRatioF();
    // At a ratio of 1.5 a prompter width of 1920 becomes 1280 window pixels, or 1024 if maxWidth
    // is 1024. The cut touches only the widget; PrompterWidth below stays 1920.
    const int w = std::min(maxWidth, static_cast<int>(std::lround(prompterWidth / ratio)));
    const int h = std::min(maxHeight, static_cast<int>(std::lround(prompterHeight / ratio)));
    m_wSurfaceHost->setGeometry(0, 0, w, h);
    // The surface's own size follows its host at once, so its pixel size is current.
    m_oSurface->resize(w, h);
    m_oSurface->PrompterWidth = prompterWidth;
    m_oSurface->PrompterHeight = prompterHeight;
    m_oSurface->SetupViewport();
}

void PrompterScreenWindow::Render() {
    if (!m_ccPrompter) {
        m_oSurface->render();
        return;
    }
    clsPrompter& engine = m_ccPrompter->oPrompter();
    // Comes before the frame key is taken, so that the key is read from the engine with its
    // buttons up to date.
    engine.EnableStoppedButtons();
    m_oSurface->RenderFrame(PrompterFrameKey::Of(engine));
}

void PrompterScreenWindow::OpenGLSurface1_Render() {
    // Before the first display context a frame only clears.
    if (m_oDisplayContext)
        requireObject(m_ccPrompter, "prompter container")->oPrompter().Render(*m_oDisplayContext);
}

void PrompterScreenWindow::ReplaceDisplayContext(bool hasToolbar) {
    if (m_oDisplayContext) {
        m_oSurface->render();
        // Destroy runs only with the surface's OpenGL context current, because OpenGL calls act on
        // the current context.
        if (m_oSurface->makeCurrent())
            m_oDisplayContext->Destroy();
    }
    m_oDisplayContext = std::make_unique<clsDisplayContext>(m_oSurface);
    m_oDisplayContext->bHasToolbar = hasToolbar;
    // The frame on the surface came from the old context, so it must not count as current.
    m_oSurface->InvalidateFrame();
}
