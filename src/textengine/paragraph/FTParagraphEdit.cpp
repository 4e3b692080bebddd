// Changing a paragraph's content: inserting text, tabs and items at a caret offset,
// deleting characters and ranges, cutting runs, and splitting the paragraph in two.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/RuntimeException.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <algorithm>
#include <iterator>

using ftitem::asRun;
using ftitem::isPicture;

// Every look-up below goes by position, so stale positions are renumbered first; with
// current positions that changes nothing.

void FTParagraph::insertString(int offset, const Text& text) {
    updatePositions(false);
    length = -1;
    if (items.empty()) {
        items.push_back(std::make_shared<FTStyleRun>(&control(), text, true, -1));
        makeDirty();
        return;
    }
    const int i = findItem(offset, true);
    int k = i;
    std::shared_ptr<FTObject> target;
    if (i >= getItemCount()) {
        target = items.back();
        k = getItemCount();
    } else {
        if (!asRun(items[static_cast<size_t>(i)]) && offset != 0) {
            k = i + 1;
            if (k >= getItemCount())
                items.push_back(newRun());
        }
        target = items[static_cast<size_t>(k)];
    }
    if (FTStyleRun* run = asRun(target))
        run->insertText(offset, text);
    else
        insertAt(k, std::make_shared<FTStyleRun>(&control(), text, true, -1));
    makeDirty();
}

void FTParagraph::insertTabCharacter(int offset) {
    updatePositions(false);
    length = -1;
    const int i = findItem(offset, false);
    int k = 0;
    std::shared_ptr<FTObject> target;
    if (i >= getItemCount()) {
        // Past the last character the tab goes after the last item, whatever it is.
        k = getItemCount();
    } else if (i >= 0) {
        k = i + (!asRun(items[static_cast<size_t>(i)]) && offset != 0 ? 1 : 0);
        target = getItem(k);
    }
    if (target && isPicture(target)) {
        insertAt(k, newStyledRun());
    } else if (FTStyleRun* run = target ? asRun(target) : nullptr) {
        splitItem(k, offset - run->getStartPosition() + 2);
        ++k;
    }
    insertAt(k, std::make_shared<FTTab>(&control(), true));
    // The run after the tab takes the style of the text before it.
    auto following = newRun();
    for (int j = std::min(k, getItemCount() - 1); j >= 0; --j) {
        if (const FTStyleRun* before = asRun(items[static_cast<size_t>(j)])) {
            before->copyStyleData(*following);
            break;
        }
    }
    insertAt(k + 1, following);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::insertObjects(int offset, const ItemList& list) { insertObjects(offset, ItemList(list)); }

void FTParagraph::insertObjects(int offset, ItemList&& list, bool fresh) {
    for (const auto& element : list)
        requireObject(element, "item");
    updatePositions(false);
    length = -1;
    const int i = findItem(offset, true);
    int k = 0;
    if (i != -1) {
        std::shared_ptr<FTObject> target;
        if (i >= getItemCount()) {
            target = items.back();
            k = getItemCount();
        } else {
            k = i + (!asRun(items[static_cast<size_t>(i)]) && offset != 0 ? 1 : 0);
            if (k >= getItemCount()) {
                target = items.back();
                k = getItemCount();
            } else {
                target = items[static_cast<size_t>(k)];
            }
        }
        if (!asRun(target)) {
            // Before a tab or picture a run stands between, unless the items end in one: an
            // empty run there would be left over in the text.
            if (k >= getItemCount() || list.empty() || !asRun(list.back()))
                insertAt(k, newStyledRun());
        } else if (k < getItemCount()) {
            splitItem(k, offset - target->getStartPosition() + 2);
            ++k;
        }
    }
    // All in one insertion: the items after k move once, not once for each new item.
    if (!picturesAllowed())
        std::erase_if(list, [](const auto& item) { return isPicture(item); });
    const std::size_t freshAt = static_cast<std::size_t>(std::clamp(k, 0, getItemCount()));
    const std::size_t freshCount = fresh ? list.size() : 0;
    insertRange(k, std::move(list));
    if (items.empty())
        items.push_back(newRun());
    makeDirtyBesideFresh(freshAt, freshCount);
}

void FTParagraph::insertObject(int index, const std::shared_ptr<FTObject>& item, bool renumber) {
    requireObject(item, "item");
    if (isPicture(item) && !picturesAllowed())
        return;
    insertAt(index, item);
    if (renumber)
        updatePositions(false);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::deleteCharacter(int position) {
    updatePositions(false);
    const int total = getLength();
    // Nothing to delete: an empty paragraph, or a position before the first character.
    if (total == 0 || position < 1)
        return;
    position = std::min(position, total);
    length = -1;
    int i = findItem(position, false);
    if (i >= getItemCount())
        i = getItemCount() - 1;
    if (FTStyleRun* run = asRun(items[static_cast<size_t>(i)]))
        run->deleteText(position);
    else
        items.erase(items.begin() + i);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::deleteSegment(int first, int last) {
    updatePositions(false);
    first = std::max(first, 1);
    last = std::min(last, getLength());
    if (last < first)
        return;
    int si, sk, ei, ek;
    findRunItem(first, si, sk);
    findRunItem(last, ei, ek);
    if (si == -1 || ei == -1)
        return;
    if (si == ei) {
        if (FTStyleRun* run = asRun(items[static_cast<size_t>(si)]))
            run->deleteMid(sk, ek);
        else
            items.erase(items.begin() + si);
    } else {
        if (FTStyleRun* run = asRun(items[static_cast<size_t>(si)]))
            run->deleteRight(sk - 1);
        else
            items[static_cast<size_t>(si)] = placeholderRun(si);
        if (FTStyleRun* run = asRun(items[static_cast<size_t>(ei)]))
            run->deleteLeft(ek + 1);
        else
            items[static_cast<size_t>(ei)] = placeholderRun(ei);
        items.erase(items.begin() + si + 1, items.begin() + ei);
    }
    reset();
    // The positions no longer match the items; the next look-up must renumber.
    positionsChanged = true;
    if (getLength() == 0)
        spellingDirty = false;
    else
        makeSpellingDirty();
}

void FTParagraph::splitItem(int index, int cut) {
    if (index < 0 || index >= getItemCount())
        return;
    FTStyleRun* run = asRun(items[static_cast<size_t>(index)]);
    if (!run)
        return;
    // A cut before the first character leaves an empty run behind, as a cut at 1 does.
    cut = std::max(cut, 1);
    auto rest = run->cloneRun();
    rest->deleteLeft(cut);
    if (rest->getLength() > 0) {
        run->deleteRight(cut - 1);
        insertAt(index + 1, rest);
    }
    updatePositions(false);
}

int FTParagraph::findAndSplitSegment(int position) {
    int i, k;
    findRunItem(position, i, k);
    if (i == -1)
        return getItemCount();
    // A tab or picture is never cut: it already begins with the character at position.
    if (!asRun(items[static_cast<size_t>(i)]))
        return i;
    splitItem(i, k);
    return i + 1;
}

FTParagraph::ItemList FTParagraph::getLeftOvers(int position) {
    updatePositions(false);
    position = std::max(position, 1);
    ItemList result;
    int i, k;
    findRunItem(position, i, k);
    if (i == -1) {
        FTStyleRun* lastRun = items.empty() ? nullptr : asRun(items.back());
        if (lastRun) {
            auto empty = lastRun->cloneRun();
            empty->setText(Text(), 0);
            result.push_back(empty);
        } else {
            result.push_back(placeholderRun(getItemCount()));
        }
        return result;
    }
    if (FTStyleRun* run = asRun(items[static_cast<size_t>(i)])) {
        if (i > 0 && k == 1) {
            if (FTStyleRun* before = asRun(items[static_cast<size_t>(i - 1)])) {
                auto empty = before->cloneRun();
                empty->setText(Text(), 0);
                result.push_back(empty);
            }
        }
        auto rest = run->cloneRun();
        run->deleteRight(k - 1);
        rest->deleteLeft(k);
        result.push_back(rest);
    } else {
        result.push_back(items[static_cast<size_t>(i)]);
        items[static_cast<size_t>(i)] = placeholderRun(i);
    }
    for (size_t j = static_cast<size_t>(i) + 1; j < items.size(); ++j)
        result.push_back(items[j]);
    clearItems(i);
    makeDirty();
    return result;
}

void FTParagraph::copyStyleAtOffset(int offset, FTStyleRun& run) const {
    int i, k;
    findRunItem(offset, i, k);
    if (i == -1)
        return;
    if (const FTStyleRun* source = asRun(items[static_cast<size_t>(i)]))
        source->copyStyleData(run);
}
