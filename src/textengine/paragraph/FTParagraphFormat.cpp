// Changing one character attribute on the whole paragraph or on a range of it. A range is
// first cut so that it covers whole items (setupChange); the attribute is then set item by
// item.
#include "textengine/paragraph/FTParagraph.h"

#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTStyleRun.h"

#include <algorithm>

using ftitem::asRun;

// Returns in first and last the indexes of the items that cover start..end, after cutting the runs
// at the two ends where needed. On false nothing has been cut or marked dirty, and first and last
// are not set.
bool FTParagraph::setupChange(int start, int end, int& first, int& last) {
    updatePositions(false);
    const int total = getLength();
    if (total < 1) {
        // The one empty run takes the change, so that text typed later has it.
        first = last = 0;
        makeDirty();
        return true;
    }
    // Both ends are included and count from 1, so 4..4 is one character. With a total of 5, 3..9
    // becomes 3..5, while 8..9 becomes 8..5 and is refused below.
    start = std::max(start, 0);
    end = std::min(end, total);
    // 0..0 and empty or reversed ranges change nothing.
    if ((start == 0 && end == 0) || start > end)
        return false;
    int si, sk, ei, ek;
    findRunItem(start, si, sk);
    findRunItem(end, ei, ek);
    if (si == -1 || ei == -1)
        return false;
    // The indexes below count the items that a cut really added: a cut at the start of an
    // empty first run adds none.
    if (si == ei) {
        const auto& item = items[static_cast<size_t>(si)];
        const int n = item->getLength();
        const int count = ek - std::max(sk, 1) + 1;
        if (asRun(item) && n > 0 && count != n) {
            // The tail is cut first, because a cut at sk would move the covered characters and
            // make ei and ek stale. In a run of 10 with offsets 4 to 6, count is 3; the cuts
            // before 7 and then before 4 leave the range in item si + 1.
            splitItem(ei, ek + 1);
            const int before = getItemCount();
            splitItem(si, sk);
            first = last = si + (getItemCount() > before ? 1 : 0);
        } else {
            // An item that is not a run is taken whole, and so is a run that is empty or fully
            // covered.
            first = last = si;
        }
    } else {
        const auto& lastItem = items[static_cast<size_t>(ei)];
        if (asRun(lastItem) && ek < lastItem->getLength())
            splitItem(ei, ek + 1);
        // The part cut off lands behind ei, so this index still names the covered part.
        last = ei;
        if (asRun(items[static_cast<size_t>(si)]) && !(si == 0 && sk == 1)) {
            const int before = getItemCount();
            splitItem(si, sk);
            const int added = getItemCount() > before ? 1 : 0;
            first = si + added;
            // A new item in front pushes all later ones up by one: with si 1 and ei 4, the range
            // becomes 2..5.
            last = ei + added;
        } else {
            first = si;
        }
    }
    makeDirty();
    return true;
}

// The dirty mark comes from setupChange, so a refused range leaves the layout as it was. With
// runsOnly, other items inside the range are passed over.
template <typename F> void FTParagraph::changeRange(int start, int end, bool runsOnly, F&& apply) {
    int first = 0;
    int last = 0;
    if (!setupChange(start, end, first, last))
        return;
    for (int i = std::max(first, 0); i <= last && i < getItemCount(); ++i) {
        const auto& item = items[static_cast<size_t>(i)];
        if (!runsOnly || asRun(item))
            apply(*item);
    }
}

// Nothing is cut here, so the item list stays the same, and the dirty mark has to be set here.
template <typename F> void FTParagraph::changeAll(bool runsOnly, F&& apply) {
    for (const auto& item : items)
        if (!runsOnly || asRun(item))
            apply(*item);
    makeDirty();
}

namespace {

// The cast is unchecked: use it only in calls that pass runsOnly as true, or a tab or picture
// would be treated as a run.
FTStyleRun& run(FTObject& item) { return static_cast<FTStyleRun&>(item); }

} // namespace

// With runsOnly false the change reaches tabs and pictures too, through the call on FTObject.
void FTParagraph::changeBackgroundColor() {
    changeAll(false, [](FTObject& item) { item.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(const Color& colour) {
    changeAll(false, [&](FTObject& item) { item.changeBackgroundColor(colour); });
}

void FTParagraph::changeBackgroundColor(int start, int end) {
    changeRange(start, end, false, [](FTObject& item) { item.changeBackgroundColor(); });
}

void FTParagraph::changeBackgroundColor(int start, int end, const Color& colour) {
    changeRange(start, end, false, [&](FTObject& item) { item.changeBackgroundColor(colour); });
}

void FTParagraph::changeCharacterStyle(int styleId) {
    changeAll(true, [&](FTObject& item) { run(item).changeCharacterStyle(styleId); });
}

void FTParagraph::changeCharacterStyle(int start, int end, int styleId) {
    changeRange(start, end, true, [&](FTObject& item) { run(item).changeCharacterStyle(styleId); });
}

// Limited to runs by the flag alone; changeColor is called on FTObject and needs no cast.
void FTParagraph::changeColor(const Color& colour) {
    changeAll(true, [&](FTObject& item) { item.changeColor(colour); });
}

void FTParagraph::changeColor(int start, int end, const Color& colour) {
    changeRange(start, end, true, [&](FTObject& item) { item.changeColor(colour); });
}

void FTParagraph::changeFont(const QString& fontName) {
    changeAll(true, [&](FTObject& item) { run(item).changeFont(fontName); });
}

void FTParagraph::changeFont(int start, int end, const QString& fontName) {
    changeRange(start, end, true, [&](FTObject& item) { run(item).changeFont(fontName); });
}

void FTParagraph::changeMark() {
    changeAll(false, [](FTObject& item) { item.changeMark(); });
}

void FTParagraph::changeMark(const Color& colour) {
    changeAll(false, [&](FTObject& item) { item.changeMark(colour); });
}

void FTParagraph::changeMark(int start, int end) {
    changeRange(start, end, false, [](FTObject& item) { item.changeMark(); });
}

void FTParagraph::changeMark(int start, int end, const Color& colour) {
    changeRange(start, end, false, [&](FTObject& item) { item.changeMark(colour); });
}

void FTParagraph::changeSize(int size) {
    changeAll(true, [&](FTObject& item) { run(item).changeSize(size); });
}

void FTParagraph::changeSize(int start, int end, int size) {
    changeRange(start, end, true, [&](FTObject& item) { run(item).changeSize(size); });
}

void FTParagraph::changeStyle(int code, bool on) {
    changeAll(false, [&](FTObject& item) { item.changeStyle(code, on); });
}

void FTParagraph::changeStyle(int start, int end, int code, bool on) {
    changeRange(start, end, false, [&](FTObject& item) { item.changeStyle(code, on); });
}

// The same style pointer goes to each run in turn, with no null check on the way.
void FTParagraph::updateWithStyle(const FTCharacterStyle* style) {
    changeAll(true, [&](FTObject& item) { item.updateWithStyle(style); });
}

void FTParagraph::updateWithStyle(int start, int end, const FTCharacterStyle* style) {
    changeRange(start, end, true, [&](FTObject& item) { item.updateWithStyle(style); });
}
