#include "prompter/windows/clsPrompterDirectRenderer.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "textengine/document/FTPage.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterCanvas.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {
int truncated(double v) { return static_cast<int>(std::trunc(v)); }

// An opaque 32-bit buffer: frames are copied to the screen without blending.
std::unique_ptr<Picture> makeBuffer(int width, int height) {
    auto picture = std::make_unique<Picture>(0, 0);
    picture->image() = QImage(width, height, QImage::Format_RGB32);
    return picture;
}

bool hasSize(const Picture* picture, int width, int height) {
    return picture && picture->width() == width && picture->height() == height;
}
} // namespace

clsPrompterDirectRenderer::clsPrompterDirectRenderer(clsPrompter& prompter) : m_oPrompter(prompter) {}

clsPrompterDirectRenderer::~clsPrompterDirectRenderer() = default;

void clsPrompterDirectRenderer::Render(Graphics& operatorGraphics, Graphics* talentGraphics) {
    const FrameTarget op = [&operatorGraphics](const Picture& frame) { operatorGraphics.drawPicture(frame, 0, 0); };
    if (!talentGraphics) {
        Compose(op, nullptr);
        return;
    }
    const FrameTarget talent = [talentGraphics](const Picture& frame) { talentGraphics->drawPicture(frame, 0, 0); };
    Compose(op, &talent);
}

void clsPrompterDirectRenderer::Render(clsPrompterCanvas& operatorCanvas, clsPrompterCanvas* talentCanvas) {
    const FrameTarget op = [&operatorCanvas](const Picture& frame) { operatorCanvas.ShowFrame(frame.image()); };
    if (!talentCanvas) {
        Compose(op, nullptr);
        return;
    }
    const FrameTarget talent = [talentCanvas](const Picture& frame) { talentCanvas->ShowFrame(frame.image()); };
    Compose(op, &talent);
}

void clsPrompterDirectRenderer::PrepareBuffer() {
    const int w = m_oPrompter.Width, h = m_oPrompter.Height;
    if (!hasSize(m_pictBuffer.get(), w, h)) {
        m_pictBuffer = makeBuffer(w, h);
        m_pictSpare.reset();
        return;
    }
    // A canvas still holding the last frame would make the first stroke copy the whole
    // buffer; the spare, which no canvas holds any more, takes its place.
    if (m_pictBuffer->image().isDetached())
        return;
    if (!m_pictSpare)
        m_pictSpare = makeBuffer(w, h);
    if (m_pictSpare->image().isDetached())
        std::swap(m_pictBuffer, m_pictSpare);
}

void clsPrompterDirectRenderer::Compose(const FrameTarget& operatorTarget, const FrameTarget* talentTarget) {
    clsPrompter& p = m_oPrompter;
    const int width = p.Width, height = p.Height;
    if (width <= 0 || height <= 0)
        return;
    PrepareBuffer();
    {
        auto g = m_pictBuffer->graphics();
        g->setForeColor(p.BackgroundColor);
        g->fillRect(0, 0, width, height);
        // A preview runs its timer before its first script is laid out: no page, no text.
        if (!p.Document() || p.Document()->getPage(0))
            p.DrawText(*g, static_cast<int>(std::lround(p.Position())), truncated(p.LeftMarginWidth()), height);
        RenderCues(*g);
        if (p.ShowProgress)
            DrawProgress(*g, p.ScriptPosition(), 0, 0, 20, height - p.ControlsHeight());
        if (p.ShowTimeElapsed || p.ShowTimeRemaining)
            p.DrawTime(*g, width - 80, 0, 80, 32);
        if (p.InCueAdjustmentRegion()) {
            int y = p.MouseY;
            // The operator's own frame is about to be turned upside down.
            if (!talentTarget && !mPrompter::DualScreenMode() && p.MirrorVertical)
                y = height - y;
            DrawCueAdjustment(*g, y);
        }
        if (talentTarget) {
            Picture* band = nullptr;
            if (p.AreControlsVisible()) {
                band = &CopyControlStrip(0, 0, width, p.ControlsHeight());
                p.DrawControls(*g);
            }
            g.reset();
            operatorTarget(*m_pictBuffer);
            if (band) {
                auto restore = m_pictBuffer->graphics();
                restore->drawPicture(*band, 0, 0);
            }
            MirrorDisplayBuffer();
            (*talentTarget)(*m_pictBuffer);
            return;
        }
    }
    if (!mPrompter::DualScreenMode())
        MirrorDisplayBuffer();
    if (p.AreControlsVisible()) {
        auto g = m_pictBuffer->graphics();
        p.DrawControls(*g);
    }
    operatorTarget(*m_pictBuffer);
}

void clsPrompterDirectRenderer::RenderCues(Graphics& g) {
    clsPrompter& p = m_oPrompter;
    const int type = p.PointerType;
    if (type < clsPrompter::FullOutline || type > clsPrompter::HighlightWord)
        return;
    g.setForeColor(p.CueColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    const double l = p.LeftMarginWidth(), r = p.RightMarginWidth();
    const int c = p.CuePosition(), t = p.LineTop(), h = p.LineHeight();
    const double pos = p.LinePosition();
    const int left = truncated(l), column = truncated(p.Width - l - r), right = truncated(p.Width - r);
    const int movingX = truncated(l + (p.Width - l - h - r) * pos);
    switch (type) {
    case clsPrompter::FullOutline: g.drawRect(left, c, column, h); break;
    case clsPrompter::Arrow: DrawArrow(g, 20, c); break;
    case clsPrompter::SingleLine: g.drawLine(left, c, right, c); break;
    case clsPrompter::MovingFullOutline: g.drawRect(left, t, column, h); break;
    case clsPrompter::MovingArrow: DrawArrow(g, 20, t); break;
    case clsPrompter::MovingSingleLine: g.drawLine(left, t + h, right, t + h); break;
    case clsPrompter::MovingBall: g.drawOval(movingX, t, h, h); break;
    case clsPrompter::MovingBox: g.drawRect(movingX, t, h, h); break;
    case clsPrompter::VerticalLine: DrawVerticalLineCue(g, truncated(l + (p.Width - l - r) * pos)); break;
    case clsPrompter::HighlightWord: {
        int wordLeft = 0, wordWidth = 0;
        p.FindCurrentWordBounds(wordLeft, wordWidth);
        if (wordWidth > 0)
            g.drawRect(wordLeft, t, wordWidth, h);
        break;
    }
    default: break;
    }
}

void clsPrompterDirectRenderer::DrawArrow(Graphics& g, int x, int y) {
    for (int dx : {0, 13}) {
        const double a = x + dx;
        g.fillPolygon({a + 20, double(y), a + 10, y + 14.0, a, y + 14.0, a + 10, double(y), a, y - 14.0, a + 10,
                       y - 14.0});
    }
}

void clsPrompterDirectRenderer::DrawVerticalLineCue(Graphics& g, int x) {
    const clsPrompter& p = m_oPrompter;
    g.setPenWidth(2);
    g.drawLine(x, p.LineTop(), x, p.LineTop() + p.LineHeight());
    g.setPenWidth(1);
}

void clsPrompterDirectRenderer::DrawProgress(Graphics& g, double fraction, int left, int top, int width,
                                             int travel) {
    g.setForeColor(m_oPrompter.CueColor);
    g.fillRect(left, truncated(top + fraction * (travel - 10)), width, 10);
}

void clsPrompterDirectRenderer::DrawCueAdjustment(Graphics& g, int y) {
    const clsPrompter& p = m_oPrompter;
    g.setForeColor(p.CueColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawLine(54, y, truncated(p.Width - p.RightMarginWidth()), y);
    DrawArrow(g, 20, y);
}

Picture& clsPrompterDirectRenderer::CopyControlStrip(int left, int top, int width, int height) {
    if (!hasSize(m_pictControlStrip.get(), width, height))
        m_pictControlStrip = makeBuffer(width, height);
    const QImage& from = m_pictBuffer->image();
    QImage& to = m_pictControlStrip->image();
    const int rows = std::min(height, from.height() - top);
    const int bytes = std::min(width, from.width() - left) * 4;
    for (int row = 0; row < rows && bytes > 0; ++row)
        std::memcpy(to.scanLine(row), from.constScanLine(top + row) + left * 4, static_cast<size_t>(bytes));
    return *m_pictControlStrip;
}

void clsPrompterDirectRenderer::MirrorDisplayBuffer() {
    const bool h = m_oPrompter.MirrorHorizontal, v = m_oPrompter.MirrorVertical;
    if (!h && !v)
        return;
    QImage& image = m_pictBuffer->image();
    image = std::move(image).mirrored(h, v);
}
