/*
 * Keeps the document's paragraphs in order and finds, splits, inserts, removes and measures them.
 * Each paragraph also stores its own index, which must match its place in the store. Insertions
 * renumber what follows, but removeParagraph does not: later paragraphs keep their old index until
 * updateParagraphIndexes or renumberAndScanFrom runs. Changes of position also clear
 * dirtySetComplete, because the dirty set is keyed by index. Offsets into the document are sums of
 * paragraph lengths, with nothing added for the breaks between them.
 */
#include "textengine/document/FTDocument.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/paragraph/FTParagraph.h"

namespace {

[[noreturn]] void outOfRange(const char* what, int index) {
    throw OutOfBoundsException(QStringLiteral("%1: index %2 out of range").arg(QLatin1String(what)).arg(index));
}

} // namespace

// An index outside the store gives null, not an exception; callers that walk a range use that to
// stop or skip.
std::shared_ptr<FTParagraph> FTDocument::getParagraph(int index) const {
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs[static_cast<size_t>(index)];
}

// With a paragraph given, the new one is built from it and placed right behind it; with null, one
// in the default style goes at the end.
std::shared_ptr<FTParagraph> FTDocument::addNewParagraph(const std::shared_ptr<FTParagraph>& after) {
    std::shared_ptr<FTParagraph> paragraph;
    if (after) {
        const int index = after->getAbsoluteIndex() + 1;
        // The place comes from the index stored in the given paragraph, which must therefore be
        // current. An index equal to the count is valid and appends.
        if (index < 1 || index > getParagraphCount())
            outOfRange("addNewParagraph", index);
        paragraph = std::make_shared<FTParagraph>(parentControl, index, *after);
        paragraphs.insert(paragraphs.begin() + index, paragraph);
        updateParagraphIndexes(index);
    } else {
        const int styleId = requireObject(defaultParagraphStyle, "default paragraph style")->getId();
        paragraph = std::make_shared<FTParagraph>(parentControl, getNextAbsoluteIndex(), styleId);
        paragraphs.push_back(paragraph);
    }
    // Only now does the index name the paragraph in the store.
    paragraph->makeDirty();
    return paragraph;
}

// Puts a paragraph in the default style at the very front, so every other one moves up by one. The
// caret is not moved here.
std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph() {
    const int styleId = requireObject(defaultParagraphStyle, "default paragraph style")->getId();
    auto paragraph = std::make_shared<FTParagraph>(parentControl, 0, styleId);
    paragraphs.insert(paragraphs.begin(), paragraph);
    updateParagraphIndexes(0);
    paragraph->makeDirty();
    return paragraph;
}

// Splits a paragraph. With offset 2 in "Hello", getLeftOvers is asked from character 3, "llo" goes
// to the new paragraph and the caret lands at its start.
std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph(const std::shared_ptr<FTParagraph>& paragraph,
                                                            int offset) {
    requireObject(paragraph, "paragraph");
    paragraph->updatePositions(true);
    std::shared_ptr<FTParagraph> second = addNewParagraph(paragraph);
    // getLeftOvers counts characters from 1: the cut lies after character `offset`.
    const FTParagraph::ItemList rest = paragraph->getLeftOvers(offset + 1);
    // A cut at the very end leaves nothing to move, and the new paragraph then keeps the content
    // it was constructed with.
    if (!rest.empty()) {
        second->clearItems(-1);
        second->addObjects(rest);
    }
    if (insertionPoint)
        insertionPoint->setInsertionPoint(second.get(), 0, true, false);
    return second;
}

std::shared_ptr<FTParagraph> FTDocument::insertNewParagraph(const FTInsertionOffset& position) {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return nullptr;
    return insertNewParagraph(paragraph, position.offset);
}

void FTDocument::removeParagraph(int index) {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(index);
    if (!paragraph)
        outOfRange("removeParagraph", index);
    paragraph->clear();
    paragraphs.erase(paragraphs.begin() + index);
    // Dirty keys behind the removed place now name the wrong paragraphs, so the set can no longer
    // stand in for a scan.
    dirtySetComplete = false;
}

void FTDocument::clearParagraphs() {
    for (const auto& paragraph : paragraphs) {
        if (paragraph)
            paragraph->clear();
    }
    paragraphs.clear();
    dirtySetComplete = false;
}

void FTDocument::updateParagraphIndexes(int from) {
    if (from < 0)
        outOfRange("updateParagraphIndexes", from);
    // Paragraphs marked dirty before they moved are known by their old index only.
    dirtySetComplete = false;
    for (int i = from; i < getParagraphCount(); ++i)
        requireObject(paragraphs[static_cast<size_t>(i)], "paragraph")->setAbsoluteIndex(i);
}

// A page break on the first paragraph gets a default-styled paragraph put before it, so the
// document does not open with the break.
void FTDocument::checkFirstParagraph() {
    if (paragraphs.empty() || !requireObject(paragraphs.front(), "paragraph")->getPageBreak())
        return;
    insertNewParagraph();
    markAllParagraphsDirty();
}

// Searches by id because an id stays with its paragraph when indexes shift.
int FTDocument::findParagraphIndex(int id) const {
    for (int i = 0; i < getParagraphCount(); ++i) {
        if (paragraphs[static_cast<size_t>(i)]->getId() == id)
            return i;
    }
    return -1;
}

// With lengths 5, 3 and 4 the third paragraph starts at 8. An unknown id gives -1.
int FTDocument::findParagraphOffset(int id) const {
    int offset = 0;
    for (const auto& paragraph : paragraphs) {
        if (paragraph->getId() == id)
            return offset;
        offset += paragraph->getLength();
    }
    return -1;
}

// Unlike findParagraphOffset, a paragraph that is not in the store yields the length of the whole
// document.
int FTDocument::getParagraphStart(const std::shared_ptr<FTParagraph>& paragraph) const {
    const int id = requireObject(paragraph, "paragraph")->getId();
    int offset = 0;
    for (const auto& each : paragraphs) {
        if (each->getId() == id)
            break;
        offset += each->getLength();
    }
    return offset;
}

// An index equal to the count is allowed and gives the document's length; a negative one gives 0.
int FTDocument::getParagraphStart(int index) const {
    if (index > getParagraphCount())
        outOfRange("getParagraphStart", index);
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += paragraphs[static_cast<size_t>(i)]->getLength();
    return offset;
}

int FTDocument::getLength() const {
    int total = 0;
    for (const auto& paragraph : paragraphs)
        total += paragraph->getLength();
    return total;
}

int FTDocument::getLineCount() const {
    int total = 0;
    for (const auto& paragraph : paragraphs)
        total += paragraph->getLineCount();
    return total;
}

int FTDocument::getWordCount() const {
    int total = 0;
    for (const auto& paragraph : paragraphs)
        total += paragraph->getWordCount();
    return total;
}
