#pragma once
// Base of every item of the text control's undo history: the step's name, the history that
// built it and what the key-by-key items and the range items keep. Its undo and redo do
// nothing; the item classes replay their edits through the document's own operations and
// never redraw (the history holds the control's updates around them).
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/objects/FTBase.h"
#include "textengine/undo/FTCUndoKeptParagraph.h"
#include "textengine/undo/UndoItemInterface.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class FTCUndoManager;
class FTDocument;
class FTObject;

class FTCUndoBase : public FTBase, public UndoItemInterface {
public:
    // Bound to manager's control and that control's document. Throws NilObjectException for a
    // null manager or a history without a control.
    FTCUndoBase(FTCUndoManager* manager, const QString& name);
    ~FTCUndoBase() override;

    void finish() override {}
    QString getUndoName() const override { return undoName; }
    bool isRedoable() const override { return true; }
    bool isUndoable() const override { return true; }
    void redo() override {}
    void undo() override {}

    // Engine XML the item keeps as its single text.
    QString content;
    std::optional<FTInsertionOffset> endPosition;
    // What the key-by-key deletion items collect, one entry a key; never part of a document.
    std::vector<std::shared_ptr<FTBase>> obj;
    // Beside each entry of obj: when the key joined a paragraph onto an empty one, that
    // paragraph's runs, which set the font typed there; else none.
    std::vector<std::vector<std::shared_ptr<FTObject>>> joinedEmptyRuns;
    // The paragraphs the step changed, as they were before it (a key-by-key deletion: before
    // its first change to each): Undo gives them back their runs once the characters are back.
    std::vector<FTCUndoKeptParagraph> keptParagraphs;
    // The runs of the empty paragraph the step's text went into (FTParagraph::copyEmptyRuns),
    // which set the font typed there: Undo gives them back. None when it held a character.
    std::vector<std::shared_ptr<FTObject>> emptyRunsBefore;
    // The caret of the key-by-key deletion items.
    std::optional<FTInsertionOffset> paragraphPosition;
    // The history that built the item; it owns the item.
    FTCUndoManager* parent = nullptr;
    std::optional<FTInsertionOffset> startPosition;
    QString undoName;

protected:
    // The edited document; throws NilObjectException when the control has none any more.
    FTDocument& document() const;
    // The caret at position with its bias, x not recomputed.
    void placeCaret(const FTInsertionOffset& position) const;
    // Selects from start to end.
    void select(const FTInsertionOffset& start, const FTInsertionOffset& end) const;
    // A position of position's place in this item's document.
    FTInsertionOffset rebind(const FTInsertionOffset& position) const;
    // Keeps the document's paragraphs first..last as they are now.
    void keepParagraphs(int first, int last);
    // Gives every kept paragraph its runs back (FTCUndoKeptParagraph::restore); the caret
    // stays where it is.
    void restoreKeptParagraphs() const;
    // joinedEmptyRuns of obj's entry i; none when not kept.
    const std::vector<std::shared_ptr<FTObject>>& joinedRuns(size_t i) const;
    // The set position or NilObjectException.
    static const FTInsertionOffset& required(const std::optional<FTInsertionOffset>& position);
};
