/*
 * Gives the undo items their shared means of reaching the document, placing the caret, selecting a
 * range and keeping paragraphs. Positions pass through rebind on their way to the document, so one
 * taken in another document is used by its paragraph, offset and bias alone. Kept paragraphs must
 * be gathered before the change and given back after the characters are.
 */
#include "textengine/undo/FTCUndoBase.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <algorithm>

namespace {
// Called while the base class is being initialized, so a null manager or missing control throws
// before any part of the item exists.
FormattedText* controlOf(FTCUndoManager* manager) {
    return requireObject(requireObject(manager, "undo history")->getControl(), "control");
}
} // namespace

FTCUndoBase::FTCUndoBase(FTCUndoManager* manager, const QString& name)
    : FTBase(controlOf(manager)), parent(manager), undoName(name) {}

FTCUndoBase::~FTCUndoBase() {
    endPosition.reset();
    paragraphPosition.reset();
    parent = nullptr;
    startPosition.reset();
    obj.clear();
    joinedEmptyRuns.clear();
    emptyRunsBefore.clear();
}

FTDocument& FTCUndoBase::document() const { return *requireObject(doc, "document"); }

void FTCUndoBase::placeCaret(const FTInsertionOffset& position) const {
    document().setInsertionPoint(rebind(position), false);
}

void FTCUndoBase::select(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
    document().selectSegment(rebind(start), rebind(end));
}

FTInsertionOffset FTCUndoBase::rebind(const FTInsertionOffset& position) const {
    if (position.getDocument() == doc)
        return position;
    return FTInsertionOffset(doc, position.paragraph, position.offset, position.bias);
}

void FTCUndoBase::keepParagraphs(int first, int last) {
    FTDocument& d = document();
    // A negative first starts at 0, a range with last below first keeps nothing, and an index that
    // yields no paragraph is skipped.
    for (int i = std::max(first, 0); i <= last; ++i)
        if (const std::shared_ptr<FTParagraph> p = d.getParagraph(i))
            keptParagraphs.emplace_back(*p, i);
}

void FTCUndoBase::restoreKeptParagraphs() const {
    if (keptParagraphs.empty())
        return;
    FTDocument& d = document();
    // Read before the first paragraph is restored and set again after the last, which is what
    // keeps the caret in place.
    const FTInsertionOffset caret = d.getInsertionOffset();
    for (const FTCUndoKeptParagraph& kept : keptParagraphs)
        kept.restore(d);
    placeCaret(caret);
}

const std::vector<std::shared_ptr<FTObject>>& FTCUndoBase::joinedRuns(size_t i) const {
    // Static, so the returned reference outlives the call; joinedEmptyRuns may hold fewer entries
    // than obj.
    static const std::vector<std::shared_ptr<FTObject>> none;
    return i < joinedEmptyRuns.size() ? joinedEmptyRuns[i] : none;
}

const FTInsertionOffset& FTCUndoBase::required(const std::optional<FTInsertionOffset>& position) {
    if (!position)
        throw NilObjectException(QStringLiteral("nil position"));
    return *position;
}
