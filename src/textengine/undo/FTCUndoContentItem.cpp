/*
 * Records one typed stretch, which counts as holding typing once either setter has run.
 */
#include "textengine/undo/FTCUndoContentItem.h"

FTCUndoContentItem::FTCUndoContentItem(const FTInsertionOffset& position, bool isReturn)
    : isReturn(isReturn), startOffset(position.clone()) {}

// An empty text sets the flag too, so hasContent() does not promise a non-empty content.
void FTCUndoContentItem::setContent(const QString& text) {
    content = text;
    hasTyping = true;
}

void FTCUndoContentItem::setEndPosition(const FTInsertionOffset& position) {
    endOffset = position.clone();
    hasTyping = true;
}
