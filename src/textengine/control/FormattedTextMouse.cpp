// Mouse input: the press, click counting (double: word, triple: paragraph), Shift-click,
// drag selection with auto-scroll, the release and the pointer shape.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "platform/TextBoundaries.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// Time in sixtieths of a second: 250 ms gives 15. The steady clock is used so that a change of the
// system time cannot upset click intervals.
qint64 systemTicks() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000;
}

// Same place (paragraph and offset; the bias not considered); two unset places are equal.
bool samePlace(const std::optional<FTInsertionOffset>& a, const std::optional<FTInsertionOffset>& b) {
    if (!a || !b)
        return !a && !b;
    return a->paragraph == b->paragraph && a->offset == b->offset;
}

bool before(const FTInsertionOffset& a, const FTInsertionOffset& b) {
    return a.paragraph < b.paragraph || (a.paragraph == b.paragraph && a.offset < b.offset);
}

} // namespace

// True means the press was taken here; false means the owner's MouseDown took it or it belongs to
// the contextual menu. Old anchors and drag flags are cleared before the click handlers run, since
// those set new ones for the drag that may follow.
bool FormattedText::callMouseDown(int x, int y) {
    targetCustomObject.reset();
    if (MouseDown(x, y))
        return false;
    FTDocument& d = *requireObject(doc.get(), "document");
    // A press right after typing must hit the text as typed, not the layout of the last tick.
    if (updateFlag && !inhibitUpdates)
        updateDraw();
    // Until callMouseUp clears this, callKeyDown swallows keys, so typing cannot change the text
    // in the middle of a drag.
    inMouseDownEvent = true;
    absoluteMouseDownTime = tickCount ? tickCount() : systemTicks();
    if (surface)
        surface->requestFocus();
    inMouseDrag = false;
    inDragAndDrop = false;
    pressOnSelection = false;
    // Recorded before this press can change it; callMouseUp compares it with the press's target.
    currentResizePicture = d.getResizePicture();
    targetResizePicture.reset();
    if (contextualClick)
        return false; // the contextual menu's; inMouseDownEvent stays until its action
    imageResizeWidthOld = imageResizeHeightOld = imageResizeWidthNew = imageResizeHeightNew = -1;
    imageResizeOffset.reset();
    anchorLeft.reset();
    anchorRight.reset();
    // 0 means a drag selects by character; a double click sets 2 for words and a triple click 3
    // for paragraphs. A value left from an earlier press would make a plain drag jump by words.
    anchorType = 0;
    if (handlePictureResize(x, y))
        handleMouseDown(x, y);
    // Counting follows the picture test whichever way that went, so clicks on a picture are
    // counted too.
    handleClickCount(x, y);
    handleClicks(x, y);
    selectPictureAtPress(x, y);
    if (targetCustomObject)
        targetCustomObject->callMouseDown(x, y);
    // The drag position starts at the press, so a drag event at the same point counts as no
    // movement.
    mouseDownX = mouseDragX = x;
    mouseDownY = mouseDragY = y;
    return true;
}

void FormattedText::handleMouseDown(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    // Kept before the caret moves: a Shift-click uses the old caret as the fixed end of its
    // selection.
    currentInsertionOffset = d.getInsertionOffset();
    if (isShiftKeyPressed()) {
        mouseShiftDragSelection(x, y);
        startMouseInsertion();
        return;
    }
    if (!placeCaretUnderMouse(x, y))
        return;
    anchorOffset = d.getInsertionOffset();
    // With no last end, the first drag step always counts as a change.
    lastEndPosition.reset();
    if (d.isSelected(false)) {
        if (!d.isPositionSelected(d.getInsertionOffset())) {
            d.deselectAll();
            update(true, true, 0);
        } else {
            // A press inside the selection does not clear it, because the user may be about to
            // drag it out. If no drag follows, handleSingleClick clears it on release.
            pressOnSelection = true;
        }
    } else {
        blinkCaret(true);
    }
    startMouseInsertion();
}

// Moves the document's own caret, so a caller that needs the old one must save it first. False
// means no place was found and the clamping is skipped.
bool FormattedText::placeCaretUnderMouse(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    bool bias = false;
    if (!d.findInsertionPoint(x, y, bias))
        return false;
    const FTInsertionOffset placed = d.getInsertionOffset();
    const FTInsertionOffset held = heldPlace(placed);
    if (held.offset != placed.offset)
        d.setInsertionPoint(held, true);
    return true;
}

// Pulls a place beyond its paragraph's end back to that end: offset 6 in a paragraph of length 5
// becomes 5. The bias is then true only in an empty paragraph. A place without a paragraph comes
// back unchanged.
FTInsertionOffset FormattedText::heldPlace(FTInsertionOffset position) {
    if (const std::shared_ptr<FTParagraph> p = position.getParagraph(); p && position.offset > p->getLength()) {
        position.offset = p->getLength();
        position.bias = position.offset == 0;
    }
    return position;
}

void FormattedText::startMouseInsertion() {
    // Text typed after any placement by the mouse is a step of its own.
    if (undo && doc)
        undo->startNewInsertion(doc->getInsertionOffset());
}

// The time window runs from the first click of a series, not from the latest. If tripleClickTime
// were 40, clicks at 100, 120 and 139 would count 1, 2 and 3, and one at 141 would start again at
// 1.
void FormattedText::handleClickCount(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const qint64 now = tickCount ? tickCount() : systemTicks();
    // The caret is moved only to learn which place the click hits, then put back, so counting
    // leaves it as handleMouseDown set it.
    const FTInsertionOffset kept = d.getInsertionOffset();
    placeCaretUnderMouse(x, y);
    const std::optional<FTInsertionOffset> P = d.getInsertionOffset();
    d.setInsertionPoint(kept, false);
    if (now - mouseDownStartTime > tripleClickTime || mouseDownStartTime < 0) {
        lastClickOffset = P;
        mouseDownStartTime = now;
        // A fourth quick click at the same place reaches 4, for which handleClicks does nothing,
        // and a fifth fails the range test and starts over.
        clickCount = 1;
    } else if (clickCount >= 1 && clickCount <= 3 && samePlace(P, lastClickOffset)) {
        ++clickCount;
    } else {
        lastClickOffset = P;
        mouseDownStartTime = now;
        clickCount = 1;
    }
}

// A count of 1 is not handled here: it waits for the release, when it is known whether the press
// became a drag.
void FormattedText::handleClicks(int x, int y) {
    if (clickCount == 2)
        handleDoubleClick(x, y);
    else if (clickCount == 3)
        handleTripleClick(x, y);
}

void FormattedText::handleDoubleClick(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (d.isInResizeMode()) {
        std::shared_ptr<FTParagraph> paragraph;
        std::shared_ptr<FTPicture> picture;
        // On the picture already selected for resizing the double click selects no word, and
        // DoubleClick is not raised either.
        if (d.isPointInPicture(x, y, yDisplayPosition, getDisplayHeight(), paragraph, picture) &&
            picture == d.getResizePicture())
            return;
    }
    const FTInsertionOffset caret = d.getInsertionOffset();
    const std::shared_ptr<FTParagraph> paragraph = caret.getParagraph();
    if (paragraph) {
        const Text text = paragraph->getText(true);
        const int L = paragraph->getLength();
        const auto dividerAt = [&](int i) {
            if (i < 1 || i > static_cast<int>(text.size()))
                return false; // past the end: no divider
            return FTUtilities::isWordDivider(text[static_cast<size_t>(i - 1)]);
        };
        // Offsets count the characters before the caret, so a starts on the character left of it
        // and b on the one to its right. In "foo bar" with the caret at 1, a ends at 1 and b at 3,
        // which selects offsets 0 to 3.
        int a = caret.offset;
        int b = caret.offset + 1;
        while (a > 0) {
            if (dividerAt(a)) {
                ++a;
                break;
            }
            --a;
        }
        while (b <= L + 1) {
            if (dividerAt(b)) {
                --b;
                break;
            }
            ++b;
        }
        a = std::max(a, 1);
        // A word that ends the paragraph keeps b one past the length: "bar" in "foo bar" is
        // selected from 4 to 8. The text copy below is cut to the real size.
        b = std::min(b, L + 1);
        // Chinese, Japanese and their like part words without blanks: Unicode's word rules.
        const int n = static_cast<int>(text.size());
        // The character after the caret is tried first, then the one before. The first that
        // belongs to such a script decides, even if no word is found around it; the blank-based
        // bounds then stand.
        for (const int at : {caret.offset, caret.offset - 1}) {
            if (at < 0 || at >= n || !TextBoundaries::breaksWithoutBlanks(text[static_cast<size_t>(at)]))
                continue;
            if (const auto word = TextBoundaries::wordAround(text, at)) {
                // The word comes as a zero-based start and an end past its last character, so 2
                // and 4 give a = 3 and b = 4, selecting offsets 2 to 4.
                a = word->first + 1;
                b = word->second;
            }
            break;
        }
        // Between two dividers a ends up greater than b and nothing is selected. After a trailing
        // blank the range holds no characters, and the trimmed test stops that case.
        if (b >= a) {
            const int from = a - 1;
            const int to = std::min(b, static_cast<int>(text.size()));
            const QString word = from < to ? toQString(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)))
                                           : QString();
            if (!word.trimmed().isEmpty()) {
                const int p = caret.paragraph;
                d.deselectAll();
                d.selectSegment(p, a - 1, p, b);
                // The word's ends are kept so that a drag after the double click extends by words
                // and never drops this one.
                anchorLeft = FTInsertionOffset(&d, p, a - 1, false);
                anchorRight = FTInsertionOffset(&d, p, b, false);
                anchorType = 2;
                update(true, true, 0);
            }
        }
    }
    DoubleClick(x, y);
}

void FormattedText::handleTripleClick(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    FTInsertionOffset S = d.getInsertionOffset();
    S.offset = 0;
    FTInsertionOffset E = S;
    // The end goes one past the last character, as for a word that ends its paragraph. An empty
    // paragraph keeps both ends at 0.
    if (const std::shared_ptr<FTParagraph> p = S.getParagraph(); p && p->getLength() > 0)
        E.offset = p->getLength() + 1;
    d.deselectAll();
    d.deselectResizePictures();
    d.selectSegment(S, E);
    anchorLeft = S;
    anchorRight = E;
    anchorType = 3;
    update(true, true, 0);
    TripleClick(x, y);
}

// Moves one end of the selection to the click and leaves the other in anchorOffset as the fixed
// end for a following drag. Nothing is done if the click hits the same place as the last step.
void FormattedText::mouseShiftDragSelection(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    scrollToMouse(x, y);
    if (!placeCaretUnderMouse(x, y))
        return;
    const FTInsertionOffset P = d.getInsertionOffset();
    if (samePlace(P, lastEndPosition))
        return;
    lastEndPosition = P;
    if (d.isSelected(false)) {
        FTInsertionOffset S, E;
        d.getSelectionRange(S, E);
        // With 3 to 8 selected, a click at 1 gives 1 to 8 with 8 fixed. A click at 5 or 12 moves
        // the end instead, giving 3 to 5 or 3 to 12 with 3 fixed.
        if (before(P, S)) {
            S = P;
            d.selectSegment(S, E);
            anchorOffset = E;
        } else {
            E = P;
            d.selectSegment(S, E);
            anchorOffset = S;
        }
    } else {
        // From the old caret itself to the click, on either side of it; the old caret stays
        // the fixed end.
        const FTInsertionOffset C = heldPlace(currentInsertionOffset ? *currentInsertionOffset : P);
        if (samePlace(C, P)) {
            d.deselectAll();
        } else if (before(C, P)) {
            d.selectSegment(C, P);
        } else {
            d.selectSegment(P, C);
        }
        anchorOffset = C;
    }
    // Marked as a drag so that the release keeps this selection instead of treating it as a plain
    // click.
    inMouseDrag = true;
    update(true, true, 1);
}

void FormattedText::callMouseDrag(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    scrollToMouse(x, y);
    // Scrolling comes before this test, so repeated events from a pointer held still outside the
    // display go on scrolling, although the selection is not extended.
    if (x == mouseDragX && y == mouseDragY) {
        MouseDrag(x, y);
        return;
    }
    mouseDragX = x;
    mouseDragY = y;
    d.blinkCaret(false);
    MouseDrag(x, y);
    setMousePointer(x, y);
    // A press on the selection or the resize picture drags it out once the pointer has moved
    // the platform's drag distance, or at any move after a quarter of a second held.
    const qint64 now = tickCount ? tickCount() : systemTicks();
    // More than 14 ticks means at least 15, which is 250 ms at 60 ticks a second.
    const bool held = now - absoluteMouseDownTime > 14;
    // The distance is the sum of both axes: 3 right and 4 down count as 7, not 5.
    const bool far = std::abs(x - mouseDownX) + std::abs(y - mouseDownY) >= startDragDistance();
    // Only a single click can drag content out; after a double or triple click the movement
    // extends the selection by words or paragraphs.
    const bool dragOut = !inMouseDrag && !inDragAndDrop && clickCount == 1 && (held || far);
    if (!d.isInResizeMode()) {
        if (dragOut && pressOnSelection && d.isSelected(false)) {
            handleContentDrag(x, y, false);
        } else if (pressOnSelection && !inMouseDrag && clickCount == 1 && d.isSelected(false)) {
            // Short of the drag distance the selection stays: a shaking hand starts no new one.
        } else {
            mouseDragSelection(x, y);
        }
    } else if (d.getResizeHandle() == 0) {
        // The press was on the picture's body: its own drag hook first.
        const std::shared_ptr<FTPicture> picture = d.getResizePicture();
        // A true result from the picture's hook keeps handlePictureDrag from starting.
        const bool handled = picture && picture->callMouseDrag(x, y);
        if (!handled && dragOut)
            handlePictureDrag(x, y);
    } else {
        resizePictureStep(x, y);
    }
    d.blinkCaret(true);
}

// Rebuilds the selection from the fixed anchor to the pointer at each step, so dragging back
// across the anchor turns it round. Back on the anchor itself, a character drag deselects.
void FormattedText::mouseDragSelection(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    placeCaretUnderMouse(x, y);
    const FTInsertionOffset P = d.getInsertionOffset();
    const bool differs = !lastEndPosition || !samePlace(P, lastEndPosition) || P.bias != lastEndPosition->bias;
    if (!differs && !P.isBeginning() && !P.isEnd())
        return;
    lastEndPosition = P;
    FTInsertionOffset S = anchorOffset ? *anchorOffset : P;
    const bool moved = !samePlace(S, P) || S.bias != P.bias;
    if (moved || anchorType > 0) {
        FTInsertionOffset E = P;
        if (before(P, S)) {
            E = S;
            S = P;
        }
        // Say a double click at 5 selected the word from 4 to 7. Dragging to 10 keeps 4 and runs
        // to the end of the word at 10; dragging to 1 keeps 7 and starts at the word there; inside
        // the word it stays 4 to 7.
        if (anchorType > 0 && anchorLeft && anchorRight) {
            if (before(S, *anchorLeft) && !before(*anchorRight, E)) {
                S = findAnchorPosition(anchorType, S, false).value_or(S);
                E = *anchorRight;
            } else if (!before(S, *anchorLeft) && before(*anchorRight, E)) {
                S = *anchorLeft;
                E = findAnchorPosition(anchorType, E, true).value_or(E);
            } else {
                S = *anchorLeft;
                E = *anchorRight;
            }
        }
        d.selectSegment(S, E);
    } else {
        d.deselectAll();
    }
    inMouseDrag = true;
    update(true, true, 1);
}

// Widens a drag end to the edge of its word or paragraph, forward to the end and backward to the
// start. Without a paragraph there is no result, and mouseDragSelection then uses the raw place.
std::optional<FTInsertionOffset> FormattedText::findAnchorPosition(int type, const FTInsertionOffset& position,
                                                                   bool forward) {
    FTDocument& d = *requireObject(doc.get(), "document");
    const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(position.paragraph);
    if (!paragraph)
        return std::nullopt;
    if (type == 2) {
        int e = FTUtilities::findEndOfWord(paragraph->getText(false), position.offset, forward);
        if (!forward)
            e = std::max(e - 1, 0);
        return FTInsertionOffset(&d, position.paragraph, e, false);
    }
    if (type == 3)
        return FTInsertionOffset(&d, position.paragraph, forward ? paragraph->getLength() : 0, false);
    return FTInsertionOffset(&d, position.paragraph, position.offset, false);
}

// Coordinates are relative to the display, and the absolute scroll position is added to get the
// place in the text. With top 100 and height 200, y = 230 gives 330 and scrolls to 130, just
// enough to show it; y = -20 scrolls to 80.
void FormattedText::scrollToMouse(int x, int y) {
    if (y < 0 || y > getDisplayHeight()) {
        const int top = std::abs(yDisplayPosition);
        const int v = std::max(0, top + y);
        if (top < v) {
            if (top + getDisplayHeight() < v)
                vScrollTo(v - getDisplayHeight());
        } else {
            vScrollTo(v);
        }
    }
    // The same sideways: at left 0 with width 300, x = 320 scrolls to 20.
    if (x < 0 || x > getDisplayWidth()) {
        const int left = std::abs(xDisplayPosition);
        const int v = std::max(0, left + x);
        if (left < v) {
            if (left + getDisplayWidth() < v)
                hScrollTo(v - getDisplayWidth());
        } else {
            hScrollTo(v);
        }
    }
}

void FormattedText::callMouseUp(int x, int y) {
    if (doc && !inDragAndDrop) {
        // The single click is skipped when the press's target is the picture that was already
        // selected at that press.
        if (clickCount == 1 && !(targetResizePicture && targetResizePicture == currentResizePicture))
            handleSingleClick(x, y);
        releasePicture();
        setMousePointer(x, y);
        if (targetCustomObject)
            targetCustomObject->callMouseUp(x, y);
        MouseUp(x, y);
    }
    if (doc)
        doc->setAnchor();
    // These flags are reset even after a drag and drop, which skips the handling above; otherwise
    // keys would stay blocked.
    inMouseDownEvent = false;
    currentResizePicture.reset();
    targetResizePicture.reset();
    inMouseDrag = false;
    inDragAndDrop = false;
}

// True means a selection was dropped. The caret is placed again at the release point, and any
// pending style is given up because it belonged to the old place.
bool FormattedText::handleSingleClick(int x, int y) {
    FTDocument& d = *requireObject(doc.get(), "document");
    if (!inMouseDrag)
        selectPictureAtClick(x, y);
    if (FTInsertionPoint* caret = d.getInsertionPoint())
        caret->setCaretState(false);
    update(true, true, 0);
    SingleClick(x, y);
    // With a picture selected, the text selection is dropped and the caret is not placed again.
    if (d.isInResizeMode()) {
        deselectAll();
        return true;
    }
    // A drag whose selection collapsed is a click.
    if (inMouseDrag && d.isSelected(false))
        return false;
    if (!placeCaretUnderMouse(x, y))
        return false;
    setStyleBinding(nullptr);
    startMouseInsertion();
    // handleMouseDown left this selection alone in case a drag followed; none did, so the click
    // clears it.
    if (d.isSelected(false) && d.isPositionSelected(d.getInsertionOffset())) {
        deselectAll();
        d.setAnchor();
        return true;
    }
    d.setAnchor();
    return false;
}

void FormattedText::setMousePointer(int x, int y) {
    if (!focusState)
        return;
    // The scroll bars are tested first because they lie over the text area: at width 300 with a
    // bar of 15, x from 285 on gets no cursor of the text's own.
    if (vScrollbar && x >= Width - vScrollbar->Width()) {
        setMouseCursor(std::nullopt);
        return;
    }
    if (hScrollbar && y >= Height - hScrollbar->Height()) {
        setMouseCursor(std::nullopt);
        return;
    }
    if (doc && doc->isInResizeMode()) {
        if (const std::shared_ptr<FTPicture> picture = doc->getResizePicture()) {
            // The picture hears of the movement before its cursor is read. That cursor is used
            // only while the button is down.
            picture->callMouseMovement(x, y);
            const bool buttonDown = surface && surface->mouseButtonDown();
            if (!buttonDown)
                picture->setCursor(std::nullopt);
            else
                setMouseCursor(picture->getCurrentCursor());
        }
        return;
    }
    setMouseCursor(Qt::IBeamCursor);
}
