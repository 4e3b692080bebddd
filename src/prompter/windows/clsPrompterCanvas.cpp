/*
 * Shows frames made of strips, either by a synchronous repaint into the backing store or through a
 * ScreenPresenter that sends pieces straight to the screen. ShowFrame stores the strips and
 * chooses the path; ChangedPieces cuts a direct frame down to what differs from the one before.
 * The direct path leaves the backing store behind, so m_rBehind gathers the stale area until
 * Settle repaints it, by timer or after an expose event. m_bOnScreen is the condition for sending
 * differences: a resize, a move, hiding or a new window clears it, and the next direct frame goes
 * whole.
 */
#include "prompter/windows/clsPrompterCanvas.h"

#include "platform/ScreenPresenter.h"

#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <utility>

clsPrompterCanvas::clsPrompterCanvas(QWidget* parent) : Canvas(parent) {
    // Every frame covers the canvas's prompter area; nothing is erased or double-buffered
    // beyond the window's own backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // Each direct frame that leaves the store behind starts this timer again, so while frames
    // follow each other faster than kSettleMs it does not fire.
    m_tSettle.setSingleShot(true);
    m_tSettle.setInterval(kSettleMs);
    connect(&m_tSettle, &QTimer::timeout, this, [this] { Settle(); });
}

// The presenter waits for the server's last read before the strips go.
clsPrompterCanvas::~clsPrompterCanvas() {
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
    m_oPresenter.reset();
}

void clsPrompterCanvas::setPresentDirectly(bool on) {
    if (on == bool(m_oPresenter))
        return;
    // After a change of mode the screen's content counts as unknown, so the first direct frame is
    // sent whole.
    m_bOnScreen = false;
    if (on) {
        m_oPresenter = std::make_unique<ScreenPresenter>(this);
        return;
    }
    m_oPresenter.reset();
    // Without a presenter the backing store alone carries the picture, so it catches up at once
    // instead of waiting for the timer.
    Settle();
}

void clsPrompterCanvas::Settle() {
    m_tSettle.stop();
    if (!m_bStoreBehind)
        return;
    m_bStoreBehind = false;
    // The gathered area can reach past a canvas that has shrunk since, so it is clipped to the
    // present size.
    const QRect behind = std::exchange(m_rBehind, QRect()).intersected(rect());
    if (!behind.isEmpty())
        repaint(behind);
}

void clsPrompterCanvas::ShowFrame(const QImage& frame) {
    std::vector<Strip> strips;
    // A null picture becomes an empty stack of size zero, for which paintEvent draws nothing.
    if (!frame.isNull())
        strips.push_back({frame, 0, 0, frame.height()});
    ShowFrame(std::move(strips), frame.size());
}

void clsPrompterCanvas::ShowFrame(std::vector<Strip> strips, QSize size) {
    // The server has read the last frame's pictures before they may be drawn over.
    if (m_oPresenter)
        m_oPresenter->finish();
    // The old strips have to live until the end of this call: ChangedPieces compares against them
    // through pointers into their pictures.
    const std::vector<Strip> previous = std::exchange(m_strips, std::move(strips));
    const QSize previousSize = std::exchange(m_size, size);
    ++m_iFramesShown;
    if (m_oPresenter) {
        // Runs before m_bOnScreen is tested, because it clears that flag when the window handle is
        // a new one.
        WatchExposures();
        std::vector<ScreenPresenter::Piece> pieces;
        if (m_bOnScreen && previousSize == size) {
            pieces = ChangedPieces(previous);
        } else {
            pieces.reserve(m_strips.size());
            for (const Strip& s : m_strips)
                pieces.push_back({&s.image, s.from, s.at, s.lines});
        }
        // No differing pieces counts as presented: the screen already shows this frame, so nothing
        // is sent.
        if (pieces.empty() || m_oPresenter->present(pieces)) {
            ++m_iFramesPresented;
            m_iPixelsPresented = 0;
            for (const ScreenPresenter::Piece& p : pieces) {
                // A negative column count stands for the rest of the picture from left on; whole
                // strips are sent that way.
                const int columns = p.columns < 0 ? p.image->width() - p.left : p.columns;
                m_iPixelsPresented += static_cast<long long>(columns) * p.lines;
                // Successive frames add up to one bounding rectangle until a repaint covers it.
                m_rBehind |= QRect(p.left, p.at, columns, p.lines);
            }
            m_bOnScreen = true;
            m_bStoreBehind = !m_rBehind.isEmpty();
            if (m_bStoreBehind)
                m_tSettle.start();
            return;
        }
    }
    // Reached without a presenter or when presenting failed. The repaint takes in the whole
    // visible frame, so nothing stays behind in the backing store.
    m_bOnScreen = false;
    m_bStoreBehind = false;
    m_rBehind = QRect();
    m_tSettle.stop();
    repaint(QRect(QPoint(0, 0), size).intersected(rect()));
}

namespace {
// Compares width times bytes per pixel and leaves out padding at the end of the scan lines.
// Another width or format, or a line outside its picture, counts as different.
bool sameLine(const QImage& a, int lineA, const QImage& b, int lineB) {
    if (a.width() != b.width() || a.format() != b.format() || lineA < 0 || lineB < 0 || lineA >= a.height() ||
        lineB >= b.height())
        return false;
    return std::memcmp(a.constScanLine(lineA), b.constScanLine(lineB), static_cast<size_t>(a.width()) * static_cast<size_t>(a.depth() / 8)) == 0;
}
} // namespace

// Notes for each screen row which picture line it shows, then walks the new strips and joins
// neighbouring changed lines into one piece with the union of their columns. Three lines changing
// in 5 .. 20, 8 .. 30 and 6 .. 25 (right ends excluded) go as one piece from column 5, 25 wide.
std::vector<ScreenPresenter::Piece> clsPrompterCanvas::ChangedPieces(const std::vector<Strip>& previous) const {
    // What each row of the screen shows now: a line of some picture.
    struct Shown {
        const QImage* image = nullptr;
        qint64 key = 0;
        int line = -1;
        const Ink* ink = nullptr;
        QRgb background = 0;
    };
    const int height = m_size.height();
    std::vector<Shown> shown(static_cast<size_t>(std::max(0, height)));
    for (const Strip& s : previous) {
        const qint64 key = s.image.cacheKey();
        for (int k = 0; k < s.lines; ++k)
            if (const int y = s.at + k; y >= 0 && y < height)
                shown[static_cast<size_t>(y)] = {&s.image, key, s.from + k, s.ink.get(), s.background};
    }
    // A line without known ink answers with right = -1, which makes the comparison below fall back
    // to the full width.
    const auto spanOf = [](const Ink* ink, int line) {
        return ink && line >= 0 && line < static_cast<int>(ink->size()) ? (*ink)[static_cast<size_t>(line)]
                                                                         : InkSpan{0, -1};
    };
    std::vector<ScreenPresenter::Piece> pieces;
    for (const Strip& s : m_strips) {
        const qint64 key = s.image.cacheKey();
        int start = -1, left = 0, right = 0;
        // Sends the open run, which ends before strip line end; without an open run it does
        // nothing.
        const auto close = [&](int end) {
            if (start >= 0)
                pieces.push_back({&s.image, s.from + start, s.at + start, end - start, left, right - left});
            start = -1;
        };
        for (int k = 0; k < s.lines; ++k) {
            const int y = s.at + k, line = s.from + k;
            if (y < 0 || y >= height) {
                close(k);
                continue;
            }
            const Shown& was = shown[static_cast<size_t>(y)];
            InkSpan change{0, s.image.width()};
            // An equal cacheKey means the same unaltered picture, so the same line of it needs no
            // look at the pixels.
            if (was.key == key && was.line == line) {
                change = {};
            } else if (was.ink && s.ink && was.background == s.background) {
                // Both lines are background outside their ink: only the ink of either changes.
                const InkSpan a = spanOf(was.ink, was.line), b = spanOf(s.ink.get(), line);
                // With old ink in columns 10 to 49 and new ink in 30 to 79, columns 10 to 79 go:
                // the old ink has to be wiped as well as the new drawn.
                if (a.right < 0 || b.right < 0)
                    change = {0, s.image.width()};
                else if (a.left >= a.right)
                    change = b;
                else if (b.left >= b.right)
                    change = a;
                else
                    change = {std::min(a.left, b.left), std::max(a.right, b.right)};
            } else if (was.image && sameLine(*was.image, was.line, s.image, line)) {
                // A band drawn again as it was (overlays over text that stood still).
                change = {};
            }
            // An unchanged line splits the run, so it is not sent along with its neighbours.
            if (change.left >= change.right) {
                close(k);
                continue;
            }
            if (start < 0) {
                start = k;
                left = change.left;
                right = change.right;
            } else {
                left = std::min(left, change.left);
                right = std::max(right, change.right);
            }
        }
        close(s.lines);
    }
    return pieces;
}

void clsPrompterCanvas::WatchExposures() {
    QWidget* top = window();
    QObject* handle = top ? top->windowHandle() : nullptr;
    // The handle can appear or be replaced after the canvas was made, so each direct frame looks
    // it up and the filter moves along with it.
    if (handle == m_pWatched)
        return;
    // A new window shows nothing of the last frame.
    m_bOnScreen = false;
    if (m_pWatched)
        m_pWatched->removeEventFilter(this);
    m_pWatched = handle;
    if (m_pWatched)
        m_pWatched->installEventFilter(this);
}

bool clsPrompterCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pWatched) {
        if (event->type() == QEvent::Expose && m_bStoreBehind) {
            // The exposed part shows the older frame of the backing store: it catches up at
            // once, and the next frame goes whole.
            m_bOnScreen = false;
            // Queued, so the repaint runs from the event loop and not inside the delivery of the
            // expose event.
            QMetaObject::invokeMethod(this, [this] { Settle(); }, Qt::QueuedConnection);
        }
    }
    return Canvas::eventFilter(watched, event);
}

void clsPrompterCanvas::resizeEvent(QResizeEvent* event) {
    m_bOnScreen = false;
    Canvas::resizeEvent(event);
}

void clsPrompterCanvas::moveEvent(QMoveEvent* event) {
    m_bOnScreen = false;
    Canvas::moveEvent(event);
}

void clsPrompterCanvas::hideEvent(QHideEvent* event) {
    m_bOnScreen = false;
    Canvas::hideEvent(event);
}

QImage clsPrompterCanvas::Frame() const {
    if (m_strips.empty())
        return {};
    QImage frame(m_size, QImage::Format_RGB32);
    // Rows that no strip covers stay black.
    frame.fill(Qt::black);
    Assemble(m_strips, frame);
    return frame;
}

void clsPrompterCanvas::Assemble(const std::vector<Strip>& strips, QImage& target) {
    for (const Strip& s : strips) {
        // The narrower width keeps the raw copy inside both lines.
        const int width = std::min(s.image.width(), target.width());
        const QImage source = s.image.format() == target.format() ? s.image : s.image.convertToFormat(target.format());
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(source.depth() / 8);
        for (int k = 0; k < s.lines; ++k) {
            const int y = s.at + k;
            if (y < 0 || y >= target.height())
                continue;
            std::memcpy(target.scanLine(y), source.constScanLine(s.from + k), bytes);
        }
    }
}

void clsPrompterCanvas::paintEvent(QPaintEvent*) {
    if (m_strips.empty())
        return;
    QPainter painter(this);
    // Source mode replaces the pixels of the backing store instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Strip& s : m_strips)
        painter.drawImage(QRect(0, s.at, s.image.width(), s.lines), s.image, QRect(0, s.from, s.image.width(), s.lines));
}
