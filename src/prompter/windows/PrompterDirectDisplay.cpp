/*
 * Builds the container, key field and canvas on a host widget and joins them through one input
 * router. The constructor opens the container, but frames need the composer, which Open makes from
 * the container's engine, so Open must come before Render. Place keeps the canvas and the engine's
 * frame size in step.
 */
#include "prompter/windows/PrompterDirectDisplay.h"

#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/windows/PrompterInput.h"
#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"


PrompterDirectDisplay::PrompterDirectDisplay(QWidget* host, bool isMiniPrompter)
    : m_ccPrompter(std::make_unique<ccScriptPrompter>(isMiniPrompter)) {
    m_ccPrompter->bMiniPrompter = isMiniPrompter;
    m_efKeyPress = new PrompterKeyField(host);
    m_efKeyPress->setGeometry(-122, -27, 80, 22);
    m_cvPrompter = new clsPrompterCanvas(host);
    m_cvPrompter->setGeometry(95, 62, 336, 313);
    // The preview shares the editor window with other controls; a prompter window's canvas
    // has its window to itself.
    m_cvPrompter->setPresentDirectly(!isMiniPrompter);
    m_ccPrompter->Open();
    m_oInput = std::make_unique<PrompterInput>(host);
    m_oInput->Container = m_ccPrompter.get();
    m_oInput->Attach(*m_cvPrompter);
    // The hook holds a plain pointer to the router; the destructor deletes the field before the
    // router goes.
    m_efKeyPress->KeyDown = [input = m_oInput.get()](const QString& key) { return input->KeyDown(key); };
}

PrompterDirectDisplay::~PrompterDirectDisplay() {
    // The timer refers to the window, which is going: the container closes first.
    m_ccPrompter->Close();
    // Deleting the controls here takes them off the host, which therefore must not have deleted
    // its children yet.
    delete m_cvPrompter;
    delete m_efKeyPress;
}

void PrompterDirectDisplay::Open(IPrompterWindow* window) {
    m_ccPrompter->SetPrompterWindow(window);
    m_oRenderer = std::make_unique<clsPrompterDirectRenderer>(m_ccPrompter->oPrompter());
}

void PrompterDirectDisplay::Place(int width, int height) {
    m_cvPrompter->setGeometry(0, 0, width, height);
    m_ccPrompter->PrompterResized(m_cvPrompter->width(), m_cvPrompter->height());
}

void PrompterDirectDisplay::Render(clsPrompterCanvas* talentCanvas) {
    requireObject(m_oRenderer.get(), "frame composer")->Render(*m_cvPrompter, talentCanvas);
}

// The canvas and field keep a plain pointer to this router, so they must deliver no input once
// this object is gone or a second call has replaced the router.
void PrompterDirectDisplay::RouteTalentInput(clsPrompterCanvas& canvas, PrompterKeyField& field, QWidget* bounds) {
    m_oTalentInput = std::make_unique<PrompterInput>(bounds);
    m_oTalentInput->Container = m_ccPrompter.get();
    // Must precede Attach, which reads the flag once to choose the hooks.
    m_oTalentInput->WithStrip = false;
    m_oTalentInput->Attach(canvas);
    field.KeyDown = [input = m_oTalentInput.get()](const QString& key) { return input->KeyDown(key); };
}
