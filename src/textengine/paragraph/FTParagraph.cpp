// The paragraph itself: construction and copies, the item store and positions, text,
// length and word count with their caches, binding, dirty state, comparison, run merging
// and the attribute record.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTMargins.h"
#include "textengine/document/FTSliceMemory.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTTabStop.h"
#include "textengine/document/FTParagraphProxy.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

using ftitem::asRun;
using ftitem::isPicture;

// A text run that the clean-up may drop: empty and not kept for the caret.
bool isRemovable(const std::shared_ptr<FTObject>& item) {
    const FTStyleRun* run = asRun(item);
    return run && run->getLength() == 0 && !run->isSaved();
}

} // namespace

// ---- Construction and copying ----

FTParagraph::FTParagraph() = default;

FTParagraph::FTParagraph(FormattedText* control, int index, const FTParagraph& source) : FTBase(control) {
    initialise(control, index);
    // The style is applied to the run made by initialise; copyParagraphStyle then puts the
    // source's own attributes over those the style gave. The source's items are not taken.
    setParagraphStyle(source.getParagraphStyle(), true);
    copyParagraphStyle(source, true);
    makeDirty();
}

FTParagraph::FTParagraph(FormattedText* control, int index, int styleId) : FTBase(control) {
    initialise(control, index);
    setParagraphStyle(styleId, true);
    makeDirty();
}

FTParagraph::~FTParagraph() = default;

void FTParagraph::initialise(FormattedText* control, int index) {
    pa.alignment = 1;
    pa.lineSpacing = 1.0;
    pa.backgroundColor = Color::white();
    requireObject(doc, "document");
    setAbsoluteIndex(index);
    id = FTUtilities::getNewID();
    // A new paragraph holds one empty run, which gives setParagraphStyle an item to apply the
    // style to.
    items.push_back(std::make_shared<FTStyleRun>(control, true));
}

std::shared_ptr<FTBase> FTParagraph::clone() const { return cloneParagraph(); }

std::shared_ptr<FTParagraph> FTParagraph::cloneParagraph() const {
    auto copyOf = std::make_shared<FTParagraph>(parentControl, -1, *this);
    // The constructor leaves an empty run behind, which would otherwise stand before the copied
    // items.
    copyOf->clearItems(-1);
    copy(copyOf.get());
    for (const auto& item : items) {
        auto duplicate = std::dynamic_pointer_cast<FTObject>(requireObject(item, "item")->clone());
        copyOf->items.push_back(requireObject(duplicate, "item copy"));
    }
    return copyOf;
}

std::shared_ptr<FTParagraph> FTParagraph::clone(int first, int last) const {
    auto copyOf = cloneParagraph();
    const int total = getLength();
    // Positions count from 1 and both ends are kept. The tail goes first, because cutting the head
    // would shift the positions the tail is named by. For a length of 10, clone(3, 6) deletes 7 to
    // 10 and then 0 to 2.
    if (last < total)
        copyOf->deleteSegment(last + 1, total);
    if (first > 1)
        copyOf->deleteSegment(0, first - 1);
    return copyOf;
}

std::shared_ptr<FTObject> FTParagraph::cloneItem(const std::shared_ptr<FTObject>& item) {
    requireObject(item, "item");
    // Lines share the paragraph's tabs and pictures: layout sets tab stops on the
    // paragraph's own tabs, and lines must show them.
    if (isPicture(item) || ftitem::asTab(item.get()))
        return item;
    return requireObject(std::dynamic_pointer_cast<FTObject>(item->clone()), "item copy");
}

// ---- Item store ----

void FTParagraph::addObject(const std::shared_ptr<FTObject>& item) {
    if (appendItems(&item, 1)) {
        makeDirty();
        makeSpellingDirty();
    }
}

bool FTParagraph::appendItems(const std::shared_ptr<FTObject>* list, std::size_t count) {
    return appendItemsFrom(list, count);
}

bool FTParagraph::appendItems(ItemList&& list, std::size_t first) {
    first = std::min(first, list.size());
    return appendItemsFrom(list.data() + first, list.size() - first);
}

// Returns true when at least one item was stored as an item of its own. Text that went into the
// last run does not count, so a false result does not mean that nothing changed.
template <typename Item> bool FTParagraph::appendItemsFrom(Item* list, std::size_t count) {
    bool stored = false;
    if (count > 1)
        items.reserve(items.size() + count);
    // Runs merged into the last run are gathered and joined once: joining each in turn
    // copies the growing text every time.
    FTStyleRun* target = nullptr;
    Text gathered;
    // Has to run before the target changes, before another item is stored behind it and at the
    // end, or gathered text would be lost or land in the wrong run.
    auto join = [&] {
        if (target && !gathered.empty())
            target->appendText(gathered);
        gathered.clear();
        target = nullptr;
    };
    for (std::size_t k = 0; k < count; ++k) {
        const std::shared_ptr<FTObject>& item = requireObject(list[k], "item");
        // Empty items are accepted while the paragraph has fewer than two items and skipped from
        // then on.
        if (items.size() >= 2 && item->getLength() <= 0)
            continue;
        if (isPicture(item) && !picturesAllowed())
            continue;
        // Dropped before it is known whether the item is stored or merged, since both change the
        // length.
        length = -1;
        FTStyleRun* run = asRun(item);
        if (run)
            run->removeLineEndings();
        FTStyleRun* lastRun = run && !items.empty() ? asRun(items.back()) : nullptr;
        if (lastRun && run->isSameStyle(*lastRun)) {
            if (lastRun != target) {
                join();
                target = lastRun;
            }
            // An empty last run takes this one over through appendRun; once it has characters,
            // later runs of the streak are gathered as text.
            if (gathered.empty() && lastRun->getLength() == 0)
                lastRun->appendRun(*run);
            else
                run->textRef().appendTo(gathered);
            continue;
        }
        join();
        // A const list keeps its pointers and they are copied. From a list given up by the caller
        // they are moved, which leaves null in its slot, and item refers to that slot, so it must
        // not be used afterwards.
        if constexpr (std::is_const_v<Item>)
            items.push_back(item);
        else
            items.push_back(std::move(list[k]));
        stored = true;
    }
    join();
    return stored;
}

// Nothing is checked, merged or marked here. The caller resets the length and renumbers, as
// restoreEmptyRuns does.
void FTParagraph::addObjectFast(const std::shared_ptr<FTObject>& item) { items.push_back(item); }

void FTParagraph::addObjects(const ItemList& list) {
    length = -1;
    if (appendItems(list.data(), list.size()))
        makeSpellingDirty();
    // Must come before updatePositions(false), which does nothing unless the positions are marked
    // stale.
    makeDirty();
    updatePositions(false);
}

void FTParagraph::addParagraph(const FTParagraph& other) {
    // A copy of the list: other may be this paragraph.
    const ItemList incoming(other.items.begin(), other.items.end());
    if (appendItems(incoming.data(), incoming.size())) {
        // As addObject marks a stored item, so that the renumbering below sees stale positions.
        makeDirty();
        makeSpellingDirty();
    }
    updatePositions(false);
    // Runs whatever was stored, because text merged into the last run changes the paragraph as
    // well.
    makeDirty();
}

void FTParagraph::addText(Text text, int knownLength) {
    // The size before the removal tells whether line ends were taken out. "ab\r\n" given with
    // length 4 keeps two characters, so the 4 is replaced by -1, unknown.
    const size_t given = text.size();
    std::erase_if(text, [](char32_t c) { return c == U'\r' || c == U'\n'; });
    // A length given for the text with its line ends no longer fits it.
    const int runLength = text.size() == given ? knownLength : -1;
    auto run = std::make_shared<FTStyleRun>(&control(), std::move(text), true, runLength);
    run->updateWithStyle(document().getParagraphStyle(pa.paragraphStyle).get());
    // Without a tab the run is its own one piece: no copy of it made and the run dropped.
    ItemList pieces =
        run->textRef().find(U'\t') == CompactTextView::npos ? ItemList{run} : run->splitOnTabs();
    // With three items before and two stored, items 0 to 2 are reset and items 3 and 4 are left
    // alone.
    const std::size_t before = items.size();
    if (appendItems(std::move(pieces))) {
        // The pieces come from a run made just now: only the items before them can hold
        // measurements (the last of them may have taken in the first piece).
        makeDirtyBesideFresh(before, items.size() - before);
        makeSpellingDirty();
    }
}

// Gives copies of the runs of a paragraph without characters, and an empty list for any other.
// restoreEmptyRuns takes that list to bring the runs back.
FTParagraph::ItemList FTParagraph::copyEmptyRuns() const {
    ItemList runs;
    if (getLength() != 0)
        return runs;
    for (const auto& item : items)
        if (const FTStyleRun* run = asRun(item))
            runs.push_back(run->cloneRun());
    return runs;
}

// Acts only while the paragraph still has no characters, so text added meanwhile is never
// replaced. The kept runs are cloned again, which leaves the list usable for another restore.
void FTParagraph::restoreEmptyRuns(const ItemList& kept) {
    if (kept.empty() || getLength() != 0)
        return;
    clearItems(-1);
    for (const auto& run : kept)
        addObjectFast(requireObject(std::dynamic_pointer_cast<FTObject>(run->clone()), "run copy"));
    length = -1;
    // Forced, because addObjectFast does not mark the positions stale.
    updatePositions(true);
    makeDirty();
}

void FTParagraph::clear() {
    clearItems(-1);
    clearProxies(-1);
    clearLines(-1);
}

// Keeps items 0 to last, so -1 drops them all. The text caches are dropped even when no item goes;
// the length cache is left for the caller to reset.
void FTParagraph::clearItems(int last) {
    textCaches.reset();
    ++textCacheVersion;
    if (last < getItemCount() - 1)
        items.resize(static_cast<size_t>(std::max(last + 1, 0)));
}

std::shared_ptr<FTObject> FTParagraph::getItem(int n) const {
    if (n < 0 || n >= getItemCount())
        return nullptr;
    return items[static_cast<size_t>(n)];
}

int FTParagraph::getItemCount() const { return static_cast<int>(items.size()); }

namespace {
// The first item starting after position: positions ascend with the index, so the item
// holding a position lies just before it (found in log time on long paragraphs).
size_t firstStartingAfter(const FTParagraph::ItemStore& items, int position) {
    // Needs start positions in ascending order. With starts 1, 4 and 9, position 5 gives index 2,
    // and the item holding it is the one before, index 1.
    const auto after = std::upper_bound(items.begin(), items.end(), position,
                                        [](int p, const auto& item) { return p < item->getStartPosition(); });
    return static_cast<size_t>(after - items.begin());
}
} // namespace

// Returns -1 without items and the item count for a position past the last item's end, so a caller
// must check both before using the result as an index.
int FTParagraph::findItem(int position, bool matchEmpty) const {
    if (items.empty())
        return -1;
    if (items.back()->getEndPosition() < position)
        return getItemCount();
    const size_t k = firstStartingAfter(items, position);
    if (matchEmpty) {
        // Empty items ending at position follow the one holding it; the last of them wins.
        int last = -1;
        // An empty item ends one before it starts. Items of 5, 0 and 3 characters start at 1, 6
        // and 6, so position 5 gives item 1 with matchEmpty and item 0 without it.
        for (size_t j = k; j < items.size() && items[j]->getLength() == 0 && items[j]->getEndPosition() == position; ++j)
            last = static_cast<int>(j);
        if (last >= 0)
            return last;
    }
    if (k > 0) {
        const FTObject& candidate = *items[k - 1];
        if (candidate.getStartPosition() <= position && position <= candidate.getEndPosition())
            return static_cast<int>(k - 1);
    }
    // The binary search can miss while positions are stale, so every item is tried here. A
    // position that none of them holds gives 0.
    for (int i = getItemCount() - 1; i >= 0; --i) {
        const FTObject& item = *items[static_cast<size_t>(i)];
        if (matchEmpty && item.getLength() == 0 && item.getEndPosition() == position)
            return i;
        if (item.getStartPosition() <= position && position <= item.getEndPosition())
            return i;
    }
    return 0;
}

// Gives the item's index and the character's place in it, counted from 1. Both are -1 when no item
// holds the position, while a position of 0 or less gives 0 for both.
void FTParagraph::findRunItem(int position, int& item, int& index) const {
    item = -1;
    index = -1;
    if (items.empty())
        return;
    if (position <= 0) {
        item = 0;
        index = 0;
        return;
    }
    // A lone empty item holds no character, so there is no place to report.
    if (items.size() == 1 && items[0]->getLength() == 0)
        return;
    if (const size_t k = firstStartingAfter(items, position); k > 0) {
        const FTObject& candidate = *items[k - 1];
        if (candidate.getStartPosition() <= position && position <= candidate.getEndPosition()) {
            item = static_cast<int>(k - 1);
            // In an item starting at 4, position 6 is its character 3.
            index = position - candidate.getStartPosition() + 1;
            return;
        }
    }
    // With current positions the items tile the paragraph and the search is exact (past the
    // last item's end none holds the position); only stale positions need the walk.
    if (!positionsChanged)
        return;
    for (int i = 0; i < getItemCount(); ++i) {
        const FTObject& candidate = *items[static_cast<size_t>(i)];
        if (candidate.getStartPosition() <= position && position <= candidate.getEndPosition()) {
            item = i;
            index = position - candidate.getStartPosition() + 1;
            return;
        }
    }
}

void FTParagraph::updatePositions(bool force) {
    if (!force && !positionsChanged)
        return;
    // Positions start at 1, and an empty item shares its start with the item after it. Lengths 3,
    // 0 and 2 give starts 1, 4 and 4 and a length of 5.
    int position = 1;
    for (const auto& item : items) {
        const int n = ftitem::lengthOf(*item);
        item->placeAt(position, n);
        position += n;
    }
    positionsChanged = false;
    // Each item ends its length after it starts, so the walk has summed the lengths: a long
    // paragraph is not walked again for them.
    length = position - 1;
}

void FTParagraph::removeEmptyStyleRuns() {
    // Walked from the end so that an erase does not shift the indexes still to come. If no item is
    // left, optimizeParagraph puts an empty run back, and it renumbers in any case.
    for (int i = getItemCount() - 1; i >= 0; --i)
        if (isRemovable(items[static_cast<size_t>(i)]))
            items.erase(items.begin() + i);
    optimizeParagraph();
}

// ---- Text and length ----

int FTParagraph::getLength() const {
    // -1 stands for unknown, so a true length of 0 is cached like any other.
    if (length == -1) {
        int sum = 0;
        for (const auto& item : items)
            sum += ftitem::lengthOf(*item);
        length = sum;
    }
    return length;
}

bool FTParagraph::hasCharacters() const {
    // Answers from the cache if it can. Otherwise the walk stops at the first item with characters
    // and leaves the length unknown, which is cheaper than getLength on a long paragraph.
    if (length >= 0)
        return length > 0;
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return ftitem::lengthOf(*item) > 0; });
}

Text FTParagraph::getText(bool withPictures) const { return cachedText(withPictures).toText(); }

CompactTextView FTParagraph::cachedText() const { return cachedText(true); }

CompactTextView FTParagraph::cachedText(bool withPictures) const { return sharedText(withPictures)->view(); }

// Finds out whether the items already read one shared text from its start to its end without gaps,
// and returns that text, or null. For "ab\tcd" a run at 0 of size 2, a tab and a run at 3 of size
// 2 bring at to 5, the whole size. A picture, or a tab before the first run with characters, ends
// the attempt.
std::shared_ptr<const CompactText> FTParagraph::spannedText() const {
    const std::shared_ptr<const CompactText>* whole = nullptr;
    size_t at = 0;
    for (const auto& item : items) {
        if (const FTStyleRun* run = asRun(item)) {
            const FTStyleRun::SharedText& part = run->characters();
            if (part.empty())
                continue;
            if (!whole) {
                if (part.start() != 0)
                    return nullptr;
                whole = &part.source();
            } else if (part.source() != *whole || part.start() != at) {
                return nullptr;
            }
            at += part.size();
        } else if (ftitem::isTab(item) && whole && at < (*whole)->size() && (**whole)[at] == U'\t') {
            // A tab has no place in the source of its own, so the source must have a tab character
            // just where the item stands.
            ++at;
        } else {
            return nullptr;
        }
    }
    // Runs that stop short of the source's end show only part of it, so the source cannot serve as
    // the paragraph's text.
    if (!whole || at != (*whole)->size())
        return nullptr;
    return *whole;
}

// Tries the cheap answers first and joins the items' texts only when none fits. The reference
// returned points into the caches or at the static empty text, so it must not be held across a
// reset of the caches. Though const, a join makes the runs read from the new text.
const std::shared_ptr<const CompactText>& FTParagraph::sharedText(bool withPictures) const {
    static const std::shared_ptr<const CompactText> none = std::make_shared<const CompactText>();
    auto join = [this, withPictures]() -> std::shared_ptr<const CompactText> {
        // A single run may have its text whole already, and then the paragraph shares it.
        if (items.size() == 1)
            if (const FTStyleRun* run = asRun(items.front()))
                if (auto whole = run->wholeText())
                    return whole;
        // Without pictures or objects both texts are the same.
        const auto onlyText = [this] {
            return std::all_of(items.begin(), items.end(),
                               [](const auto& item) { return asRun(item) || ftitem::isTab(item); });
        };
        // A text built for the other kind can serve here as long as the paragraph consists of runs
        // and tabs.
        if (textCaches.built()) {
            const auto& other = withPictures ? textCaches.plain : textCaches.withPictures;
            if (other && !other->empty() && onlyText())
                return other;
        }
        // Holds only runs and tabs when it answers: one walk decides both.
        if (auto whole = spannedText())
            return whole;
        // The items' texts joined (a tab or picture one character), a run's read where it is.
        auto joined = std::make_shared<const CompactText>(CompactText::gathered([&](const auto& piece) {
            for (const auto& item : items) {
                if (const FTStyleRun* run = asRun(item)) {
                    piece(run->textRef());
                } else {
                    const Text text = item->getText(withPictures);
                    piece(std::u32string_view(text));
                }
            }
        }));
        // Null tells the code below to hand out the shared empty text instead of caching one.
        if (joined->empty())
            return nullptr;
        // The runs read their characters from the joined text, so the paragraph holds them once.
        size_t offset = 0;
        // The offsets must advance by the same texts that were gathered, including those of tabs
        // and pictures, or the runs behind them would read the wrong characters.
        for (const auto& item : items) {
            if (FTStyleRun* run = asRun(item)) {
                run->readTextFrom(joined, offset);
                offset += run->textRef().size();
            } else {
                offset += item->getText(withPictures).size();
            }
        }
        return joined;
    };
    if (textCaches.built()) {
        std::shared_ptr<const CompactText>& cache = withPictures ? textCaches.withPictures : textCaches.plain;
        // An empty cached text counts as missing and is joined again.
        if (!cache || cache->empty())
            cache = join();
        if (!cache)
            return none;
        return cache;
    }
    // Joined before a cache is touched, so a paragraph without characters returns here and leaves
    // the caches unbuilt.
    std::shared_ptr<const CompactText> joined = join();
    if (!joined || joined->empty())
        return none;
    // The version moves on when the caches are first built, as it does when they are dropped;
    // filling the second text later leaves it alone.
    ++textCacheVersion;
    std::shared_ptr<const CompactText>& cache = withPictures ? textCaches.withPictures : textCaches.plain;
    cache = std::move(joined);
    return cache;
}

// Both positions count from 1 and are included. A first position past the end gives an empty text,
// and a last one past the end is cut back to it.
Text FTParagraph::getText(int first, int last) const {
    if (last < first || items.empty())
        return {};
    int firstItem, firstIndex, lastItem, lastIndex;
    findRunItem(first, firstItem, firstIndex);
    findRunItem(last, lastItem, lastIndex);
    // findRunItem found no item for last, so the text runs to the end of the last item.
    if (lastItem == -1) {
        lastItem = getItemCount() - 1;
        lastIndex = items.back()->getLength();
    }
    if (firstItem == -1)
        return {};
    // findRunItem gives index 0 for positions of 0 or less, while characters count from 1.
    firstIndex = std::max(firstIndex, 1);
    // Tabs give a tab character and pictures a blank, at the edges as in the middle.
    auto part = [this](int n, int from, int to) -> Text {
        const auto& item = items[static_cast<size_t>(n)];
        if (!asRun(item))
            return item->getText(false);
        return to < from ? Text() : item->getText(from, to);
    };
    if (firstItem == lastItem)
        return part(firstItem, firstIndex, lastIndex);
    // The first item is read to its end, those between whole and the last from its start. For
    // "abc", a tab and "de", positions 2 to 5 give "bc", the tab and "d".
    Text out = part(firstItem, firstIndex, items[static_cast<size_t>(firstItem)]->getLength());
    for (int i = firstItem + 1; i < lastItem; ++i)
        out += items[static_cast<size_t>(i)]->getText(false);
    out += part(lastItem, 1, lastIndex);
    return out;
}

int FTParagraph::getWordCount() const {
    if (wordCountCache == -1) {
        int count = 0;
        // A word is counted at its first character, so several dividers in a row add nothing.
        // Starting as if after a divider counts a word that opens the paragraph.
        bool afterDivider = true;
        for (char32_t c : getText(false)) {
            const bool divider = FTUtilities::isWordDivider(c);
            if (!divider && afterDivider)
                ++count;
            afterDivider = divider;
        }
        wordCountCache = count;
    }
    return wordCountCache;
}

// ---- Binding and dirty state ----

void FTParagraph::setParent(FormattedText* control) {
    FTBase::setParent(control);
    for (const auto& item : items)
        item->setParent(control);
}

// Assigns control and document directly to the paragraph and its items. Unlike setParent, it does
// not call setParent on any item.
void FTParagraph::changeParent(FormattedText* control) {
    parentControl = control;
    doc = requireObject(control, "control")->getDoc();
    for (const auto& item : items) {
        item->parentControl = control;
        item->doc = doc;
    }
}

// An empty range at the end names no fresh items, so all of them are reset.
void FTParagraph::makeDirty() { makeDirtyBesideFresh(items.size(), 0); }

// Marks the paragraph as makeDirty does, but the count items from first on keep their state. Those
// must be new items without measurements from before the change.
void FTParagraph::makeDirtyBesideFresh(std::size_t first, std::size_t count) {
    document().noteDirtyParagraph(*this);
    resetBesideFresh(first, count);
    dirty = true;
    positionsChanged = true;
}

namespace {
// The paragraph whose item resets are held, and whether one came meanwhile.
FTParagraph* heldResets = nullptr;
// Plain globals for the whole program: one paragraph can be held at a time, and holds have to
// begin and end on one thread.
bool heldResetPending = false;
} // namespace

// While a hold is active, a second one stays without a paragraph, even for the same one, and its
// destructor does nothing. The outer hold therefore decides when the items are reset.
FTParagraph::HeldItemResets::HeldItemResets(FTParagraph& paragraph) {
    if (heldResets)
        return;
    held = &paragraph;
    heldResets = held;
    heldResetPending = false;
}

FTParagraph::HeldItemResets::~HeldItemResets() {
    if (!held)
        return;
    // However many resets came during the hold, each item is reset once here. If none came, the
    // items keep what they have.
    heldResets = nullptr;
    if (heldResetPending)
        for (const auto& item : held->items)
            ftitem::reset(*item);
    heldResetPending = false;
}

void FTParagraph::reset() { resetBesideFresh(items.size(), 0); }

// Under a hold just the items' resets wait; the paragraph's own caches are dropped at once, so its
// length and text are never read from before the change.
void FTParagraph::resetBesideFresh(std::size_t first, std::size_t count) {
    if (this == heldResets) {
        heldResetPending = true;
    } else {
        const std::size_t n = items.size();
        first = std::min(first, n);
        // Comparing count with what is left avoids adding first and count when the sum could
        // overflow.
        const std::size_t end = count > n - first ? n : first + count;
        for (std::size_t k = 0; k < first; ++k)
            ftitem::reset(*items[k]);
        for (std::size_t k = end; k < n; ++k)
            ftitem::reset(*items[k]);
    }
    // -1 marks each of these as unknown, to be worked out again when next asked for.
    wrapWidthCache = -1.0;
    singleLineWidth = -1.0;
    wordCountCache = -1;
    length = -1;
    textCaches.reset();
    ++textCacheVersion;
}

void FTParagraph::updateData() {
    if (!control().AllowBackgroundUpdates)
        return;
    for (const auto& item : items)
        if (auto* picture = ftitem::asPicture(item.get()))
            picture->updateData(false);
}

// Takes the style's values over through the setters, which bound them. Unlike setParagraphStyle it
// does not ask whether an indent, a margin or the alignment is defined; only the background colour
// is checked.
void FTParagraph::updateSettings(const FTParagraphStyle& style) {
    setAfterSpace(style.getAfterSpace());
    setFirstIndent(style.getFirstIndent());
    setAlignment(style.getAlignment());
    setBeforeSpace(style.getBeforeSpace());
    setLeftMargin(style.getLeftMargin());
    setLineSpacing(style.getLineSpacing());
    setRightMargin(style.getRightMargin());
    if (style.isBackgroundColorDefined())
        setBackgroundColor(style.getBackgroundColor());
}

// Acts when the two margins leave no width for text, and gives up the margin on the side the
// alignment does not lean on. With a width of 6, margins of 4 and 3 and alignment 1, the right one
// becomes 0 and the left 4 stays.
void FTParagraph::verifyAttibutes() {
    const double textWidth = document().getMarginWidth();
    if (pa.leftMargin + pa.rightMargin < textWidth)
        return;
    switch (pa.alignment) {
    case 1:
        pa.rightMargin = 0;
        break;
    case 2:
        pa.leftMargin = 0;
        pa.rightMargin = 0;
        break;
    case 3:
        pa.leftMargin = 0;
        break;
    default:
        break;
    }
    // The remaining margin can still fill the width alone, such as a left margin of 7 in a width
    // of 6, and then neither is kept.
    if (!(pa.leftMargin + pa.rightMargin < textWidth)) {
        pa.leftMargin = 0;
        pa.rightMargin = 0;
    }
    // Drops the measurements and caches without marking the paragraph dirty or telling the
    // document.
    reset();
}

// ---- Comparison and diagnostics ----

int FTParagraph::operator_compare(FTParagraph& other) {
    // Both paragraphs are merged first, so text split into runs differently still compares equal.
    // This changes the items of both, although their text stays the same. The result is 0 or -1
    // and gives no order.
    optimizeParagraph();
    other.optimizeParagraph();
    if (getLength() != other.getLength())
        return -1;
    if (!textEquals(getText(true), other.getText(true)))
        return -1;
    if (getItemCount() != other.getItemCount())
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]->isSame(other.items[i].get()))
            return -1;
    return 0;
}

QString FTParagraph::dump() const {
    const QString rule(39, QLatin1Char('-'));
    QStringList lines{rule, QStringLiteral("Paragraph index: %1").arg(absoluteIndex), rule, QString()};
    for (const auto& item : items)
        item->dump(lines);
    lines << QString();
    return lines.join(QLatin1Char('\n'));
}

void FTParagraph::audit() {
    int position = 1;
    int sum = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const FTObject* item = items[i].get();
        if (!item) {
            qWarning() << "FTParagraph::audit: nil item" << i;
            continue;
        }
        // Positions are checked only while they claim to be current; after a change they may
        // differ until updatePositions runs. Differences are logged and nothing is corrected.
        if (!positionsChanged && item->getStartPosition() != position)
            qWarning() << "FTParagraph::audit: item" << i << "starts at" << item->getStartPosition()
                       << "instead of" << position;
        position += item->getLength();
        sum += item->getLength();
    }
    if (length != -1 && length != sum)
        qWarning() << "FTParagraph::audit: length cache" << length << "instead of" << sum;
}

void FTParagraph::addTestItems(bool withTabs, const QString& text, int count) {
    for (int i = 0; i < count; ++i) {
        addText(toText(text), -1);
        if (withTabs)
            addObject(std::make_shared<FTTab>(&control(), true));
    }
    updatePositions(false);
}

// ---- Run merging ----

namespace {

// A run's selection, or what it would be after the runs behind it were merged into it.
struct MergedSelection {
    int start = -1;
    int end = -1;
    bool emptySelect = false;
    int length = 0;
    bool isSelected() const { return end != -1 || emptySelect; }
};

MergedSelection selectionOf(const FTStyleRun& run) {
    MergedSelection s;
    run.getSelection(s.start, s.end);
    // A run that reports itself selected but has no end is selected by its mark alone.
    s.emptySelect = run.isSelected() && s.end == -1;
    s.length = run.getLength();
    return s;
}

// prev with cur's characters appended: only selected characters carry over (an empty run
// selected by its mark alone has none, and its -1 ends would shift prev's selection). Returns
// the range prev selects afterwards, or false when its selection stays as it is.
bool carriedSelection(const MergedSelection& prev, const MergedSelection& cur, int& first, int& last) {
    if (!(cur.isSelected() && cur.end >= 0 && cur.start >= 1))
        return false;
    // The result spans from prev's start to cur's end. With prev of 5 characters selected from 4
    // to 5 and cur from 1 to 2, it is 4 to 7; with nothing selected in prev it is 6 to 7.
    first = prev.isSelected() && prev.start >= 1 ? prev.start : prev.length + cur.start;
    last = prev.length + cur.end;
    return true;
}

// Drops the items marked in drop, keeping the order of the rest: one walk however many go.
void dropMarked(FTParagraph::ItemStore& items, const std::vector<char>& drop) {
    // Kept items move forward into the gaps, so no second list is needed. An item already in place
    // is skipped, as moving a pointer onto itself gains nothing. drop needs an entry for every
    // item.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!drop[i]) {
            if (kept != i)
                items[kept] = std::move(items[i]);
            ++kept;
        }
    items.resize(kept);
}

} // namespace

void FTParagraph::optimizeParagraph() {
    // Items are marked and dropped in one walk at the end: erasing them one by one from a long
    // paragraph moves the rest every time.
    const std::size_t count = items.size();
    // Stays empty until an item has to go, so a paragraph with nothing to drop allocates nothing.
    std::vector<char> drop;
    // From the end, so every empty run is judged by the item kept after it.
    const FTObject* next = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        const FTObject* item = items[i].get();
        if (isRemovable(items[i])) {
            const FTStyleRun* emptyRun = asRun(item);
            const FTObject* prev = i > 0 ? items[i - 1].get() : nullptr;
            const FTStyleRun* prevRun = asRun(prev);
            const FTStyleRun* nextRun = asRun(next);
            // An empty run goes when a run or a picture beside it leaves the caret a run to stand
            // in: between two runs, beside a run of its own style, between a run and a picture, or
            // at either end next to a run. Between two pictures or as the sole item it stays.
            const bool remove = (prevRun && nextRun) || (prevRun && prevRun->isSameStyle(*emptyRun)) ||
                                (nextRun && nextRun->isSameStyle(*emptyRun)) || (isPicture(prev) && nextRun) ||
                                (prevRun && isPicture(next)) || (i == 0 && nextRun) || (i + 1 == count && prevRun);
            if (remove) {
                if (drop.empty())
                    drop.assign(count, 0);
                drop[i] = 1;
                continue;
            }
        }
        next = item;
    }
    if (!drop.empty())
        dropMarked(items, drop);

    // Neighbouring runs of one style become the first of them. Merged as if each run took in
    // the one after it, from the last to the first, but each streak's text is joined once.
    drop.clear();
    for (std::size_t i = 0; i < items.size();) {
        FTStyleRun* first = asRun(items[i]);
        std::size_t last = i;
        // Each run is compared with the one just before it, and the streak ends at the first item
        // that is no run or has another style.
        while (first && last + 1 < items.size()) {
            const FTStyleRun* following = asRun(items[last + 1]);
            if (!following || !following->isSameStyle(*asRun(items[last])))
                break;
            ++last;
        }
        if (last > i) {
            // What the run after the first would select once the rest were merged into it.
            MergedSelection tail = selectionOf(*asRun(items[last]));
            // Folds the selections from the back without touching any text. For three runs of 2
            // characters with only the last one selected, 1 to 2, the middle step gives 3 to 4
            // with a length of 4, and the first run finally selects 5 to 6.
            for (std::size_t j = last - 1; j > i; --j) {
                MergedSelection merged = selectionOf(*asRun(items[j]));
                int from, to;
                if (carriedSelection(merged, tail, from, to)) {
                    // As selectSegment takes a range of the merged run.
                    const int total = merged.length + tail.length;
                    const bool valid = !(to < from || to <= 0 || from > total);
                    merged.start = valid ? from : -1;
                    merged.end = valid ? to : -1;
                    merged.emptySelect = total == 0;
                }
                merged.length += tail.length;
                tail = merged;
            }
            Text rest;
            rest.reserve(static_cast<std::size_t>(tail.length));
            for (std::size_t j = i + 1; j <= last; ++j)
                asRun(items[j])->textRef().appendTo(rest);
            // Read before the text is appended, since carriedSelection adds the first run's old
            // length to the tail's positions.
            const MergedSelection head = selectionOf(*first);
            first->appendText(rest);
            int from, to;
            if (carriedSelection(head, tail, from, to))
                first->selectSegment(from, to);
            if (drop.empty())
                drop.assign(items.size(), 0);
            for (std::size_t j = i + 1; j <= last; ++j)
                drop[j] = 1;
        }
        i = last + 1;
    }
    if (!drop.empty())
        dropMarked(items, drop);

    // From here on the paragraph has at least one item, and a picture at either end gets an empty
    // run in the paragraph's style on its outer side.
    if (items.empty()) {
        items.push_back(newStyledRun());
    } else {
        if (isPicture(items.front()))
            items.insert(items.begin(), newStyledRun());
        if (isPicture(items.back()))
            items.push_back(newStyledRun());
    }
    // The size is tested again for the front: of two empty runs the last goes here, and the one
    // left must stay.
    if (items.size() >= 2 && isRemovable(items.back()) && asRun(items[items.size() - 2]))
        items.pop_back();
    if (items.size() >= 2 && isRemovable(items.front()) && asRun(items[1]))
        items.erase(items.begin());

    // Forced, because erasing and inserting above does not mark the positions stale. The
    // characters and their order are unchanged, so the text caches can stay.
    updatePositions(true);
    getLength();
}

// ---- Attributes and paragraph style ----

double FTParagraph::boundedSpace(double inches) const {
    // Written as a negated test so that NaN gives 0 too, along with zero and negative values. The
    // upper limit is the page height, or kMaxPageSide without a document.
    if (!(inches > 0))
        return 0.0;
    const FTDocument* page = parentControl ? parentControl->getDoc() : nullptr;
    return std::min(inches, page ? page->getPageHeight() : FTUtilities::kMaxPageSide);
}

double FTParagraph::boundedIndent(double inches, bool signedValue) const {
    // NaN has to be caught first, because std::clamp would pass it through.
    if (std::isnan(inches))
        return 0.0;
    const FTDocument* page = parentControl ? parentControl->getDoc() : nullptr;
    const double limit = page ? page->getPageWidth() : FTUtilities::kMaxPageSide;
    // With a page width of 8, a value of -10 becomes -8 when signed and 0 otherwise. Only the
    // first-line indent is signed, so that it can hang to the left.
    return std::clamp(inches, signedValue ? -limit : 0.0, limit);
}

double FTParagraph::boundedLineSpacing(double multiple) {
    // Zero, negative values and NaN all fall back to single spacing.
    if (!(multiple > 0))
        return 1.0;
    return std::min(multiple, kMaxLineSpacing);
}

void FTParagraph::setAfterSpace(double inches) {
    pa.afterSpace = boundedSpace(inches);
    makeDirty();
}

void FTParagraph::setAlignment(int code) {
    pa.alignment = code < 1 || code > 3 ? 1 : code;
    makeDirty();
}

// A colour changes no width or position, so neither colour setter marks the paragraph dirty.
void FTParagraph::setBackgroundColor() { pa.backgroundColor = Color::white(); }

void FTParagraph::setBackgroundColor(const Color& colour) { pa.backgroundColor = colour; }

void FTParagraph::setBeforeSpace(double inches) {
    pa.beforeSpace = boundedSpace(inches);
    makeDirty();
}

void FTParagraph::setFirstIndent(double inches) {
    pa.firstIndent = boundedIndent(inches, true);
    makeDirty();
}

void FTParagraph::setLeftMargin(double inches) {
    // Dropped here because in single view mode makeDirty, which would also drop it, is not called.
    wrapWidthCache = -1.0;
    pa.leftMargin = boundedIndent(inches, false);
    if (!control().isSingleViewMode())
        makeDirty();
}

void FTParagraph::setLineSpacing(double multiple) {
    pa.lineSpacing = boundedLineSpacing(multiple);
    makeDirty();
}

void FTParagraph::setPageBreak(bool on) {
    // The lines stay, but the slicing changes from here on, which no dirty paragraph tells.
    if (on != pa.pageBreak && parentControl)
        forgetSettledSlices(parentControl->getDoc());
    pa.pageBreak = on;
}

void FTParagraph::setRightMargin(double inches) {
    wrapWidthCache = -1.0;
    pa.rightMargin = boundedIndent(inches, false);
    if (!control().isSingleViewMode())
        makeDirty();
}

void FTParagraph::setParagraphStyle(int styleId, bool applyToItems) {
    const std::shared_ptr<FTParagraphStyle> style = document().getParagraphStyle(styleId);
    // The id is stored even when the document has no such style; the attributes and items then
    // stay as they were.
    pa.paragraphStyle = styleId;
    if (!style)
        return;
    if (applyToItems)
        for (const auto& item : items)
            item->updateWithStyle(style.get());
    // An undefined indent or margin clears the paragraph's value.
    setFirstIndent(style->isFirstIndentDefined() ? style->getFirstIndent() : 0.0);
    setLeftMargin(style->isLeftMarginDefined() ? style->getLeftMargin() : 0.0);
    setRightMargin(style->isRightMarginDefined() ? style->getRightMargin() : 0.0);
    // Written directly, without the range check of setAlignment. The setters around it mark the
    // paragraph dirty.
    pa.alignment = style->isAlignmentDefined() ? style->getAlignment() : 1;
    setBeforeSpace(style->getBeforeSpace());
    setAfterSpace(style->getAfterSpace());
    setLineSpacing(style->getLineSpacing());
    makeDirty();
}

FTUtilities::ParagraphFormat FTParagraph::getParagraphFormat() const {
    FTUtilities::ParagraphFormat format;
    // Assigns just the attribute part of the format; the tab stops follow as plain type and
    // position values, apart from the paragraph's own objects.
    static_cast<FTUtilities::ParagraphAttributes&>(format) = pa;
    format.tabStops.reserve(tabStops.size());
    for (const auto& stop : tabStops)
        format.tabStops.push_back({stop->getTabType(), stop->getTabStop()});
    return format;
}

void FTParagraph::setParagraphFormat(const FTUtilities::ParagraphFormat& value) {
    pa = value;
    // Equal tab stops keep their objects and the generation, and the paragraph is not marked dirty
    // on this path.
    if (getParagraphFormat().tabStops == value.tabStops)
        return;
    tabStops.clear();
    for (const auto& stop : value.tabStops)
        tabStops.change().push_back(std::make_shared<FTTabStop>(parentControl, stop.type, stop.position, false));
    addDefaultTabStops = true;
    // Goes up whenever the stops are replaced, here and in copyParagraphStyle, so that a holder of
    // an older number can tell.
    ++tabStopGeneration;
    makeDirty();
}

void FTParagraph::copyParagraphStyle(const FTParagraph& source, bool withStyle) {
    // Runs before pa is copied, because it writes the style's values into pa and would overwrite
    // the source's own. The items are left unstyled.
    if (withStyle)
        setParagraphStyle(source.getParagraphStyle(), false);
    pa = source.pa;
    // The stops are cloned so that the two paragraphs do not share them, and collected before the
    // assignment, so the source may be this paragraph. Without withStyle nothing here marks the
    // paragraph dirty; that is up to the caller.
    std::vector<std::shared_ptr<FTTabStop>> copies;
    copies.reserve(source.tabStops.size());
    for (const auto& stop : source.tabStops)
        copies.push_back(requireObject(stop, "tab stop")->cloneTabStop());
    tabStops = std::move(copies);
    addDefaultTabStops = true;
    ++tabStopGeneration;
}

// ---- Private helpers ----

FormattedText& FTParagraph::control() const { return *requireObject(parentControl, "control"); }

FTDocument& FTParagraph::document() const { return *requireObject(control().getDoc(), "document"); }

std::shared_ptr<FTStyleRun> FTParagraph::newRun() const { return std::make_shared<FTStyleRun>(&control(), true); }

std::shared_ptr<FTStyleRun> FTParagraph::newStyledRun() const {
    auto run = newRun();
    run->updateWithStyle(document().getParagraphStyle(pa.paragraphStyle).get());
    return run;
}

// An empty run that looks like the nearest run before index, or failing that the nearest one after
// it. The item at index itself is not considered. Without any run the paragraph's style decides.
std::shared_ptr<FTStyleRun> FTParagraph::placeholderRun(int index) const {
    const int count = getItemCount();
    const FTStyleRun* look = nullptr;
    for (int j = std::min(index, count) - 1; j >= 0 && !look; --j)
        look = asRun(items[static_cast<size_t>(j)]);
    for (int j = std::max(index + 1, 0); j < count && !look; ++j)
        look = asRun(items[static_cast<size_t>(j)]);
    if (!look)
        return newStyledRun();
    // Cloned for its style and then emptied, with the length given as 0 to match.
    auto run = look->cloneRun();
    run->setText(Text(), 0);
    return run;
}

bool FTParagraph::picturesAllowed() const { return control().AllowPictures; }

// An index outside the list is moved to its nearest end. Caches and positions are not touched, so
// the caller has to mark them, and the same goes for insertRange.
void FTParagraph::insertAt(int index, const std::shared_ptr<FTObject>& item) {
    const int at = std::clamp(index, 0, getItemCount());
    items.insert(items.begin() + at, item);
}

void FTParagraph::insertRange(int index, ItemList&& list) {
    const int at = std::clamp(index, 0, getItemCount());
    // The pointers are moved out, which leaves the given list with null entries.
    items.insert(items.begin() + at, std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}
