#pragma once
// The caret of one document: its place, the place it had at the last move, the page slice
// it is drawn in, its remembered column and its blink phase. It moves only through
// setInsertionPoint; a caret that tracks changes reports each real move to its control.
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/objects/FTBase.h"

#include <memory>

class FTParagraph;
class FTParagraphProxy;

class FTInsertionPoint : public FTBase {
public:
    // At (0, 0, bias false) of document, bound to control; trackChanges reports moves to the
    // control (the document's own caret does, a scratch caret does not).
    FTInsertionPoint(FormattedText* control, FTDocument* document, bool trackChanges);

    // Recomputes the column (display pixels of the caret inside its line) from the
    // paragraph's layout; 0 without a paragraph.
    void calculateCaretOffset();
    // Finds the slice that shows the caret, unless the caller just named it.
    void findProxy();
    bool getBias() const { return io.bias; }
    // The column in display pixels, recomputed first when recalc.
    double getCaretOffset(bool recalc);
    bool getCaretState() const { return caretState; }
    // The document's paragraph at the caret; null when unset or outside the document.
    std::shared_ptr<FTParagraph> getCurrentParagraph() const;
    // The slice the caret is drawn in; null when none is known or none carries the id even
    // after composing.
    std::shared_ptr<FTParagraphProxy> getCurrentProxyParagraph();
    // Display pixels from the top of the caret's slice down to the bottom of the caret's
    // line; 0 without a slice.
    int getHeightToOffset();
    // A copy of the caret's place.
    FTInsertionOffset getOffset() const { return io; }
    // The caret stands past its paragraph's last character (offset = length + 1).
    bool isAtEndOfParagraph() const;
    // Unset, hidden, column 0, no slice; the previous place stays.
    void reset();
    // Writes the bias of the place directly: no slice search, no event.
    void setBias(bool value) { io.bias = value; }
    void setCaretState(bool visible) { caretState = visible; }

    // Moves to position (null: the beginning of the document, bias true).
    void setInsertionPoint(const FTInsertionOffset* position, bool recalc);
    void setInsertionPoint(const FTInsertionOffset& position, bool recalc) { setInsertionPoint(&position, recalc); }
    // Moves into paragraph at offset; nothing for a null paragraph.
    void setInsertionPoint(const FTParagraph* paragraphObject, int offset, bool recalc, bool bias);
    // Moves into slice at an offset counted from the slice's first character, keeping that
    // slice even where the offset also lies on a neighbouring one.
    void setInsertionPoint(const FTParagraphProxy& slice, int offset, bool recalc, bool bias);
    // The move all others end in: clamps to the document, searches the slice, recomputes the
    // column when recalc, reports a change of paragraph or offset.
    void setInsertionPoint(int paragraphIndex, int offset, bool recalc, bool bias);

    // Identifies the slice last found; -1 = none.
    int getCurrentProxyId() const { return currentProxyParagraph; }

private:
    double caretOffset = 0.0;
    bool caretState = false;
    int currentProxyParagraph = -1;
    FTInsertionOffset io;
    FTInsertionOffset previousInsertionOffset;
    bool setProxy = true;
    bool trackChanges = false;
};
