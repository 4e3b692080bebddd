// Typing, inserting items and pictures, deleting characters and paragraphs, emptying the
// document. Nothing here records undo, raises text-changed or redraws: the caller does.
#include "textengine/document/FTDocument.h"

#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

namespace {

// Splits the caret's paragraph at the caret for a typed line end: the new half never opens
// a page, whatever the first half does. Returns the new paragraph (null without one).
std::shared_ptr<FTParagraph> splitAtCaret(FTDocument& document) {
    const std::shared_ptr<FTParagraph> second = document.insertNewParagraph(document.getInsertionOffset());
    if (second)
        second->setPageBreak(false);
    return second;
}

} // namespace

// ---- Inserting ----

void FTDocument::insertString(const Text& raw, const FTCharacterStyle* characterStyle) {
    // Prepared text takes one of three paths: a lone line end, a lone tab, or pieces from
    // segmentString. The character style is applied only on the last path.
    if (raw.empty())
        return;
    const Text text = FTUtilities::prepareText(raw);
    // Nothing left to type, so nothing is replaced either.
    if (text.empty())
        return;
    // Tested before any branch deletes the selection, so that nothing is removed when there is no
    // paragraph to type into.
    if (!insertionPoint->getCurrentParagraph())
        return;
    if (text == U"\r") {
        if (isSelected(false))
            deleteSelected();
        splitAtCaret(*this);
    } else if (text == U"\t") {
        if (isSelected(false))
            deleteSelected();
        insertTabCharacter(getInsertionOffset());
    } else {
        for (const Text& piece : segmentString(text)) {
            // The first piece replaces the selection. deleteSelected also deselects, so the
            // following pieces go in at the caret the previous one left.
            if (isSelected(false))
                deleteSelected();
            if (piece == U"\r") {
                // The style goes in at offset 0 of the new paragraph, so text that follows the
                // line end carries it too.
                if (const auto second = splitAtCaret(*this))
                    insertStyleAtInsertion(second, 0, characterStyle);
                continue;
            }
            // A tab goes in as a tab item, as a typed one does: a tab inside a run would be
            // measured and drawn as a blank, and the line's columns lost.
            for (size_t from = 0;;) {
                // For "a", tab, "b" the first pass finds the tab at 1, inserts "a" and the tab
                // item and moves from to 2; the second finds no tab, inserts "b" and stops. A
                // leading or trailing tab only yields an empty stretch, which insertPiece accepts.
                const size_t tab = piece.find(U'\t', from);
                if (!insertPiece(piece.substr(from, tab == Text::npos ? Text::npos : tab - from), characterStyle))
                    break;
                if (tab == Text::npos)
                    break;
                // Read again because insertPiece has moved the caret; the tab needs a document
                // position, built here from the paragraph's index and the clamped offset.
                const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
                if (!paragraph)
                    break;
                insertTabCharacter(newInsertionOffset(
                    paragraph->getAbsoluteIndex(),
                    std::clamp(insertionPoint->getOffset().offset, 0, paragraph->getLength())));
                from = tab + 1;
            }
        }
    }
    markDirtyParagraphsForSpellCheck();
}

// False means there is no paragraph at the caret, and ends the caller's loop over the piece. An
// empty piece counts as done, so a tab after it is still inserted.
bool FTDocument::insertPiece(const Text& piece, const FTCharacterStyle* characterStyle) {
    const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
    if (!paragraph)
        return false;
    if (piece.empty())
        return true;
    // A caret past the end mark types at the paragraph's end.
    const int offset = std::clamp(insertionPoint->getOffset().offset, 0, paragraph->getLength());
    insertStyleAtInsertion(paragraph, offset, characterStyle);
    // Measured after the style run is in and before the text, so the difference is what the text
    // alone added. The caret moves by that difference and not by the size of the piece.
    const int before = paragraph->getLength();
    paragraph->insertString(offset, piece);
    paragraph->setComposeLinesHint(offset);
    const int inserted = paragraph->getLength() - before;
    insertionPoint->setInsertionPoint(paragraph.get(), offset + inserted, true, false);
    paragraph->updatePositions(false);
    return true;
}

// The caret steps past the tab only if adding one to the position gives a valid result; otherwise
// it stays.
void FTDocument::insertTabCharacter(const FTInsertionOffset& position) {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return;
    paragraph->insertTabCharacter(position.offset);
    paragraph->updatePositions(false);
    if (const auto after = position.operator_add(1))
        insertionPoint->setInsertionPoint(*after, true);
}

void FTDocument::insertPageBreak(const FTInsertionOffset& position) {
    const std::shared_ptr<FTParagraph> second = insertNewParagraph(position);
    if (!second)
        return;
    // The break is a flag on the second half of the split, not an item in the text. splitAtCaret
    // clears the same flag for a typed line end.
    second->setPageBreak(true);
    markDirtyParagraphsForSpellCheck();
}

// The paragraph and offset are read after the deletion, which may have moved the caret to another
// paragraph. Callers must use the returned paragraph, not one fetched earlier; offset is left
// untouched when null comes back.
std::shared_ptr<FTParagraph> FTDocument::replaceSelectionForInsertion(int& offset) {
    if (isSelected(false))
        deleteSelected();
    std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
    if (paragraph)
        offset = std::clamp(insertionPoint->getOffset().offset, 0, paragraph->getLength());
    return paragraph;
}

void FTDocument::insertObject(const std::shared_ptr<FTObject>& item) {
    // The caret is checked before the selection is replaced, so an item with nowhere to go deletes
    // nothing.
    if (!item || !insertionPoint->getCurrentParagraph())
        return;
    int offset = 0;
    const std::shared_ptr<FTParagraph> paragraph = replaceSelectionForInsertion(offset);
    if (!paragraph)
        return;
    const int before = paragraph->getLength();
    paragraph->insertObjects(offset, {item});
    paragraph->updatePositions(false);
    paragraph->setComposeLinesHint(offset);
    // A refused picture leaves the caret where it was.
    if (const int inserted = paragraph->getLength() - before; inserted > 0)
        insertionPoint->setInsertionPoint(paragraph.get(), offset + inserted, false, false);
}

void FTDocument::insertPicture(const std::shared_ptr<FTPicture>& picture) {
    if (!picture)
        return;
    checkPicture(picture.get());
    if (!insertionPoint->getCurrentParagraph())
        return;
    int offset = 0;
    const std::shared_ptr<FTParagraph> paragraph = replaceSelectionForInsertion(offset);
    if (!paragraph)
        return;
    const int before = paragraph->getLength();
    paragraph->insertPicture(offset, picture);
    paragraph->setComposeLinesHint(offset);
    // The growth in length shows whether the paragraph took the picture; without growth the caret
    // is not moved.
    if (const int inserted = paragraph->getLength() - before; inserted > 0)
        insertionPoint->setInsertionPoint(paragraph.get(), offset + inserted, true, false);
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::insertPicture(const std::shared_ptr<Picture>& picture) {
    if (!picture)
        return;
    insertPicture(std::make_shared<FTPicture>(parentControl, picture, true, false));
}

void FTDocument::insertStyleAtInsertion(const std::shared_ptr<FTParagraph>& paragraph, int offset,
                                        const FTCharacterStyle* characterStyle) {
    // No style means that the text simply takes on what is already at the offset.
    if (!characterStyle || !paragraph)
        return;
    // The item is looked up by offset, so positions must be current first.
    paragraph->updatePositions(false);
    const std::shared_ptr<FTObject> item = paragraph->getItem(paragraph->findItem(offset, true));
    if (!item)
        return;
    // Working on a clone leaves the existing run's text and style alone. An item that is not a
    // style run, or one that already has this style, needs no new run.
    const auto run = std::dynamic_pointer_cast<FTStyleRun>(item->clone());
    if (!run || run->isSameCharacterStyle(*characterStyle))
        return;
    // A saved empty run survives clean-up and carries the style until text is typed into it.
    run->setText(Text(), 0);
    run->setSaveState(true);
    run->updateWithStyle(characterStyle);
    paragraph->insertObjects(offset, {run});
    paragraph->updatePositions(false);
}

void FTDocument::copyStyleAtInsertion(FTStyleRun& run) const {
    if (const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph())
        paragraph->copyStyleAtOffset(insertionPoint->getOffset().offset, run);
}

// ---- Deleting ----

bool FTDocument::deleteCharacter(bool forward, std::shared_ptr<FTParagraph>& removed) {
    // Returns true only when two paragraphs were joined; removed then holds a copy of the one that
    // was absorbed. Deleting a character or a picture returns false and leaves removed null.
    removed = nullptr;
    const std::shared_ptr<FTParagraph> paragraph = insertionPoint->getCurrentParagraph();
    if (!paragraph)
        return false;
    // Characters count from 1 and the caret stands after the one with its number. In "abc" with
    // the caret at 1, Delete passes 2 and removes "b", while Backspace passes 1, removes "a" and
    // leaves the caret at 0.
    const int offset = insertionPoint->getOffset().offset;
    const int length = paragraph->getLength();
    if (isInResizeMode()) {
        // The picture goes from the paragraph that holds it, which is where the caret was
        // put when resize mode began.
        const std::shared_ptr<FTParagraph> holder = resizeParagraph ? resizeParagraph : paragraph;
        // The picture's start position is read next and must be up to date.
        holder->updatePositions(false);
        holder->deleteCharacter(resizePicture->getStartPosition());
        // Left in resize mode, the next Delete would remove whatever now stands there.
        setResizePicture();
        if (forward) {
            if (const auto back = getInsertionOffset().operator_subtract(1))
                insertionPoint->setInsertionPoint(*back, true);
        } else {
            // Uses the offset read before the deletion, one step back but not below 0.
            insertionPoint->setInsertionPoint(paragraph.get(), std::max(offset - 1, 0), true, false);
        }
        return false;
    }
    if (forward) {
        if (offset < length) {
            paragraph->deleteCharacter(offset + 1);
            return false;
        }
        const std::shared_ptr<FTParagraph> next = getNextParagraph(paragraph->getAbsoluteIndex());
        if (!next)
            return false;
        // Copied before the join, since the paragraph is then merged and dropped from the
        // document. The caret needs no move here: it already stands at the joint.
        removed = std::make_shared<FTParagraph>(parentControl, -1, *next);
        // An empty paragraph's own run is what it gives back: the font typing there takes.
        removed->restoreEmptyRuns(next->copyEmptyRuns());
        paragraph->addParagraph(*next);
        deleteParagraph(next->getId());
        return true;
    }
    if (offset > 0) {
        paragraph->deleteCharacter(offset);
        insertionPoint->setInsertionPoint(paragraph.get(), offset - 1, true, false);
        return false;
    }
    const std::shared_ptr<FTParagraph> previous = getPreviousParagraph(paragraph->getAbsoluteIndex());
    if (!previous)
        return false;
    // Taken before the join lengthens the previous paragraph. Joining 3 characters onto 5 puts the
    // caret at 5, between the two parts, not at 8.
    const int joint = previous->getLength();
    removed = std::make_shared<FTParagraph>(parentControl, -1, *paragraph);
    removed->restoreEmptyRuns(paragraph->copyEmptyRuns());
    previous->addParagraph(*paragraph);
    deleteParagraph(paragraph->getId());
    // The caret's old paragraph has left the document, so the caret must be moved to the one that
    // absorbed it.
    insertionPoint->setInsertionPoint(previous.get(), joint, true, false);
    return true;
}

void FTDocument::deleteParagraph(int id) {
    const int index = findParagraphIndex(id);
    if (index < 0)
        return;
    removeParagraph(index);
    // Only the paragraphs behind the gap shift: after removing index 2 of five, the former 3 and 4
    // become 2 and 3.
    updateParagraphIndexes(index);
}

void FTDocument::combineParagraphs(int index) {
    // The paragraph needs a successor: with three paragraphs, 0 and 1 pass and 2 is refused; with
    // one or none, every index is.
    if (index < 0 || getParagraphCount() - 2 < index)
        return;
    const std::shared_ptr<FTParagraph> first = getParagraph(index);
    first->addParagraph(*getParagraph(index + 1));
    removeParagraph(index + 1);
    updateParagraphIndexes(index + 1);
}

void FTDocument::deleteAll() {
    // The selection, the dirty marks and the resize picture are dropped before the paragraphs they
    // refer to. One page and one paragraph are then added back, so the emptied document can be
    // composed and has a place for the caret.
    deselectAll();
    clearDirtyParagraphs();
    clearResizePicture();
    clearParagraphs();
    clearPages();
    addNewPage(0, false);
    addNewParagraph(nullptr);
    compose(0);
    resetInsertionCaret();
}
