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
// are copied once; the backing store catches up once frames stop coming. Of such a frame
// only what differs from the frame on the screen goes: lines the screen already shows, and
// columns that are background in both, are left as they are.
#include "platform/Canvas.h"
#include "platform/ScreenPresenter.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <memory>
#include <vector>

class clsPrompterCanvas : public Canvas {
    Q_OBJECT
public:
    // Where each line of a picture differs from its background: the columns left .. right - 1
    // (none when left >= right).
    struct InkSpan {
        int left = 0;
        int right = 0;
    };
    using Ink = std::vector<InkSpan>;

    // Lines from .. from + lines - 1 of image, shown on the frame's rows at .. at + lines - 1.
    // ink, when known, has a span for every line of image; outside it a line is background.
    struct Strip {
        QImage image;
        int from = 0;
        int at = 0;
        int lines = 0;
        std::shared_ptr<const Ink> ink = nullptr;
        QRgb background = 0;
    };

    explicit clsPrompterCanvas(QWidget* parent = nullptr);
    ~clsPrompterCanvas() override;

    // Frames of shared pictures go straight to the screen where the display allows it; only
    // for a canvas no other widget of its window covers.
    void setPresentDirectly(bool on);
    bool PresentsDirectly() const { return m_oPresenter != nullptr; }
    // Frames that went straight to the screen since the canvas was made, and the pixels the
    // last of them sent.
    int FramesPresented() const { return m_iFramesPresented; }
    long long PixelsPresented() const { return m_iPixelsPresented; }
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The pieces of the frame's strips that differ from previous, the frame on the screen.
    std::vector<ScreenPresenter::Piece> ChangedPieces(const std::vector<Strip>& previous) const;
    // Exposures of the window show its backing store: they are watched while it is behind.
    void WatchExposures();

    std::vector<Strip> m_strips;
    QSize m_size;
    int m_iFramesShown = 0;
    int m_iFramesPresented = 0;
    long long m_iPixelsPresented = 0;
    // The screen shows m_strips at m_size, put there by the server: only changes need go.
    bool m_bOnScreen = false;
    bool m_bStoreBehind = false;
    // What the screen shows and the backing store does not.
    QRect m_rBehind;
    QPointer<QObject> m_pWatched;
    std::unique_ptr<ScreenPresenter> m_oPresenter;
    // An exposure shows the backing store: it catches up once frames stop coming.
    QTimer m_tSettle;
};
