/*
 * Keeps the slices of one page in order and converts between slice indexes and vertical positions.
 * computePositions places the slices and sums their heights in blocks; findPositionSlot,
 * findParagraphIndex and findParagraphPosition read those sums and measure only the slices of one
 * block. The sums are not updated when slices are added or removed, so computePositions has to run
 * again before the lookups are used. The hit test and the dirty marking for normal view work on
 * the slice range left by the last drawing instead.
 */
#include "textengine/document/FTPage.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

namespace {
// Slices per block of the height index. Building and lookups must share this value, as the block
// of a slice is its index divided by it.
constexpr int kBlock = 25;
}

FTPage::FTPage(FormattedText* control) : FTBase(control) {}

FTPage::~FTPage() {
    for (auto& slice : paragraphs)
        slice.reset();
}

void FTPage::addParagraph(const std::shared_ptr<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    paragraphs.push_back(slice);
    // The number is handed over at this moment; setAbsolutePage does not renumber slices already
    // on the page, so it belongs before the filling.
    slice->setPage(absolutePage);
}

void FTPage::addParagraph(FTParagraph* paragraph, double y) {
    requireObject(paragraph, "paragraph");
    paragraphs.push_back(std::make_shared<FTParagraphProxy>(parentControl, paragraph, absolutePage, 0,
                                                            paragraph->getLineCount() - 1, y));
}

void FTPage::clear() {
    paragraphs.clear();
}

std::shared_ptr<FTParagraphProxy> FTPage::getParagraph(int index) const {
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs[static_cast<size_t>(index)];
}

void FTPage::removeProxy(int id) {
    const auto it = std::find_if(paragraphs.begin(), paragraphs.end(),
                                 [id](const auto& slice) { return slice && slice->getProxyId() == id; });
    if (it != paragraphs.end())
        paragraphs.erase(it);
}

void FTPage::removeParagraph(int index) {
    // This copy of the pointer keeps the slice alive after it is erased from the list, so that
    // clear() can still run on it.
    const std::shared_ptr<FTParagraphProxy> slice = getParagraph(index);
    if (!slice)
        return;
    paragraphs.erase(paragraphs.begin() + index);
    // clear() also asks this page to drop the slice; it is gone already, so nothing more leaves.
    slice->clear();
}

void FTPage::audit() {
    for (const auto& slice : paragraphs) {
        if (slice)
            slice->audit();
    }
}

double FTPage::displayScale() const {
    return requireObject(parentControl, "control")->getDisplayScale();
}

double FTPage::sliceHeight(int index, double scale) const {
    const std::shared_ptr<FTParagraphProxy> slice = getParagraph(index);
    return slice ? slice->getHeight(index != 0, scale) : 0.0;
}

double FTPage::computePositions() {
    const int n = getParagraphCount() - 1;
    // With 60 slices n is 59 and 59 / 25 truncates to 2, giving 3 entries: 0, the height of slices
    // 0 to 24 and that of 25 to 49. The last ten are left to the lookups. Without slices n is -1,
    // which still gives one entry of 0.
    positions.assign(static_cast<size_t>(truncateToInt(n / static_cast<double>(kBlock)) + 1), 0);
    const double s = displayScale();
    const double top = doc ? FTUtilities::getScaledLength(doc->getTopMargin(), s, 72.0) : 0.0;
    double sum = 0;
    double block = 0;
    size_t k = 0;
    for (int j = 0; j <= n; ++j) {
        if (j % kBlock == 0) {
            // Stores the block just finished: at slice 0 that is nothing yet, at slice 25 the
            // heights of 0 to 24. Each entry is cut to whole pixels, so block starts taken from
            // the index can lie slightly above the exact sums.
            positions[k++] = truncateToInt(block);
            block = 0;
        }
        // The drawn position includes the top margin, while the height index and the returned sum
        // do not.
        paragraphs[static_cast<size_t>(j)]->setYPosition(top + sum);
        const double h = sliceHeight(j, s);
        sum += h;
        block += h;
    }
    return sum;
}

int FTPage::findPositionSlot(int y, double& start) const {
    start = 0;
    const int last = static_cast<int>(positions.size()) - 1;
    // Adds up blocks until y falls short of the next start, then steps back one. With entries 0,
    // 500, 450, y 600 gives block 1 starting at 500, and y 1000 gives block 2 starting at 950.
    for (int i = 1; i <= last; ++i) {
        start += positions[static_cast<size_t>(i)];
        if (y < start) {
            start -= positions[static_cast<size_t>(i)];
            return std::max(i - 1, 0);
        }
    }
    return std::max(last, 0);
}

int FTPage::findParagraphIndex(int y) const {
    double start = 0;
    const int b = findPositionSlot(y, start);
    const int n = getParagraphCount() - 1;
    const double s = displayScale();
    for (int i = kBlock * b;; ++i) {
        if (i > n)
            return std::max(n, 0);
        // Reached with start at the top of slice i, so the answer is the slice above. With heights
        // of 20, y 20 gives slice 0 and y 21 slice 1. On a block's very top the result is the last
        // slice of the block before.
        if (start >= y)
            return std::max(i - 1, 0);
        start += sliceHeight(i, s);
    }
}

int FTPage::findParagraphPosition(int index) const {
    const int b = truncateToInt(index / static_cast<double>(kBlock));
    const double s = displayScale();
    double sum = 0;
    // An index beyond the last computed index (a precondition break) sums what is there.
    for (int k = 1; k <= b && k < static_cast<int>(positions.size()); ++k)
        sum += positions[static_cast<size_t>(k)];
    // Adds the slices between the block's first and index, each one as i - 1: for index 30 the
    // index supplies slices 0 to 24 and this loop 25 to 29.
    for (int i = kBlock * b + 1; i <= index; ++i)
        sum += sliceHeight(i - 1, s);
    return truncateToInt(sum);
}

std::shared_ptr<FTParagraphProxy> FTPage::findParagraph(int x, int y, double scale, bool yOnly) const {
    const bool pageView = parentControl && parentControl->isPageViewMode();
    const int first = pageView ? 0 : std::max(startParagraphNormalMode, 0);
    // The drawn range may be older than the list, so it is cut to the present slices before the
    // unchecked access below.
    const int last =
        pageView ? getParagraphCount() - 1 : std::min(endParagraphNormalMode, getParagraphCount() - 1);
    for (int i = first; i <= last; ++i) {
        const std::shared_ptr<FTParagraphProxy>& slice = paragraphs[static_cast<size_t>(i)];
        if (slice && slice->isPointInParagraph(i != 0, x, y, yOnly, scale))
            return slice;
    }
    return nullptr;
}

int FTPage::getFirstLineId() const {
    const std::shared_ptr<FTParagraphProxy> first = getParagraph(0);
    if (!first)
        return -1;
    const FTParagraph* paragraph = first->getParent();
    if (!paragraph || paragraph->getLineCount() < 1)
        return -1;
    const std::shared_ptr<FTLine> line = paragraph->getLine(first->getLineStart());
    return line ? line->getId() : -1;
}

bool FTPage::isPointBeforeParagraphs(int y) const {
    const std::shared_ptr<FTParagraphProxy> first = getParagraph(0);
    return first && first->isPointBeforeParagraph(y);
}

bool FTPage::isPointAfterParagraphs(int y) const {
    const int last = getParagraphCount() - 1;
    const std::shared_ptr<FTParagraphProxy> slice = getParagraph(last);
    // A lone slice is also the first one and is therefore tested without its before-space. An
    // empty page asks for index -1 and gets no slice.
    return slice && slice->isPointAfterParagraph(last != 0, y);
}

void FTPage::setInsertionPointToEnd(bool atStart) {
    const std::shared_ptr<FTParagraphProxy> slice =
        atStart ? getParagraph(0) : getParagraph(getParagraphCount() - 1);
    if (!slice || !slice->getParent() || !doc)
        return;
    const FTParagraph* paragraph = slice->getParent();
    int offset = 0;
    if (atStart) {
        offset = paragraph->getLineLength(0, slice->getLineStart() - 1);
    } else {
        offset = paragraph->getLineLength(0, slice->getLineEnd());
        // A slice that stops inside its paragraph ends before its last line's wrap point.
        if (slice->getLineEnd() < paragraph->getLineCount() - 1)
            offset -= 1;
    }
    doc->setInsertionPoint(paragraph, offset, true);
}

// A paragraph continued on other pages is made dirty as a whole, not just the part shown here.
void FTPage::markAllParagraphsDirty() {
    for (const auto& slice : paragraphs) {
        if (slice && slice->getParent())
            slice->getParent()->makeDirty();
    }
}

void FTPage::markVisibleNormalModeParagraphsDirty() {
    // Before the first drawing the range is 0 to 0, so just the first slice's paragraph is marked;
    // on an empty page last is -1 and the loop does not run.
    const int last = std::min(endParagraphNormalMode, getParagraphCount() - 1);
    for (int i = std::max(startParagraphNormalMode, 0); i <= last; ++i) {
        const std::shared_ptr<FTParagraphProxy>& slice = paragraphs[static_cast<size_t>(i)];
        if (slice && slice->getParent())
            slice->getParent()->makeDirty();
    }
}
