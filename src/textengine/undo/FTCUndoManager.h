#pragma once
// The undo history of one text control. Every edit the control records goes through one save
// operation here; typing collects in an open typing item on top of the stack, consecutive
// Backspace or Forward Delete presses in one step, and Undo and Redo run with the control's
// updates held, then update it once.
//
// Redo replays the undone steps, the one undone last first. They wait until something changes
// the document (any push but an open typing item's or a redone step's, and every key typed or
// deleted); caret moves keep them. After an Undo the next typed key or deletion key always
// opens a step of its own.
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTMargins.h"
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/undo/FTCUndoKeptParagraph.h"
#include "textengine/undo/UndoManager.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FormattedText;
class FTBase;
class FTDocument;
class FTObject;

class FTCUndoManager : public UndoManager {
public:
    // Bound to control (which owns the history and outlives it) and its document; limit 0
    // counts 1, so a step and the open typing item above it always fit; -1 keeps everything.
    FTCUndoManager(FormattedText* control, int limit);
    ~FTCUndoManager() override;

    // Empties the history and leaves one empty typing item at the document start.
    void clear() override;
    // Empties the history; nothing is left on the stack. The control calls it when it closes.
    void dispose();
    FormattedText* getControl() const { return parentControl; }
    // The step Undo would undo, looking past an empty typing item; "" when none.
    QString getUndoName() const override;
    bool isUndoable() const override;
    // Drops an empty typing item on top, pushes item and, with nothing selected and item no
    // typing item, an open typing item at the caret above it.
    void push(Item item) override;
    void redo() override;
    void undo() override;

    // A new empty typing item at the document start.
    void startNewInsertion();
    // Closes the current step and opens an empty typing item at position; the next typing or
    // deletion key joins no earlier step.
    void startNewInsertion(const FTInsertionOffset& position);

    // One typed key (its text) at position, the caret before the key goes in.
    void saveTyping(const QString& key, const FTInsertionOffset& position);
    // One Backspace or Forward Delete that removed something with nothing selected: removed is
    // a copy of the removed item (a run cut to the character) or the paragraph a join removed;
    // caret is the caret after the deletion; joinedInto the runs of the empty paragraph a join
    // went into (FTParagraph::copyEmptyRuns). The history keeps removed.
    // before holds the paragraphs the key changed as they were before it: the caret's and,
    // for a join, the other one; Undo gives them back their empty runs.
    using Runs = std::vector<std::shared_ptr<FTObject>>;
    struct KeyParagraphs {
        std::optional<FTCUndoKeptParagraph> caret, joined;
    };
    void saveBackspace(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret, Runs joinedInto = {},
                       KeyParagraphs before = {});
    void saveForwardDelete(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret,
                           Runs joinedInto = {}, KeyParagraphs before = {});
    // Character formatting over start..end, with the range's engine XML before and after.
    void saveContent(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                     const QString& before, const QString& after);
    // The selection start..end about to be deleted, with its engine XML.
    void saveDelete(const QString& name, const QString& content, const FTInsertionOffset& start,
                    const FTInsertionOffset& end);
    // A paste that replaced start..selectionEnd (the caret twice without a selection) and ended
    // at newEnd; replaced and inserted are the engine XML of both; first the attributes of the
    // paragraph at start before the paste, emptyRuns its runs when it was empty
    // (FTParagraph::copyEmptyRuns).
    void savePaste(const FTInsertionOffset& start, const FTInsertionOffset& selectionEnd,
                   const FTInsertionOffset& newEnd, const QString& replaced, const QString& inserted,
                   const FTUtilities::ParagraphFormat& first, Runs emptyRuns = {});
    // An edit all over the document (Replace All, Colour All) as one "Paste" step from
    // before (the document's XML, its end and first paragraph's attributes) to now; its Undo
    // and Redo give back caret (and on Undo the selection) as they were before the edit.
    void saveWholeDocumentEdit(const FTInsertionOffset& endBefore, const QString& before,
                               const FTUtilities::ParagraphFormat& first, const FTInsertionOffset& caret,
                               const std::optional<FTInsertionOffset>& selectionStart,
                               const std::optional<FTInsertionOffset>& selectionEnd);
    // A custom object inserted as savePaste records it, under name.
    void saveCustomInsertion(const QString& name, const FTInsertionOffset& start,
                             const FTInsertionOffset& selectionEnd, const FTInsertionOffset& newEnd,
                             const QString& replaced, const QString& inserted,
                             const FTUtilities::ParagraphFormat& first, Runs emptyRuns = {});
    // Content dropped from outside at dropStart..dropEnd, and the selection the drop found;
    // first the attributes of the paragraph at dropStart before the drop.
    void saveDrop(const FTInsertionOffset& dropStart, const FTInsertionOffset& dropEnd,
                  const QString& content, const FTInsertionOffset& selectionStart,
                  const FTInsertionOffset& selectionEnd, const FTUtilities::ParagraphFormat& first);
    // The selection moved inside the control: its start before the move, its range after it,
    // its XML and its first and last paragraphs' attributes before it; with the content taken
    // out, the attributes of the paragraphs at the source and at the drop, when given, and
    // their runs when they were empty.
    void saveMove(const FTInsertionOffset& sourceStart, const FTInsertionOffset& destinationStart,
                  const FTInsertionOffset& destinationEnd, const QString& content,
                  const FTUtilities::ParagraphFormat& first, const FTUtilities::ParagraphFormat& last,
                  const std::optional<FTUtilities::ParagraphFormat>& sourceRest = std::nullopt,
                  const std::optional<FTUtilities::ParagraphFormat>& dropRest = std::nullopt,
                  Runs sourceRestRuns = {}, Runs dropRestRuns = {});
    // Every paragraph given one line spacing, under name: before holds each paragraph's
    // spacing before the change.
    void saveLineSpacing(const QString& name, std::vector<double> before, double after);
    // A page break at start, in place of start..end with the XML content when end is given.
    void savePageBreak(const FTInsertionOffset& start, const std::optional<FTInsertionOffset>& end,
                       const QString& content);
    // A picture (the character before position) resized, sizes in pixels at scale 1; nothing
    // when a size is below 1 or the size did not change.
    void saveImageChange(const FTInsertionOffset& position, int oldWidth, int oldHeight, int newWidth,
                         int newHeight);
    // Two-call steps: the first before the change (over the selection's or the caret's
    // paragraphs, the margins, the page size), the second after it; the second completes the
    // matching item on top or right below the open typing item, else does nothing.
    void saveOriginalParagraph(const QString& name);
    void saveNewParagraph();
    void saveOriginalMargins(const QString& name);
    void saveNewMargins();
    void saveOriginalPage(const QString& name);
    void saveNewPage();

    // True from a new insertion until the next push.
    bool isNewInsertion() const { return newInsertionFlag; }

private:
    FTDocument& document() const;
    FTInsertionOffset caretPosition() const;
    // The empty typing item on top is dropped; a caret move must not cost the redo steps.
    void popEmptyTop();
    bool topIsEmptyTyping() const;
    template <typename T>
    void saveDeletionKey(std::shared_ptr<FTBase> removed, const FTInsertionOffset& caret, Runs joinedInto,
                         KeyParagraphs before);
    template <typename T> T* twoCallTarget() const;

    FTDocument* doc = nullptr;
    bool newInsertionFlag = false;
    FormattedText* parentControl = nullptr; // back-pointer: the control owns this history
    // Set by an Undo until the next push: the next key must not continue the item then on top.
    bool afterUndo = false;
    // While Redo pushes the step it replayed: the steps still waiting stay.
    bool replaying = false;
};
