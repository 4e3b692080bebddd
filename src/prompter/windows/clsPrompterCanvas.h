#pragma once
// The drawing control of the picture-composing prompters: shows the last frame a composer
// handed it, painted opaque at its top left corner without erasing (the rest of the canvas
// keeps what it had), and passes mouse and wheel input on through the platform canvas hooks.
//
// A frame is a stack of horizontal strips, each a run of lines of some picture (a row of
// drawn text, a band with overlays): the canvas copies them straight into the window's
// backing store, so a frame is never put together in a buffer of its own first.
#include "platform/Canvas.h"

#include <QImage>

#include <vector>

class clsPrompterCanvas : public Canvas {
    Q_OBJECT
public:
    // Lines from .. from + lines - 1 of image, shown on the frame's rows at .. at + lines - 1.
    struct Strip {
        QImage image;
        int from = 0;
        int at = 0;
        int lines = 0;
    };

    explicit clsPrompterCanvas(QWidget* parent = nullptr);

    // Shows frame at once (a synchronous repaint). The canvas keeps a shared reference to
    // the frame's pixels until the next frame, for repaints in between.
    void ShowFrame(const QImage& frame);
    // The same for a frame of size made of strips, which cover it from top to bottom; they
    // are kept (shared) until the next frame.
    void ShowFrame(std::vector<Strip> strips, QSize size);
    // The frame shown, put together in one picture (null before the first frame).
    QImage Frame() const;
    // Frames shown since the canvas was made.
    int FramesShown() const { return m_iFramesShown; }

    // The strips put together into target's rows (target is at least size high and wide).
    static void Assemble(const std::vector<Strip>& strips, QImage& target);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Strip> m_strips;
    QSize m_size;
    int m_iFramesShown = 0;
};
