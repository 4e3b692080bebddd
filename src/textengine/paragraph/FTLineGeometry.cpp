// Offsets, hit-testing and selection geometry of a laid-out line.
#include "textengine/paragraph/FTLine.h"

#include "platform/RuntimeException.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTPicture.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Whole items are summed until the one holding the offset, which is measured up to that point.
// With items of 3 and 5 characters and offset 5, the first counts whole and the second from its
// character 1 to 2. Each item also gets the width before it.
double FTLine::getOffsetWidth(int offset, double scale) {
    ownPieces();
    offset = std::min(offset, length);
    if (offset <= 0)
        return 0;
    int before = 0;
    double w = 0;
    for (const auto& item : items) {
        const int n = item->getLength();
        // An offset that falls on an item's last character ends the walk there, so an item after
        // it adds nothing.
        if (before + n >= offset) {
            w += item->getWidth(1, offset - before, scale, w);
            break;
        }
        w += item->getWidth(scale, w);
        before += n;
    }
    return w;
}

int FTLine::findOffset(double x, double scale) {
    if (visual())
        return findVisualOffset(x, scale);
    // A binary search on prefix widths; hi, lo and mid always hold whole numbers. Only the
    // characters shown take part: past the end is the end of what the line shows.
    const int L = shownLength();
    double hi = L;
    double lo = 0;
    double mid = std::round(L / 2.0);
    while (hi >= lo) {
        // The widths are rounded down so that a whole x can meet one exactly and end the search
        // early.
        const double w = std::floor(getOffsetWidth(static_cast<int>(mid), scale));
        if (x < w) {
            hi = mid - 1;
        } else if (x == w) {
            break;
        } else {
            lo = mid + 1;
        }
        mid = std::round((hi + lo) / 2);
    }
    // Without an exact match the bounds have crossed, and hi is the last offset whose rounded
    // width lies below x.
    if (hi < mid)
        mid = hi;
    // The nearer edge of the character wins: for one reaching from 10 to 18, x = 13 stays before
    // it and x = 14 goes behind it.
    const double w0 = getOffsetWidth(static_cast<int>(mid), scale);
    const double w1 = getOffsetWidth(static_cast<int>(mid) + 1, scale);
    if (x - w0 >= (w1 - w0) / 2)
        mid += 1;
    // When no hidden characters follow, L + 1 measures the same as L, so an x at or past the end
    // steps beyond L. Line types 3 and 4 report that extra place, the others stop at L.
    if (mid > L)
        return (lineType == 3 || lineType == 4) ? L + 1 : L;
    return static_cast<int>(mid);
}

int FTLine::characterAt(double x, double scale) {
    if (x < 0)
        return -1;
    if (visual())
        return visualCharacterAt(x, scale);
    const int shown = shownLength();
    // Returns a zero-based index, compared against the same rounded-down widths as findOffset, or
    // -1 past the last shown character.
    for (int k = 0; k < shown; ++k)
        if (x < std::floor(getOffsetWidth(k + 1, scale)))
            return k;
    return -1;
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int offset) const {
    ownPieces();
    for (const auto& item : items) {
        if (item->getStartLinePosition() <= offset && offset <= item->getEndLinePosition())
            return item;
    }
    return nullptr;
}

bool FTLine::isPointInLine(int x, int y, bool verticalOnly) const {
    const int top = getTop();
    const int bottom = getBottom();
    if (!(top <= y && y <= bottom))
        return false;
    if (verticalOnly)
        return true;
    const int xPos = extras ? extras->xPos : 0;
    return xPos <= x && x <= xPos + width;
}

bool FTLine::findPictureCoordinates(const FTPicture* picture, int& x, int& y) const {
    const int pictureId = requireObject(picture, "picture")->getId();
    ownPieces();
    for (const auto& item : items) {
        // Matched by id, so the line may hold a different object from the one passed in.
        if (item->getId() == pictureId) {
            int page = 0;
            item->getLastDrawnCoordinates(page, x, y);
            return true;
        }
    }
    x = 0;
    y = 0;
    return false;
}

bool FTLine::getSelectionDimensions(int& x, int& y, int& w, int& h) const {
    // The limits let the first selected item set both values. Without a selection x and y stay at
    // INT_MAX, so check the result before using them.
    x = INT_MAX;
    y = INT_MAX;
    w = 0;
    h = 0;
    bool found = false;
    // A reordered line's highlights need not touch: the rectangle spans from the leftmost to
    // the rightmost.
    int rightmost = INT_MIN;
    // Pieces read from runs were cut from unselected runs.
    for (int k = 0; k < getItemCount(); ++k) {
        const auto& item = items[static_cast<size_t>(k)];
        if (isRunPiece(k) || !item->isSelected())
            continue;
        int ix = 0, iy = 0, iw = 0, ih = 0;
        item->getSelectionDimensions(ix, iy, iw, ih);
        x = std::min(x, ix);
        y = std::min(y, iy);
        w += iw;
        h = std::max(h, ih);
        rightmost = std::max(rightmost, ix + iw);
        found = true;
    }
    // Highlights from 10 to 30 and from 50 to 60 sum to 30, but the rectangle has to be 50 wide.
    if (found && order == 2)
        w = rightmost - x;
    return found;
}

bool FTLine::isLineSelected() const {
    if ((lineType == 3 || lineType == 4) && selectPilcrow)
        return true;
    for (int k = 0; k < getItemCount(); ++k)
        if (!isRunPiece(k) && items[static_cast<size_t>(k)]->isSelected())
            return true;
    return false;
}

bool FTLine::isFirstPositionSelected() const { return getItem(0)->isFirstPositionSelected(); }

bool FTLine::isLastPositionSelected() const { return getItem(getItemCount() - 1)->isLastPositionSelected(); }

// A run shared with the paragraph is marked as a copy, unless it is marked so already.
void FTLine::selectAll() {
    ownPieces();
    for (int k = 0; k < getItemCount(); ++k) {
        const FTObject& item = *items[static_cast<size_t>(k)];
        int start = 0;
        int end = 0;
        item.getSelection(start, end);
        const int n = item.getLength();
        // An item already selected from 1 to its length, with the empty mark set just when it has
        // no characters, is left as it is, so ownItem is not asked for it.
        if (start != 1 || end != n || item.isEmptySelected() != (n == 0))
            ownItem(k).selectAll();
    }
}

void FTLine::deselectAll() {
    for (int k = 0; k < getItemCount(); ++k) {
        if (isRunPiece(k))
            continue;
        const FTObject& item = *items[static_cast<size_t>(k)];
        int start = 0;
        int end = 0;
        item.getSelection(start, end);
        // Ends of -1 without the empty mark mean nothing is selected, and such an item need not be
        // owned.
        if (start != -1 || end != -1 || item.isEmptySelected())
            ownItem(k).deselectAll();
    }
}
