// Page composition: breaking dirty paragraphs into lines, cutting them into page slices,
// filling the pages, and the page geometry the control scrolls and draws by.
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/document/FTSliceMemory.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

// A paragraph can be dirty by its own flag while the index-keyed set missed it (the set is
// not shifted when paragraphs move), so both count unless the set is known complete.
bool hasDirtyWork(const FTDocument& document) {
    if (document.hasDirtyParagraphs())
        return true;
    if (document.dirtySetIsComplete())
        return false;
    return std::any_of(document.paragraphs.begin(), document.paragraphs.end(),
                       [](const auto& p) { return p && p->isDirty(); });
}

// Composition measures at scale 1; the control gets its zoom and display scale back on
// every exit.
class ScaleOne {
public:
    explicit ScaleOne(FormattedText& control)
        : control(control), zoom(control.getScale()), display(control.getDisplayScale()) {
        control.setScale(1.0, false);
    }
    ~ScaleOne() { restore(); }
    ScaleOne(const ScaleOne&) = delete;
    ScaleOne& operator=(const ScaleOne&) = delete;
    void restore() {
        if (restored)
            return;
        restored = true;
        control.setScale(zoom, false);
        control.setDisplayScale(display);
    }

private:
    FormattedText& control;
    double zoom;
    double display;
    bool restored = false;
};

// Places the lines after paragraph's last slice on the following pages, each page starting at
// its top; a line at least as tall as the text area gets a page of its own. page follows.
void placeRemainingLines(FTParagraph& paragraph, int& page, double textHeight) {
    const int limit = truncateToInt(textHeight);
    for (;;) {
        int first = 0;
        int last = 0;
        if (paragraph.getProxyLines(limit, first, last, false)) {
            paragraph.addPartialProxy(++page, first, last, 0.0);
            continue;
        }
        if (first > paragraph.getLineCount() - 1)
            return;
        paragraph.addPartialProxy(++page, first, first, 0.0);
    }
}

// Whether page objects hold every slice of the last page-view composition of the document
// composed last (one document at a time: another one composing starts afresh). What each
// paragraph's slicing started from and made is kept on its last slice.
struct SliceMemory {
    const FTDocument* document = nullptr;
    bool pagesHoldEverySlice = false;
};

SliceMemory& sliceMemory(const FTDocument* document) {
    static SliceMemory memory;
    if (memory.document != document) {
        memory.document = document;
        memory.pagesHoldEverySlice = false;
    }
    return memory;
}

// Whether slicing paragraph from (page, y) would give the slices it has: it started there
// last time, at the same text height, and neither its lines nor its slices changed since.
bool slicedAsBefore(FTParagraph& paragraph, int page, double y, double textHeight) {
    const int count = paragraph.getProxyItemCount();
    if (count == 0)
        return false;
    const FTSliceRecord& r = paragraph.getProxies()[static_cast<size_t>(count - 1)]->getSliceRecord();
    return r.valid && r.page == page && r.y == y && r.textHeight == textHeight &&
           r.pageBreak == paragraph.getPageBreak() && r.lineCount == paragraph.getLineCount() &&
           r.sliceCount == count && r.height == paragraph.getHeight(true) &&
           r.heightWithoutBefore == paragraph.getHeight(false);
}

// Old pages of slices renewed in place instead of made anew: those pages still list them until
// they are filled again.
struct RenewedPages {
    int first = INT_MAX;
    int last = -1;
};

void placeParagraphSlices(FTParagraph& paragraph, int& page, double& y, double textHeight, RenewedPages* renewed);

// Cuts one paragraph into slices from (page, y) and leaves (page, y) below its last slice.
void placeParagraph(FTParagraph& paragraph, int& page, double& y, double textHeight, RenewedPages* renewed) {
    FTSliceRecord record;
    record.valid = true;
    record.page = page;
    record.y = y;
    record.textHeight = textHeight;
    placeParagraphSlices(paragraph, page, y, textHeight, renewed);
    record.sliceCount = paragraph.getProxyItemCount();
    if (record.sliceCount == 0)
        return;
    record.pageBreak = paragraph.getPageBreak();
    record.lineCount = paragraph.getLineCount();
    record.height = paragraph.getHeight(true);
    record.heightWithoutBefore = paragraph.getHeight(false);
    paragraph.getProxies()[static_cast<size_t>(record.sliceCount - 1)]->setSliceRecord(record);
}

// The paragraph's one slice when it holds all its lines and can become a new one in place.
FTParagraphProxy* renewableSlice(const FTParagraph& paragraph) {
    if (paragraph.getProxyItemCount() != 1)
        return nullptr;
    FTParagraphProxy* slice = paragraph.getProxies().front().get();
    if (!slice || slice->getParent() != &paragraph || slice->getLineStart() != 0 ||
        slice->getLineEnd() != paragraph.getLineCount() - 1 || slice->parentControl != paragraph.parentControl ||
        !paragraph.parentControl || slice->doc != paragraph.parentControl->getDoc())
        return nullptr;
    return slice;
}

// renewed: where a paragraph that fits whole may keep its one slice, renewed in place (its old
// page is noted), instead of a new one; null makes every slice anew.
void placeParagraphSlices(FTParagraph& paragraph, int& page, double& y, double textHeight, RenewedPages* renewed) {
    bool withBefore = true;
    if (paragraph.getPageBreak()) {
        ++page;
        y = 0;
        withBefore = false;
    }
    {
        const double h = paragraph.getHeight(withBefore);
        if (paragraph.getLineCount() == 0 || y + h <= textHeight) {
            FTParagraphProxy* slice = renewed ? renewableSlice(paragraph) : nullptr;
            if (slice) {
                renewed->first = std::min(renewed->first, slice->getPage());
                renewed->last = std::max(renewed->last, slice->getPage());
                slice->renew(page, y);
            } else {
                paragraph.addFullProxy(page, y);
            }
            y += h;
            return;
        }
    }
    paragraph.clearProxies(-1);
    for (;;) {
        const double h = paragraph.getHeight(withBefore);
        if (paragraph.getLineCount() == 0 || y + h <= textHeight) {
            paragraph.addFullProxy(page, y);
            y += h;
            return;
        }
        int first = 0;
        int last = 0;
        if (paragraph.getProxyLines(truncateToInt(textHeight - y), first, last, true)) {
            paragraph.addPartialProxy(page, first, last, y);
            break;
        }
        // Moving on from a page that holds nothing yet would only leave it blank.
        if (y > 0) {
            ++page;
            y = 0;
            if (paragraph.getProxyLines(truncateToInt(textHeight), first, last, true)) {
                // Composed again at the top of the new page, its before-space counted.
                withBefore = true;
                continue;
            }
        }
        // Its first line alone is at least a text area tall.
        paragraph.addPartialProxy(page, 0, 0, y);
        break;
    }
    placeRemainingLines(paragraph, page, textHeight);
    FTParagraphProxy& lastSlice = *paragraph.getProxies().back();
    page = lastSlice.getPage();
    const double c = lastSlice.getComposePosition();
    y = c + lastSlice.getHeight(c > 0, 1.0);
}

// Cuts paragraphs first..last (..the last with toEnd) into slices on pages, starting below
// the last slice of paragraph first - 1. A paragraph after settleAfter (>= 0) that would be
// sliced exactly as last time ends the work, since so would all after it: the page of its
// first slice is returned, else -1. With renewed, a paragraph after settleAfter that fits
// whole may keep its slice, renewed in place (see placeParagraphSlices).
int slicePages(FTDocument& document, int first, int last, bool toEnd, int settleAfter,
               RenewedPages* renewed = nullptr) {
    auto& paragraphs = document.paragraphs;
    if (paragraphs.empty())
        return -1;
    const double textHeight = FTUtilities::getScaledLength(document.getMarginHeight(), 1.0, 72.0);
    const int lastIndex = document.getParagraphCount() - 1;
    if (toEnd)
        last = lastIndex;
    last = std::min(last, lastIndex);
    first = std::clamp(first, 0, lastIndex);
    // Slicing goes on from the paragraph before; one that lost its slices is sliced again too.
    while (first > 0 && paragraphs[static_cast<size_t>(first - 1)]->getProxyItemCount() == 0)
        --first;

    int page = 0;
    double y = 0;
    if (first > 0) {
        const FTParagraph& before = *paragraphs[static_cast<size_t>(first - 1)];
        FTParagraphProxy& slice = *before.getProxies().back();
        page = slice.getPage();
        const double c = slice.getComposePosition();
        y = c + slice.getHeight(c > 0, 1.0);
    }
    const int pageCount = document.getNumberOfPages();
    for (int i = first; i <= last; ++i) {
        FTParagraph& paragraph = *paragraphs[static_cast<size_t>(i)];
        const bool afterChange = settleAfter >= 0 && i > settleAfter;
        if (afterChange && slicedAsBefore(paragraph, page, y, textHeight) &&
            paragraph.getLastProxyPage() < pageCount)
            return paragraph.getFirstProxyPage();
        placeParagraph(paragraph, page, y, textHeight, afterChange ? renewed : nullptr);
    }
    return -1;
}

int firstProxyPageOr(const FTParagraph& paragraph, int fallback) {
    return paragraph.getProxyItemCount() > 0 ? paragraph.getFirstProxyPage() : fallback;
}

} // namespace

void forgetSettledSlices(const FTDocument* document) {
    if (document)
        sliceMemory(document).pagesHoldEverySlice = false;
}

void FTDocument::compose(int hint) {
    FormattedText& control = *requireObject(parentControl, "control");
    const int lastPageBefore = getNumberOfPages() - 1;
    if (!paragraphs.empty()) {
        ScaleOne scaleOne(control);
        if (control.isPageViewMode()) {
            composePageViewPages(hint);
            scaleOne.restore();
        } else {
            composeNormalViewPages();
            scaleOne.restore();
            if (const std::shared_ptr<FTPage> page = getPage(0))
                setNormalViewLength(page->computePositions() / resolution);
        }
    }
    if (getNumberOfPages() - 1 != lastPageBefore)
        control.invalidateBackground();
    if (paragraphs.empty())
        return;
    if (!insertionPoint->getCurrentParagraph())
        insertionPoint->setInsertionPoint(0, 0, true, false);
    insertionPoint->findProxy();
}

void FTDocument::composePageViewPages(int hint) {
    if (paragraphs.empty())
        return;
    int first = 0;
    int last = 0;
    bool changed = false;
    // Paragraphs after the last one laid out again may keep their slices once slicing meets
    // one that starts where it started before; the pages then stay as they are from its page.
    SliceMemory& memory = sliceMemory(this);
    const bool canSettle = memory.pagesHoldEverySlice;
    memory.pagesHoldEverySlice = false;
    int settledPage = -1;
    RenewedPages renewed;
    if (allPagesDirty) {
        allPagesDirty = false;
        int relaidLast = -1;
        if (hasDirtyWork(*this)) {
            composeParagraphs(first, last, changed, hint);
            relaidLast = last;
        }
        last = getParagraphCount() - 1;
        changed = true;
        // Without a paragraph laid out again the change is elsewhere (the page, say): all of
        // it is sliced again.
        settledPage = slicePages(*this, first, last, true, canSettle ? relaidLast : -1, &renewed);
    } else if (!hasDirtyWork(*this)) {
        memory.pagesHoldEverySlice = canSettle;
        return;
    } else {
        composeParagraphs(first, last, changed, hint);
        settledPage = slicePages(*this, first, last, changed, canSettle ? last : -1, &renewed);
    }
    first = std::clamp(first, 0, getParagraphCount() - 1);
    last = std::clamp(last, first, getParagraphCount() - 1);
    const int firstPage = paragraphs[static_cast<size_t>(first)]->getFirstProxyPage();
    // Pages that still list a renewed slice are filled again too.
    const int fromPage = std::min(std::max(firstPage - 2, 0), renewed.first);
    if (settledPage >= 0) {
        // The last paragraph's slices may be past the settled page: only the pages up to it
        // change.
        const int lastPage = std::min(paragraphs[static_cast<size_t>(last)]->getLastProxyPage(), settledPage);
        composePagePages(fromPage, std::max({lastPage + 2, settledPage, renewed.last}), false);
    } else {
        const int lastPage = paragraphs[static_cast<size_t>(last)]->getLastProxyPage();
        composePagePages(fromPage, std::max(lastPage + 2, renewed.last), changed);
    }
    sliceMemory(this).pagesHoldEverySlice = true;
}

void FTDocument::composeParagraphs(int& first, int& last, bool& changed, int hint) {
    changed = false;
    checkFirstParagraph();
    const int lastIndex = getParagraphCount() - 1;
    const unsigned unmatchedBefore = unmatchedDirtyMarkCount();
    const unsigned marksBefore = dirtyMarks;
    FTDirtyIndexes keys = dirtyIndexes;
    if (!dirtySetIsComplete()) {
        for (int i = 0; i <= lastIndex; ++i) {
            if (paragraphs[static_cast<size_t>(i)]->isDirty())
                keys.insert(i);
        }
    }
    first = INT_MAX;
    last = -1;
    // A pass over many paragraphs (a file opened, the page changed) lets go of the widths it
    // measured: a run measures again only when it is drawn or broken again, as few of a long
    // script's are. The paragraph being typed into keeps them for the next key.
    int composed = 0;
    for (const int k : keys)
        composed += k >= 0 && k <= lastIndex ? 1 : 0;
    for (const int k : keys) {
        // Keys left behind by removed paragraphs are dropped with the rest.
        if (k < 0 || k > lastIndex)
            continue;
        FTParagraph& p = *paragraphs[static_cast<size_t>(k)];
        const int linesBefore = p.getLineCount();
        const double heightBefore = p.getHeight(true);
        p.composeLines(hint);
        if (composed > 1)
            p.releaseWidths();
        if (p.getLineCount() != linesBefore || p.getHeight(true) != heightBefore)
            changed = true;
        first = std::min(first, k);
        last = std::max(last, k);
    }
    dirtyIndexes.clear();
    // Every dirty paragraph was laid out; a mark made meanwhile went into the set just cleared.
    if (dirtyMarks == marksBefore)
        markDirtySetComplete(unmatchedBefore);
    else
        dirtySetComplete = false;
    if (first == INT_MAX)
        first = 0;
    if (last == -1)
        last = first;
}

void FTDocument::composePageProxies(int first, int last, bool toEnd) { slicePages(*this, first, last, toEnd, -1); }

void FTDocument::composePagePages(int firstPage, int lastPage, bool toEnd) {
    if (paragraphs.empty())
        return;
    FormattedText* control = requireObject(parentControl, "control");
    const auto appendPage = [&]() {
        auto page = std::make_shared<FTPage>(control);
        pages.push_back(page);
        page->setAbsolutePage(getNumberOfPages() - 1);
        return getNumberOfPages() - 1;
    };
    const int lastPara = getParagraphCount() - 1;
    const int start = findStartParagraph(firstPage);
    int a = std::max(firstPage, 0);
    if (a >= getNumberOfPages())
        a = appendPage();
    else
        pages[static_cast<size_t>(a)]->clear();
    FTPage* current = pages[static_cast<size_t>(a)].get();

    for (int p = start; p <= lastPara; ++p) {
        const auto& slices = paragraphs[static_cast<size_t>(p)]->getProxies();
        const int count = static_cast<int>(slices.size());
        bool pastWindow = false;
        for (int k = 0; k < count; ++k) {
            const std::shared_ptr<FTParagraphProxy>& slice = slices[static_cast<size_t>(k)];
            int e = slice->getAbsolutePage();
            if (e == a) {
                current->addParagraph(slice);
            } else if (e > a) {
                if (e >= getNumberOfPages()) {
                    e = appendPage();
                } else if (e > lastPage && !toEnd) {
                    pastWindow = k == 0;
                    break;
                } else {
                    pages[static_cast<size_t>(e)]->clear();
                }
                current->trimSlices();
                current = pages[static_cast<size_t>(e)].get();
                current->addParagraph(slice);
                a = e;
            }
        }
        // Slices are in page order: every later paragraph lies past the window too.
        if (pastWindow)
            break;
    }
    current->trimSlices();

    const FTParagraph& lastParagraph = *paragraphs[static_cast<size_t>(lastPara)];
    if (lastParagraph.getProxyItemCount() > 0) {
        const int e = lastParagraph.getLastProxyPage();
        for (int i = getNumberOfPages() - 1; i > e; --i) {
            pages[static_cast<size_t>(i)]->clear();
            pages.erase(pages.begin() + i);
        }
    }
}

int FTDocument::findStartParagraph(int page) {
    int lo = 0;
    int hi = getParagraphCount() - 1;
    int m = truncateToInt(hi / 2.0);
    while (lo <= hi) {
        const FTParagraph& p = *paragraphs[static_cast<size_t>(m)];
        if (p.hasPageProxy(page))
            break;
        if (page < firstProxyPageOr(p, -1))
            hi = m - 1;
        else
            lo = m + 1;
        m = truncateToInt((hi - lo) / 2.0 + lo);
    }
    while (m >= 0 && m < getParagraphCount() && paragraphs[static_cast<size_t>(m)]->hasPageProxy(page))
        --m;
    return std::clamp(m, 0, std::max(getParagraphCount() - 1, 0));
}

void FTDocument::composeNormalViewPages() {
    if (!hasDirtyWork(*this))
        return;
    int first = 0;
    int last = 0;
    bool changed = false;
    composeParagraphs(first, last, changed, 0);
    composeNormalProxies(first, last);
    composeNormalPages();
}

void FTDocument::composeNormalProxies(int first, int last) {
    for (int i = std::max(first, 0); i <= last && i < getParagraphCount(); ++i)
        paragraphs[static_cast<size_t>(i)]->addFullProxy(0, -1.0);
}

void FTDocument::composeNormalPages() {
    forgetSettledSlices(this);
    pages.clear();
    auto page = std::make_shared<FTPage>(requireObject(parentControl, "control"));
    page->setAbsolutePage(0);
    pages.push_back(page);
    for (const auto& paragraph : paragraphs) {
        // A paragraph outside the re-sliced range that never got a slice gets one now.
        if (paragraph->getProxyItemCount() == 0)
            paragraph->addFullProxy(0, -1.0);
        page->addParagraph(paragraph->getProxyItem(0));
    }
}

void FTDocument::composePartial() {
    if (paragraphs.empty())
        return;
    int first = 0;
    int last = 0;
    bool changed = false;
    composeParagraphs(first, last, changed, 0);
    composePageProxies(0, getParagraphCount() - 1, changed);
    composePagePages(0, paragraphs.back()->getLastProxyPage(), changed);
}

std::shared_ptr<FTPage> FTDocument::addNewPage(int page, bool force) {
    forgetSettledSlices(this);
    if (!force && page >= 1 && page < getNumberOfPages()) {
        const std::shared_ptr<FTPage> before = pages[static_cast<size_t>(page - 1)];
        const std::shared_ptr<FTParagraphProxy> lastSlice =
            before->getParagraph(before->getParagraphCount() - 1);
        if (lastSlice && lastSlice->getParent()) {
            FTParagraph* paragraph = lastSlice->getParent();
            std::shared_ptr<FTLine> next = paragraph->getLine(lastSlice->getLineEnd() + 1);
            if (!next) {
                if (const std::shared_ptr<FTParagraph> following =
                        getParagraph(paragraph->getAbsoluteIndex() + 1))
                    next = following->getLine(0);
            }
            const std::shared_ptr<FTPage> after = getPage(page + 1);
            if (next && after && after->getFirstLineId() == next->getId())
                return nullptr;
        }
        pages[static_cast<size_t>(page)]->clear();
        return pages[static_cast<size_t>(page)];
    }
    if (const std::shared_ptr<FTPage> existing = getPage(page)) {
        existing->clear();
        return existing;
    }
    FormattedText* control = requireObject(parentControl, "control");
    std::shared_ptr<FTPage> made = control->callNewPage();
    if (!made)
        made = std::make_shared<FTPage>(control);
    pages.push_back(made);
    made->setAbsolutePage(getNumberOfPages() - 1);
    return made;
}

void FTDocument::markAllVisibleParagraphsDirty(int pagesBefore, int pagesAfter) {
    const FormattedText& control = *requireObject(parentControl, "control");
    if (control.isPageViewMode()) {
        const int y = std::abs(control.getYDisplayPosition());
        const int top = findVisiblePage(y);
        const int bottom = findVisiblePage(y + control.getDisplayHeight());
        const int end = std::min(bottom + pagesAfter, getNumberOfPages() - 1);
        for (int p = std::max(top - pagesBefore, 0); p <= end; ++p)
            pages[static_cast<size_t>(p)]->markAllParagraphsDirty();
    } else if (const std::shared_ptr<FTPage> page = getPage(0)) {
        page->markVisibleNormalModeParagraphsDirty();
    }
}

void FTDocument::clearPages() {
    forgetSettledSlices(this);
    for (const auto& page : pages) {
        if (page)
            page->clear();
    }
    pages.clear();
}

void FTDocument::clearParagraphProxies() {
    for (const auto& paragraph : paragraphs) {
        if (paragraph)
            paragraph->clearProxies(-1);
    }
}

int FTDocument::getPagePitch(double scale) const {
    return truncateToInt(scale * getPageHeightLength() + getPageSpace());
}

int FTDocument::getPageTop(int page, double scale) const {
    // Pages are drawn a whole pitch apart; a fractional pitch summed would drift off them.
    return clampToInt(static_cast<double>(page) * getPagePitch(scale));
}

int FTDocument::findVisiblePage(int y) const {
    const FormattedText* control = parentControl;
    if (!control || !control->isPageViewMode())
        return 0;
    const int pitch = getPagePitch(control->getScale());
    return pitch == 0 ? 0 : y / pitch;
}

int FTDocument::getStartOfPageDistance(int page) const {
    return getPageTop(page, requireObject(parentControl, "control")->getScale());
}

double FTDocument::getTotalPageLength() const {
    const FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getScale();
    const double ph = getPageHeightLength();
    if (control.isPageViewMode())
        return getNumberOfPages() * (s * ph + getPageSpace());
    return ph * std::min(s, 1.0) + FTUtilities::getScaledLength(getTopMargin() + getBottomMargin(), s, 72.0);
}

int FTDocument::findParagraphHeightOffset(int id) const {
    if (paragraphs.empty())
        return -1;
    if (paragraphs.front()->getId() == id)
        return 0;
    int h = truncateToInt(paragraphs.front()->getHeight(false));
    for (size_t i = 1; i < paragraphs.size(); ++i) {
        if (paragraphs[i]->getId() == id)
            return h;
        h = truncateToInt(h + paragraphs[i]->getHeight(true));
    }
    return -1;
}

int FTDocument::findParagraphPage(const FTParagraph* paragraph, int offset, bool bias, int nearPage) const {
    requireObject(paragraph, "paragraph");
    int line = 0;
    int inLine = 0;
    paragraph->findLine(0, offset, bias, line, inLine);
    const int id = paragraph->getId();
    const auto search = [&](int from, int to) {
        for (int p = std::max(from, 0); p <= to && p < getNumberOfPages(); ++p) {
            const FTPage& page = *pages[static_cast<size_t>(p)];
            for (int k = 0; k < page.getParagraphCount(); ++k) {
                const std::shared_ptr<FTParagraphProxy> slice = page.getParagraph(k);
                if (!slice || !slice->getParent() || slice->getParent()->getId() != id)
                    continue;
                int first = 0;
                int last = 0;
                slice->getStartAndEndLines(first, last);
                if (first <= line && line <= last)
                    return p;
            }
        }
        return -1;
    };
    int found = -1;
    if (nearPage != -1)
        found = search(nearPage - 1, std::min(nearPage + 1, getNumberOfPages() - 1));
    if (found < 0)
        found = search(0, getNumberOfPages() - 1);
    return found < 0 ? 0 : found;
}
