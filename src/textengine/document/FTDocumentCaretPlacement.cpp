// Turning control points into document places, and places into items, characters and flat
// character counts.
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

namespace {
// Offset in the slice's paragraph of the character under page point (px, py).
int paragraphOffsetUnder(FTParagraphProxy& slice, int px, int py, bool& bias) {
    int first = 0, last = 0;
    slice.getStartAndEndLines(first, last);
    const int inSlice = slice.findOffset(px, py, first, last, bias);
    const FTParagraph* paragraph = slice.getParent();
    return inSlice + (paragraph && first > 0 ? paragraph->getLineLength(0, first - 1) : 0);
}
} // namespace

// Moves the document's insertion point to a control point and returns true only if it did. bias is
// written only when a paragraph slice is hit; above or below the paragraphs it keeps the caller's
// value.
bool FTDocument::findInsertionPoint(int x, int y, bool& bias) {
    const FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    int p = 0, px = 0, py = 0;
    control.convertDisplayToPageCoordinates(x, y, p, px, py);
    // The range tests must come before the indexing, and a null page entry counts as a miss.
    if (p < 0 || p >= getNumberOfPages() || !pages[static_cast<size_t>(p)])
        return false;
    FTPage& page = *pages[static_cast<size_t>(p)];
    if (const std::shared_ptr<FTParagraphProxy> slice = page.findParagraph(px, py, s, true)) {
        int first = 0, last = 0;
        slice->getStartAndEndLines(first, last);
        const int offset = slice->findOffset(px, py, first, last, bias);
        // The offset stays relative to the slice, which is passed along with it; findXYOffset
        // instead has to return a paragraph offset.
        insertionPoint->setInsertionPoint(*slice, offset, true, bias);
        return true;
    }
    if (page.isPointBeforeParagraphs(py)) {
        page.setInsertionPointToEnd(true);
        return true;
    }
    if (page.isPointAfterParagraphs(py)) {
        page.setInsertionPointToEnd(false);
        return true;
    }
    return false;
}

// Answers the same question as findInsertionPoint without moving the insertion point, and gives no
// place for points above or below the paragraphs.
std::optional<FTInsertionOffset> FTDocument::findXYOffset(int x, int y) {
    const FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    int p = 0, px = 0, py = 0;
    control.convertDisplayToPageCoordinates(x, y, p, px, py);
    // The width is scaled because px is compared at display scale: a width of 600 at scale 1.5
    // lets 900 through and refuses 901.
    if (px > getPageWidthLength() * s)
        return std::nullopt;
    if (p < 0 || p >= getNumberOfPages() || !pages[static_cast<size_t>(p)])
        return std::nullopt;
    const std::shared_ptr<FTParagraphProxy> slice =
        pages[static_cast<size_t>(p)]->findParagraph(px, py, s, true);
    if (!slice || !slice->getParent())
        return std::nullopt;
    bool bias = false;
    const int offset = paragraphOffsetUnder(*slice, px, py, bias);
    return FTInsertionOffset(this, slice->getParent()->getAbsoluteIndex(), offset, bias);
}

std::optional<FTInsertionOffset> FTDocument::findCharacterUnder(int x, int y) {
    const FormattedText& control = *requireObject(parentControl, "control");
    int p = 0, px = 0, py = 0;
    control.convertDisplayToPageCoordinates(x, y, p, px, py);
    if (p < 0 || p >= getNumberOfPages() || !pages[static_cast<size_t>(p)])
        return std::nullopt;
    const std::shared_ptr<FTParagraphProxy> slice =
        pages[static_cast<size_t>(p)]->findParagraph(px, py, control.getDisplayScale(), true);
    const FTParagraph* paragraph = slice ? slice->getParent() : nullptr;
    if (!paragraph)
        return std::nullopt;
    // Here the slice may report no character at all, and that miss is passed on.
    const std::optional<int> inSlice = slice->findCharacterUnder(px, py);
    if (!inSlice)
        return std::nullopt;
    const int first = slice->getLineStart();
    const int before = first > 0 ? paragraph->getLineLength(0, first - 1) : 0;
    return FTInsertionOffset(this, paragraph->getAbsoluteIndex(), before + *inSlice, false);
}

// Flattens a place into a count of the characters before it. For paragraphs of length 10, 20 and
// 30, (1, 5) gives 15, (1, 50) stops at 30 and (7, 5) gives 60. A negative paragraph index gives
// 0.
int FTDocument::insertionPointToOffset(int paragraphIndex, int offset) const {
    if (paragraphIndex < 0)
        return 0;
    offset = std::max(offset, 0);
    // An index past the paragraphs counts the whole document, as the index just past does.
    const int count = std::min(paragraphIndex, getParagraphCount());
    int total = 0;
    for (int i = 0; i < count; ++i)
        if (paragraphs[static_cast<size_t>(i)])
            total += paragraphs[static_cast<size_t>(i)]->getLength();
    // The offset is capped at the paragraph's length so it can't run into the next one.
    if (paragraphIndex < getParagraphCount() && paragraphs[static_cast<size_t>(paragraphIndex)])
        total += std::min(offset, paragraphs[static_cast<size_t>(paragraphIndex)]->getLength());
    return total;
}

std::shared_ptr<FTObject> FTDocument::getObjectAtOffset(const FTInsertionOffset& position) const {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return nullptr;
    // Positions go stale when a paragraph join appends items; a stale one misses the item.
    paragraph->updatePositions(false);
    const int o = position.offset;
    const std::shared_ptr<FTObject> item = paragraph->getItem(paragraph->findItem(o, false));
    if (!item)
        return nullptr;
    // The cuts below are made on a clone, leaving the paragraph's own item whole.
    auto copy = std::dynamic_pointer_cast<FTObject>(item->clone());
    if (auto run = std::dynamic_pointer_cast<FTStyleRun>(copy)) {
        // k is a one-based distance from the item's start: start 10 and offset 12 give 3. The
        // right side is cut first, since cutting the front would shift what k counts from.
        const int k = o - item->getStartPosition() + 1;
        run->deleteRight(k);
        run->deleteLeft(k);
    }
    return copy;
}

Text FTDocument::getCharacter(const FTInsertionOffset& position) const {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return Text();
    const Text text = paragraph->getText(true);
    // An offset equal to the text's length has no character after it, so it gives empty text, as a
    // missing paragraph does.
    if (position.offset < 0 || position.offset >= static_cast<int>(text.size()))
        return Text();
    return text.substr(static_cast<size_t>(position.offset), 1);
}
