#include "prompter/windows/winPrompterTalentScreen.h"

#include "app/mPreferences.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsDisplayContext.h"
#include "prompter/engine/clsPrompterSurface.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"

winPrompterTalentScreen::winPrompterTalentScreen() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(416, 396);
    m_oSurface = new clsPrompterSurface;
    // The talent surface paces the frames: it waits for vertical sync (fixed before its
    // context is made).
    if (mPrompter::IsSnowLeopard())
        m_oSurface->SetVSync(true);
    m_wSurfaceHost = QWidget::createWindowContainer(m_oSurface, this);
    m_wSurfaceHost->setGeometry(32, 25, 128, 128);
    m_oSurface->RenderEvent = [this] { OpenGLSurface1_Render(); };
    m_efKeyPress = new PrompterKeyField(this);
    m_efKeyPress->setGeometry(0, -40, 80, 22);
    m_oInput = std::make_unique<PrompterInput>(this);
    m_oInput->WithStrip = false;
    m_oInput->Attach(*m_oSurface);
    m_efKeyPress->KeyDown = [this](const QString& key) { return m_oInput->KeyDown(key); };
    m_oDisplayContext = std::make_unique<clsDisplayContext>(m_oSurface);
    ApplyMirrors();
    show();
    m_efKeyPress->setFocus();
}

winPrompterTalentScreen::~winPrompterTalentScreen() = default;

void winPrompterTalentScreen::setPrompter(ccScriptPrompter* container) {
    m_ccPrompter = container;
    m_oInput->Container = container;
}

void winPrompterTalentScreen::ApplyMirrors() {
    m_oSurface->HorizontalMirror = mPreferences::HorizontalMirror();
    m_oSurface->VerticalMirror = mPreferences::VerticalMirror();
}

void winPrompterTalentScreen::PositionControls() {
    m_wSurfaceHost->setGeometry(0, 0, iPrompterWidth, iPrompterHeight);
    m_oSurface->resize(iPrompterWidth, iPrompterHeight);
    m_oSurface->PrompterWidth = iPrompterWidth;
    m_oSurface->PrompterHeight = iPrompterHeight;
    m_oSurface->SetupViewport();
}

void winPrompterTalentScreen::Reload() {
    ApplyMirrors();
    PositionControls();
}

void winPrompterTalentScreen::Render() { m_oSurface->render(); }

void winPrompterTalentScreen::OpenGLSurface1_Render() {
    if (m_oDisplayContext)
        requireObject(m_ccPrompter, "prompter container")->oPrompter().Render(*m_oDisplayContext);
}

void winPrompterTalentScreen::ResetDisplay() {
    if (m_oDisplayContext) {
        m_oSurface->render();
        if (m_oSurface->makeCurrent())
            m_oDisplayContext->Destroy();
    }
    m_oDisplayContext = std::make_unique<clsDisplayContext>(m_oSurface);
}
