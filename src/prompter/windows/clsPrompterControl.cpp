/*
 * Holds the rectangle and state of a strip control, marks it dirty on real changes and passes
 * mouse and drawing calls on to Event hooks for subclasses. Around these hooks the public mouse
 * calls run the tool-tip delay: moves and releases inside start it, presses and exits cancel it.
 * The end of the delay and OnControlAction both report to Toolbar, and without one they have no
 * outside effect. CopyPicture gives subclasses a copy with opaque pixels and a separate mask, from
 * which they can derive their looks.
 */
#include "prompter/windows/clsPrompterControl.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "prompter/windows/FLM_clsTimeout.h"
#include "prompter/windows/clsPrompterToolbar.h"

namespace {

constexpr int kTooltipDelayMs = 1000;
const QString kStripFamily = QStringLiteral("DejaVu Sans");

} // namespace

clsPrompterControl::clsPrompterControl(int controlID) : m_iControlID(controlID) {}

clsPrompterControl::~clsPrompterControl() = default;

void clsPrompterControl::setEnabled(bool value) {
    if (value != mEnabled) {
        mEnabled = value;
        Dirty = true;
    }
}

void clsPrompterControl::setHeight(int value) {
    if (value != mHeight) {
        mHeight = value;
        Dirty = true;
    }
}

void clsPrompterControl::setLeft(int value) {
    if (value != mLeft) {
        mLeft = value;
        Dirty = true;
    }
}

void clsPrompterControl::setToolTip(const QString& value) {
    if (value != mTooltip) {
        mTooltip = value;
        Dirty = true;
    }
}

void clsPrompterControl::setTop(int value) {
    if (value != mTop) {
        mTop = value;
        Dirty = true;
    }
}

void clsPrompterControl::setWidth(int value) {
    if (value != mWidth) {
        mWidth = value;
        Dirty = true;
    }
}

void clsPrompterControl::Close() {
    // The calls to the strip in this class test Toolbar for null, so a control that left its strip
    // merely loses its actions and tips.
    Toolbar = nullptr;
}

bool clsPrompterControl::ContainsPoint(int x, int y) const {
    // The right and bottom edges are excluded: Left 10 and Width 20 take x from 10 to 29, so
    // controls side by side share no pixel.
    return mLeft <= x && x < mLeft + mWidth && mTop <= y && y < mTop + mHeight;
}

bool clsPrompterControl::MouseDown(int x, int y) {
    CancelTooltipTimeout();
    return EventMouseDown(x, y);
}

void clsPrompterControl::MouseDrag(int x, int y) {
    EventMouseDrag(x, y);
}

void clsPrompterControl::MouseExit() {
    CancelTooltipTimeout();
}

void clsPrompterControl::MouseMove(int, int) {
    StartTooltipTimeout();
}

void clsPrompterControl::MouseUp(int x, int y) {
    EventMouseUp(x, y);
    if (ContainsPoint(x, y))
        StartTooltipTimeout();
}

void clsPrompterControl::Render(Graphics& g) {
    EventRender(g);
}

bool clsPrompterControl::EventMouseDown(int, int) {
    return false;
}
void clsPrompterControl::EventMouseDrag(int, int) {}
void clsPrompterControl::EventMouseUp(int, int) {}
void clsPrompterControl::EventRender(Graphics&) {}

void clsPrompterControl::OnControlAction() {
    if (Toolbar)
        Toolbar->ControlAction(m_iControlID);
}

void clsPrompterControl::StartTooltipTimeout() {
    if (mTooltip.isEmpty())
        return;
    // A running delay is reused for each move; a new one is made only after the last fired or was
    // cancelled.
    if (m_oTTimer) {
        m_oTTimer->Reset();
        return;
    }
    m_oExpiredTimer.reset();
    m_oTTimer = std::make_unique<FLM_clsTimeout>([this] { TooltipTimeout(); }, kTooltipDelayMs);
}

void clsPrompterControl::TooltipTimeout() {
    // Moved and not destroyed, because this runs inside the timer's own callback. m_oTTimer is
    // null afterwards, so the next move starts a fresh delay.
    m_oExpiredTimer = std::move(m_oTTimer);
    if (Toolbar)
        Toolbar->ShowTooltip(this);
}

void clsPrompterControl::CancelTooltipTimeout() {
    if (m_oTTimer) {
        m_oTTimer->Cancel();
        m_oTTimer.reset();
    }
    // Runs without a pending delay too, since the tip may already be showing.
    if (Toolbar)
        Toolbar->HideTooltip();
}

void clsPrompterControl::setSystemFont(Graphics& g, int size) {
    g.setTextFont(kStripFamily);
    g.setTextSize(size == 0 ? 13 : size);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
}

void clsPrompterControl::setSmallSystemFont(Graphics& g, int size) {
    // Size 0 is replaced here, because setSystemFont would turn it into 13.
    setSystemFont(g, size == 0 ? 11 : size);
}

std::shared_ptr<Picture> clsPrompterControl::CopyPicture(const std::shared_ptr<Picture>& picture) {
    const Picture& source = *requireObject(picture, "picture");
    // This format has an alpha channel, so a source without alpha reads as fully opaque below and
    // ends up with no mask.
    QImage pixels = source.image().convertToFormat(QImage::Format_ARGB32);
    QImage mask;
    if (source.hasMask()) {
        mask = source.mask();
    } else if (pixels.hasAlphaChannel()) {
        // The artwork's alpha is its mask: alpha 255 (opaque) is black, 0 white.
        mask = QImage(pixels.size(), QImage::Format_RGB32);
        bool opaque = true;
        for (int x = 0; x < pixels.width(); ++x) {
            for (int y = 0; y < pixels.height(); ++y) {
                // Alpha 255 gives 0 and alpha 55 gives 200, so partly clear pixels get a grey mask
                // value.
                const int grey = 255 - qAlpha(pixels.pixel(x, y));
                opaque = opaque && grey == 0;
                mask.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
        if (opaque)
            mask = QImage();
    }
    // The colour channels stay as they are; the mask alone decides what shows.
    for (int x = 0; x < pixels.width(); ++x)
        for (int y = 0; y < pixels.height(); ++y)
            pixels.setPixel(x, y, pixels.pixel(x, y) | 0xFF000000u);
    auto copy = std::make_shared<Picture>(pixels);
    if (!mask.isNull())
        copy->setMask(mask);
    return copy;
}
