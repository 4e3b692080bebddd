// Reading the selection: its length, the paragraphs and lines it covers, and rebuilding the
// range from the paragraphs' own marks.
#include "textengine/document/FTDocument.h"

#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

// Returns 0 without a selection or when either end is unset. Otherwise it is the difference
// between the two offsets, corrected below for cases that difference misses.
int FTDocument::getSelectionLength() const {
    if (!isSelected(false))
        return 0;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet())
        return 0;
    // Ends at the same offset can still differ in bias: a set start bias with a clear end bias
    // counts as one character, any other pairing as none.
    if (start.operator_compare(end) == 0)
        return start.bias && !end.bias ? 1 : 0;
    // For example, a difference of 5 whose end lies at the end of an empty paragraph gives 6.
    int length = end.operator_subtract(start);
    // The end mark of an empty paragraph is its one character.
    if (end.isEndOfParagraph())
        if (const auto paragraph = end.getParagraph(); paragraph && paragraph->getLength() == 0)
            ++length;
    return length;
}

// Without a selection both indexes are the caret's paragraph. A selection ending at the very start
// of a paragraph still counts that paragraph here, whereas findSelectionLines steps back to the
// one before.
void FTDocument::getSelectedParagraphIndexes(int& first, int& last) const {
    if (isSelected(false)) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        getSelectionRange(start, end);
        first = start.paragraph;
        last = end.paragraph;
        return;
    }
    first = last = getInsertionOffset().paragraph;
}

void FTDocument::markDirtySelectedParagraphs() {
    int first = 0;
    int last = -1;
    getSelectedParagraphIndexes(first, last);
    // A negative first is raised to 0, and a negative last means no pass at all.
    for (int i = std::max(first, 0); i <= last; ++i)
        if (const auto paragraph = getParagraph(i))
            paragraph->makeDirty();
}

// The line outputs are written only when a line is found, so the caller must initialise them.
void FTDocument::findSelectionLines(int& startParagraph, int& startLine, int& endParagraph, int& endLine) const {
    if (!isSelected(false)) {
        const FTInsertionOffset caret = getInsertionOffset();
        const auto paragraph = caret.getParagraph();
        startParagraph = endParagraph = caret.paragraph;
        if (paragraph) {
            int line = 0;
            int inLine = 0;
            paragraph->findLine(0, caret.offset, caret.bias, line, inLine);
            startLine = endLine = line;
        }
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    startParagraph = start.paragraph;
    endParagraph = end.paragraph;
    // Lines are found by their own selection marks, not worked out from the offsets: the first
    // marked line here, the last marked one below.
    if (const auto first = getParagraph(startParagraph)) {
        for (int i = 0; i < first->getLineCount(); ++i)
            if (first->getLine(i)->isLineSelected()) {
                startLine = i;
                break;
            }
    }
    if (end.isBeginningOfParagraph()) {
        if (endParagraph == 0) {
            endLine = 0;
        } else {
            --endParagraph;
            if (const auto before = getParagraph(endParagraph))
                endLine = before->getLineCount() - 1;
        }
        return;
    }
    if (const auto last = getParagraph(endParagraph)) {
        for (int i = last->getLineCount() - 1; i >= 0; --i)
            if (last->getLine(i)->isLineSelected()) {
                endLine = i;
                break;
            }
    }
}

void FTDocument::findSelectionRange() {
    const int count = getParagraphCount();
    int first = 0;
    while (first < count && !getParagraph(first)->hasSelection())
        ++first;
    if (first == count) {
        deselectAll();
        return;
    }
    // Only the first unbroken run of marked paragraphs counts: marks on 2, 3 and 5 give the range
    // 2 to 3.
    int last = first;
    while (last + 1 < count && getParagraph(last + 1)->hasSelection())
        ++last;
    // Both offsets come from the marks, so they must be read before the marks are cleared below.
    const int startOffset = getParagraph(first)->getSelectionStartOffset();
    const int endOffset = getParagraph(last)->getSelectionEndOffset();
    // Marks made without a recorded range (a drop) would survive selectSegment's own
    // deselect; clear them so that the marks match the new range.
    if (!isSelected(false))
        for (const auto& paragraph : paragraphs)
            if (paragraph)
                paragraph->deselectAll();
    selectSegment(first, startOffset, last, endOffset);
}
