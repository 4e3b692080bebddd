#include "prompter/windows/clsPrompterCanvas.h"

#include <QPainter>

clsPrompterCanvas::clsPrompterCanvas(QWidget* parent) : Canvas(parent) {
    // Every frame covers the canvas's prompter area; nothing is erased or double-buffered
    // beyond the window's own backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void clsPrompterCanvas::ShowFrame(const QImage& frame) {
    m_frame = frame;
    ++m_iFramesShown;
    repaint(QRect(QPoint(0, 0), frame.size()).intersected(rect()));
}

void clsPrompterCanvas::paintEvent(QPaintEvent*) {
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_frame);
}
