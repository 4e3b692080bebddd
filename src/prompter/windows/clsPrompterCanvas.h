#pragma once
// The drawing control of the picture-composing prompters: shows the last frame a composer
// handed it, painted opaque at its top left corner without erasing (the rest of the canvas
// keeps what it had), and passes mouse and wheel input on through the platform canvas hooks.
//
// A frame is a stack of horizontal strips, each a run of lines of some picture (a row of
// drawn text, a band with overlays): the canvas copies them straight into the window's
// backing store, so a frame is never put together in a buffer of its own first. A canvas
// that presents directly and is not covered by other widgets has strips of shared pictures
// (SharedImages) copied to the screen by the display server instead, so the frame's pixels
// are copied once; the backing store catches up once frames stop coming.
#include "platform/Canvas.h"

#include <QImage>
#include <QTimer>

#include <memory>
#include <vector>

class ScreenPresenter;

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
    ~clsPrompterCanvas() override;

    // Frames of shared pictures go straight to the screen where the display allows it; only
    // for a canvas no other widget of its window covers.
    void setPresentDirectly(bool on);
    bool PresentsDirectly() const { return m_oPresenter != nullptr; }
    // Frames that went straight to the screen since the canvas was made.
    int FramesPresented() const { return m_iFramesPresented; }
    // The backing store holds an older frame than the screen; Settle paints the frame shown
    // into it (what the catch-up timer does some time after the last frame).
    bool StoreBehind() const { return m_bStoreBehind; }
    void Settle();
    // How long after the last frame sent straight to the screen the backing store catches up.
    static constexpr int kSettleMs = 250;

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
    int m_iFramesPresented = 0;
    bool m_bStoreBehind = false;
    std::unique_ptr<ScreenPresenter> m_oPresenter;
    // An exposure shows the backing store: it catches up once frames stop coming.
    QTimer m_tSettle;
};
