/*
 * Draws a picture button and turns mouse input into one action per completed click. setIcon
 * derives the disabled and pressed looks, and EventRender picks one of the three pictures from the
 * current state. EventMouseDown arms the press, a drag makes it follow the pointer, and the
 * release runs the action only when the pointer is still inside.
 */
#include "prompter/windows/clsPrompterButton.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <QColor>

clsPrompterButton::clsPrompterButton(int controlID, const std::shared_ptr<Picture>& icon)
    : clsPrompterControl(controlID) {
    setIcon(icon);
    setPressed(false);
}

void clsPrompterButton::setIcon(const std::shared_ptr<Picture>& icon) {
    requireObject(icon, "icon");
    m_pictIcon = icon;
    m_pictDisabled = MakeDisabledIcon(icon);
    m_pictPressed = MakePressedIcon(icon);
    Dirty = true;
}

void clsPrompterButton::setPressed(bool value) {
    if (value != mPressed) {
        mPressed = value;
        Dirty = true;
    }
}

bool clsPrompterButton::EventMouseDown(int, int) {
    if (!Enabled())
        return false;
    setPressed(true);
    return true;
}

void clsPrompterButton::EventMouseDrag(int x, int y) {
    const bool inside = ContainsPoint(x, y);
    if (inside != Pressed())
        setPressed(inside);
}

void clsPrompterButton::EventMouseUp(int x, int y) {
    // Released before the action runs, so the action already finds the button unpressed.
    setPressed(false);
    if (ContainsPoint(x, y))
        OnControlAction();
}

void clsPrompterButton::EventRender(Graphics& g) {
    const int w = m_pictIcon->width();
    const int h = m_pictIcon->height();
    int x = Left();
    // An icon as wide as the button or wider starts at the left edge; a 20 pixel icon in a 32
    // pixel button moves in by 6.
    if (w < Width())
        x += (Width() - w) / 2;
    int y = Top();
    if (h < Height())
        y += (Height() - h) / 2;
    const Picture& look = !Enabled() ? *m_pictDisabled : (Pressed() ? *m_pictPressed : *m_pictIcon);
    g.drawPicture(look, x, y);
}

std::shared_ptr<Picture> clsPrompterButton::MakeDisabledIcon(const std::shared_ptr<Picture>& picture) {
    std::shared_ptr<Picture> copy = CopyPicture(picture);
    // CopyPicture leaves a fully opaque icon without a mask. Black counts as opaque, so the whole
    // rectangle of such an icon turns grey.
    if (!copy->hasMask()) {
        QImage opaque(copy->width(), copy->height(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        copy->setMask(opaque);
    }
    QImage& pixels = copy->image();
    pixels.fill(QColor(0x7D, 0x7D, 0x7D));
    return copy;
}

std::shared_ptr<Picture> clsPrompterButton::MakePressedIcon(const std::shared_ptr<Picture>& picture) {
    std::shared_ptr<Picture> copy = CopyPicture(picture);
    QImage& pixels = copy->image();
    for (int x = 0; x < pixels.width(); ++x) {
        for (int y = 0; y < pixels.height(); ++y) {
            const QColor c = QColor::fromRgb(pixels.pixel(x, y)).toHsv();
            // Scaling only the value keeps the hue: (200, 100, 50) becomes about (140, 70, 35). A
            // grey has the hue -1, which fromHsvF accepts.
            const QColor darker = QColor::fromHsvF(c.hsvHueF(), c.hsvSaturationF(), c.valueF() * 0.7);
            pixels.setPixel(x, y, darker.rgb());
        }
    }
    return copy;
}
