#include "prompter/windows/clsPrompterCanvas.h"

#include "platform/ScreenPresenter.h"

#include <QPainter>

#include <cstring>

clsPrompterCanvas::clsPrompterCanvas(QWidget* parent) : Canvas(parent) {
    // Every frame covers the canvas's prompter area; nothing is erased or double-buffered
    // beyond the window's own backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    m_tSettle.setSingleShot(true);
    m_tSettle.setInterval(kSettleMs);
    connect(&m_tSettle, &QTimer::timeout, this, [this] { Settle(); });
}

// The presenter waits for the server's last read before the strips go.
clsPrompterCanvas::~clsPrompterCanvas() { m_oPresenter.reset(); }

void clsPrompterCanvas::setPresentDirectly(bool on) {
    if (on == bool(m_oPresenter))
        return;
    if (on) {
        m_oPresenter = std::make_unique<ScreenPresenter>(this);
        return;
    }
    m_oPresenter.reset();
    Settle();
}

void clsPrompterCanvas::Settle() {
    m_tSettle.stop();
    if (!m_bStoreBehind)
        return;
    m_bStoreBehind = false;
    repaint(QRect(QPoint(0, 0), m_size).intersected(rect()));
}

void clsPrompterCanvas::ShowFrame(const QImage& frame) {
    std::vector<Strip> strips;
    if (!frame.isNull())
        strips.push_back({frame, 0, 0, frame.height()});
    ShowFrame(std::move(strips), frame.size());
}

void clsPrompterCanvas::ShowFrame(std::vector<Strip> strips, QSize size) {
    // The server has read the last frame's pictures before they may be drawn over.
    if (m_oPresenter)
        m_oPresenter->finish();
    m_strips = std::move(strips);
    m_size = size;
    ++m_iFramesShown;
    if (m_oPresenter) {
        std::vector<ScreenPresenter::Piece> pieces;
        pieces.reserve(m_strips.size());
        for (const Strip& s : m_strips)
            pieces.push_back({&s.image, s.from, s.at, s.lines});
        if (m_oPresenter->present(pieces)) {
            ++m_iFramesPresented;
            m_bStoreBehind = true;
            m_tSettle.start();
            return;
        }
    }
    m_bStoreBehind = false;
    m_tSettle.stop();
    repaint(QRect(QPoint(0, 0), size).intersected(rect()));
}

QImage clsPrompterCanvas::Frame() const {
    if (m_strips.empty())
        return {};
    QImage frame(m_size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    Assemble(m_strips, frame);
    return frame;
}

void clsPrompterCanvas::Assemble(const std::vector<Strip>& strips, QImage& target) {
    for (const Strip& s : strips) {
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
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Strip& s : m_strips)
        painter.drawImage(QRect(0, s.at, s.image.width(), s.lines), s.image, QRect(0, s.from, s.image.width(), s.lines));
}
