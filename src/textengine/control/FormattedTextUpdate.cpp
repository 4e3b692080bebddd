// When the control lays its document out and redraws: the immediate and deferred updates,
// the caret blink, the scroll bars and scrolling.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FTUpdateTimer.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// The deferred form only records the request and wakes the timer; updateDraw does the work later,
// so several requests in a row cost one layout. A request made while updates are inhibited is
// dropped, not queued: whoever lifts the inhibition must ask for an update, as the RTF load does.
void FormattedText::update() {
    if (inhibitUpdates)
        return;
    updateFlag = true;
    if (updateTimer)
        updateTimer->wake();
}

void FormattedText::update(bool compose, bool redraw, int hint) {
    ++updateRequests;
    if (inhibitUpdates || !initialized || !doc)
        return;
    // Cleared before the work, so a deferred request raised while composing or drawing stays
    // pending for the next updateDraw.
    updateFlag = false;
    const int last = doc->getParagraphCount() - 1;
    // Despite its name, lastParagraphCount holds the index of the last paragraph; it serves only
    // to notice that paragraphs were added or removed, which makes all the pages dirty.
    if (last != lastParagraphCount) {
        doc->markAllPagesDirty();
        lastParagraphCount = last;
    }
    // The scroll ranges come from the document's composed size, so they are set after the layout
    // and before the drawing.
    if (compose) {
        doc->compose(hint);
        adjustScrollbarParameters();
    }
    if (redraw)
        draw();
    if (!surface)
        return;
    // A frame of changes shows them alone, unless the owner paints over the control too.
    if (redraw && changesOnly && !Paint.isHandled()) {
        // The display picture stands one pixel in from the control's edges.
        if (!drawnArea.isEmpty())
            surface->repaintSurface(drawnArea.translated(1, 1));
        return;
    }
    surface->repaintSurface();
}

void FormattedText::updateDraw() {
    if (inhibitUpdates || !doc)
        return;
    // A pending request composes only when some paragraph is dirty; otherwise the existing layout
    // is just redrawn.
    if (updateFlag)
        update(doc->hasDirtyParagraphs(), true, 0);
    // Scrolling follows the update because it reads the caret's position from the finished layout.
    if (scrollToCaretFlag) {
        scrollToCaret();
        scrollToCaretFlag = false;
    }
    // The timer rests only when nothing is left to do; a request raised by the work above keeps it
    // running.
    if (updateTimer && !updateFlag && !scrollToCaretFlag)
        updateTimer->rest();
}

void FormattedText::updateFull() {
    if (inhibitUpdates || !doc)
        return;
    hasMoved = true;
    doc->markAllParagraphsDirty();
    update(true, true, 0);
}

// The pages are marked even while updates are inhibited, and the marks outlast the skipped update.
// updateFull differs: it returns before marking anything.
void FormattedText::updatePages(bool compose, bool redraw, int hint) {
    if (doc)
        doc->markAllPagesDirty();
    update(compose, redraw, hint);
}

void FormattedText::updatePartial(int pagesBefore, int pagesAfter) {
    hasMoved = true;
    if (doc)
        doc->markAllVisibleParagraphsDirty(pagesBefore, pagesAfter);
    update(true, true, 0);
}

void FormattedText::blinkCaret(bool show) {
    if (ReadOnly || !focusState || !doc || doc->isSelected(false) || inMouseDrag || doc->isInResizeMode())
        return;
    // When toggleCaret answers false, the blink falls back to a deferred redraw.
    doc->blinkCaret(show);
    if (!toggleCaret(show))
        update();
}

// ---- Scroll bars ----

void FormattedText::openScrollbars() {
    hScrollbar = callGetHorizontalScrollbar();
    vScrollbar = callGetVerticalScrollbar();
    for (FTScrollbar* bar : {hScrollbar, vScrollbar}) {
        if (!bar)
            continue;
        bar->setTarget(this);
        // The bar's edges follow the control: adjustScrollbars places it at every resize.
        if (surface)
            surface->adoptScrollbar(*bar);
    }
}

// A visible bar takes room from the other one. With Height 200, the vertical bar is 184 high
// beside a visible horizontal bar of 16, and 198 otherwise, which leaves one pixel at the top and
// the bottom.
void FormattedText::adjustScrollbars() {
    const bool hVisible = hScrollbar && hScrollbar->Visible();
    const bool vVisible = vScrollbar && vScrollbar->Visible();
    if (vScrollbar) {
        vScrollbar->setTop(Top + 1);
        vScrollbar->setLeft(Left + Width - vScrollbar->Width());
        vScrollbar->setHeight(hVisible ? Height - hScrollbar->Height() : Height - 2);
    }
    if (hScrollbar) {
        hScrollbar->setTop(Top + Height - hScrollbar->Height());
        hScrollbar->setLeft(Left + 1);
        hScrollbar->setWidth(vVisible ? Width - vScrollbar->Width() : Width - 2);
    }
}

void FormattedText::adjustScrollbarParameters() {
    if (!doc)
        return;
    const int W = displayWidth;
    const int H = displayHeight;
    if (vScrollbar) {
        const double total = doc->getTotalPageLength();
        // The maximum is the length that does not fit: a total of 1000 in a display of 400 gives a
        // maximum of 600 and a page step of 300. A document that fits gets 0 for both.
        if (H < total) {
            vScrollbar->setMaximum(truncateToInt(total - H));
            vScrollbar->setPageStep(truncateToInt(H * 0.75));
        } else {
            vScrollbar->setMaximum(0);
            vScrollbar->setPageStep(0);
        }
    }
    if (hScrollbar) {
        // Only the page width is zoomed; the page space is added as it is. The step is half the
        // total width, not a share of the display: a total of 900 steps by 450.
        const double total = doc->getPageWidthLength() * zoomScale + doc->getPageSpace();
        if (W < total) {
            hScrollbar->setMaximum(truncateToInt(total - W));
            hScrollbar->setPageStep(truncateToInt(total / 2));
        } else {
            hScrollbar->setMaximum(0);
            hScrollbar->setPageStep(0);
        }
    }
}

// An unchanged visibility returns early, which spares the resize. After a change both bars are
// placed again, since each one's length depends on whether the other is visible.
void FormattedText::showHorizontalScrollbar(bool show) {
    if (!hScrollbar || hScrollbar->Visible() == show)
        return;
    hScrollbar->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

void FormattedText::showVerticalScrollbar(bool show) {
    if (!vScrollbar || vScrollbar->Visible() == show)
        return;
    vScrollbar->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

// The control holds plain pointers to its bars, so a bar that goes away must be forgotten here;
// the null checks elsewhere rely on it.
void FormattedText::scrollbarGone(FTScrollbar* bar) {
    if (hScrollbar == bar)
        hScrollbar = nullptr;
    if (vScrollbar == bar)
        vScrollbar = nullptr;
}

// Bar values grow from 0 while display positions go negative: a value of 120 puts the content at
// -120. The layout is unaffected, so the update only redraws.
void FormattedText::hScroll(int value) {
    if (inhibitScroll)
        return;
    xDisplayPosition = -value;
    update(false, true, 0);
    ScrollChanged(yDisplayPosition, xDisplayPosition);
}

void FormattedText::vScroll(int value) {
    if (inhibitScroll)
        return;
    // Outside page view and below full size, the position is kept in unzoomed units: a bar value
    // of 100 at zoom 0.5 gives -200.
    if (!isPageViewMode() && zoomScale < 1)
        yDisplayPosition = -truncateToInt(value / zoomScale);
    else
        yDisplayPosition = -value;
    update(false, true, 0);
    ScrollChanged(yDisplayPosition, xDisplayPosition);
}

void FormattedText::hScrollTo(int value) {
    if (!hScrollbar)
        return;
    // The inner max keeps the upper bound from falling below 0, since clamp needs its bounds in
    // order.
    const int target = std::clamp(value, 0, std::max(0, hScrollbar->Maximum()));
    if (target != hScrollbar->Value())
        hScrollbar->setValue(target);
}

void FormattedText::vScrollTo(int value) {
    if (!vScrollbar)
        return;
    const int target = std::clamp(value, 0, std::max(0, vScrollbar->Maximum()));
    if (target != vScrollbar->Value())
        vScrollbar->setValue(target);
}

void FormattedText::mouseWheelScroll(FTScrollbar* hBar, FTScrollbar* vBar, int deltaX, int deltaY, int step) {
    // The bar keeps the value within its range; the sum cannot overflow on the way there.
    const auto moved = [step](int value, int delta) {
        return static_cast<int>(std::clamp<long long>(value + static_cast<long long>(delta) * step, INT_MIN, INT_MAX));
    };
    if (hBar && deltaX != 0)
        hBar->setValue(moved(hBar->Value(), deltaX));
    if (vBar && deltaY != 0)
        vBar->setValue(moved(vBar->Value(), deltaY));
}

// Scrolls just far enough to keep the caret's line a margin away from the display's edges, and
// sideways only outside edit view. It needs a composed document, because every position comes from
// the caret's paragraph slice.
void FormattedText::scrollToCaret() {
    if (!doc)
        return;
    FTInsertionPoint* caret = doc->getInsertionPoint();
    if (!caret)
        return;
    const std::shared_ptr<FTParagraphProxy> slice = caret->getCurrentProxyParagraph();
    if (!slice)
        return;
    const int margin = truncateToInt(30 * displayScale);
    const int offset = caret->getOffset().offset;
    const int lineBottom = truncateToInt(slice->findLineHeightToOffset(offset, false, zoomScale));
    const double lineTop = slice->findLineHeightToOffset(offset, true, zoomScale);
    int bottom;
    // In page view the slice's position counts from its page, so the start of that page is added
    // to get a distance in the whole document.
    if (isPageViewMode())
        bottom = truncateToInt(static_cast<double>(doc->getStartOfPageDistance(slice->getAbsolutePage())) +
                               slice->getYPosition() + lineBottom);
    else
        bottom = truncateToInt(slice->getYPosition() + lineBottom);
    if (bottom < 0)
        return;
    // Display positions are zero or negative, so the absolute value is the distance scrolled.
    const int top = std::abs(yDisplayPosition);
    const int H = getDisplayHeight();
    // Scrolling up aims at the top of the line, scrolling down at its bottom. With a display of
    // 400, a margin of 30 and 500 scrolled, a bottom at 900 lies beyond 870, so the target is 530
    // and the line ends 30 above the lower edge.
    if (bottom <= top + margin)
        vScrollTo(truncateToInt(bottom - lineBottom + lineTop - margin));
    else if (bottom > top + H - margin)
        vScrollTo(bottom + margin - H);
    if (isEditViewMode())
        return;
    const std::shared_ptr<FTParagraph> paragraph = caret->getOffset().getParagraph();
    const double paragraphMargin = paragraph ? paragraph->getShownLeftMarginWidth() : 0;
    const int x = truncateToInt(doc->getLeftMarginWidth() + paragraphMargin + caret->getCaretOffset(false));
    const int left = std::abs(xDisplayPosition);
    const int W = getDisplayWidth();
    if (x <= left + margin)
        hScrollTo(std::max(x - margin, 0));
    else if (x >= left + W - margin)
        hScrollTo(std::max(x + margin - W, 0));
}

void FormattedText::scrollToSelection() {
    if (!doc || !doc->isSelected(false))
        return;
    FTInsertionOffset start, end;
    // The range is read first because scrollToCaret follows the insertion point, which has to move
    // to the start of the selection; selectSegment then sets the same range again.
    doc->getSelectionRange(start, end);
    doc->setInsertionPoint(start, false);
    scrollToCaret();
    doc->selectSegment(start, end);
    update(true, true, 0);
}
