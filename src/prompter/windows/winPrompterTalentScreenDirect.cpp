/*
 * Gives the talent screen a canvas and a key field, which the operator window connects to its own
 * display and container. That window sets the prompter size before PositionControls applies it.
 */
#include "prompter/windows/winPrompterTalentScreenDirect.h"

#include "prompter/windows/PrompterKeyField.h"
#include "prompter/windows/clsPrompterCanvas.h"

winPrompterTalentScreenDirect::winPrompterTalentScreenDirect() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Untitled"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(416, 396);
    m_cvPrompter = new clsPrompterCanvas(this);
    m_cvPrompter->setGeometry(20, 20, 100, 100);
    m_cvPrompter->setPresentDirectly(true);
    m_efKeyPress = new PrompterKeyField(this);
    // The field ends at y = -45 + 22 = -23, above the visible area, but can still hold the focus.
    m_efKeyPress->setGeometry(0, -45, 80, 22);
}

winPrompterTalentScreenDirect::~winPrompterTalentScreenDirect() = default;

void winPrompterTalentScreenDirect::PositionControls() {
    m_cvPrompter->setGeometry(0, 0, iPrompterWidth, iPrompterHeight);
}

void winPrompterTalentScreenDirect::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_efKeyPress->setFocus();
}
