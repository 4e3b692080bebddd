/*
 * Lays out, paints and tracks the mouse over a row of items on one canvas. Append fixes each
 * item's place from the one before it, and both painting and hit testing read those same
 * positions. A press is remembered in m_oPressedItem, a drag switches its pressed look as the
 * mouse leaves and returns, and a release inside raises Action. Items point back at the bar
 * through a raw pointer, which has to be cleared before the bar goes.
 */
#include "editor/window/clsToolbar.h"

#include "common/PictureIcons.h"
#include "common/SystemFonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

clsToolbar::clsToolbar(QWidget* parent) : DrawnControl(parent) {}

// Items are shared and may outlive the bar; a later setEnabled would otherwise call Invalidate on
// a deleted object.
clsToolbar::~clsToolbar() {
    for (auto& item : m_aroItem)
        item->oToolbar = nullptr;
}

void clsToolbar::SetCaptionStyle(Graphics& g) { SystemFonts::SetSmallSystem(g); }

void clsToolbar::Open() {
    // A one-pixel picture supplies a graphics context for measuring the font before anything is
    // painted.
    Picture probe(1, 1);
    int textHeight = 0;
    {
        auto g = probe.graphics();
        SetCaptionStyle(*g);
        textHeight = static_cast<int>(g->textHeight());
    }
    // Locked to the window's top, left and right: it follows the window's width.
    if (QWidget* w = parentWidget()) {
        // Captions start at 43, so 49 plus the text height leaves 6 pixels below them: a text
        // height of 14 gives a bar of 63.
        setGeometry(0, 0, w->width(), textHeight + 49);
        w->installEventFilter(this);
    } else {
        move(0, 0);
        resize(width(), textHeight + 49);
    }
    BackColor = Color(0xB7, 0xB8, 0xBA);
    BorderColor = Color(0x6B, 0x6C, 0x6E);
    // Raised last, so a handler finds the size and colours set and may replace the colours.
    OpenEvent();
}

bool clsToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        resize(parentWidget()->width(), height());
    return DrawnControl::eventFilter(watched, event);
}

// The items stay in the list; only their way back to the bar is cut.
void clsToolbar::Close() {
    for (auto& item : m_aroItem)
        item->oToolbar = nullptr;
    CloseEvent();
}

void clsToolbar::Append(const std::shared_ptr<clsToolbarItem>& item) {
    requireObject(item.get(), "toolbar item");
    // A first button of width 40 covers 3 to 42, a spacer after it starts at 43, and the next
    // button at 49. Positions are not recomputed when a caption changes later.
    item->iLeft = m_aroItem.empty() ? 3 : m_aroItem.back()->iLeft + m_aroItem.back()->iWidth;
    item->iWidth = item->eType == clsToolbarItem::Spacer ? 6 : std::max(kButtonWidth, CaptionRoom(item->sCaption));
    item->oToolbar = this;
    m_aroItem.push_back(item);
}

std::shared_ptr<clsToolbarItem> clsToolbar::Item(int index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("toolbar item %1 of %2").arg(index).arg(Count()));
    return m_aroItem[static_cast<size_t>(index)];
}

std::shared_ptr<Picture> clsToolbar::GetBackgroundPicture(int kind) const {
    switch (kind) {
    case clsToolbarItem::SingleButton: return pictSingleButton;
    case clsToolbarItem::LeftButton: return pictLeftButton;
    case clsToolbarItem::CenterButton: return pictCenterButton;
    case clsToolbarItem::RightButton: return pictRightButton;
    default: return nullptr;
    }
}

void clsToolbar::Paint(Graphics& g) {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    // The buffer is kept until the size changes. Render fills its whole area first, so nothing of
    // the last drawing shows through.
    if (!m_pictBuffer || m_pictBuffer->width() != w || m_pictBuffer->height() != h)
        m_pictBuffer = std::make_unique<Picture>(w, h);
    {
        auto bg = m_pictBuffer->graphics();
        Render(*bg);
    }
    g.drawPicture(*m_pictBuffer, 0, 0);
}

void clsToolbar::Render(Graphics& g) {
    const int W = width(), H = height();
    g.setForeColor(BackColor);
    g.fillRect(0, 0, W, H);
    g.setForeColor(BorderColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawLine(0, H - 1, W, H - 1);
    for (auto& item : m_aroItem)
        if (item->eType != clsToolbarItem::Spacer)
            DrawButtonItem(g, *item);
    if (pictLogoRightSide && !pictLogoRightSide->isNull()) {
        const int end = m_aroItem.empty() ? 0 : m_aroItem.back()->iLeft + m_aroItem.back()->iWidth;
        // The logo ends 20 pixels before the right edge but keeps 16 pixels from the last item. In
        // a narrow window it runs off the right side rather than over the buttons.
        const int left = std::max(end + 16, W - pictLogoRightSide->width() - 20);
        const int top = (H - pictLogoRightSide->height()) / 2;
        g.drawPicture(*pictLogoRightSide, left, top);
    }
}

int clsToolbar::CaptionRoom(const QString& caption) {
    Picture probe(1, 1);
    auto g = probe.graphics();
    SetCaptionStyle(*g);
    // A pixel either side keeps neighbouring captions apart.
    return static_cast<int>(std::ceil(g->stringWidth(caption))) + 2;
}

void clsToolbar::DrawButtonItem(Graphics& g, clsToolbarItem& item) {
    // A button widened for its caption stretches its segment; icon and caption stay centred.
    const int inset = (item.iWidth - kButtonWidth) / 2;
    if (auto segment = GetBackgroundPicture(item.eType)) {
        // The extra width is added to the picture's own width, so a segment picture of 42 in a
        // button of 56 is drawn 58 wide.
        if (item.iWidth == kButtonWidth || segment->width() <= 0)
            g.drawPicture(*segment, item.iLeft, 3);
        else
            g.drawPicture(*segment, item.iLeft, 3, segment->width() + item.iWidth - kButtonWidth, segment->height());
    }
    std::shared_ptr<Picture> icon;
    // In an inactive window enabled buttons show their disabled icon too.
    if (item.Enabled() && Active()) {
        icon = item.pictIcon;
        if (item.bPressed) {
            // Made once and kept, so code that replaces pictIcon must also reset pictIconPressed.
            if (!item.pictIconPressed && item.pictIcon)
                item.pictIconPressed = PictureIcons::MakePressedIcon(item.pictIcon.get());
            icon = item.pictIconPressed;
        }
    } else {
        icon = item.pictIconDisabled;
    }
    if (icon && !icon->isNull())
        g.drawPicture(*icon, item.iLeft + inset + 8, 11);
    SetCaptionStyle(g);
    const double captionWidth = g.stringWidth(item.sCaption);
    // For left 3, width 40 and a caption of 25 the text starts at 3 + 20 − 13 = 10.
    const int left = item.iLeft + item.iWidth / 2 - static_cast<int>(std::round(captionWidth / 2));
    const double baseline = g.textAscent() + 43;
    g.setForeColor(BackColor);
    g.fillRect(item.iLeft, 43, item.iWidth, g.textHeight());
    // The grey copy, one pixel right and down, must come before the black text to look like its
    // shadow.
    if (item.bPressed) {
        g.setForeColor(Color(0x7D, 0x7D, 0x7D));
        g.drawString(item.sCaption, left + 1, baseline + 1);
    }
    g.setForeColor(Color::black());
    g.drawString(item.sCaption, left, baseline);
}

bool clsToolbar::MouseDown(int x, int y) {
    if (y < 0 || y > height())
        return false;
    for (auto& item : m_aroItem) {
        if (!(item->iLeft <= x && x < item->iLeft + item->iWidth))
            continue;
        // Clears a press whose release never arrived, so two items do not look pressed together.
        if (m_oPressedItem && m_oPressedItem != item)
            m_oPressedItem->bPressed = false;
        if (item->Enabled()) {
            m_oPressedItem = item;
            item->bPressed = true;
            Invalidate();
            return true;
        }
    }
    return false;
}

// Callers must have checked that m_oPressedItem is set.
bool clsToolbar::insidePressed(int x, int y) const {
    const auto& item = *m_oPressedItem;
    return item.iLeft <= x && x < item.iLeft + item.iWidth && 0 < y && y < height();
}

void clsToolbar::MouseDrag(int x, int y) {
    if (!m_oPressedItem)
        return;
    const bool in = insidePressed(x, y);
    if (in != m_oPressedItem->bPressed) {
        m_oPressedItem->bPressed = in;
        Invalidate();
    }
}

void clsToolbar::MouseUp(int x, int y) {
    if (!m_oPressedItem)
        return;
    // The local copy keeps the item alive while Action's handler runs, whatever that does to the
    // list or to m_oPressedItem.
    auto item = m_oPressedItem;
    if (insidePressed(x, y)) {
        const auto it = std::find(m_aroItem.begin(), m_aroItem.end(), item);
        if (it != m_aroItem.end())
            Action(static_cast<int>(it - m_aroItem.begin()));
    }
    // Cleared only after Action returns, so the button keeps its pressed state while the handler
    // works.
    item->bPressed = false;
    Invalidate();
    m_oPressedItem.reset();
}
