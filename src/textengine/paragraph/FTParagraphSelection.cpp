// Carrying the document's selection into the paragraph's items, and reading it back.
#include "textengine/paragraph/FTParagraph.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTObject.h"

#include <algorithm>

// Keeps the selection in two layers: the items hold the selected character ranges, while the
// paragraph holds a flag for itself and one for its pilcrow. Selecting first runs
// optimizeParagraph(), so that ranges go to the items as they stand afterwards, and does nothing
// while the control inhibits selections. The offsets are read back from the items alone, the start
// by walking forwards and the end by walking backwards.
void FTParagraph::selectAll() {
    if (control().InhibitSelections)
        return;
    optimizeParagraph();
    for (const auto& item : items)
        item->selectAll();
    selected = true;
    selectPilcrow = true;
    if (getLength() == 0 && !items.empty())
        items.front()->setEmptySelect(true);
    makeDirty();
}

void FTParagraph::selectSegment(int first, int last) {
    if (control().InhibitSelections)
        return;
    optimizeParagraph();
    selected = true;
    const int total = getLength();
    if (total == 0 && !items.empty())
        items.front()->setEmptySelect(true);
    for (const auto& item : items) {
        const int start = item->getStartPosition();
        if (item->getEndPosition() < first)
            continue;
        if (start > last)
            break;
        // Turns paragraph positions into 1-based positions inside the item: for an item of length
        // 4 starting at 5, the segment 3 to 6 becomes 1 to 2.
        item->selectSegment(std::max(first - start + 1, 1), std::min(last - start + 1, item->getLength()));
    }
    // The document's last paragraph never selects its pilcrow here. Elsewhere, with total 10, a
    // segment 4 to 11 selects it, while 4 to 10 leaves the flag as it was.
    if (absoluteIndex >= document().getParagraphCount() - 1)
        selectPilcrow = false;
    else if (first >= total || last > total)
        selectPilcrow = true;
    makeDirty();
}

void FTParagraph::deselectAll() {
    if (!selected)
        return;
    bool anySelected = false;
    for (const auto& item : items) {
        // Must be asked before clearSelection(), which would wipe the answer that decides on the
        // redraw.
        anySelected = anySelected || item->isSelected();
        item->clearSelection();
    }
    selected = false;
    selectPilcrow = false;
    if (anySelected)
        makeDirty();
}

bool FTParagraph::hasSelection() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->isSelected(); });
}

bool FTParagraph::isAllSelected() const {
    if (items.empty())
        return false;
    return items.front()->isFirstPositionSelected() && items.back()->isLastPositionSelected();
}

bool FTParagraph::isFirstPositionSelected() const {
    for (const auto& item : items)
        if (item->getLength() > 0)
            return item->isFirstPositionSelected();
    return false;
}

bool FTParagraph::isLastPositionSelected() const {
    return !items.empty() && items.back()->isLastPositionSelected();
}

int FTParagraph::getSelectionStartOffset() const {
    int before = 0;
    for (const auto& item : items) {
        if (item->isSelected()) {
            int start, end;
            item->getSelection(start, end);
            // An item selected only by its empty-selection mark starts where it stands.
            const int inside = start >= 1 ? std::min(start, item->getLength() + 1) - 1 : 0;
            return std::clamp(before + inside, 0, getLength());
        }
        before += item->getLength();
    }
    // With nothing selected this is the sum of the item lengths, not -1, so hasSelection() has to
    // be asked first.
    return before;
}

int FTParagraph::getSelectionEndOffset() const {
    int after = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto& item = *it;
        if (item->isSelected()) {
            int start, end;
            item->getSelection(start, end);
            // An item selected only by its mark ends where it ends.
            if (end >= 0)
                after += item->getLength() - std::min(end, item->getLength());
            // Counts back from the end: with lengths 5 and 4 and a selection ending at 3 in the
            // first item, 9 - (4 + 2) gives 3.
            return std::clamp(getLength() - after, 0, getLength());
        }
        after += item->getLength();
    }
    return getLength() - after;
}
