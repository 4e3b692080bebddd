// Drawing the composed document onto the control's display.
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"

#include <algorithm>
#include <cstdlib>

void FTDocument::draw(int x, int y, int height) {
    FormattedText& control = *requireObject(parentControl, "control");
    if (control.isPageViewMode())
        drawPageViewMode(x, y, height);
    else
        drawNormalViewMode(x, y);
}

void FTDocument::drawPageViewMode(int x, int y, int height) {
    FormattedText& control = *requireObject(parentControl, "control");
    if (pages.empty())
        return;
    // The scroll offset's sign is dropped, so -2300 and 2300 look up the same pages; the end of
    // the range is capped at the last page that exists.
    const int first = findVisiblePage(std::abs(y));
    const int last = std::min(findVisiblePage(std::abs(y) + height), getNumberOfPages() - 1);
    const int pitch = getPagePitch(control.getScale());
    // The remainder keeps the sign of y: with a pitch of 1000, -2300 becomes -300, so the pages
    // are drawn at -300, 700, 1700 and so on. A zero pitch would be a division by zero.
    if (pitch != 0)
        y %= pitch;
    Graphics& display = control.getDisplay();
    for (int i = first; i <= last; ++i) {
        if (const std::shared_ptr<FTPage>& page = pages[static_cast<size_t>(i)])
            page->drawPageViewMode(display, *this, x, y, insertionPoint.get(), false, 1.0);
        // An empty page slot still advances y, so the pages after it keep their places.
        y += pitch;
    }
}

void FTDocument::drawNormalViewMode(int x, int y) {
    FormattedText& control = *requireObject(parentControl, "control");
    if (pages.empty() || !pages.front())
        return;
    pages.front()->drawNormalViewMode(control.getDisplay(), *this, x, y, insertionPoint.get());
}

bool FTDocument::isPageVisible(int page, int y, int height) const {
    const int first = findVisiblePage(std::abs(y));
    const int last = findVisiblePage(std::abs(y) + height);
    return first <= page && page <= last;
}

void FTDocument::moveToPage(int page) {
    FormattedText& control = *requireObject(parentControl, "control");
    FTScrollbar* bar = control.getVScrollbar();
    if (!bar)
        return; // a control without scroll bars never scrolls
    const int pitch = getPagePitch(control.getScale());
    // Multiplied in 64 bits so that a large page number cannot overflow before the cap. With a
    // pitch of 1000 and a Maximum of 2500, page 3 scrolls to 2500.
    const long long value = static_cast<long long>(page) * pitch;
    bar->setValue(static_cast<int>(std::min<long long>(value, bar->Maximum())));
}
