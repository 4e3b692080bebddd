#include "editor/window/clsEditorPictureButton.h"

#include "app/PictureIcons.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QImage>

using namespace PictureIcons;

clsEditorPictureButton::clsEditorPictureButton(QWidget* parent) : DrawnControl(parent) {}

clsEditorPictureButton::~clsEditorPictureButton() = default;

void clsEditorPictureButton::setIcon(const std::shared_ptr<Picture>& picture) {
    if (!picture) {
        // A missing resource picture must not stop the window that assigns it.
        mEnabledIcon.reset();
        mDisabledIcon.reset();
        mPressedIcon.reset();
    } else {
        mEnabledIcon = MakeMaskedIcon(picture.get());
        mDisabledIcon = MakeDisabledIcon(mEnabledIcon.get());
        mPressedIcon = MakePressedIcon(mEnabledIcon.get());
    }
    Refresh();
}

void clsEditorPictureButton::setPressedIcon(const std::shared_ptr<Picture>& picture) {
    mPressedIcon = picture ? MakeMaskedIcon(picture.get()) : nullptr;
}

void clsEditorPictureButton::setDisabledIcon(const std::shared_ptr<Picture>& picture) {
    mDisabledIcon = picture ? MakeMaskedIcon(picture.get()) : nullptr;
}

void clsEditorPictureButton::setValue(bool value) {
    if (value == mValue)
        return;
    mValue = value;
    Refresh();
}

std::shared_ptr<Picture> clsEditorPictureButton::MakeDisabledIcon(const Picture* source) {
    auto copy = CopyPicture(source);
    if (copy->isNull())
        return copy;
    if (!copy->hasMask()) {
        QImage mask(copy->width(), copy->height(), QImage::Format_RGB32);
        mask.fill(kEditorBackcolor.toQColor());
        copy->setMask(mask);
    }
    // A flat grey silhouette of the visible shape; the mask stays as it is.
    copy->image().fill(kSilhouette.toQColor());
    return copy;
}

bool clsEditorPictureButton::MouseDown(int, int) {
    if (isEnabled()) {
        m_bPressed = true;
        Refresh();
    }
    MouseDownEvent();
    return isEnabled();
}

void clsEditorPictureButton::MouseDrag(int x, int y) {
    const bool in = inside(x, y);
    if (!in && m_bPressed) {
        m_bPressed = false;
        Refresh();
    } else if (in && !m_bPressed) {
        m_bPressed = true;
        Refresh();
    }
}

void clsEditorPictureButton::MouseUp(int x, int y) {
    if (!inside(x, y))
        return;
    Action();
    MouseUpEvent();
    if (m_bPressed) {
        m_bPressed = false;
        if (!mValue)
            Refresh();
    }
}

void clsEditorPictureButton::Open() {
    std::shared_ptr<Picture> source;
    if (Backdrop) {
        source = CopyPicture(Backdrop.get());
        Backdrop.reset();
    } else {
        source = mEnabledIcon;
    }
    OpenEvent();
    if (!source)
        return;
    if (!mEnabledIcon)
        mEnabledIcon = MakeMaskedIcon(source.get());
    if (!mDisabledIcon)
        mDisabledIcon = MakeDisabledIcon(source.get());
    if (!mPressedIcon)
        mPressedIcon = MakePressedIcon(source.get());
}

void clsEditorPictureButton::Paint(Graphics& g) {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    if (!m_picBuffer || m_picBuffer->width() != w || m_picBuffer->height() != h)
        m_picBuffer = std::make_unique<Picture>(w, h);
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

void clsEditorPictureButton::Render(Graphics& g, bool intoBuffer) {
    const int w = width(), h = height();
    std::shared_ptr<Picture> icon;
    Color border;
    if (!Active() || !isEnabled()) {
        icon = mDisabledIcon;
        border = kDisabledBorder;
    } else if (mValue || m_bPressed) {
        icon = mPressedIcon;
        border = kPressedBorder;
    } else {
        icon = mEnabledIcon;
        border = kNormalBorder;
    }
    if (!Transparent) {
        g.setForeColor(kEditorBackcolor);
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
    const int x = icon->width() < w ? (w - icon->width()) / 2 : 0;
    const int y = icon->height() < h ? (h - icon->height()) / 2 : 0;
    g.drawPicture(*icon, x, y);
    if (!intoBuffer || !m_picBuffer)
        return;
    if (Transparent && !HasBorder) {
        DrawMaskInto(*m_picBuffer, *icon, x, y);
    } else if (m_picBuffer->hasMask()) {
        m_picBuffer->clearMask();
    }
}
