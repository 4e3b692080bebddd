/*
 * Records edits as steps on the base class's stack and keeps an empty typing item above them for
 * the next key to use. Save operations build an item and hand it to push, which drops outdated
 * redo steps and opens that typing item; typed keys and deletion keys may extend a step already
 * there instead. afterUndo and newInsertionFlag refuse such joining, while replaying tells push
 * that the step comes from a redo. Undo and redo hold the control's updates while the base class
 * works, and give the former setting back even when it throws.
 */
#include "textengine/undo/FTCUndoManager.h"

#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoBackspace.h"
#include "textengine/undo/FTCUndoContent.h"
#include "textengine/undo/FTCUndoDelete.h"
#include "textengine/undo/FTCUndoDrop.h"
#include "textengine/undo/FTCUndoForwardDelete.h"
#include "textengine/undo/FTCUndoImage.h"
#include "textengine/undo/FTCUndoLineSpacing.h"
#include "textengine/undo/FTCUndoMargins.h"
#include "textengine/undo/FTCUndoMove.h"
#include "textengine/undo/FTCUndoPage.h"
#include "textengine/undo/FTCUndoPageBreak.h"
#include "textengine/undo/FTCUndoParagraph.h"
#include "textengine/undo/FTCUndoPaste.h"
#include "textengine/undo/FTCUndoTyping.h"

#include <algorithm>

FTCUndoManager::FTCUndoManager(FormattedText* control, int limit)
    : UndoManager(limit == 0 ? 1 : limit), doc(control ? control->getDoc() : nullptr), parentControl(control) {}

FTCUndoManager::~FTCUndoManager() {
    // The base version is called by name because this class's own clear would push a new typing
    // item, which needs the document.
    UndoManager::clear();
    doc = nullptr;
    parentControl = nullptr;
}

FTDocument& FTCUndoManager::document() const { return *requireObject(doc, "document"); }

FTInsertionOffset FTCUndoManager::caretPosition() const { return document().getInsertionOffset(); }

// Empty means a typing item that reports itself not undoable; a top item of another kind does not
// count, even when it cannot be undone.
bool FTCUndoManager::topIsEmptyTyping() const {
    const Item top = peek(0);
    return top && dynamic_cast<FTCUndoTyping*>(top.get()) && !top->isUndoable();
}

void FTCUndoManager::popEmptyTop() {
    // The redo steps are set aside before the pop and put back after it, so they survive whatever
    // the pop does to the redo list.
    std::vector<Item> keep = takeRedoItems();
    pop();
    setRedoItems(std::move(keep));
}

void FTCUndoManager::clear() {
    UndoManager::clear();
    afterUndo = false;
    // The stack is already empty here, so this finds no top item to finish or drop and just
    // pushes.
    startNewInsertion();
}

void FTCUndoManager::dispose() {
    UndoManager::clear();
    afterUndo = false;
}

QString FTCUndoManager::getUndoName() const {
    const Item top = peek(0);
    if (!top)
        return QString();
    // With an empty typing item above a paste the answer is the paste's name; with nothing below
    // the typing item it is an empty string.
    if (topIsEmptyTyping()) {
        const Item below = peek(1);
        return below ? below->getUndoName() : QString();
    }
    return top->getUndoName();
}

bool FTCUndoManager::isUndoable() const {
    const Item top = peek(0);
    if (!top)
        return false;
    if (topIsEmptyTyping()) {
        const Item below = peek(1);
        return below && below->isUndoable();
    }
    return top->isUndoable();
}

void FTCUndoManager::push(Item item) {
    if (!item)
        return;
    // Keeps empty typing items from piling up: pushing B onto A, empty typing gives A, B, and then
    // A, B, empty typing when nothing is selected.
    if (topIsEmptyTyping())
        popEmptyTop();
    const bool typing = dynamic_cast<FTCUndoTyping*>(item.get()) != nullptr;
    // A new step changes the document: the undone steps would replay onto other text.
    if (!typing && !replaying)
        discardRedoItems();
    UndoManager::push(item);
    // While something is selected no typing item is opened; a key typed next finds this step on
    // top, and saveTyping then opens an item at the key's own position. The base push is used so
    // that the typing item does not come back through this method.
    if (!typing && !document().isSelected(false))
        UndoManager::push(std::make_shared<FTCUndoTyping>(this, caretPosition()));
    newInsertionFlag = false;
    afterUndo = false;
}

void FTCUndoManager::undo() {
    if (!peek(0))
        return;
    if (topIsEmptyTyping())
        popEmptyTop();
    FormattedText& control = *requireObject(parentControl, "control");
    // A picture selected for resizing would take the step's deletions for itself.
    document().deselectResizePictures();
    // The earlier setting is remembered rather than assumed to be off, so an undo run by a caller
    // that already holds updates does not release them too soon.
    const bool previous = control.setInhibitUpdates(true);
    try {
        UndoManager::undo();
    } catch (...) {
        control.setInhibitUpdates(previous);
        throw;
    }
    control.setInhibitUpdates(previous);
    afterUndo = true;
    document().markDirtyParagraphsForSpellCheck();
    control.update(true, true, 0);
}

void FTCUndoManager::redo() {
    FormattedText& control = *requireObject(parentControl, "control");
    // Tested before the deselection below, so a Redo with nothing to replay leaves the user's
    // selection alone.
    if (!getRedoItem())
        return;
    // The step goes back where it was recorded; a selection made since is the user's, not
    // the step's, and must not be typed over.
    document().deselectAll();
    document().deselectResizePictures();
    const bool previous = control.setInhibitUpdates(true);
    // Pushes made during the replay then keep the steps still waiting. The flag is cleared on both
    // ways out, since one left on would let later edits keep redo steps that no longer fit the
    // text.
    replaying = true;
    try {
        UndoManager::redo();
    } catch (...) {
        replaying = false;
        control.setInhibitUpdates(previous);
        throw;
    }
    replaying = false;
    control.setInhibitUpdates(previous);
    document().markDirtyParagraphsForSpellCheck();
    control.update(true, true, 0);
}

void FTCUndoManager::startNewInsertion() { startNewInsertion(document().newInsertionOffset(0, 0)); }

void FTCUndoManager::startNewInsertion(const FTInsertionOffset& position) {
    // The test is isUndoable alone, whatever the item's kind: a step with something to undo is
    // finished and stays, any other is dropped without costing the redo steps.
    if (const Item top = peek(0)) {
        if (top->isUndoable())
            top->finish();
        else
            popEmptyTop();
    }
    push(std::make_shared<FTCUndoTyping>(this, position));
    // Set after the push, because push clears it.
    newInsertionFlag = true;
}

void FTCUndoManager::saveTyping(const QString& key, const FTInsertionOffset& position) {
    // Every key changes the document, one that goes on in a redone typing step too.
    discardRedoItems();
    auto* top = dynamic_cast<FTCUndoTyping*>(peek(0).get());
    // A key joins the top item only when that is a typing step already undoable and no undo came
    // since. An empty typing item is replaced rather than filled, so the step starts at this key's
    // position and not where the item was opened.
    if (!top || !top->isUndoable() || afterUndo) {
        startNewInsertion(position);
        // Looked up again because startNewInsertion changed the top of the stack, and the item the
        // old pointer named may be gone.
        top = dynamic_cast<FTCUndoTyping*>(peek(0).get());
    }
    requireObject(top, "typing item")->addKey(position, key);
}

template <typename T>
void FTCUndoManager::saveDeletionKey(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret,
                                     Runs joinedInto, KeyParagraphs before) {
    // A key joins only the run right below the open typing item that its previous key left.
    // It changes the document even when it joins a redone step: the undone steps go.
    discardRedoItems();
    T* target = nullptr;
    // Three Backspaces in a row make one step: the first pushes it and push puts an empty typing
    // item above; the second and third find that item on top and their step at peek(1). A
    // startNewInsertion in between sets newInsertionFlag, so the next key opens a new step. The
    // cast keeps Backspace and Forward Delete apart.
    if (!newInsertionFlag && !afterUndo && topIsEmptyTyping())
        target = dynamic_cast<T*>(peek(1).get());
    if (target) {
        target->paragraphPosition = caret.clone();
    } else {
        auto item = std::make_shared<T>(this, caret);
        target = item.get();
        push(item);
        // Only the first key's caret paragraph is kept, since by a later key the step itself has
        // already changed the text there.
        if (before.caret)
            target->keptParagraphs.push_back(std::move(*before.caret));
    }
    // A paragraph a join takes in is as it was before the step: it is kept under its place
    // then. Forward Delete's joins each took in the paragraph after the caret's.
    if (before.joined) {
        // Example: a step at paragraph 2 has already joined two paragraphs, so obj holds two of
        // them. The next join takes in what is now paragraph 3, but before the step it was
        // paragraph 5, hence the shift by 2. Backspace joins reach towards the start, where
        // earlier joins of the step moved nothing, so their index stands.
        if constexpr (std::is_same_v<T, FTCUndoForwardDelete>) {
            const auto joins = std::count_if(target->obj.begin(), target->obj.end(), [](const auto& entry) {
                return dynamic_cast<const FTParagraph*>(entry.get()) != nullptr;
            });
            before.joined->moveIndex(static_cast<int>(joins));
        }
        target->keptParagraphs.push_back(std::move(*before.joined));
    }
    // Added after the count above, which must see the earlier joins only. The two lists grow
    // together, one entry per key, so the same index in both belongs to the same key; a key
    // without runs still adds an empty entry.
    target->obj.push_back(std::move(removed));
    target->joinedEmptyRuns.push_back(std::move(joinedInto));
}

void FTCUndoManager::saveBackspace(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret,
                                   Runs joinedInto, KeyParagraphs before) {
    saveDeletionKey<FTCUndoBackspace>(std::move(removed), caret, std::move(joinedInto), std::move(before));
}

void FTCUndoManager::saveForwardDelete(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret,
                                       Runs joinedInto, KeyParagraphs before) {
    saveDeletionKey<FTCUndoForwardDelete>(std::move(removed), caret, std::move(joinedInto), std::move(before));
}

void FTCUndoManager::saveContent(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const QString& before, const QString& after) {
    push(std::make_shared<FTCUndoContent>(this, name, start, end, before, after));
}

void FTCUndoManager::saveDelete(const QString& name, const QString& content, const FTInsertionOffset& start,
                                const FTInsertionOffset& end) {
    push(std::make_shared<FTCUndoDelete>(this, name, start, end, content));
}

void FTCUndoManager::savePaste(const FTInsertionOffset& start, const FTInsertionOffset& selectionEnd,
                               const FTInsertionOffset& newEnd, const QString& replaced, const QString& inserted,
                               const FTUtilities::ParagraphFormat& first, Runs emptyRuns) {
    saveCustomInsertion(QStringLiteral("Paste"), start, selectionEnd, newEnd, replaced, inserted, first,
                        std::move(emptyRuns));
}

void FTCUndoManager::saveWholeDocumentEdit(const FTInsertionOffset& endBefore, const QString& before,
                                           const FTUtilities::ParagraphFormat& first,
                                           const FTInsertionOffset& caret,
                                           const std::optional<FTInsertionOffset>& selectionStart,
                                           const std::optional<FTInsertionOffset>& selectionEnd) {
    FTDocument& d = document();
    const FTInsertionOffset begin = d.newInsertionOffset(0, 0);
    // The document is read as it stands now, so the edit must be finished before this call. With
    // no paragraphs, last is 0 rather than -1 and the end falls at offset 0.
    const int last = std::max(d.getParagraphCount() - 1, 0);
    const std::shared_ptr<FTParagraph> p = d.getParagraph(last);
    const FTInsertionOffset end = d.newInsertionOffset(last, p ? p->getLength() : 0);
    auto item = std::make_shared<FTCUndoPaste>(QStringLiteral("Paste"), this, begin, endBefore, end, before,
                                               d.getXML(begin, end), first);
    item->keepPlace(caret, selectionStart, selectionEnd);
    push(item);
}

void FTCUndoManager::saveCustomInsertion(const QString& name, const FTInsertionOffset& start,
                                         const FTInsertionOffset& selectionEnd, const FTInsertionOffset& newEnd,
                                         const QString& replaced, const QString& inserted,
                                         const FTUtilities::ParagraphFormat& first, Runs emptyRuns) {
    auto item = std::make_shared<FTCUndoPaste>(name, this, start, selectionEnd, newEnd, replaced, inserted, first);
    item->emptyRunsBefore = std::move(emptyRuns);
    push(item);
}

void FTCUndoManager::saveDrop(const FTInsertionOffset& dropStart, const FTInsertionOffset& dropEnd,
                              const QString& content, const FTInsertionOffset& selectionStart,
                              const FTInsertionOffset& selectionEnd,
                              const FTUtilities::ParagraphFormat& first) {
    push(std::make_shared<FTCUndoDrop>(this, dropStart, dropEnd, content, selectionStart, selectionEnd,
                                       first));
}

void FTCUndoManager::saveMove(const FTInsertionOffset& sourceStart, const FTInsertionOffset& destinationStart,
                              const FTInsertionOffset& destinationEnd, const QString& content,
                              const FTUtilities::ParagraphFormat& first,
                              const FTUtilities::ParagraphFormat& last,
                              const std::optional<FTUtilities::ParagraphFormat>& sourceRest,
                              const std::optional<FTUtilities::ParagraphFormat>& dropRest,
                              Runs sourceRestRuns, Runs dropRestRuns) {
    // The item's constructor reads the formats and XML at the destination from the document, so
    // the content must already be there.
    auto item = std::make_shared<FTCUndoMove>(this, sourceStart, destinationStart, destinationEnd, content, first, last);
    item->sourceRestPa = sourceRest;
    item->dropRestPa = dropRest;
    item->sourceRestRuns = std::move(sourceRestRuns);
    item->dropRestRuns = std::move(dropRestRuns);
    push(item);
}

void FTCUndoManager::saveLineSpacing(const QString& name, std::vector<double> before, double after) {
    push(std::make_shared<FTCUndoLineSpacing>(this, name, std::move(before), after));
}

void FTCUndoManager::savePageBreak(const FTInsertionOffset& start, const std::optional<FTInsertionOffset>& end,
                                   const QString& content) {
    push(std::make_shared<FTCUndoPageBreak>(this, start, end, content));
}

void FTCUndoManager::saveImageChange(const FTInsertionOffset& position, int oldWidth, int oldHeight, int newWidth,
                                     int newHeight) {
    // Both tests return before push, so a refused or unchanged size costs no redo steps and leaves
    // the open typing item alone.
    if (oldWidth < 1 || oldHeight < 1 || newWidth < 1 || newHeight < 1)
        return;
    if (oldWidth == newWidth && oldHeight == newHeight)
        return;
    push(std::make_shared<FTCUndoImage>(this, QStringLiteral("Image Resize"), position, oldWidth, oldHeight, newWidth,
                                        newHeight));
}

// push leaves a step at peek(0) while something is selected, and otherwise at peek(1) under the
// new typing item, so both places are tried. The match is by type; null means neither fits.
template <typename T> T* FTCUndoManager::twoCallTarget() const {
    if (auto* top = dynamic_cast<T*>(peek(0).get()))
        return top;
    return dynamic_cast<T*>(peek(1).get());
}

void FTCUndoManager::saveOriginalParagraph(const QString& name) {
    FTDocument& d = document();
    FTInsertionOffset start = d.getInsertionOffset();
    FTInsertionOffset end = start;
    if (d.isSelected(false))
        d.getSelectionRange(start, end);
    push(std::make_shared<FTCUndoParagraph>(this, name, start, end));
}

void FTCUndoManager::saveNewParagraph() {
    if (auto* target = twoCallTarget<FTCUndoParagraph>())
        target->setNewContent();
}

void FTCUndoManager::saveOriginalMargins(const QString& name) {
    push(std::make_shared<FTCUndoMargins>(this, name, document().getDisplayMargins()));
}

void FTCUndoManager::saveNewMargins() {
    if (auto* target = twoCallTarget<FTCUndoMargins>())
        target->setNewContent(document().getDisplayMargins());
}

// The page step records getDocumentMargins() where the margins step records getDisplayMargins();
// the second call of a pair must read the same one as the first, or undo and redo would set
// different kinds of values.
void FTCUndoManager::saveOriginalPage(const QString& name) {
    push(std::make_shared<FTCUndoPage>(this, name, document().getDocumentMargins()));
}

void FTCUndoManager::saveNewPage() {
    if (auto* target = twoCallTarget<FTCUndoPage>())
        target->setNewContent(document().getDocumentMargins());
}
