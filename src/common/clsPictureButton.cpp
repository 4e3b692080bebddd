/*
 * Draws an icon button in three looks and follows the mouse to decide when a click counts. The
 * setters and Open() fill three icon slots, and Render picks one by enabled state first, then by
 * value or press. Paint renders into a buffer kept between paints and copies it to the target. A
 * release inside the button raises Action, then MouseUpEvent.
 */
#include "common/clsPictureButton.h"

#include "common/PictureIcons.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QImage>

using namespace PictureIcons;

namespace {
constexpr QRgb kDisabledMaskGrey = 0xFF7D7D7D;
}

clsPictureButton::clsPictureButton(QWidget* parent) : DrawnControl(parent) {}

clsPictureButton::~clsPictureButton() = default;

void clsPictureButton::setIcon(const std::shared_ptr<Picture>& picture) {
    // All three slots are replaced, so a subclass with its own pressed or disabled icon must set
    // it after this call.
    auto enabled = MakeMaskedIcon(picture.get());
    mDisabledIcon = DisabledIconOf(enabled.get());
    mPressedIcon = MakePressedIcon(enabled.get());
    mEnabledIcon = std::move(enabled);
    Refresh();
}

// Fills the slot without a redraw; the new icon appears at the next paint.
void clsPictureButton::setPressedIcon(const std::shared_ptr<Picture>& picture) {
    mPressedIcon = MakeMaskedIcon(picture.get());
}

void clsPictureButton::setDisabledIcon(const std::shared_ptr<Picture>& picture) {
    mDisabledIcon = MakeMaskedIcon(picture.get());
}

void clsPictureButton::setValue(bool value) {
    if (value == mValue)
        return;
    mValue = value;
    Refresh();
}

std::shared_ptr<Picture> clsPictureButton::MakeDisabledIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    if (copy->isNull())
        return copy;
    QImage mask;
    // White mask pixels stay white, which keeps the icon's shape; any other value becomes the one
    // grey, so 0x000000 and 0x808080 both end as 0x7D7D7D. The comparison leaves out the alpha
    // byte.
    if (copy->hasMask()) {
        mask = copy->mask();
        // Every pixel shown at all is shown at the same partial strength.
        for (int x = 0; x < mask.width(); ++x)
            for (int y = 0; y < mask.height(); ++y)
                if ((mask.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    mask.setPixel(x, y, kDisabledMaskGrey);
    } else {
        // With no mask the whole picture is weakened evenly by one flat grey.
        mask = QImage(copy->width(), copy->height(), QImage::Format_RGB32);
        mask.fill(kDisabledMaskGrey);
    }
    copy->setMask(mask);
    return copy;
}

Color clsPictureButton::FaceColor(int state) const {
    return state == 0 ? kDisabledFace : state == 1 ? kPressedFace : kNormalFace;
}

Color clsPictureButton::BorderColor(int state) const {
    return state == 0 ? kDisabledBorder : state == 1 ? kPressedBorder : kNormalBorder;
}

// The far edges count as inside: at width 20, x may run from 0 to 20.
bool clsPictureButton::inside(int x, int y) const {
    return 0 <= x && x <= width() && 0 <= y && y <= height();
}

bool clsPictureButton::MouseDown(int, int) {
    if (isEnabled()) {
        m_bPressed = true;
        Refresh();
    }
    MouseDownEvent();
    // Read again after the event, as a handler may have disabled the button.
    return isEnabled();
}

void clsPictureButton::MouseDrag(int x, int y) {
    const bool in = inside(x, y);
    // Redraws only when the pointer crosses the edge, not at each move on the same side.
    if (!in && m_bPressed) {
        m_bPressed = false;
        Refresh();
    } else if (in && !m_bPressed) {
        m_bPressed = true;
        Refresh();
    }
}

void clsPictureButton::MouseUp(int x, int y) {
    if (!inside(x, y))
        return;
    // Raised while m_bPressed is still set, so a handler sees isPressed() as true after a normal
    // press.
    Action();
    MouseUpEvent();
    if (m_bPressed) {
        m_bPressed = false;
        // With Value set the button looks the same pressed or not, so a redraw would change
        // nothing.
        if (!mValue)
            Refresh();
    }
}

void clsPictureButton::Open() {
    std::shared_ptr<Picture> source;
    if (Backdrop) {
        source = CopyPicture(Backdrop.get());
        Backdrop.reset();
    } else {
        source = mEnabledIcon;
    }
    // Raised before the slots are filled: icons that a handler sets are kept, as only empty slots
    // are filled below.
    OpenEvent();
    if (!source)
        return;
    if (!mEnabledIcon)
        mEnabledIcon = MakeMaskedIcon(source.get());
    if (!mDisabledIcon)
        mDisabledIcon = DisabledIconOf(source.get());
    if (!mPressedIcon)
        mPressedIcon = MakePressedIcon(source.get());
}

void clsPictureButton::Paint(Graphics& g) {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_picBuffer || m_picBuffer->width() != w || m_picBuffer->height() != h)
        m_picBuffer = std::make_unique<Picture>(w, h);
    // The buffer still holds the last paint, and a transparent face is not filled over it, so old
    // pixels and mask are cleared here.
    if (Transparent) {
        m_picBuffer->image().fill(Qt::transparent);
        m_picBuffer->clearMask();
    }
    {
        auto bg = m_picBuffer->graphics();
        Render(*bg, true);
    }
    g.drawPicture(*m_picBuffer, 0, 0);
}

void clsPictureButton::Render(Graphics& g, bool intoBuffer) {
    const int w = width(), h = height();
    std::shared_ptr<Picture> icon;
    int state = 2;
    // Disabled or inactive wins over value and press.
    if (!Active() || !isEnabled()) {
        icon = mDisabledIcon;
        state = 0;
    } else if (mValue || m_bPressed) {
        icon = mPressedIcon;
        state = 1;
    } else {
        icon = mEnabledIcon;
    }
    const Color face = FaceColor(state), border = BorderColor(state);
    if (!Transparent) {
        g.setForeColor(face);
        g.fillRect(0, 0, w, h);
    }
    if (HasBorder) {
        g.setForeColor(border);
        g.setPenWidth(1);
        g.setPenHeight(1);
        g.drawRect(0, 0, w, h);
    }
    if (!icon || icon->isNull())
        return;
    // Centres a smaller icon and puts a larger one at 0: in a width of 30, an icon 16 wide starts
    // at 7, one 40 wide at 0.
    const int x = icon->width() < w ? (w - icon->width()) / 2 : 0;
    const int y = icon->height() < h ? (h - icon->height()) / 2 : 0;
    g.drawPicture(*icon, x, y);
    if (intoBuffer && m_picBuffer) {
        if (Transparent && !HasBorder) {
            // The buffer keeps the icon's transparency where it is drawn; elsewhere it shows
            // nothing, as its face is left unfilled.
            DrawMaskInto(*m_picBuffer, *icon, x, y);
        } else if (m_picBuffer->hasMask()) {
            // A mask left from an earlier transparent paint would hide parts of the filled face.
            m_picBuffer->clearMask();
        }
    }
}
