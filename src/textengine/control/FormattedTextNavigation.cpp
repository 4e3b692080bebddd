// The navigation keys: arrows with Shift and Option, Home and End, Page Up and Page Down.
// Keys are told by the physical key held, not by the character delivered.
#include "textengine/control/FormattedText.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kLeft = 123, kRight = 124, kDown = 125, kUp = 126;
constexpr int kHome = 115, kEnd = 119, kPageUp = 116, kPageDown = 121;

// An index with no paragraph gives 0, so callers can compare and set offsets without a null check
// of their own.
int lengthOf(const FTDocument& d, int index) {
    const std::shared_ptr<FTParagraph> p = d.getParagraph(index);
    return p ? p->getLength() : 0;
}

// One step of an arrow key on the screen from the caret, where its line is not shown in
// stored order or runs right to left: the caret's new offset in its paragraph, or the
// logical step (+1 or -1) that the edge of the line hands on to the next place. None: the
// plain left-to-right step applies.
struct VisualStep {
    // When set, this is the caret's place within the same line and logical stays 0; when empty,
    // logical carries the step.
    std::optional<int> offset;
    int logical = 0;
    // The new offset opens a line that follows another: the caret stands at that line's start.
    bool bias = false;
};

// Finds the caret's line and sorts it into one of three cases. A line in stored order gives none
// in a left-to-right paragraph and only a logical step in a right-to-left one; a reordered line is
// asked for its neighbour on the screen. A missing paragraph, or one with no lines, also gives
// none, so the caller falls back to its plain step.
std::optional<VisualStep> visualStep(FTDocument& d, bool right) {
    const FTInsertionOffset caret = d.getInsertionOffset();
    const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(caret.paragraph);
    if (!paragraph || paragraph->getLineCount() == 0)
        return std::nullopt;
    int lineIndex = 0;
    int inLine = 0;
    // The bias has to go in with the offset: where a line wraps, one offset is both the end of a
    // line and the start of the next, and only the bias tells them apart.
    paragraph->findLine(0, caret.offset, caret.bias, lineIndex, inLine);
    const std::shared_ptr<FTLine> line = paragraph->getLine(lineIndex);
    if (!line)
        return std::nullopt;
    const bool rtl = paragraph->isRightToLeft();
    // Moving right goes towards the end of a left-to-right paragraph, the start of a
    // right-to-left one.
    const int onward = right != rtl ? 1 : -1;
    // In a right-to-left paragraph the right arrow gives -1 and the left arrow gives +1, the
    // reverse of the callers' plain steps, so this case can't be left to them.
    if (!line->isReordered())
        return rtl ? std::optional<VisualStep>(VisualStep{std::nullopt, onward}) : std::nullopt;
    // The result counts from the line's start, not the paragraph's. A negative one means there is
    // no neighbour on that side within the line, and the step passes on to the adjoining place
    // through onward.
    const int next = line->visualNeighbour(inLine, right, lineIndex == paragraph->getLineCount() - 1);
    if (next < 0)
        return VisualStep{std::nullopt, onward};
    // For a second line starting at offset 40, a neighbour of 0 gives offset 40 with the bias set,
    // since 40 is also where the first line ends. On the first line no line comes before, so the
    // bias stays false.
    return VisualStep{line->getLineStart() + next, 0, next == 0 && lineIndex > 0};
}

// The caret moved (or the selection's active end, with extend) by one arrow step on the screen.
bool stepOnScreen(FTDocument& d, bool right, bool extend) {
    const std::optional<VisualStep> step = visualStep(d, right);
    // False means nothing was moved and the caller must take its own step of one character.
    if (!step)
        return false;
    const FTInsertionOffset caret = d.getInsertionOffset();
    // The selection is extended by a distance, so a target offset is turned into one: from caret
    // 12 to target 9 the delta is -3.
    const int delta = step->offset ? *step->offset - caret.offset : step->logical;
    // The key still counts as handled here; returning false would make the caller add a plain step
    // on top.
    if (delta == 0)
        return true;
    if (extend) {
        d.addToSelection(delta);
    } else if (step->offset) {
        // The caret is set as a place, not moved by delta, so that the bias chosen by visualStep
        // goes with it. The clone keeps the paragraph.
        FTInsertionOffset target = caret.clone();
        target.offset = *step->offset;
        target.bias = step->bias;
        d.setInsertionPoint(target, true);
    } else {
        d.moveInsertionPoint(delta, true);
    }
    return true;
}
} // namespace

// The first held key in this order wins, so Left goes before Right when both are down. False means
// that no arrow is held and nothing was changed.
bool FormattedText::handleArrowKeys() {
    if (isKeyDown(kLeft))
        handleLeftArrowKey();
    else if (isKeyDown(kRight))
        handleRightArrowKey();
    else if (isKeyDown(kDown))
        handleDownArrowKey();
    else if (isKeyDown(kUp))
        handleUpArrowKey();
    else
        return false;
    return true;
}

// Without Shift the key does just one of three things: it collapses a selection to its start,
// moves by a word, or moves by one step. With offsets 5 to 9 selected the caret lands on 5, not 4,
// and the word key makes no difference.
void FormattedText::handleLeftArrowKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (isShiftKeyPressed()) {
        if (isWordKeyPressed())
            handleShiftOptionLeftArrowKey();
        else if (!stepOnScreen(d, false, true))
            d.addToSelection(-1);
    } else {
        if (d.isSelected(false)) {
            FTInsertionOffset start, end;
            // The range must be read before deselectAll, which drops the selection it comes from.
            d.getSelectionRange(start, end);
            deselectAll();
            d.setInsertionPoint(start, false);
        } else if (isWordKeyPressed()) {
            setInsertionPoint(d.findWordBoundaryAtInsertion(false, false), false);
        } else if (!stepOnScreen(d, false, false)) {
            d.moveInsertionPoint(-1, true);
        }
        d.setAnchor();
        // The offset is read after the move, so the new insertion begins where the caret now
        // stands. The undo manager may be absent.
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    scrollToCaret();
    setStyleBinding(nullptr);
}

// Mirrors the left arrow, but a selection collapses to its end: with 5 to 9 selected the caret
// lands on 9.
void FormattedText::handleRightArrowKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (isShiftKeyPressed()) {
        if (isWordKeyPressed())
            handleShiftOptionRightArrowKey();
        else if (!stepOnScreen(d, true, true))
            d.addToSelection(1);
    } else {
        if (d.isSelected(false)) {
            FTInsertionOffset start, end;
            d.getSelectionRange(start, end);
            deselectAll();
            d.setInsertionPoint(end, true);
        } else if (isWordKeyPressed()) {
            setInsertionPoint(d.findWordBoundaryAtInsertion(true, false), false);
        } else if (!stepOnScreen(d, true, false)) {
            d.moveInsertionPoint(1, true);
        }
        d.setAnchor();
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    scrollToCaret();
    setStyleBinding(nullptr);
}

// Unlike Left and Right, collapsing a selection doesn't finish the key: the caret is first placed
// near the selection's start, and the move by line or paragraph then follows from there.
void FormattedText::handleUpArrowKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (isShiftKeyPressed()) {
        if (isOptionKeyPressed())
            handleShiftOptionUpArrowKey();
        else
            d.addToSelectionByLine(-1);
    } else {
        if (d.isSelected(false)) {
            FTInsertionOffset start, end;
            d.getSelectionRange(start, end);
            deselectAll();
            // The subtraction can yield nothing, and then no caret is set here.
            if (const auto before = start.operator_subtract(1))
                d.setInsertionPoint(*before, true);
        }
        if (isOptionKeyPressed()) {
            FTInsertionOffset p = d.getInsertionOffset();
            // From inside a paragraph the caret goes to its start, and from offset 0 to the start
            // of the one before. Paragraph 3, offset 7 goes to 3, 0 and on the next press to 2, 0;
            // in paragraph 0 it stays.
            if (p.offset == 0)
                p.paragraph = std::max(p.paragraph - 1, 0);
            p.offset = 0;
            setInsertionPoint(p, false);
        } else {
            // The column is the caret's horizontal position on the line it is leaving, so it has
            // to be measured before the move. It is measured afresh on each press.
            const int column = truncateToInt(d.getInsertionPoint()->getCaretOffset(false));
            d.moveInsertionPointByLine(-1, column, getDisplayScale());
        }
        d.setAnchor();
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    scrollToCaret();
    setStyleBinding(nullptr);
}

void FormattedText::handleDownArrowKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (isShiftKeyPressed()) {
        if (isOptionKeyPressed())
            handleShiftOptionDownArrowKey();
        else
            d.addToSelectionByLine(1);
    } else {
        if (d.isSelected(false)) {
            FTInsertionOffset start, end;
            d.getSelectionRange(start, end);
            deselectAll();
            // The selection collapses to its end, and the move down below starts from there.
            d.setInsertionPoint(end, true);
        }
        if (isOptionKeyPressed()) {
            FTInsertionOffset p = d.getInsertionOffset();
            // In a paragraph of length 20 the caret goes from 7 to 20, and on the next press to
            // the end of the following paragraph. The index is held at the last paragraph.
            if (p.offset == lengthOf(d, p.paragraph))
                p.paragraph = std::min(p.paragraph + 1, d.getParagraphCount() - 1);
            p.offset = lengthOf(d, p.paragraph);
            // The bias was copied from the old caret and doesn't belong to the new offset.
            p.bias = false;
            setInsertionPoint(p, true);
        } else {
            const int column = truncateToInt(d.getInsertionPoint()->getCaretOffset(false));
            d.moveInsertionPointByLine(1, column, getDisplayScale());
        }
        d.setAnchor();
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    scrollToCaret();
    setStyleBinding(nullptr);
}

namespace {
// The word boundary move with Shift+Option: extends or shrinks the selection (or makes one).
void shiftOptionWord(FTDocument& d, bool right) {
    // Kept from before any move: comparing it with the range's ends shows which end of the
    // selection is the active one.
    const FTInsertionOffset caret = d.getInsertionOffset();
    if (d.isSelected(false)) {
        FTInsertionOffset start, end;
        d.getSelectionRange(start, end);
        FTInsertionOffset p;
        if (!right) {
            p = d.findWordBoundaryAtInsertion(false, caret.operator_compare(end) == 0);
            // With the caret at the end, a move left shrinks the selection. If the boundary found
            // falls before the start, it is looked up again with the flag off, as for a growing
            // selection. The right-hand branch does the same with the ends swapped.
            if (p.operator_compare(start) < 0)
                p = d.findWordBoundaryAtInsertion(false, false);
        } else {
            p = d.findWordBoundaryAtInsertion(true, caret.operator_compare(start) == 0);
            if (p.operator_compare(end) > 0)
                p = d.findWordBoundaryAtInsertion(true, false);
        }
        d.setInsertionPoint(p, false);
        // Only the end that held the caret is replaced. A selection of 10 to 20 with the caret at
        // 20 and p at 15 becomes 10 to 15; with the caret at 10 and p at 4 it becomes 4 to 20.
        if (caret.operator_compare(start) == 0)
            d.selectSegment(p, end);
        else
            d.selectSegment(start, p);
    } else {
        // Moving left, p lies before the caret, so selectSegment receives its two ends in backward
        // order.
        const FTInsertionOffset p = d.findWordBoundaryAtInsertion(right, false);
        d.setInsertionPoint(p, false);
        d.selectSegment(caret, p);
    }
    d.setAnchor();
}

// The paragraph move with Shift+Option.
void shiftOptionParagraph(FTDocument& d, bool down) {
    // Finds the same target as Option with Up or Down, then moves the selection's active end
    // there. The old caret is kept to tell which end that is.
    const FTInsertionOffset caret = d.getInsertionOffset();
    FTInsertionOffset r = caret.clone();
    if (!down) {
        if (r.offset == 0)
            r.paragraph = std::max(r.paragraph - 1, 0);
        r.offset = 0;
    } else {
        if (r.offset == lengthOf(d, r.paragraph))
            r.paragraph = std::min(r.paragraph + 1, d.getParagraphCount() - 1);
        r.offset = lengthOf(d, r.paragraph);
    }
    d.setInsertionPoint(r, false);
    // The selection is queried after the caret has moved, so this relies on setInsertionPoint
    // leaving the selection in place.
    if (d.isSelected(false)) {
        FTInsertionOffset start, end;
        d.getSelectionRange(start, end);
        if (caret.operator_compare(start) == 0)
            d.selectSegment(r, end);
        else
            d.selectSegment(start, r);
    } else {
        d.selectSegment(caret, r);
    }
    d.setAnchor();
}
} // namespace

void FormattedText::handleShiftOptionLeftArrowKey() { shiftOptionWord(*requireObject(doc.get(), "document"), false); }

void FormattedText::handleShiftOptionRightArrowKey() { shiftOptionWord(*requireObject(doc.get(), "document"), true); }

void FormattedText::handleShiftOptionUpArrowKey() {
    shiftOptionParagraph(*requireObject(doc.get(), "document"), false);
}

void FormattedText::handleShiftOptionDownArrowKey() {
    shiftOptionParagraph(*requireObject(doc.get(), "document"), true);
}

// At most one of the four flags is true, Home first. Page Up and Page Down move only the scroll
// bar, not the caret, and stay within its range: from value 100 with a display height of 300, Page
// Up stops at 0.
bool FormattedText::handlePageKeys(bool inhibit) {
    const bool home = isKeyDown(kHome);
    const bool end = !home && isKeyDown(kEnd);
    const bool up = !home && !end && isKeyDown(kPageUp);
    const bool down = !home && !end && !up && isKeyDown(kPageDown);
    if (!(home || end || up || down))
        return false;
    // Comes after the early return, so a key not handled here leaves the update state untouched.
    setInhibitUpdates(inhibit);
    if (home) {
        handleHomeKey();
    } else if (end) {
        handleEndKey();
    } else if (vScrollbar) {
        // Without the owner's scroll bar the key is consumed and does nothing.
        if (up)
            vScrollbar->setValue(std::max(0, vScrollbar->Value() - getDisplayHeight()));
        else
            vScrollbar->setValue(std::min(vScrollbar->Value() + getDisplayHeight(), vScrollbar->Maximum()));
    }
    return true;
}

void FormattedText::handleHomeKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool shift = isShiftKeyPressed();
    const bool option = isWordKeyPressed();
    if (shift && option) {
        FTInsertionOffset from(&d, 0, 0, false);
        // This starts as the caret and is overwritten by the selection's end if there is one, so
        // text already selected stays inside the new selection.
        FTInsertionOffset start, to = d.getInsertionOffset();
        if (d.isSelected(false))
            d.getSelectionRange(start, to);
        d.selectSegment(from, to);
        update(true, true, 1);
    } else if (shift) {
        // The caret serves to find the line's start: it is put at the selection's start, moved,
        // and read back. A selection of 12 to 18 on a line starting at 10 becomes 10 to 18. With
        // nothing selected both ends begin at the caret.
        FTInsertionOffset start = d.getInsertionOffset(), end = start.clone();
        if (d.isSelected(false))
            d.getSelectionRange(start, end);
        d.setInsertionPoint(start, false);
        d.moveInsertionPointToLineStart(true);
        start = d.getInsertionOffset();
        d.selectSegment(start, end);
        update(true, true, 1);
    } else if (option) {
        d.deselectAll();
        d.moveInsertionPointToBeginning(true);
        d.moveToPage(0);
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    } else {
        d.deselectAll();
        d.moveInsertionPointToLineStart(true);
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    d.setAnchor();
}

void FormattedText::handleEndKey() {
    FTDocument& d = *requireObject(doc.get(), "document");
    const bool shift = isShiftKeyPressed();
    const bool option = isWordKeyPressed();
    if (shift && option) {
        // The selection's start replaces the caret here, so the new selection runs from there to
        // the document's end.
        FTInsertionOffset from = d.getInsertionOffset(), end;
        if (d.isSelected(false))
            d.getSelectionRange(from, end);
        // The end of the document is the last paragraph's index with its length as offset: with
        // four paragraphs, the last of length 25, that is paragraph 3, offset 25.
        const int last = d.getParagraphCount() - 1;
        FTInsertionOffset to(&d, last, lengthOf(d, last), false);
        d.selectSegment(from, to);
        update(true, true, 1);
    } else if (shift) {
        // Works as in Home, with the caret sent from the selection's end: 12 to 18 on a line
        // ending at 30 becomes 12 to 30.
        FTInsertionOffset start = d.getInsertionOffset(), end = start.clone();
        if (d.isSelected(false))
            d.getSelectionRange(start, end);
        d.setInsertionPoint(end, false);
        d.moveInsertionPointToLineEnd(true);
        end = d.getInsertionOffset();
        d.selectSegment(start, end);
        update(true, true, 1);
    } else if (option) {
        d.deselectAll();
        d.moveInsertionPointToEnd(true);
        // The last page's top, then as far down as the caret needs: the bar's maximum alone
        // can leave a short script's end above the view.
        d.moveToPage(std::max(d.getNumberOfPages() - 1, 0));
        scrollToCaret();
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    } else {
        d.deselectAll();
        d.moveInsertionPointToLineEnd(true);
        if (undo)
            undo->startNewInsertion(d.getInsertionOffset());
    }
    d.setAnchor();
}
