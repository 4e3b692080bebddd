// The caret drawn over the finished display: a blink draws or clears its line on the kept
// display and repaints that line alone, instead of drawing the visible pages again.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"

#include <algorithm>
#include <cstring>

// Both finishCaret and toggleCaret draw through here, so a blink covers the same pixels as the
// full drawing. The color and pen size stay changed on g.
void FormattedText::drawCaretLine(Graphics& g, Color color, int x, int top, int bottom) {
    g.setForeColor(color);
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawLine(x, bottom, x, top);
}

// Takes the caret in the page picture's coordinates, with its ends in either order. It stays
// pending until pageDrawnAt moves it to where the page lands on the display.
void FormattedText::placeCaret(int x, int top, int bottom) {
    caretOverlay.pending = true;
    caretOverlay.x = x;
    caretOverlay.top = std::min(top, bottom);
    caretOverlay.bottom = std::max(top, bottom);
}

void FormattedText::pageDrawnAt(int x, int y, int pageWidth, int pageHeight) {
    CaretOverlay& c = caretOverlay;
    if (!c.pending)
        return;
    // Cleared before the range tests, so a page drawn later cannot claim the same caret.
    c.pending = false;
    // What fell outside the page picture was never on it.
    if (c.x < 0 || c.x >= pageWidth)
        return;
    // Clipping comes before shifting, as the limits are the page's own. With pageHeight 100, a
    // caret from 90 to 110 is cut to 90..99, and y = 20 then places it at 110..119.
    const int top = std::max(c.top, 0), bottom = std::min(c.bottom, pageHeight - 1);
    if (top > bottom)
        return;
    c.x += x;
    c.top = top + y;
    c.bottom = bottom + y;
    c.placed = true;
}

QRect FormattedText::caretRect() const {
    const CaretOverlay& c = caretOverlay;
    if (!c.placed || !displayPicture)
        return {};
    // Both ends are inclusive, hence the + 1: 110..119 is 10 rows. The result is empty when the
    // caret lies outside the display.
    return QRect(c.x, c.top, 1, c.bottom - c.top + 1).intersected(QRect(0, 0, displayPicture->width(), displayPicture->height()));
}

bool FormattedText::caretEligible() const {
    return !ReadOnly && focusState && doc && doc->getInsertionPoint() && !doc->isSelected(false) &&
           !doc->isInResizeMode();
}

// Runs once the pages are on the display and records the state the caret was drawn under;
// toggleCaret compares against it before trusting the kept picture.
void FormattedText::finishCaret(Graphics& g) {
    CaretOverlay& c = caretOverlay;
    c.pending = false;
    c.shown = false;
    // Kept for comparing identity, to notice that the display picture has been replaced.
    c.display = displayPicture.get();
    c.apart = drawsCaretApart();
    c.eligible = caretEligible();
    c.color = CaretColor;
    const FTInsertionPoint* caret = doc ? doc->getInsertionPoint() : nullptr;
    if (caret) {
        const FTInsertionOffset place = caret->getOffset();
        c.paragraph = place.paragraph;
        c.offset = place.offset;
        c.bias = place.bias;
        c.slice = caret->getCurrentProxyId();
    }
    const QRect r = caretRect();
    if (r.isEmpty()) {
        c.placed = false;
        c.under = QImage();
        return;
    }
    // The pixels must be copied before the line is drawn, or clearCaret would put the caret itself
    // back.
    c.under = displayPicture->image().copy(r);
    if (caret && caret->getCaretState()) {
        drawCaretLine(g, CaretColor, c.x, c.top, c.bottom);
        c.shown = true;
    }
}

// Puts the saved pixels back, and returns false with the picture untouched if no caret is shown or
// the saved piece no longer fits.
bool FormattedText::clearCaret() {
    CaretOverlay& c = caretOverlay;
    const QRect r = caretRect();
    if (!c.shown || r.isEmpty() || c.display != displayPicture.get() || c.under.size() != r.size())
        return false;
    QImage& image = displayPicture->image();
    // Bytes per pixel: at depth 32 this is 4, so a caret at left 50 starts 200 bytes into each
    // row.
    const int bytes = image.depth() / 8;
    for (int row = 0; row < r.height(); ++row)
        std::memcpy(image.scanLine(r.top() + row) + r.left() * bytes, c.under.constScanLine(row),
                    static_cast<size_t>(r.width() * bytes));
    c.shown = false;
    return true;
}

// Returns false, with nothing drawn, when the kept display cannot be relied on; true means the
// caret is already in the requested state, is out of view, or was just changed.
bool FormattedText::toggleCaret(bool show) {
    CaretOverlay& c = caretOverlay;
    if (updateFlag || inhibitUpdates || !doc || !displayPicture || c.display != displayPicture.get() || !c.apart ||
        !drawsCaretApart())
        return false;
    // Edited text, scrolling, or a change of focus, selection or color makes the recorded picture
    // stale.
    if (doc->hasDirtyParagraphs() || xDisplayPosition != lastXDisplayPosition ||
        yDisplayPosition != lastYDisplayPosition || c.eligible != caretEligible() || c.color != CaretColor)
        return false;
    const FTInsertionPoint* caret = doc->getInsertionPoint();
    if (!caret)
        return false;
    // The caret must still be at the recorded place, because the saved pixels belong to that spot
    // alone.
    const FTInsertionOffset place = caret->getOffset();
    if (place.paragraph != c.paragraph || place.offset != c.offset || place.bias != c.bias ||
        caret->getCurrentProxyId() != c.slice)
        return false;
    // A caret out of view blinks unseen.
    if (!c.placed || c.shown == show)
        return true;
    const QRect r = caretRect();
    if (show)
        drawCaretLine(getDisplay(), CaretColor, c.x, c.top, c.bottom);
    else
        clearCaret();
    c.shown = show;
    // The display picture stands one pixel in from the control's edges.
    if (surface)
        surface->repaintSurface(r.translated(1, 1));
    return true;
}
