// Shift+arrow selection: the active end (anchor) moves by characters or by laid-out lines
// while the other end stays. The left and right rule sets are deliberately not mirror
// images; files and habits rely on how each behaves at paragraph ends.
#include "textengine/document/FTDocument.h"

#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTObject.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// A step that has no result leaves the place unchanged, so an end stops where it is.
FTInsertionOffset moved(const FTInsertionOffset& position, int n) {
    const auto result = position.operator_add(n);
    return result ? *result : position;
}

bool isEmptyParagraph(const FTInsertionOffset& position) {
    const auto paragraph = position.getParagraph();
    return paragraph && paragraph->getLength() == 0;
}

int lengthOf(const FTDocument& document, int index) {
    const auto paragraph = document.getParagraph(index);
    return paragraph ? paragraph->getLength() : 0;
}

// Width of line of paragraph at scale; -1 when there is no such line.
double lineWidth(const FTParagraph* paragraph, int line, double scale) {
    const auto laidOut = paragraph ? paragraph->getLine(line) : nullptr;
    return laidOut ? laidOut->getWidth(scale) : -1.0;
}

bool lineFirstSelected(const FTParagraph* paragraph, int line) {
    const auto laidOut = paragraph ? paragraph->getLine(line) : nullptr;
    return laidOut && laidOut->getItemCount() > 0 && laidOut->isFirstPositionSelected();
}

bool lineLastSelected(const FTParagraph* paragraph, int line) {
    const auto laidOut = paragraph ? paragraph->getLine(line) : nullptr;
    return laidOut && laidOut->getItemCount() > 0 && laidOut->isLastPositionSelected();
}

// An end placed at the start of a line that opens with a tab, picture or object would stop
// in front of it; it takes that item.
void skipMonolithic(const FTParagraph* paragraph, int line, int& offset) {
    // A line that starts at 10 with a picture turns offset 10 into 11; other offsets in the line
    // are left alone.
    const auto laidOut = paragraph ? paragraph->getLine(line) : nullptr;
    if (laidOut && laidOut->getItemCount() > 0 && offset == laidOut->getLineStart() &&
        laidOut->getItem(0)->isMonolithic())
        ++offset;
}

} // namespace

// ---- By character ----

void FTDocument::addToSelection(int count) {
    if (count == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    int length = 0;
    if (isSelected(false)) {
        getSelectionRange(start, end);
        length = getSelectionLength();
    } else {
        // Without a selection both ends start at the caret with length 0, and the rule set pulls
        // them apart.
        start = getInsertionOffset();
        end = start.clone();
    }
    bool result = false;
    // Each rule set edits start and end in place, may change the anchor, and returns false when no
    // selection is left. updateSelectionAndAnchor then applies the outcome.
    switch (anchor) {
    case AnchorLeft:
        result = addToSelectionAnchorLeft(count, length, start, end);
        break;
    case AnchorRight:
        result = addToSelectionAnchorRight(count, length, start, end);
        break;
    case AnchorNone:
        result = addToSelectionAnchorNone(count, length, start, end);
        break;
    }
    updateSelectionAndAnchor(result, start, end);
    // A following line step starts from the new active end's column.
    insertionPoint->calculateCaretOffset();
}

// The start is the active end: a negative count grows the selection, a positive one shrinks it or
// carries the start across the end.
bool FTDocument::addToSelectionAnchorLeft(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end) {
    if (count < 0) {
        start = moved(start, count);
        // A start at the end of a paragraph takes none of its characters. Landing on 18 of 18
        // therefore goes back one more, to 17; an empty paragraph has no character to take.
        if (start.isEndOfParagraph() && !isEmptyParagraph(start))
            start = moved(start, -1);
        if (start.isBetweenLines())
            start.bias = true;
        return true;
    }
    // The step eats up the selection exactly, as with length 3 and count 3. The caret has to be
    // placed before returning false, because updateSelectionAndAnchor then only clears the range.
    if (length >= 1 && length == count) {
        anchor = AnchorNone;
        if (isEmptyParagraph(end))
            end = moved(end, 1);
        setInsertionPoint(end, true);
        return false;
    }
    const FTInsertionOffset target = moved(start, count);
    // The active end passes the fixed one and the roles change: 4 to 6 with count 5 has the target
    // 9 and becomes 6 to 9, active on the right.
    if (target.operator_compare(end) > 0) {
        start = end;
        end = target;
        anchor = AnchorRight;
    } else {
        start = target;
    }
    return true;
}

bool FTDocument::addToSelectionAnchorRight(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end) {
    if (count > 0) {
        end = moved(end, count);
        // An end at offset 0 of a paragraph that has text would take none of it, so the end goes
        // one further. Elsewhere the cleared bias keeps the end on the upper line of a wrap point.
        if (end.isBeginningOfParagraph() && !isEmptyParagraph(end))
            end = moved(end, 1);
        else
            end.bias = false;
        return true;
    }
    // Unlike the left rule set, this one collapses to the start without a further step for an
    // empty paragraph.
    if (length >= 1 && -count == length) {
        anchor = AnchorNone;
        setInsertionPoint(start, true);
        return false;
    }
    const FTInsertionOffset target = moved(end, count);
    // Crossing to the left: 4 to 6 with count -5 has the target 1 and becomes 1 to 4, active on
    // the left.
    if (target.operator_compare(start) < 0) {
        end = start;
        start = target;
        anchor = AnchorLeft;
    } else {
        end = target;
        // While shrinking, an end that reaches offset 0 of a paragraph with text goes back one
        // more, into the paragraph before.
        if (end.isBeginningOfParagraph() && !isEmptyParagraph(end))
            end = moved(end, -1);
    }
    return true;
}

bool FTDocument::addToSelectionAnchorNone(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end) {
    const FTInsertionOffset caret = getInsertionOffset();
    // A selection without an active end is kept as it is and the count is not applied; the caret
    // then goes to its start.
    if (length != 0)
        return true;
    if (count < 0) {
        if (caret.isBeginning())
            return false;
        start = moved(caret, count);
        end = caret.clone();
        // Going back from an empty paragraph, the end moves to the end of the paragraph before, so
        // the empty one stays out of the selection.
        if (end.offset == 0 && isEmptyParagraph(end)) {
            end.paragraph = std::max(end.paragraph - 1, 0);
            end.offset = lengthOf(*this, end.paragraph);
            end.bias = false;
        }
        anchor = AnchorLeft;
        setInsertionPoint(start, true);
        return true;
    }
    if (caret.isEnd())
        return false;
    start = caret.clone();
    end = moved(caret, count);
    if (start.offset == 0 && isEmptyParagraph(start)) {
        // selectSegment skips an empty first paragraph unless the start has its bias set, so the
        // bias is what brings this paragraph in.
        start.bias = true;
        // Exactly the empty paragraph: its beginning to its end.
        if (count == 1)
            end = FTInsertionOffset(this, start.paragraph, 0, false);
    }
    anchor = AnchorRight;
    setInsertionPoint(end, true);
    return true;
}

// ---- By line ----

void FTDocument::addToSelectionByLine(int count) {
    if (count == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    // The result stays false for a selection whose anchor is AnchorNone, and the range is then
    // cleared. No caret column is recomputed in this method, so that repeated line steps can keep
    // aiming at the same x.
    bool result = false;
    if (isSelected(false)) {
        getSelectionRange(start, end);
        if (anchor == AnchorLeft)
            result = addToSelectionByLineAnchorLeft(count, start, end);
        else if (anchor == AnchorRight)
            result = addToSelectionByLineAnchorRight(count, start, end);
    } else {
        result = addToSelectionByLineAnchorNone(count, start, end);
    }
    updateSelectionAndAnchor(result, start, end);
}

// True means that the step went into a neighbouring paragraph, at its first or last line however
// large the count was. False covers two cases: a line within the paragraph, and a step off the
// document, which leaves line at -1 or at the last paragraph's line count. Callers tell them apart
// by the line.
bool FTDocument::addToSelectionByLineRangeCheck(int& paragraph, int& line) {
    const int count = getParagraphCount();
    const auto current = getParagraph(paragraph);
    const int lines = current ? current->getLineCount() : 0;
    if (line > lines - 1) {
        if (paragraph < count - 1) {
            ++paragraph;
            line = 0;
            return true;
        }
        paragraph = count - 1;
        const auto last = getParagraph(paragraph);
        // One past the last line: the rule sets read it as the document's end.
        line = last ? last->getLineCount() : 0;
        return false;
    }
    if (line < 0) {
        if (paragraph >= 1) {
            --paragraph;
            const auto previous = getParagraph(paragraph);
            line = (previous ? previous->getLineCount() : 0) - 1;
            return true;
        }
        paragraph = 0;
        line = -1;
        return false;
    }
    return false;
}

bool FTDocument::addToSelectionCheck(int paragraph1, int offset1, int paragraph2, int offset2, double x) {
    // Two equal ends are no selection: the caret is placed there, the anchor goes, and false tells
    // the caller to select nothing.
    if (paragraph1 != paragraph2 || offset1 != offset2)
        return true;
    deselectAll();
    setInsertionPoint(paragraph1, offset1, false);
    // A caret left in column 0 is shown at the start of its line.
    insertionPoint->setBias(x == 0.0);
    anchor = AnchorNone;
    return false;
}

namespace {

// What both active-end line rule sets start from.
struct LineState {
    double scale = 1.0;
    // Caret column to aim at; the rule sets replace it with 0 or INT_MAX to reach a line's start
    // or end.
    int x = 0;
    // The fields beginning with s hold the start's offset, paragraph and line, those beginning
    // with e the same for the end.
    int so = 0;
    int eo = 0;
    int sp = 0;
    int sl = 0;
    int ep = 0;
    int el = 0;
    bool firstSel = false;
    bool lastSel = false;
};

} // namespace

static LineState lineState(FTDocument& document, FTInsertionOffset& start, FTInsertionOffset& end) {
    LineState s;
    s.scale = document.parentControl ? document.parentControl->getDisplayScale() : 1.0;
    s.x = static_cast<int>(document.getInsertionPoint()->getCaretOffset(false));
    document.getSelectionRange(start, end);
    s.so = start.offset;
    s.eo = end.offset;
    s.sp = start.paragraph;
    s.ep = end.paragraph;
    // findSelectionLines may change the paragraph numbers as well as fill in the lines, so both
    // Sel flags are read after it.
    document.findSelectionLines(s.sp, s.sl, s.ep, s.el);
    s.firstSel = lineFirstSelected(document.getParagraph(s.sp).get(), s.sl);
    s.lastSel = lineLastSelected(document.getParagraph(s.ep).get(), s.el);
    return s;
}

// The finish of both active-end rule sets.
static bool finishLineStep(FTDocument& document, const LineState& s, FTInsertionOffset& start,
                           FTInsertionOffset& end) {
    // The stored start is held at 0 or more, while the check below compares the offsets as they
    // were worked out.
    start.set(s.sp, std::max(s.so, 0));
    end.set(s.ep, s.eo);
    return document.addToSelectionCheck(s.sp, s.so, s.ep, s.eo, document.getInsertionPoint()->getCaretOffset(false));
}

bool FTDocument::addToSelectionByLineAnchorLeft(int count, FTInsertionOffset& start, FTInsertionOffset& end) {
    anchor = AnchorLeft;
    LineState s = lineState(*this, start, end);
    // The end's line was found in an earlier paragraph than the end itself, so the end becomes
    // that paragraph's length plus 1, which includes its end mark.
    if (s.ep < end.paragraph)
        s.eo = lengthOf(*this, s.ep) + 1;
    s.sl += count;
    const bool movedOn = addToSelectionByLineRangeCheck(s.sp, s.sl);
    auto offsetAt = [&](int x, int line) { return findLineOffset(getParagraph(s.sp).get(), x, line, s.scale); };
    if (count < 0) {
        // A selection that begins at a line start keeps beginning at line starts.
        if (s.x > 0 && s.firstSel)
            s.x = 0;
        // Line -1 means that the step went above the first line of the document, so the start goes
        // to its beginning.
        if (s.sl == -1) {
            s.so = 0;
        } else {
            const auto paragraph = getParagraph(s.sp);
            // The old start offset is not below this paragraph's length and the column is at or
            // right of the target line's end, so the start goes up one line more. The test for a
            // width of 0 or more is needed because a missing line reports -1, which any column
            // would pass.
            if (paragraph && paragraph->getLength() <= s.so && s.x >= lineWidth(paragraph.get(), s.sl, s.scale) &&
                lineWidth(paragraph.get(), s.sl, s.scale) >= 0 && paragraph->getLineCount() > 1) {
                --s.sl;
                addToSelectionByLineRangeCheck(s.sp, s.sl);
            }
            s.so = offsetAt(s.x, s.sl);
        }
    } else if (start.isBeginning() && s.x > 0) {
        s.so = offsetAt(s.x, 0);
    } else {
        if (s.firstSel)
            s.x = 0;
        s.so = offsetAt(s.x, s.sl);
        // The start has gone into a paragraph behind the end. Making both ends equal lets
        // finishLineStep reduce the selection to a caret there.
        if (movedOn && s.ep < s.sp) {
            s.ep = s.sp;
            s.eo = s.so;
        }
        // Within one paragraph the start may have passed the end: a start now at 25 with the end
        // at 18 becomes 18 to 25, active on the right.
        if (s.sp == s.ep && (s.el < s.sl || (s.sl == s.el && s.eo < s.so))) {
            std::swap(s.so, s.eo);
            anchor = AnchorRight;
        }
    }
    return finishLineStep(*this, s, start, end);
}

bool FTDocument::addToSelectionByLineAnchorRight(int count, FTInsertionOffset& start, FTInsertionOffset& end) {
    anchor = AnchorRight;
    LineState s = lineState(*this, start, end);
    s.el += count;
    addToSelectionByLineRangeCheck(s.ep, s.el);
    std::shared_ptr<FTParagraph> paragraph = getParagraph(s.ep);
    if (!paragraph)
        return false;
    auto offsetAt = [&](int x) { return findLineOffset(paragraph.get(), x, s.el, s.scale); };
    if (count > 0) {
        bool atEnd = false;
        // In column 0 the end has to take the whole stepped line, so it aims at the start of the
        // line after it: with lines of 10 and 8, a step onto the first gives 10. The last line has
        // none after it, and atEnd selects the length plus 1 instead.
        if (s.x == 0) {
            if (paragraph->getLineCount() - 1 <= s.el) {
                atEnd = true;
            } else {
                ++s.el;
                addToSelectionByLineRangeCheck(s.ep, s.el);
                paragraph = getParagraph(s.ep);
                if (!paragraph)
                    return false;
            }
        }
        // A line past the last one comes from the range check at the document's end; the end then
        // stops at the paragraph's length.
        if (s.el > paragraph->getLineCount() - 1) {
            s.eo = paragraph->getLength();
        } else {
            s.eo = atEnd ? paragraph->getLength() + 1 : offsetAt(s.x);
            skipMonolithic(paragraph.get(), s.el, s.eo);
            // A start at its paragraph's end leaves that end out of the selection.
            if (lengthOf(*this, s.sp) == s.so && s.sp + 1 < getParagraphCount()) {
                ++s.sp;
                s.so = 0;
            }
        }
    } else if (s.x > 0 && end.isEnd()) {
        const int lastLine = paragraph->getLineCount() - 1;
        // Going up from the document's end, a column inside the last line keeps the end on that
        // line; only a column at or beyond its width uses the stepped line.
        if (s.x < lineWidth(paragraph.get(), lastLine, s.scale))
            s.el = lastLine;
        s.eo = offsetAt(s.x);
    } else {
        // A selection that reaches the end of its line keeps ending at line ends; INT_MAX lies
        // right of any text.
        if (s.x == 0 && s.lastSel)
            s.x = INT_MAX;
        s.eo = offsetAt(s.x);
        // Across paragraphs the end may still need to take an opening picture or tab. Within one
        // paragraph it may have passed the start: offsets 12 and 4 become 4 to 12, active on the
        // left.
        if (s.sp < s.ep) {
            skipMonolithic(paragraph.get(), s.el, s.eo);
        } else if (s.sp == s.ep && ((s.sl == s.el && s.eo < s.so) || s.el < s.sl)) {
            std::swap(s.so, s.eo);
            anchor = AnchorLeft;
        }
    }
    return finishLineStep(*this, s, start, end);
}

bool FTDocument::addToSelectionByLineAnchorNone(int count, FTInsertionOffset& start, FTInsertionOffset& end) {
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    const int x = static_cast<int>(insertionPoint->getCaretOffset(false));
    getSelectionRange(start, end);
    const FTInsertionOffset caret = getInsertionOffset();
    // Both ends begin at the caret, and only the one in the direction of count moves.
    int so = caret.offset;
    int eo = caret.offset;
    int sp = caret.paragraph;
    int sl = 0;
    int ep = caret.paragraph;
    int el = 0;
    findSelectionLines(sp, sl, ep, el);
    if (count > 0) {
        el += count;
        addToSelectionByLineRangeCheck(ep, el);
        const auto paragraph = getParagraph(ep);
        // When the step goes off the document the end stays at the caret, and the comparison below
        // finds nothing to select.
        if (paragraph && el < paragraph->getLineCount()) {
            eo = findLineOffset(paragraph.get(), x, el, scale);
            skipMonolithic(paragraph.get(), el, eo);
            anchor = AnchorRight;
        }
    } else {
        so = findLineOffset(getParagraph(sp).get(), x, sl, scale);
        bool atLineStart = false;
        // Both cases take the start from the caret's own line once count is added back.
        if (so < caret.offset)
            sl -= count;
        else if (sl == 0 && caret.isBetweenLines(atLineStart) && !atLineStart)
            sl -= count;
        sl += count;
        addToSelectionByLineRangeCheck(sp, sl);
        so = findLineOffset(getParagraph(sp).get(), x, sl, scale);
        anchor = AnchorLeft;
    }
    // Returning false without touching start and end leaves the caret where it was.
    if (sp == ep && so == eo) {
        anchor = AnchorNone;
        return false;
    }
    start.set(sp, std::max(so, 0));
    end.set(ep, eo);
    return true;
}
