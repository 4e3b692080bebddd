/*
 * Builds, trims, measures and draws one line of a paragraph. An item is either the line's own
 * object or a piece: a run shared with its other holders, plus the range of its text shown here,
 * kept in firstRange or rangeList at the item's index. Metrics and text queries read pieces as
 * they stand, while drawing and getItem first turn them into copies through ownPieces. Fill the
 * line before measuring it, since adding an item leaves the cached metrics alone; trim then
 * settles the edges and line positions, and draw records where the line landed.
 */
#include "textengine/paragraph/FTLine.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using ftitem::asRun;
using ftitem::isTab;
using ftitem::asPicture;

constexpr double kResolution = 72.0;
constexpr char32_t kBlank = U' ';

} // namespace

// The line starts with one run made from control, so lineControl() has an item to ask from the
// outset. The first item added replaces that run while it is still strictly empty.
FTLine::FTLine(FormattedText* control, double lineSpacing) {
    requireObject(control, "control");
    id = FTUtilities::getNewID();
    lineType = 2;
    items.push_back(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

// ---- Filling ----

FormattedText* FTLine::lineControl() const { return items.empty() ? nullptr : items.front()->parentControl; }

void FTLine::addObject(const std::shared_ptr<FTObject>& item) { addObject(std::shared_ptr<FTObject>(item)); }

// Takes over the caller's pointer. The item counts as the line's own, even when its neighbours are
// pieces.
void FTLine::addObject(std::shared_ptr<FTObject>&& item) {
    requireObject(item, "line item");
    // A lone empty item is only a placeholder. Its range goes with it, or the new item at index 0
    // would inherit it.
    if (items.size() == 1 && items.front()->isEmpty(true)) {
        items.clear();
        clearRanges();
        length = 0;
    }
    // The length is read before the move, which leaves item null.
    length += item->getLength();
    items.push_back(std::move(item));
    // Once one range exists, every later item needs an entry, so that item k and range k stay
    // together. An empty text marks an item that is no piece.
    if (rangeCount() > 0)
        appendRange(FTStyleRun::SharedText(), false);
}

// Shows part of a run without copying the run: the item is the shared run itself and the range
// holds the text. When keptPart gives nothing, a cloned part is added as an ordinary item instead.
void FTLine::addRunPiece(const std::shared_ptr<FTStyleRun>& run, int startOffset, int endOffset) {
    requireObject(run, "line item");
    FTStyleRun::SharedText shown = run->keptPart(startOffset, endOffset);
    if (shown.empty()) {
        addObject(run->clonePart(startOffset, endOffset));
        return;
    }
    if (items.size() == 1 && items.front()->isEmpty(true) && rangeCount() == 0) {
        items.clear();
        length = 0;
    }
    const int n = run->getLength();
    // Counts only the characters shown; the run's own length would include text that belongs to
    // other lines.
    length += static_cast<int>(shown.size());
    items.push_back(run);
    // The range is marked as running to the end when endOffset is negative or past the run, or the
    // run is empty. With a run of 10 characters, -1 and 11 set the mark, while 10 does not.
    appendRange(std::move(shown), !(endOffset >= 0 && n > 0 && endOffset <= n));
}

// Call it after the item has been pushed: the range belongs to the last item. A piece that is the
// line's first item needs no list and stays in firstRange.
void FTLine::appendRange(FTStyleRun::SharedText text, bool toEnd) {
    const size_t index = items.size() - 1;
    if (index == 0 && !rangeList && !text.empty()) {
        firstRange = std::move(text);
        firstRangeToEnd = toEnd;
        return;
    }
    if (!rangeList) {
        rangeList = std::make_unique<FTInlineList<Range>>();
        if (!firstRange.empty())
            rangeList->push_back({std::move(firstRange), firstRangeToEnd});
        firstRange = FTStyleRun::SharedText();
        firstRangeToEnd = false;
        rangeList->reserve(index + 1);
        // Items added before the first piece have no ranges yet, so empty ones fill the gap. After
        // three own items a piece has index 3: three empty ranges go in, then its own, making four
        // for four items.
        while (rangeList->size() < index)
            rangeList->push_back(Range());
    }
    rangeList->push_back({std::move(text), toEnd});
}

// Without a list only item 0 can have a range, so k is not consulted there.
void FTLine::setRange(size_t k, FTStyleRun::SharedText text, bool toEnd) {
    if (rangeList) {
        (*rangeList)[k] = {std::move(text), toEnd};
        return;
    }
    firstRange = std::move(text);
    firstRangeToEnd = toEnd;
}

// Afterwards every item counts as the line's own. Callers must already have removed the pieces or
// replaced them with copies, or a shared run would show its whole text.
void FTLine::clearRanges() const {
    rangeList.reset();
    firstRange = FTStyleRun::SharedText();
    firstRangeToEnd = false;
}

// Lets a piece read from another run that holds the same characters at offset. It returns false
// and changes nothing if the item is no piece or the text differs; equal text is also why length
// needs no update.
bool FTLine::repointRunPiece(int index, const std::shared_ptr<FTStyleRun>& run, int offset) {
    if (!isRunPiece(index))
        return false;
    const size_t k = static_cast<size_t>(index);
    const int count = static_cast<int>(rangeText(k).size());
    FTStyleRun::SharedText same = requireObject(run, "line item")->textPart(offset, count);
    if (same.view() != rangeText(k).view())
        return false;
    items[k] = run;
    setRange(k, std::move(same), offset + count >= run->getLength());
    return true;
}

// The sign is tested before the cast, which would turn -1 into a huge index.
bool FTLine::isRunPiece(int index) const {
    return index >= 0 && isPieceAt(static_cast<size_t>(index));
}

// Replaces each piece with a copy holding just its part of the run. It is const because the line's
// text stays the same, but the item pointers change, so a raw pointer taken from items earlier may
// no longer belong to this line.
void FTLine::ownPieces() const {
    const size_t count = rangeCount();
    if (count == 0)
        return;
    for (size_t k = 0; k < count; ++k) {
        if (!isPieceAt(k))
            continue;
        FTStyleRun* run = asRun(items[k]);
        // The copy would take the paragraph's selection rectangle, which only its line may set.
        run->forgetDrawnPlace();
        items[k] = run->clonePiece(rangeText(k), rangeToEnd(k));
    }
    // Only now may the ranges go: the loop reads them to make the copies.
    clearRanges();
    // Line positions as trimming gave them; the items are the same.
    int position = 0;
    for (const auto& item : items) {
        item->setLinePosition(position);
        position = item->getEndLinePosition() + 1;
    }
}

// A piece is measured through the shared run, which avoids making a copy just to learn its ascent.
double FTLine::itemAscent(int index, double scale) const {
    if (isPieceAt(static_cast<size_t>(index)))
        return FTUtilities::getStringAscent(*asRun(items[static_cast<size_t>(index)]), scale);
    return items[static_cast<size_t>(index)]->getAscent(scale);
}

double FTLine::itemHeight(int index, double scale) const {
    if (isPieceAt(static_cast<size_t>(index)))
        return FTUtilities::getStringHeight(*asRun(items[static_cast<size_t>(index)]), scale);
    return items[static_cast<size_t>(index)]->getHeight(scale);
}

// Works in two passes, as a picture may stand before the run that decides its descent. Runs of
// height 14 and ascent 11 give each picture a descent of 3; with no run descent, a tallest picture
// of 200 gives 10.
void FTLine::computeDecent() {
    const double scale = requireObject(lineControl(), "control")->getDisplayScale();
    double runDescent = 0;
    double pictureHeight = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        const auto& item = items[k];
        if (asRun(item)) {
            const int i = static_cast<int>(k);
            runDescent = std::max(runDescent, itemHeight(i, scale) - itemAscent(i, scale));
        } else if (FTPicture* picture = asPicture(item)) {
            pictureHeight = std::max(pictureHeight, static_cast<double>(picture->getPictureHeight()));
        }
    }
    for (const auto& item : items) {
        if (FTPicture* picture = asPicture(item))
            picture->setDescent(runDescent != 0 ? runDescent : pictureHeight * 0.05);
    }
}

// Drawing reads the type: 1 and 4 take the first-line indent, 3 and 4 carry the paragraph mark.
// Type 4 is thus a line that is both first and last.
void FTLine::setLineType(int type, double before, double after) {
    lineType = static_cast<std::int8_t>(type);
    beforeSpace = before;
    afterSpace = after;
}

// No cached metric needs dropping, because getHeight applies the factor on the way out.
void FTLine::setLineSpacing(double factor) { lineSpacing = factor; }

// The line's length includes the skipped characters, so only the difference from the old count is
// added. Going from 2 to 5 adds 3, and going back to 0 takes 5 off. A negative count is taken as
// 0.
void FTLine::setSkippedAfter(int count) {
    count = std::max(count, 0);
    if (count == getSkippedAfter())
        return;
    // The length must change first: after the store, getSkippedAfter() would give the new count
    // and the difference would be lost.
    length += count - getSkippedAfter();
    extra().skippedAfter = count;
}

// Takes the lines (underline and the like) off blanks and tabs at both edges, splitting a run
// where its blanks meet its text. Line positions come last because the splits add items.
void FTLine::trim(int align, int start) {
    dropVisual();
    alignment = static_cast<std::int8_t>(align);
    lineStart = start;
    // The edge scans may split a run with lines into more items: the pieces read from runs
    // become copies first.
    for (size_t k = 0; k < rangeCount(); ++k) {
        if (items[k]->hasLines()) {
            ownPieces();
            break;
        }
    }
    // The tabs the first leading scan passes are counted, not listed: on a line of tabs and
    // text without lines it passes every one. A line trimmed again lists them first, as the
    // scans may now put items before them.
    if (plainLead() > 0) {
        for (int k = 0; k < std::min(plainLead(), getItemCount()); ++k)
            if (isTab(items[static_cast<size_t>(k)].get()))
                extras->plainTabs.push_back(items[static_cast<size_t>(k)].get());
        extras->plainLead = 0;
    }
    const bool counted = !extras || extras->plainTabs.empty();
    // Past the last tab passed: most lines pass no tab and need no extras for it.
    int scanned = 0, lead = 0;
    // Each call returns true when the scan must stop. For tab, text without lines, tab, lined
    // text, it stops at index 3 with lead 3. Splits happen only from the stopping item on, so the
    // counted items keep their indices.
    for (; scanned < getItemCount() && !handleLeadingSpaces(scanned, counted); ++scanned)
        if (counted && isTab(items[static_cast<size_t>(scanned)].get()))
            lead = scanned + 1;
    if (lead > 0)
        extra().plainLead = lead;
    // Runs backwards, so blanks split off and inserted after item i do not shift the items still
    // to be visited.
    for (int i = getItemCount() - 1; i >= 0; --i) {
        if (handleTrailingSpaces(i))
            break;
    }
    updateLinePositions();
}

// Uses the same running count as ownPieces, so positions agree whether or not pieces have been
// copied. After a piece of 4 characters the next item starts at 4.
void FTLine::updateLinePositions() {
    int position = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        // A piece read from a run takes its place when its copy is made.
        if (isPieceAt(k)) {
            position += static_cast<int>(rangeText(k).size());
            continue;
        }
        items[k]->setLinePosition(position);
        position = items[k]->getEndLinePosition() + 1;
    }
}

// Returns true once the leading edge has been dealt with. Tabs, items that are not runs, runs
// without lines and wholly blank runs let the scan go on.
bool FTLine::handleLeadingSpaces(int index, bool counted) {
    FTObject* item = items[static_cast<size_t>(index)].get();
    if (isTab(item)) {
        if (!counted)
            markTabPlain(item);
        return false;
    }
    const FTStyleRun* run = asRun(item);
    if (!run || !run->hasLines())
        return false;
    const CompactTextView t = run->textRef();
    const int n = static_cast<int>(t.size());
    if (n == 0 || t[0] != kBlank)
        return true;
    // k is a one-based position that ends on the first character that is not blank. For two blanks
    // and "ab" it stops at 3, so the blanks keep characters 1 to 2 and the run keeps 3 to 4.
    int k = 2;
    while (k <= n && t[static_cast<size_t>(k - 1)] == kBlank)
        ++k;
    FTObject& own = ownItem(index);
    // The whole run is blank: it loses its lines without a split, and the edge may continue in the
    // next item.
    if (k > n) {
        own.clearLines();
        return false;
    }
    auto blanks = std::static_pointer_cast<FTObject>(own.clone());
    blanks->deleteRight(k - 1);
    blanks->clearLines();
    own.deleteLeft(k);
    // Inserting is possible without touching ranges, since trim has already copied the pieces if
    // one of them has lines.
    items.insert(items.begin() + index, blanks);
    return true;
}

// Mirrors the leading scan with one difference: a run without lines ends it. Tabs passed here are
// listed one by one, because the counted lead covers only the front of the line.
bool FTLine::handleTrailingSpaces(int index) {
    FTObject* item = items[static_cast<size_t>(index)].get();
    if (isTab(item)) {
        markTabPlain(item);
        return false;
    }
    const FTStyleRun* run = asRun(item);
    if (!run)
        return false;
    if (!run->hasLines())
        return true;
    const CompactTextView t = run->textRef();
    const int n = static_cast<int>(t.size());
    if (n == 0 || t[static_cast<size_t>(n - 1)] != kBlank)
        return true;
    // j ends as the count of characters before the trailing blanks. For "ab" and two blanks it
    // falls from 3 to 2: the run keeps 1 to 2 and the split-off part starts at 3.
    int j = n - 1;
    while (j >= 1 && t[static_cast<size_t>(j - 1)] == kBlank)
        --j;
    FTObject& own = ownItem(index);
    if (j < 1) {
        own.clearLines();
        return false;
    }
    auto blanks = std::static_pointer_cast<FTObject>(own.clone());
    blanks->deleteLeft(j + 1);
    blanks->clearLines();
    own.deleteRight(j);
    items.insert(items.begin() + index + 1, blanks);
    return true;
}

// Call this before changing a run at the edges. Items that are not runs, and runs held by this
// line alone, come back as they are.
FTObject& FTLine::ownItem(int index) {
    std::shared_ptr<FTObject>& item = items[static_cast<size_t>(index)];
    // Any other holder is the paragraph (or its user): the change goes to a copy of the run.
    if (asRun(item) && item.use_count() > 1) {
        auto copy = std::static_pointer_cast<FTObject>(item->clone());
        copy->takeLinePlace(*item);
        item = std::move(copy);
    }
    return *item;
}

// Tabs are remembered by address, and one already known is not listed twice.
void FTLine::markTabPlain(const FTObject* tab) {
    if (isPlainTab(tab))
        return;
    std::vector<const FTObject*>& plain = extra().plainTabs;
    // The edge scans pass over every tab of a line of tabs and plain text.
    if (plain.empty())
        plain.reserve(items.size());
    plain.push_back(tab);
}

bool FTLine::isPlainTab(const FTObject* tab) const {
    for (int k = 0; k < std::min(plainLead(), getItemCount()); ++k)
        if (items[static_cast<size_t>(k)].get() == tab)
            return isTab(tab);
    return extras && std::find(extras->plainTabs.begin(), extras->plainTabs.end(), tab) != extras->plainTabs.end();
}

// Answers for a known index without walking the counted lead, which suits the drawing loop's
// question for each item.
bool FTLine::isPlainTabAt(int index) const {
    const FTObject* item = items[static_cast<size_t>(index)].get();
    if (index < plainLead() && isTab(item))
        return true;
    return extras && std::find(extras->plainTabs.begin(), extras->plainTabs.end(), item) != extras->plainTabs.end();
}

// Made at the first write; readers must test extras and fall back to defaults, as getDrawnPosition
// does.
FTLine::Extras& FTLine::extra() {
    if (!extras)
        extras = std::make_unique<Extras>();
    return *extras;
}

// ---- Metrics ----

namespace {
// A tab without events of its own measures its control's default font: the tabs of a line
// (of a table row, every other item) are measured once.
struct TabMetric {
    // The control whose tab was measured last. Neither scale nor metric is part of the key, so one
    // TabMetric may serve only one pass at one scale for one metric.
    const FormattedText* control = nullptr;
    double value = 0;
    // Gives no value for an item that is not a tab, or whose event for this metric is handled; the
    // caller then measures that item itself.
    std::optional<double> of(FTObject& item, double scale, bool height) {
        if (!isTab(&item) || (item.existingHooks() && (height ? item.existingHooks()->Height.isHandled()
                                                              : item.existingHooks()->Ascent.isHandled())))
            return std::nullopt;
        if (!control || item.parentControl != control) {
            value = height ? item.getHeight(scale) : item.getAscent(scale);
            control = item.parentControl;
        }
        return value;
    }
};
} // namespace

// The cache holds one scale, shared with getHeight, so a new scale drops both values. A negative
// value means not measured yet.
double FTLine::getAscent(double scale) {
    if (metricsScale != scale) {
        metricsScale = scale;
        height = -1;
        ascent = -1;
    }
    if (ascent < 0) {
        ascent = 0;
        TabMetric tabs;
        for (int k = 0; k < getItemCount(); ++k) {
            const std::optional<double> tab = tabs.of(*items[static_cast<size_t>(k)], scale, false);
            ascent = std::max(ascent, tab ? *tab : itemAscent(k, scale));
        }
    }
    return ascent;
}

double FTLine::getHeight(double scale) {
    if (metricsScale != scale) {
        metricsScale = scale;
        ascent = -1;
        height = -1;
    }
    if (height < 0) {
        height = 0;
        TabMetric tabs;
        for (int k = 0; k < getItemCount(); ++k) {
            const std::optional<double> tab = tabs.of(*items[static_cast<size_t>(k)], scale, true);
            height = std::max(height, tab ? *tab : itemHeight(k, scale));
        }
    }
    // The cached value is the tallest item without spacing: 12 with a factor of 1.5 returns 18,
    // and the cache still holds 12.
    return height * lineSpacing;
}

// Spacing below single can bring the height under the ascent: height 12 at factor 0.5 is 6, and
// against an ascent of 9 the result is held at 0.
double FTLine::getDescent(double scale) { return std::max(getHeight(scale) - getAscent(scale), 0.0); }

// The spaces are added after the line spacing factor, so they do not grow with it.
double FTLine::getLineHeight(bool withBeforeSpace, double scale) {
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace, scale, kResolution);
    if (withBeforeSpace)
        h += FTUtilities::getScaledLength(beforeSpace, scale, kResolution);
    return h;
}

// An offset on a boundary belongs to the item before it. With items of 3 and 4 characters, offset
// 3 gives the first and 4 the second; beyond 7 the first item answers.
double FTLine::getOffsetAscent(int offset, double scale) {
    int sum = 0;
    for (int k = 0; k < getItemCount(); ++k) {
        sum += itemLength(k);
        if (offset <= sum)
            return itemAscent(k, scale);
    }
    return getItem(0)->getAscent(scale);
}

double FTLine::getOffsetDecent(int offset, double scale) {
    int sum = 0;
    for (int k = 0; k < getItemCount(); ++k) {
        sum += itemLength(k);
        if (offset <= sum)
            return itemHeight(k, scale) - itemAscent(k, scale);
    }
    return getItem(0)->getDescent(scale);
}

// Only the width at scale 1.0 is cached. Items are given the width so far, as an item's width may
// depend on where it starts.
double FTLine::getWidth(double scale) {
    if (scale == 1.0 && width >= 0)
        return width;
    double sum = 0;
    // A piece read from a run measures in the run's own widths, as its copy would; where the
    // run has none at this scale the copy measures.
    if (rangeCount() > 0) {
        for (size_t k = 0; k < items.size(); ++k) {
            if (!isPieceAt(k)) {
                sum += items[k]->getWidth(scale, sum);
                continue;
            }
            const std::optional<double> w = asRun(items[k])->measuredWidth(rangeText(k), scale);
            if (!w) {
                // Copying clears the ranges, so the partial sum is thrown away and the loop below
                // measures the line afresh. Ranges still present after this loop mean that it
                // finished.
                ownPieces();
                sum = 0;
                break;
            }
            sum += *w;
        }
        if (rangeCount() > 0) {
            if (scale == 1.0)
                width = sum;
            return sum;
        }
    }
    for (const auto& item : items)
        sum += item->getWidth(scale, sum);
    if (scale == 1.0)
        width = sum;
    return sum;
}

// ---- Drawing ----

double FTLine::drawScale(bool printing, double printScale) const {
    return printing ? printScale : requireObject(lineControl(), "control")->getDisplayScale();
}

// Draws the line with its top at y and returns its height in whole units. Copies come first, since
// items draw themselves and a shared run would draw its full text.
int FTLine::draw(FTParagraphProxy* proxy, Graphics& graphics, bool withBeforeSpace, int firstIndentWidth,
                 int page, double x, double y, int left, int right, int align, bool printing,
                 double printScale, bool endOfDocument, bool pilcrowSelected) {
    ownPieces();
    FormattedText* control = requireObject(lineControl(), "control");
    control->callDrawLine(proxy, this, graphics, withBeforeSpace, firstIndentWidth, page, x, y, left, right,
                          align, printing, printScale);
    if (items.empty())
        return truncateToInt(getLineHeight(withBeforeSpace, 1.0));
    // Kept in members because handlePilcrow and drawBackgrounds read them without being passed
    // them.
    drawBeforeSpace = withBeforeSpace;
    selectPilcrow = pilcrowSelected;
    endOfDoc = endOfDocument;
    const double s = drawScale(printing, printScale);
    if ((lineType == 1 || lineType == 4) && align == 1)
        x += firstIndentWidth;
    // Distance from the line's top to its baseline. Backgrounds are placed by the top, foregrounds
    // by the baseline.
    double a = getAscent(s);
    if (withBeforeSpace)
        a += FTUtilities::getScaledLength(beforeSpace, s, kResolution);
    // Backgrounds of the whole line go first, so that none can cover a neighbour's text.
    const int h = drawBackgrounds(graphics, x, y, left, right, withBeforeSpace, printing, printScale);
    drawForegrounds(graphics, page, x, y + a, left, right, printing, printScale);
    Extras& drawn = extra();
    drawn.xPos = truncateToInt(x);
    drawn.yPos = truncateToInt(y + a);
    // Outside page view top and bottom are document coordinates. Saturating: a hostile
    // height must not wrap round to a negative bottom.
    // The bottom is where the next line starts, so that lines tile without gaps.
    const double shift = control->isPageViewMode() ? 0.0 : std::abs(double(control->getYDisplayPosition()));
    // The sum is truncated, not its parts. With y 10.6, height 14.7 and no shift, top is 10 and
    // bottom 25, just where a next line at 25.3 begins; truncating each part would give 24 and a
    // gap.
    drawn.top = clampToInt(std::trunc(y) + shift);
    drawn.bottom = clampToInt(std::trunc(y + getLineHeight(withBeforeSpace, s)) + shift);
    return h;
}

int FTLine::drawBackgrounds(Graphics& graphics, double x, double y, int left, int right, bool withBeforeSpace,
                            bool printing, double printScale) {
    ownPieces();
    if (visual())
        return drawReorderedBackgrounds(graphics, x, y, left, right, withBeforeSpace, printing, printScale);
    const double s = drawScale(printing, printScale);
    const double t = getLineHeight(withBeforeSpace, s);
    double xi = x;
    for (const auto& item : items) {
        item->drawBackground(graphics, truncateToInt(xi), truncateToInt(y), left, right, y, t, printing,
                             printScale);
        // The position advances in fractions and is truncated only for each call, so rounding
        // losses do not add up along the line.
        xi += item->getWidth(s, xi - x);
    }
    if (!(endOfDoc || printing))
        handlePilcrow(graphics, truncateToInt(xi), truncateToInt(y), truncateToInt(t), s);
    return truncateToInt(t);
}

void FTLine::drawForegrounds(Graphics& graphics, int page, double x, double baselineY, int left, int right,
                             bool printing, double printScale) {
    ownPieces();
    if (visual()) {
        drawReorderedForegrounds(graphics, page, x, baselineY, left, right, printing, printScale);
        return;
    }
    const double s = drawScale(printing, printScale);
    double xi = x;
    for (size_t k = 0; k < items.size(); ++k) {
        const auto& item = items[k];
        const int ix = truncateToInt(xi);
        const int iy = truncateToInt(baselineY);
        // The flags are saved before clearLines and restored after drawing, since the tab object
        // may be shared with the paragraph.
        if (isPlainTabAt(static_cast<int>(k))) {
            // Shown plain on this line only: the paragraph's tab keeps its own lines.
            const bool u = item->underline, st = item->strikeThrough, m = item->marked;
            item->clearLines();
            item->drawForeground(graphics, page, ix, iy, left, right, beforeSpace, afterSpace, printing,
                                 printScale);
            item->underline = u;
            item->strikeThrough = st;
            item->marked = m;
        } else {
            item->drawForeground(graphics, page, ix, iy, left, right, beforeSpace, afterSpace, printing,
                                 printScale);
        }
        xi += item->getWidth(s, xi - x);
    }
}

// Draws the paragraph mark, and its selection box, after the last item. Only line types 3 and 4
// have one.
void FTLine::handlePilcrow(Graphics& graphics, int x, int y, int lineHeight, double scale) {
    if (lineType != 3 && lineType != 4)
        return;
    FormattedText* control = requireObject(lineControl(), "control");
    static const QString pilcrow = QStringLiteral("\u00B6");
    // The font settings must precede stringWidth below, which sizes the selection box by them.
    graphics.setTextFont(QStringLiteral("Arial"));
    graphics.setTextSize(10 * scale);
    graphics.setBold(false);
    graphics.setItalic(false);
    if (selectPilcrow) {
        graphics.setForeColor(control->getFocusState() ? highlightColor() : Color(218, 218, 218));
        graphics.fillRect(x, y, truncateToInt(graphics.stringWidth(pilcrow) + 1), lineHeight);
    }
    // A selected mark is drawn even with invisibles off, but ShowPilcrows must be on in either
    // case.
    if (control->ShowPilcrows && (control->ShowInvisibles || selectPilcrow)) {
        int markTop = y;
        // The text of such a line sits below the space before the paragraph, so the mark moves
        // down by the same amount to share its baseline.
        if (lineType == 4 && drawBeforeSpace)
            markTop = truncateToInt(y + FTUtilities::getScaledLength(beforeSpace, scale, kResolution));
        graphics.setForeColor(control->InvisiblesColor);
        graphics.drawString(pilcrow, x, truncateToInt(markTop + getAscent(scale)));
    }
}

// ---- Queries ----

Text FTLine::getText() {
    Text joined;
    for (int k = 0; k < getItemCount(); ++k)
        joined += itemText(k);
    return joined;
}

// For a piece the run's own length would be too long; only the range counts.
int FTLine::itemLength(int index) const {
    const size_t k = static_cast<size_t>(index);
    return isPieceAt(k) ? static_cast<int>(rangeText(k).size()) : items[k]->getLength();
}

Text FTLine::itemText(int index) const {
    const size_t k = static_cast<size_t>(index);
    if (isPieceAt(k))
        return rangeText(k).view().toText();
    return items[k]->getText(false);
}

// Gives the left edge and baseline, not the top, from the last draw; both are 0 before the line
// has been drawn.
void FTLine::getDrawnPosition(int& x, int& y) const {
    x = extras ? extras->xPos : 0;
    y = extras ? extras->yPos : 0;
}

// Copies the pieces, so the caller gets an item with only this line's text. The index is checked
// first: a bad one throws and leaves the pieces as they were.
std::shared_ptr<FTObject> FTLine::getItem(int index) const {
    if (index < 0 || index >= getItemCount())
        throw OutOfBoundsException(QStringLiteral("line item %1 of %2").arg(index).arg(getItemCount()));
    ownPieces();
    return items[static_cast<size_t>(index)];
}

bool FTLine::hasTabs() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return isTab(item); });
}

// Compares ids, so a different object with the picture's id counts as a match.
bool FTLine::containsPicture(const FTPicture* picture) const {
    const int pictureId = requireObject(picture, "picture")->getId();
    return std::any_of(items.begin(), items.end(), [pictureId](const auto& item) { return item->getId() == pictureId; });
}

bool FTLine::isEmpty(bool strict) const {
    if (length == 0)
        return true;
    for (int k = 0; k < getItemCount(); ++k) {
        // A piece read from a run has characters: strictly it is not empty.
        if (isRunPiece(k)) {
            // A piece of three blanks is empty when strict is false, but not when it is true.
            if (strict || !toQString(itemText(k)).trimmed().isEmpty())
                return false;
        } else if (!items[static_cast<size_t>(k)]->isEmpty(strict)) {
            return false;
        }
    }
    return true;
}

// Reads pieces without copying them, so describing a line does not change how it is held. Tab
// widths are taken as if each tab stood at the line's start.
QString FTLine::dump() const {
    QString out;
    const double scale = lineControl() ? lineControl()->getDisplayScale() : 1.0;
    for (int k = 0; k < getItemCount(); ++k) {
        const auto& item = items[static_cast<size_t>(k)];
        if (isTab(item))
            out += QStringLiteral("<tab-%1>").arg(formatNumber(item->getWidth(scale, 0)));
        else if (asPicture(item))
            out += QStringLiteral("<picture>");
        else
            out += toQString(itemText(k));
    }
    return out;
}
