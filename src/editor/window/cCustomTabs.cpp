/*
 * Composes a strip of tab pictures into one picture with a mask, and redraws that result until the
 * selected tab or the size changes. AddTab fills four lists that share one index per tab;
 * CreateImage picks from them by Value and leaves the strip in pImage, which Paint draws. A
 * release finds its tab through TabAt and goes on to setValue.
 */
#include "editor/window/cCustomTabs.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QPainter>

namespace {

constexpr QRgb kBaseLine = 0xFF999999;

int widthOf(const std::shared_ptr<Picture>& p) { return p && !p->isNull() ? p->width() : 0; }

void copyInto(QPainter& painter, const std::shared_ptr<Picture>& p, int x) {
    if (p && !p->isNull())
        painter.drawImage(x, 0, p->image());
}

// The base line: a 2 × 2 pen from (x1, y) to (x2, y), hanging right of and below the points.
void baseLine(QPainter& painter, int x1, int x2, int y, QColor colour) {
    if (x2 >= x1)
        painter.fillRect(x1, y, x2 - x1 + 2, 2, colour);
}

} // namespace

cCustomTabs::cCustomTabs(QWidget* parent) : DrawnControl(parent) {}

cCustomTabs::~cCustomTabs() = default;

void cCustomTabs::AddTab(std::shared_ptr<Picture> selected, std::shared_ptr<Picture> selectedMask,
                         std::shared_ptr<Picture> notSelected, std::shared_ptr<Picture> notSelectedMask) {
    m_arpSelected.push_back(std::move(selected));
    m_arpSelectedMask.push_back(std::move(selectedMask));
    m_arpNotSelected.push_back(std::move(notSelected));
    m_arpNotSelectedMask.push_back(std::move(notSelectedMask));
    Invalidate();
}

void cCustomTabs::CreateImage() {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) {
        // Without an area the old strip is dropped, so Paint draws nothing.
        pImage.reset();
        return;
    }
    ++composeCount_;
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QImage mask(w, h, QImage::Format_RGB32);
    // The mask starts white, so what no tab or base line covers stays transparent.
    mask.fill(Qt::white);
    {
        QPainter pp(&picture);
        QPainter pm(&mask);
        // Source mode replaces pixels, alpha included, where the default mode would blend them
        // with the black fill.
        pp.setCompositionMode(QPainter::CompositionMode_Source);
        pm.setCompositionMode(QPainter::CompositionMode_Source);
        // At y = h - 1 only the pen's upper row falls inside the picture, so the line shows one
        // pixel high.
        baseLine(pp, 0, kFirstTab, h - 1, QColor::fromRgb(kBaseLine));
        baseLine(pm, 0, kFirstTab, h - 1, Qt::black);
        int x = kFirstTab;
        for (int i = 0; i < TabCount(); ++i) {
            const size_t k = static_cast<size_t>(i);
            const bool selected = i == mValue;
            const auto& shown = selected ? m_arpSelected[k] : m_arpNotSelected[k];
            const auto& shownMask = selected ? m_arpSelectedMask[k] : m_arpNotSelectedMask[k];
            copyInto(pp, shown, x);
            copyInto(pm, shownMask, x);
            x += widthOf(shown);
        }
        baseLine(pp, x, w, h - 1, QColor::fromRgb(kBaseLine));
        baseLine(pm, x, w, h - 1, Qt::black);
    }
    auto composed = std::make_shared<Picture>(picture);
    composed->setMask(mask);
    pImage = std::move(composed);
}

void cCustomTabs::setValue(int value) {
    if (value == mValue)
        return;
    // A value that matches no tab is stored too; all tabs then show their not-selected picture.
    // The strip is composed before Change, so a handler finds the new state.
    mValue = value;
    CreateImage();
    Invalidate();
    Change();
}

int cCustomTabs::TabAt(int x) const {
    int start = kFirstTab;
    for (int i = 0; i < TabCount(); ++i) {
        const int w = widthOf(m_arpSelected[static_cast<size_t>(i)]);
        // With widths 40 and 30, the first tab holds x 25 to 64 and the second 65 to 94.
        if (start <= x && x < start + w)
            return i;
        start += w;
    }
    return -1;
}

bool cCustomTabs::MouseDown(int x, int) { return TabAt(x) >= 0; }

void cCustomTabs::MouseUp(int x, int) {
    const int tab = TabAt(x);
    if (tab >= 0)
        setValue(tab);
}

void cCustomTabs::Paint(Graphics& g) {
    if (!pImage || pImage->width() != g.width() || pImage->height() != g.height())
        CreateImage();
    if (pImage)
        g.drawPicture(*pImage, 0, 0);
}
