// Line breaking, tab stops and caret geometry of a paragraph.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/TextBidi.h"
#include "platform/TextBoundaries.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTTabStop.h"

#include <algorithm>

namespace {

constexpr double kResolution = 72.0;
// Breaking width used where the paragraph's own width is not positive: every line then takes
// at least one character and the whole paragraph is still laid out.
constexpr double kMinimumBreakWidth = 1.0;
// How far before a line's end the line-break rules of scripts without blanks look.
constexpr int kBreakContext = 64;

// TextBidi's answer for text, read a stretch at a time: the first strong character is almost
// always near the start.
std::optional<bool> firstStrongIsRightToLeft(CompactTextView text) {
    constexpr size_t kStretch = 256;
    for (size_t at = 0; at < text.size(); at += kStretch)
        if (const std::optional<bool> found = TextBidi::firstStrongIsRightToLeft(text.substr(at, kStretch).toText()))
            return found;
    return std::nullopt;
}

} // namespace

double FTParagraph::documentMarginWidth() const { return document().getMarginWidth(); }

double FTParagraph::displayScale() const { return control().getDisplayScale(); }

// ---- Breaking ----

void FTParagraph::setComposeLinesHint(int offset) {
    // Several edits may come before one composition; the earliest one decides what is kept.
    if (characterInsertionPoint < 0 || offset < characterInsertionPoint)
        characterInsertionPoint = offset;
}

FTParagraph::LayoutSignature FTParagraph::currentLayoutSignature() const {
    LayoutSignature s;
    s.firstLineWidth = getFirstLineWidth(1);
    s.wrapWidth = (documentMarginWidth() - pa.leftMargin - pa.rightMargin) * kResolution;
    s.alignment = pa.alignment;
    s.lineSpacing = pa.lineSpacing;
    s.singleView = control().isSingleViewMode();
    s.tabGeneration = tabStopGeneration;
    return s;
}

void FTParagraph::composeLines(int hint) {
    if (!dirty)
        return;
    optimizeParagraph();
    dirty = false;
    if (spellingDirty)
        spellCheckParagraph(false);
    if (hint == 1 && isAllSelected()) {
        for (const auto& line : lines)
            line->selectAll();
        return;
    }
    if (hint == 2) {
        for (const auto& line : lines)
            line->deselectAll();
        return;
    }
    clearProxies(-1);

    int startLine = 0;
    if (characterInsertionPoint != -1) {
        updatePositions(false);
        // Without lines there is nothing to keep, whatever changed.
        if (!lines.empty())
            startLine = reusableLines(std::min(firstChangedPosition(), characterInsertionPoint + 1));
    }
    int position = startLine == 0 ? 1 : breakState->lineEnd(static_cast<size_t>(startLine - 1)) + 1;
    clearLines(startLine - 1);
    shareKeptLines(startLine);
    if (!breakState)
        breakState = std::make_unique<LineBreakState>();
    std::vector<LineRecord>& records = breakState->lineRecords;
    updatePositions(false);
    if (!lines.empty())
        lines.back()->setSkippedAfter(0);
    std::size_t trimmed = 0;
    int trimOffset = 0;

    if (control().isSingleViewMode()) {
        clearLines(-1);
        lines.push_back(parseLine(position, 0, true));
        records.push_back({getLength(), getLength() + 1, false});
    } else {
        std::shared_ptr<FTLine> line;
        if (startLine == 0) {
            const double first = getFirstLineWidth(1);
            line = parseLine(position, first > 0 ? first : kMinimumBreakWidth, true);
        } else {
            const double wrap = getWrapWidth();
            line = parseLine(position, wrap > 0 ? wrap : kMinimumBreakWidth, false);
            if (line)
                lines.back()->setSkippedAfter(breakSkipped);
        }
        if (!line) {
            auto empty = std::make_shared<FTLine>(parentControl, getLineSpacing());
            lines.push_back(empty);
            // The line of an empty paragraph shows the paragraph's own empty run: a copy
            // would double what each empty paragraph costs, and there is nothing to cut.
            if (!items.empty())
                empty->addObject(items.front()->getLength() == 0 ? items.front() : cloneItem(items.front()));
            empty->computeDecent();
            records.push_back({position - 1, getLength() + 1, false});
        } else {
            const double wrap = getWrapWidth() > 0 ? getWrapWidth() : kMinimumBreakWidth;
            while (line) {
                lines.push_back(line);
                records.push_back({position - 1, breakReach, breakTie});
                line = parseLine(position, wrap, false);
                if (line) {
                    lines.back()->setSkippedAfter(breakSkipped);
                    finishLines(lines.size(), trimmed, trimOffset);
                }
            }
        }
    }

    if (lines.size() == 1) {
        lines.front()->setLineType(4, getBeforeParagraphSpace(), getAfterParagraphSpace());
    } else {
        lines.front()->setLineType(1, getBeforeParagraphSpace(), 0);
        lines.back()->setLineType(3, 0, getAfterParagraphSpace());
    }
    finishLines(lines.size(), trimmed, trimOffset);
    computeHeight();
    characterInsertionPoint = -1;
    if (lines.size() <= 1) {
        breakState.reset();
        return;
    }
    // A long script keeps every paragraph's lines: none holds room for more than it has.
    lines.shrink_to_fit();
    records.shrink_to_fit();
    breakState->lastLayout = currentLayoutSignature();
    recordComposedState();
}

// ---- What a composition may keep ----

void FTParagraph::releaseComposeCaches() {
    breakState.reset();
    textCaches.reset();
    for (const auto& item : items)
        if (auto* run = ftitem::asRun(item.get()))
            run->releaseMeasures();
}

void FTParagraph::releaseWidths() {
    for (const auto& item : items)
        if (auto* run = ftitem::asRun(item.get()))
            run->releaseWidths();
}

FTParagraph::ComposedSelection FTParagraph::ComposedSelection::of(const FTObject& item) {
    ComposedSelection s;
    item.getSelection(s.selectStart, s.selectEnd);
    s.selected = item.isSelected();
    return s;
}

void FTParagraph::recordComposedState() {
    std::vector<ComposedItem>& composedItems = breakState->composedItems;
    std::vector<FTStyleRun::Look>& looks = breakState->composedLooks;
    composedItems.clear();
    looks.clear();
    breakState->composedRare.reset();
    const auto rare = [this]() -> ComposedRare& {
        if (!breakState->composedRare)
            breakState->composedRare = std::make_unique<ComposedRare>();
        return *breakState->composedRare;
    };
    breakState->composedText = sharedText(true);
    composedItems.reserve(items.size());
    const ComposedSelection none;
    for (const auto& item : items) {
        ComposedItem entry;
        entry.start = item->getStartPosition();
        entry.length = ftitem::lengthOf(*item);
        const ComposedSelection selection = ComposedSelection::of(*item);
        if (!(selection == none)) {
            entry.marked = true;
            rare().selections.push_back(selection);
        }
        if (const auto* run = ftitem::asRun(item.get())) {
            entry.kind = FTObject::Kind::Run;
            if (looks.empty() || !run->hasLook(looks.back()))
                looks.push_back(run->look());
            entry.detail = static_cast<int>(looks.size()) - 1;
        } else {
            entry.detail = item->getId();
            if (ftitem::isPicture(item.get())) {
                entry.kind = FTObject::Kind::Picture;
                rare().sizes.push_back({item->getWidth(1, 0), item->getHeight(1)});
            }
        }
        composedItems.push_back(entry);
    }
}

int FTParagraph::firstChangedPosition() const {
    // Nothing recorded: everything counts as changed.
    if (!breakState || !breakState->composedText)
        return 1;
    const CompactTextView composedText = breakState->composedText->view();
    const std::vector<ComposedItem>& composedItems = breakState->composedItems;
    const CompactTextView current = cachedText();
    const size_t common = std::min(current.size(), composedText.size());
    size_t k = 0;
    while (k < common && current[k] == composedText[k])
        ++k;
    int changed = (k == common && current.size() == composedText.size()) ? static_cast<int>(common) + 1
                                                                         : static_cast<int>(k) + 1;
    const size_t count = std::max(items.size(), composedItems.size());
    // The entries kept apart, met in item order.
    size_t nextSelection = 0;
    size_t nextSize = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i >= items.size() || i >= composedItems.size()) {
            const int start = i < items.size() ? items[i]->getStartPosition() : composedItems[i].start;
            return std::min(changed, start);
        }
        const FTObject& item = *items[i];
        const ComposedItem& before = composedItems[i];
        const int start = std::min(item.getStartPosition(), before.start);
        if (start >= changed)
            break;
        if (item.getStartPosition() != before.start)
            return std::min(changed, start);
        const auto* run = ftitem::asRun(&item);
        const bool wasRun = before.kind == FTObject::Kind::Run;
        const ComposedSize size =
            before.kind == FTObject::Kind::Picture ? breakState->composedRare->sizes[nextSize++] : ComposedSize();
        const ComposedSelection selection =
            before.marked ? breakState->composedRare->selections[nextSelection++] : ComposedSelection();
        bool same = false;
        if (run) {
            same = wasRun && run->isSameStyle(breakState->composedLooks[static_cast<size_t>(before.detail)]);
        } else if (!wasRun && item.getId() == before.detail) {
            same = !ftitem::isPicture(&item) ||
                   (items[i]->getWidth(1, 0) == size.width && items[i]->getHeight(1) == size.height);
        }
        if (same)
            same = ComposedSelection::of(item) == selection;
        if (!same)
            return std::min(changed, start);
        // Equal looks up to the shorter item's end; the next item may differ from there.
        if (item.getLength() != before.length)
            return std::min(changed, start + std::min(item.getLength(), before.length));
    }
    return changed;
}

int FTParagraph::reusableLines(int changed) {
    const size_t count = lines.size();
    if (!breakState)
        return 0;
    const std::vector<LineRecord>& records = breakState->lineRecords;
    if (records.size() != count || !(breakState->lastLayout == currentLayoutSignature()))
        return 0;
    int keep = 0;
    while (keep < static_cast<int>(count) && records[static_cast<size_t>(keep)].reach < changed)
        ++keep;

    // A line whose break met an exact width tie also depended on the length of its run.
    int firstBrokenAgain = -1;
    for (int k = 0; k < keep; ++k) {
        if (!records[static_cast<size_t>(k)].tie)
            continue;
        if (firstBrokenAgain < 0)
            firstBrokenAgain = k;
        if (!lineBreaksAsBefore(k)) {
            keep = k;
            break;
        }
    }
    // Breaking a line again placed the tabs after it as if it went on; put back the stops of
    // the lines that stay.
    if (firstBrokenAgain >= 0 && hasTabs()) {
        for (int k = firstBrokenAgain + 1; k < keep; ++k) {
            int item = -1;
            int offset = -1;
            findRunItem(records[static_cast<size_t>(k - 1)].end + 1, item, offset);
            if (item >= 0)
                populateTabs(item, offset);
        }
    }
    return keep;
}

void FTParagraph::shareKeptLines(int count) {
    // A kept line's pieces still read the texts their runs had when it was cut; a run
    // changed since holds a new text, and the old one would stay alive for these lines alone.
    count = std::min(count, static_cast<int>(lines.size()));
    for (int k = 0; k < count; ++k) {
        FTLine& line = *lines[static_cast<size_t>(k)];
        int start = 0;
        for (int i = 0; i < line.getItemCount(); ++i) {
            const int shown = line.itemLength(i);
            const int position = line.getLineStart() + start + 1;
            start += shown;
            // A piece read from a run is pointed at the run that holds its characters now.
            if (!line.isRunPiece(i))
                continue;
            const int at = findItem(position, false);
            if (at < 0 || at >= getItemCount())
                continue;
            const std::shared_ptr<FTObject>& item = items[static_cast<size_t>(at)];
            if (ftitem::asRun(item))
                line.repointRunPiece(i, std::static_pointer_cast<FTStyleRun>(item), position - item->getStartPosition());
        }
        for (int i = 0; i < line.getItemCount(); ++i) {
            if (line.isRunPiece(i))
                continue;
            auto* piece = ftitem::asRun(line.heldItem(i));
            if (!piece || piece->getLength() == 0)
                continue;
            const int position = line.getLineStart() + piece->getStartLinePosition() + 1;
            const int index = findItem(position, false);
            if (index < 0 || index >= getItemCount())
                continue;
            if (const auto* run = ftitem::asRun(items[static_cast<size_t>(index)]))
                piece->shareFrom(*run, position - run->getStartPosition());
        }
    }
}

bool FTParagraph::lineBreaksAsBefore(int k) {
    int position = k == 0 ? 1 : breakState->lineEnd(static_cast<size_t>(k - 1)) + 1;
    double width = k == 0 ? getFirstLineWidth(1) : getWrapWidth();
    if (!(width > 0))
        width = kMinimumBreakWidth;
    // Only where it ends counts: a line made here would take runs that kept lines show.
    LineSpan span;
    if (!breakLine(position, width, k == 0, span))
        return false;
    return position - 1 == breakState->lineEnd(static_cast<size_t>(k));
}

void FTParagraph::clearLines(int last) {
    last = std::max(last, -1);
    if (static_cast<int>(lines.size()) > last + 1)
        lines.resize(static_cast<size_t>(last + 1));
    if (!breakState)
        return;
    if (static_cast<int>(breakState->lineRecords.size()) > last + 1)
        breakState->lineRecords.resize(static_cast<size_t>(last + 1));
}

std::shared_ptr<FTLine> FTParagraph::parseLine(int& position, double width, bool first) {
    if (control().isSingleViewMode()) {
        const int last = getItemCount() - 1;
        return getSubRun(0, 1, last, requireObject(getItem(last), "item")->getLength());
    }
    LineSpan span;
    if (!breakLine(position, width, first, span))
        return nullptr;
    return getSubRun(span.startItem, span.startOffset, span.endItem, span.endOffset);
}

bool FTParagraph::breakLine(int& position, double width, bool first, LineSpan& span) {
    if (!(width > 0))
        return false;
    int item = -1;
    int offset = -1;
    findRunItem(position, item, offset);
    if (item == -1)
        return false;
    breakReach = position;
    breakTie = false;
    const TabReach tabsPlaced = populateTabs(item, offset, width);
    int endItem = item;
    int endOffset = offset;
    findEndPosition(item, offset, endItem, endOffset, width);
    breakSkipped = 0;
    if (!first) {
        const int untrimmed = getPosition(item, offset);
        trimStartPosition(item, offset);
        if (item == -1)
            return false;
        breakSkipped = std::max(getPosition(item, offset) - untrimmed, 0);
        // Skipped blanks must not leave the line empty.
        if (getPosition(item, offset) > getPosition(endItem, endOffset)) {
            endItem = item;
            endOffset = offset;
        }
    }
    trimEndPosition(item, offset, endItem, endOffset);
    // Blanks hung past the width may hold tabs: they stand on this line, not where an
    // earlier line or composition placed them. (Past a long run's bounded rest no stop lies
    // between the bound and the true x.)
    placeTabs(tabsPlaced, endItem, std::numeric_limits<double>::infinity());
    span = {item, offset, endItem, endOffset};
    position = getPosition(endItem, endOffset) + 1;
    return true;
}

double FTParagraph::restWidth(FTObject& item, int first, double limit) {
    const int last = item.getLength();
    if (last - first <= FTStyleRun::kLongRunWindow || !ftitem::asRun(&item))
        return item.getWidth(first, last, 1, 0);
    // A long rest: a stretch that already reaches the limit answers for the whole.
    for (int window = FTStyleRun::kLongRunWindow; first + window < last; window *= 2) {
        const double w = item.getWidth(first, first + window, 1, 0);
        if (w >= limit)
            return w;
        if (window > last / 2)
            break;
    }
    return item.getWidth(first, last, 1, 0);
}

void FTParagraph::findEndPosition(int a, int b, int& endItem, int& endOffset, double width) {
    const int count = getItemCount();
    FTObject& start = *requireObject(getItem(a), "item");
    double o = restWidth(start, b, width);
    if (o < width) {
        breakReach = std::max(breakReach, start.getEndPosition());
        for (int i = a + 1; i < count; ++i) {
            FTObject& next = *items[static_cast<size_t>(i)];
            const double reach = o + next.getWidth(1, o);
            if (reach < width) {
                o = reach;
                breakReach = std::max(breakReach, next.getEndPosition());
                continue;
            }
            endItem = i;
            if (reach == width) {
                endOffset = next.getLength();
                breakReach = std::max(breakReach, next.getEndPosition() + 1);
                return;
            }
            const int pixels = truncateToInt(width - o);
            endOffset = next.seekEndPosition(1, pixels);
            if (endOffset == 0) {
                breakReach = std::max(breakReach, next.getStartPosition());
                endItem = i - 1;
                endOffset = items[static_cast<size_t>(i - 1)]->getLength();
                return;
            }
            noteSeekEnd(i, 1, endOffset, pixels);
            return;
        }
        endItem = count - 1;
        endOffset = items.back()->getLength();
        breakReach = std::max(breakReach, getLength() + 1);
        return;
    }
    endItem = a;
    if (ftitem::isPicture(&start)) {
        endOffset = 1;
        breakReach = std::max(breakReach, start.getStartPosition() + 1);
        return;
    }
    const int pixels = truncateToInt(width);
    endOffset = start.seekEndPosition(b, pixels);
    noteSeekEnd(a, b, endOffset, pixels);
}

void FTParagraph::noteSeekEnd(int item, int first, int end, int pixels) {
    FTObject& object = *items[static_cast<size_t>(item)];
    breakReach = std::max(breakReach, getPosition(item, end) + 1);
    const auto* run = ftitem::asRun(&object);
    if (!run || pixels <= 0)
        return;
    // The run's answer comes from a guess made with its whole width; where a prefix fits the
    // width exactly, which side the guess fell on decides, so the rest of the run counts.
    const CompactTextView text = run->textRef();
    int raw = end;
    while (raw > first && raw <= static_cast<int>(text.size()) && text[static_cast<size_t>(raw - 1)] == U' ')
        --raw;
    const int last = std::min(end + 1, run->getLength());
    for (int k = std::max(raw, first); k <= last; ++k) {
        if (object.getWidth(first, k, 1, 0) == pixels) {
            breakTie = true;
            return;
        }
    }
}

void FTParagraph::trimStartPosition(int& item, int& offset) {
    if (item == 0 && offset == 0)
        return;
    const int g = getPosition(item, offset);
    const CompactTextView text = cachedText();
    const int n = static_cast<int>(text.size());
    auto code = [&text](int p) { return text[static_cast<size_t>(p - 1)]; };
    int start = g;
    if (pa.alignment == 3) {
        // The trailing blanks of the line before were pushed here; walking back past g would
        // give characters to two lines (and could repeat a line forever).
        for (int p = g - 1; p >= 1; --p) {
            if (code(p) > 32) {
                start = std::max(p + 1, g);
                break;
            }
        }
    } else {
        for (int p = g; p <= n; ++p) {
            if (code(p) > 32 || code(p) == 9 || code(p) == 0) {
                start = p;
                break;
            }
        }
    }
    getIndexOffsetFromPosition(start, item, offset);
}

void FTParagraph::trimEndPosition(int startItem, int startOffset, int& endItem, int& endOffset) {
    const int v = getPosition(endItem, endOffset);
    const CompactTextView text = cachedText();
    const int n = static_cast<int>(text.size());
    auto code = [&text](int p) { return text[static_cast<size_t>(p - 1)]; };
    breakReach = std::max(breakReach, v + 1);
    if (v >= n || v < 1 || code(v + 1) == 0)
        return;
    int end = v;
    if (pa.alignment == 1 && isSpace(code(v))) {
        if (code(v) == 9)
            return;
        int q = v + 1;
        while (q <= n && isSpace(code(q)))
            ++q;
        breakReach = std::max(breakReach, q);
        if (q > n)
            return;
        end = q - 1;
    } else if (TextBoundaries::breaksWithoutBlanks(code(v)) || TextBoundaries::breaksWithoutBlanks(code(v + 1))) {
        // Words without blanks between them: the line ends where Unicode's rules let it, so
        // that no line starts with closing punctuation or ends with opening punctuation. The
        // rules need only the characters near the end.
        const int lineStartPosition = std::max(getPosition(startItem, startOffset), 1);
        const int from = std::max(lineStartPosition, v - kBreakContext);
        // The rules look one character past the end, and at whether the text goes on after it.
        const Text window =
            text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(v - from + 3)).toText();
        const std::optional<int> k =
            TextBoundaries::lastLineBreak(window, lineStartPosition - from + 1, v - from + 1);
        if (!k)
            return;
        end = from + *k - 1;
    } else {
        const int lineStartPosition = std::max(getPosition(startItem, startOffset), 1);
        int space = 0;
        for (int p = v; p >= lineStartPosition; --p) {
            if (isSpace(code(p))) {
                space = p;
                break;
            }
        }
        if (space == 0)
            return;
        end = space;
        if (pa.alignment == 3) {
            int q = space;
            while (q >= lineStartPosition && isSpace(code(q)))
                --q;
            if (q >= lineStartPosition)
                end = q;
        }
    }
    getIndexOffsetFromPosition(end, endItem, endOffset);
}

std::shared_ptr<FTObject> FTParagraph::lineItem(int i) const {
    if (i < 0 || i >= getItemCount())
        requireObject(std::shared_ptr<FTObject>(), "item");
    const std::shared_ptr<FTObject>& item = requireObject(items[static_cast<size_t>(i)], "item");
    auto* run = ftitem::asRun(item.get());
    // An empty run stays a copy: a reset on the line would clear the paragraph's misspelling.
    if (!run || run->getLength() == 0 || static_cast<int>(run->textRef().size()) != run->getLength())
        return cloneItem(item);
    // The line shows it as never drawn, as it would a copy made now.
    run->forgetDrawnPlace();
    return item;
}

std::shared_ptr<FTLine> FTParagraph::getSubRun(int startItem, int startOffset, int endItem, int endOffset) {
    // The paragraph's own run is never cut here. A run wholly on the line is the paragraph's
    // own (the line copies it before changing it); of a run the line cuts, the line reads
    // the characters it shows from the run and makes its copy only when it needs one (to
    // draw or select it). A run that is selected or has lines is copied at once, as the edge
    // scans and the selection change copies. endOffset < 0: no cut at the end.
    auto line = std::make_shared<FTLine>(parentControl, getLineSpacing());
    auto piece = [this, &line](int i, int first, int end) {
        const std::shared_ptr<FTObject> item = requireObject(getItem(i), "item");
        if (auto* run = ftitem::asRun(item.get())) {
            if (first <= 1 && (end < 0 || end >= run->getLength())) {
                line->addObject(lineItem(i));
                return;
            }
            int selectionStart = -1;
            int selectionEnd = -1;
            run->getSelection(selectionStart, selectionEnd);
            if (selectionStart == -1 && selectionEnd == -1 && !run->isEmptySelected() && !run->hasLines() &&
                static_cast<int>(run->textRef().size()) == run->getLength()) {
                line->addRunPiece(std::static_pointer_cast<FTStyleRun>(item), first, end);
                return;
            }
            // The copy takes the paragraph's selection rectangle, which only its line may set.
            run->forgetDrawnPlace();
            line->addObject(run->clonePart(first, end));
            return;
        }
        std::shared_ptr<FTObject> copy = cloneItem(item);
        if (end >= 0)
            copy->deleteRight(end);
        if (first >= 1)
            copy->deleteLeft(first);
        line->addObject(std::move(copy));
    };
    line->reserveItems(endItem - startItem + 1);
    if (startItem == endItem) {
        piece(startItem, startOffset, endOffset);
        return line;
    }
    piece(startItem, startOffset, -1);
    for (int i = startItem + 1; i < endItem; ++i)
        line->addObject(lineItem(i));
    if (endOffset > 0)
        piece(endItem, 0, endOffset);
    return line;
}

void FTParagraph::finishLines(std::size_t end, std::size_t& trimmed, int& offset) {
    if (trimmed == 0 && end > 0)
        rightToLeft = firstStrongIsRightToLeft(cachedText()).value_or(false);
    for (; trimmed < end; ++trimmed) {
        FTLine& line = *lines[trimmed];
        line.trim(pa.alignment, offset);
        line.setRightToLeft(rightToLeft);
        offset += line.getLength();
        line.getHeight(1);
    }
}

bool FTParagraph::isSpace(const Text& character) { return character.empty() || character.front() <= 32; }

int FTParagraph::getPosition(int item, int offset) const {
    return offset + requireObject(getItem(item), "item")->getStartPosition() - 1;
}

void FTParagraph::getIndexOffsetFromPosition(int position, int& item, int& offset) const {
    item = findItem(position, false);
    if (item < 0 || item >= getItemCount()) {
        item = -1;
        offset = -1;
        return;
    }
    offset = position - items[static_cast<size_t>(item)]->getStartPosition() + 1;
}

// ---- Widths and heights ----

double FTParagraph::getFirstLineWidth(double scale) const {
    return (documentMarginWidth() - pa.leftMargin - pa.rightMargin - pa.firstIndent) * kResolution * scale;
}

double FTParagraph::getWrapWidth() {
    if (wrapWidthCache == -1.0)
        wrapWidthCache = (documentMarginWidth() - pa.leftMargin - pa.rightMargin) * kResolution;
    return wrapWidthCache;
}

double FTParagraph::getSingleLineWidth() {
    if (singleLineWidth < 0) {
        double sum = 0;
        for (const auto& item : items)
            sum += item->getWidth(1, 0);
        singleLineWidth = sum;
    }
    return singleLineWidth;
}

double FTParagraph::getFirstIndentWidth(double scale) const {
    return FTUtilities::getScaledLength(pa.firstIndent, scale, kResolution);
}

double FTParagraph::getLeftMarginWidth() const { return pa.leftMargin * kResolution; }

double FTParagraph::getRightMarginWidth() const { return pa.rightMargin * kResolution; }

double FTParagraph::getShownLeftMarginWidth() const {
    return (rightToLeft ? pa.rightMargin : pa.leftMargin) * kResolution;
}

double FTParagraph::getMirroredIndentShift(int line, double scale) const {
    return rightToLeft && line == 0 ? -getFirstIndentWidth(scale) : 0.0;
}

// Not cached: the attributes can be replaced whole, and the product is cheaper than a cache.
double FTParagraph::getBeforeParagraphSpaceLength() { return pa.beforeSpace * kResolution; }

double FTParagraph::getAfterParagraphSpaceLength() { return pa.afterSpace * kResolution; }

void FTParagraph::computeHeight() {
    double sum = getBeforeParagraphSpaceLength() + getAfterParagraphSpaceLength();
    for (const auto& line : lines)
        sum += line->getHeight(1);
    height = sum;
}

double FTParagraph::getHeight(bool withBefore) {
    return withBefore ? height : height - getBeforeParagraphSpaceLength();
}

double FTParagraph::getHeight(bool withBefore, int first, int last, double scale) {
    if (last < first)
        return 0;
    double sum = withBefore ? pa.beforeSpace * kResolution : 0;
    for (int i = std::max(first, 0); i <= last && i < getLineCount(); ++i)
        sum += lines[static_cast<size_t>(i)]->getHeight(1);
    if (last == getLineCount() - 1)
        sum += pa.afterSpace * kResolution;
    return scale * sum;
}

double FTParagraph::getBaseLineOffset(int first, int last) {
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += requireObject(getLine(i - 1), "line")->getDescent(1) + requireObject(getLine(i), "line")->getAscent(1);
    return displayScale() * sum;
}

std::shared_ptr<FTLine> FTParagraph::getLine(int n) const {
    if (n < 0 || n >= getLineCount())
        return nullptr;
    return lines[static_cast<size_t>(n)];
}

int FTParagraph::getLineLength(int first, int last) const {
    int sum = 0;
    for (int i = first; i <= last; ++i)
        sum += requireObject(getLine(i), "line")->getLength();
    return sum;
}

bool FTParagraph::hasLineId(int lineId) const {
    for (const auto& proxy : proxies) {
        const std::shared_ptr<FTLine> line = proxy ? getLine(proxy->getLineStart()) : nullptr;
        if (line && line->getId() == lineId)
            return true;
    }
    return false;
}

bool FTParagraph::hasTabs() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return ftitem::isTab(item.get()); });
}

int FTParagraph::isPreviousItemTab(int n) const {
    for (int i = std::min(n, getItemCount()) - 1; i >= 0; --i) {
        FTObject* item = items[static_cast<size_t>(i)].get();
        if (ftitem::isTab(item))
            return truncateToInt(item->getWidth(displayScale(), 0));
        if (ftitem::asRun(item) && item->getLength() > 0)
            return 0;
    }
    return 0;
}

void FTParagraph::notifyChangeScale() {
    for (const auto& item : items)
        item->callScaleChanged();
}

// ---- Tab stops ----

namespace {
void removeDefaultStops(std::vector<std::shared_ptr<FTTabStop>>& stops) {
    for (auto i = stops.size(); i-- > 0;) {
        if (stops[i]->isDefault())
            stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
} // namespace

void FTParagraph::addTabStop(int type, double position) {
    std::vector<std::shared_ptr<FTTabStop>>& own = tabStops.change();
    removeDefaultStops(own);
    addDefaultTabStops = true;
    ++tabStopGeneration;
    auto stop = std::make_shared<FTTabStop>(parentControl, type, position, false);
    // After every stop at or before the position, so equal stops keep the order they came in
    // and a file reads back as it was written.
    const auto at = std::upper_bound(own.begin(), own.end(), position,
                                     [](double p, const auto& s) { return p < s->getTabStop(); });
    own.insert(at, stop);
}

void FTParagraph::clearTabStops() {
    if (tabStops.empty())
        return;
    tabStops.clear();
    addDefaultTabStops = true;
    ++tabStopGeneration;
    makeDirty();
}

const std::vector<std::shared_ptr<FTTabStop>>& FTParagraph::getTabStops() {
    const auto& defaults = document().getDefaultTabStops();
    // The defaults are laid out behind the own stops but never become the paragraph's own:
    // they would be saved with it and outlive a change of the default interval.
    const FTTabStop* firstDefault = defaults.empty() ? nullptr : defaults.front().get();
    if (!layoutStops)
        layoutStops = std::make_unique<LayoutStops>();
    if (!addDefaultTabStops && layoutStops->defaultsSeen == firstDefault)
        return layoutStops->stops;
    if (!tabStops.empty())
        removeDefaultStops(tabStops.change());
    std::vector<std::shared_ptr<FTTabStop>>& stops = layoutStops->stops;
    stops = tabStops.list();
    const double threshold = tabStops.empty() ? 0.0 : tabStops.back()->getTabStop();
    for (const auto& stop : defaults) {
        if (stop->getTabStop() > threshold)
            stops.push_back(stop);
    }
    layoutStops->defaultsSeen = firstDefault;
    addDefaultTabStops = false;
    return stops;
}

double FTParagraph::findTabStop(double x) {
    for (const auto& stop : getTabStops()) {
        if (stop->getTabStop() * kResolution > x)
            return stop->getTabStop();
    }
    return documentMarginWidth();
}

FTParagraph::TabReach FTParagraph::populateTabs(int a, int b, double limit) {
    FTObject& start = *requireObject(getItem(a), "item");
    double x = 0;
    if (auto* tab = ftitem::asTab(&start)) {
        const double stop = findTabStop(0);
        tab->setTabPosition(stop);
        x = stop * kResolution;
    } else {
        x = restWidth(start, b, limit);
    }
    // Items past the first one reaching the limit lie on later lines, which place them again.
    return placeTabs({a + 1, x}, getItemCount() - 1, limit);
}

FTParagraph::TabReach FTParagraph::placeTabs(TabReach from, int last, double limit) {
    for (; from.next <= last && from.x < limit; ++from.next) {
        FTObject* item = items[static_cast<size_t>(from.next)].get();
        if (auto* tab = ftitem::asTab(item)) {
            const double stop = findTabStop(from.x);
            tab->setTabPosition(stop);
            from.x = stop * kResolution;
        } else {
            from.x += item->getWidth(1, 0);
        }
    }
    return from;
}

// ---- Caret geometry ----

void FTParagraph::findLine(int startLine, int offset, bool bias, int& line, int& inLineOffset) const {
    const int count = getLineCount();
    if (count == 0) {
        line = 0;
        inLineOffset = 0;
        return;
    }
    int d = getLineLength(0, std::min(startLine, count) - 1);
    for (int a = std::max(startLine, 0); a < count; ++a) {
        const int end = d + lines[static_cast<size_t>(a)]->getLength();
        if (offset <= end) {
            inLineOffset = offset - d;
            line = (offset == end && bias) ? std::min(a + 1, count - 1) : a;
            return;
        }
        d = end;
    }
    line = count - 1;
    inLineOffset = lines.back()->getLength();
}

int FTParagraph::getInsertionLine(int offset, bool bias, int& inLineOffset) const {
    int line = 0;
    findLine(0, offset, bias, line, inLineOffset);
    return line;
}

namespace {
// True when the bias took an offset at a line's end to the start of the next line.
bool biasMovedLine(const FTParagraph& paragraph, int startLine, int offset, bool bias, int line) {
    if (!bias)
        return false;
    int withoutBias = 0;
    int inLine = 0;
    paragraph.findLine(startLine, offset, false, withoutBias, inLine);
    return withoutBias != line;
}
} // namespace

void FTParagraph::getInsertionPoint(int startLine, int offset, bool bias, double& x, double& y, double& ascent,
                                    double& descent) {
    if (lines.empty())
        return;
    const double scale = displayScale();
    int lineIndex = 0;
    int inLine = 0;
    findLine(startLine, offset, bias, lineIndex, inLine);
    FTLine& line = *lines[static_cast<size_t>(lineIndex)];
    // With the bias the caret stands at the start of the next line; where there is no next
    // line it stays at its offset on the last one.
    if (!biasMovedLine(*this, startLine, offset, bias, lineIndex))
        x = line.getCaretX(inLine, scale);
    const std::shared_ptr<FTLine> base = getLine(std::clamp(startLine, 0, getLineCount() - 1));
    y = line.getYPos() - base->getYPos() + getBeforeParagraphSpaceLength();
    const double w = line.getWidth(scale);
    switch (getDisplayAlignment()) {
    case 1:
        if (lineIndex == 0)
            x += getFirstIndentWidth(scale);
        break;
    case 2:
        if (lineIndex == 0)
            x += getFirstIndentWidth(scale) + roundHalfAway((getFirstLineWidth(scale) - w) / 2);
        else
            x += roundHalfAway((getWrapWidth() * scale - w) / 2);
        x += getMirroredIndentShift(lineIndex, scale);
        break;
    case 3:
        x += roundHalfAway(getWrapWidth() * scale) - w + getMirroredIndentShift(lineIndex, scale);
        break;
    default:
        break;
    }
    ascent = line.getOffsetAscent(inLine, scale);
    descent = line.getOffsetDecent(inLine, scale);
}

int FTParagraph::getCaretOffset(int offset, bool bias) {
    int lineIndex = 0;
    int inLine = 0;
    findLine(0, offset, bias, lineIndex, inLine);
    const std::shared_ptr<FTLine> line = getLine(lineIndex);
    if (!line || biasMovedLine(*this, 0, offset, bias, lineIndex))
        return 0;
    return truncateToInt(line->getCaretX(inLine, displayScale()));
}

int FTParagraph::findOffsetInLine(int line, int x, double scale) {
    return requireObject(getLine(line), "line")->findOffset(x, scale);
}
