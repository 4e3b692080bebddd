#include "prompter/windows/winPrompterOpenGLScreen.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"

#include <algorithm>

winPrompterOpenGLScreen::winPrompterOpenGLScreen() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(621, 400);
    m_oSurface = new clsPrompterSurface;
    m_wSurfaceHost = QWidget::createWindowContainer(m_oSurface, this);
    m_wSurfaceHost->setGeometry(77, 136, 128, 128);
    m_oSurface->RenderEvent = [this] { OpenGLSurface1_Render(); };
    m_efKeyPress = new PrompterKeyField(this);
    m_efKeyPress->setGeometry(0, -31, 80, 22);
    m_oInput = std::make_unique<PrompterInput>(this);
    m_oInput->Attach(*m_oSurface);
    m_efKeyPress->KeyDown = [this](const QString& key) { return m_oInput->KeyDown(key); };
    show();
    m_efKeyPress->setFocus();
}

winPrompterOpenGLScreen::~winPrompterOpenGLScreen() = default;

void winPrompterOpenGLScreen::setPrompter(ccScriptPrompter* container) {
    m_ccPrompter = container;
    m_oInput->Container = container;
}

void winPrompterOpenGLScreen::setHorizontalMirror(bool value) { m_oSurface->HorizontalMirror = value; }
void winPrompterOpenGLScreen::setVerticalMirror(bool value) { m_oSurface->VerticalMirror = value; }

void winPrompterOpenGLScreen::PositionControls() {
    const int w = std::min(width(), PrompterWidth), h = std::min(height(), PrompterHeight);
    m_wSurfaceHost->setGeometry(0, 0, w, h);
    m_oSurface->resize(w, h);
    m_oSurface->PrompterWidth = PrompterWidth;
    m_oSurface->PrompterHeight = PrompterHeight;
    m_oSurface->SetupViewport();
}

void winPrompterOpenGLScreen::Render() { m_oSurface->render(); }

void winPrompterOpenGLScreen::OpenGLSurface1_Render() {
    if (m_oDisplayContext)
        requireObject(m_ccPrompter, "prompter container")->oPrompter().Render(*m_oDisplayContext);
}

void winPrompterOpenGLScreen::ResetDisplay() {
    if (m_oDisplayContext) {
        m_oSurface->render();
        if (m_oSurface->makeCurrent())
            m_oDisplayContext->Destroy();
    }
    m_oDisplayContext = std::make_unique<clsDisplayContext>(m_oSurface);
    m_oDisplayContext->bHasToolbar = true;
}

void winPrompterOpenGLScreen::SetDualMonitor(bool dual) {
    if (mPrompter::IsSnowLeopard() && dual)
        m_oSurface->SetVSync(false);
}
