#pragma once
// The drawing control of the picture-composing prompters: shows the last frame a composer
// handed it, painted opaque at its top left corner without erasing (the rest of the canvas
// keeps what it had), and passes mouse and wheel input on through the platform canvas hooks.
#include "platform/Canvas.h"

#include <QImage>

class clsPrompterCanvas : public Canvas {
    Q_OBJECT
public:
    explicit clsPrompterCanvas(QWidget* parent = nullptr);

    // Shows frame at once (a synchronous repaint). The canvas keeps a shared reference to
    // the frame's pixels until the next frame, for repaints in between.
    void ShowFrame(const QImage& frame);
    const QImage& Frame() const { return m_frame; }
    // Frames shown since the canvas was made.
    int FramesShown() const { return m_iFramesShown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    int m_iFramesShown = 0;
};
