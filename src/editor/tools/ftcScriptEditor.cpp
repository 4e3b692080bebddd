/*
 * Connects the script editor to its base control through callbacks for new documents, the
 * contextual menu, the chosen item and the checking of a paragraph. Building the spelling menu
 * stores the clicked word and its range in sSelectedWord and selectedWordRange, and the choice
 * made later works from these. Learning or ignoring a word, undo and redo are followed by a new
 * check of the paragraphs concerned, so that the marks agree with the text and the word lists.
 */
#include "editor/tools/ftcScriptEditor.h"

#include "editor/tools/SSCESpellChecker.h"
#include "editor/tools/SpellCheckUtilities.h"
#include "editor/tools/clsScriptEditorDoc.h"
#include "platform/FTScrollbar.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

void ftcScriptEditor::attach() {
    // The callbacks capture this, so they may be called only while the editor lives.
    NewDocument = [this] { return NewDocumentHandler(); };
    ConstructContextualMenu = [this](QMenu* base, int x, int y) { return ConstructContextualMenuHandler(base, x, y); };
    ContextualMenuAction = [this](QAction* item) { return ContextualMenuActionHandler(item); };
    SpellCheckParagraph = [this](const QString& text) { return SpellCheckParagraphHandler(text); };
}

std::unique_ptr<FTDocument> ftcScriptEditor::NewDocumentHandler() {
    return std::make_unique<clsScriptEditorDoc>(this, BackgroundColor);
}

namespace {

QAction* addItem(QMenu* base, const QString& text, int tag, bool enabled) {
    // Words come from the document: "&" is a character, never a mnemonic.
    QString caption = text;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* item = base->addAction(caption);
    // An item without a tag carries no data, which ContextualMenuActionHandler reads as 0 and
    // ignores.
    if (tag != 0)
        item->setData(tag);
    item->setEnabled(enabled);
    return item;
}

} // namespace

bool ftcScriptEditor::ConstructContextualMenuHandler(QMenu* base, int x, int y) {
    // On a misspelled word the spelling menu replaces the editing commands altogether; they are
    // added only when it declines.
    if (ConstructSpellCheckMenu(base, x, y))
        return true;
    addItem(base, QStringLiteral("Undo"), Undo, isUndoActionAvailable());
    addItem(base, QStringLiteral("Redo"), Redo, isRedoActionAvailable());
    base->addSeparator();
    addItem(base, QStringLiteral("Cut"), Cut, isCutActionAvailable());
    addItem(base, QStringLiteral("Copy"), Copy, isCopyActionAvailable());
    addItem(base, QStringLiteral("Paste"), Paste, isPasteActionAvailable());
    addItem(base, QStringLiteral("Delete"), Delete, isClearActionAvailable());
    base->addSeparator();
    addItem(base, QStringLiteral("Select All"), SelectAll, true);
    return true;
}

bool ftcScriptEditor::ConstructSpellCheckMenu(QMenu* base, int x, int y) {
    FTDocument* d = getDoc();
    if (!d)
        return false;
    // Cleared before anything can return, so a range from an earlier menu cannot outlive its
    // click.
    selectedWordRange.reset();
    // The word under the pointer, wherever the caret is; beside the text (right of a line's
    // end, above the first line, on a blank) there is none.
    const std::optional<FTInsertionOffset> under = d->findCharacterUnder(x, y);
    FTInsertionOffset start, end;
    QString word;
    // A place strictly inside the word is needed: on the word's first letter that is the
    // place after it.
    for (const int step : {0, 1}) {
        // For a word at offsets 5 to 8, a click on its first letter gives 5, which is the word's
        // edge; step 1 then tries 6, which is inside.
        const std::optional<FTInsertionOffset> at = under ? under->operator_add(step) : std::nullopt;
        FTInsertionOffset first = FTInsertionOffset::unsetOf(d), last = FTInsertionOffset::unsetOf(d);
        // The paragraph test keeps step 1 from running past a paragraph's end and finding a word
        // in the next one.
        if (at && at->paragraph == under->paragraph && d->findWordBoundaryAtOffset(*at, first, last)) {
            start = first;
            end = last;
            word = toQString(d->getText(start, end)).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            break;
        }
    }
    // With no word found, word is still empty and the lookup answers null. The selection has not
    // been touched yet, so a click on a correct word leaves it as it was.
    std::unique_ptr<SSCESuggestionList> suggestions = LookupSpellingSuggestions(word);
    if (!suggestions)
        return false;
    sSelectedWord = word;
    selectedWordRange.emplace(start, end);
    d->deselectAll();
    d->selectSegment(start.paragraph, start.offset, end.paragraph, end.offset);
    update(true, true, 0);
    // The pair replaces the plain tag set by addItem, so the word comes back without the doubled
    // ampersands of the caption.
    for (int i = 0; i < suggestions->count(); ++i)
        addItem(base, suggestions->item(i), Suggestion, true)->setData(QVariantList{int(Suggestion), suggestions->item(i)});
    if (suggestions->count() == 0)
        addItem(base, QStringLiteral("<No Suggestions>"), 0, true);
    base->addSeparator();
    addItem(base, QStringLiteral("Ignore"), Ignore, true);
    addItem(base, QStringLiteral("Learn Word"), LearnWord, true);
    return true;
}

// Null means an empty or accepted word and makes the caller show the editing menu. A list without
// entries is different: the word is still misspelled, and Ignore and Learn Word are offered.
std::unique_ptr<SSCESuggestionList> ftcScriptEditor::LookupSpellingSuggestions(const QString& word) {
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    if (word.isEmpty() || checker.checkWord(word))
        return nullptr;
    std::unique_ptr<SSCESuggestionList> suggestions;
    checker.Suggest(word, kSuggestionDepth, suggestions);
    return suggestions;
}

bool ftcScriptEditor::ContextualMenuActionHandler(QAction* item) {
    if (!item)
        return true;
    // A suggestion carries its tag and its own word (the caption has "&" escaped).
    const QVariant data = item->data();
    // A plain integer tag converts to an empty list, so only a suggestion has two elements; the
    // other items are read through toInt.
    const QVariantList pair = data.toList();
    const int tag = pair.size() == 2 ? pair[0].toInt() : data.toInt();
    switch (tag) {
    case LearnWord:
    case Ignore:
        if (tag == LearnWord)
            SpellCheckUtilities::getSpellChecker().addUserWord(sSelectedWord);
        else
            SpellCheckUtilities::getSpellChecker().addIgnoreWord(sSelectedWord);
        // Every place of the word loses its mark, not only the one clicked.
        CheckMarksOfEveryScript();
        break;
    case Suggestion:
        // Selects the stored range again, so that the replacement goes to the clicked word even if
        // the selection changed while the menu was open.
        if (FTDocument* d = getDoc(); d && selectedWordRange) {
            d->deselectAll();
            d->selectSegment(selectedWordRange->first.paragraph, selectedWordRange->first.offset,
                             selectedWordRange->second.paragraph, selectedWordRange->second.offset);
        }
        ReplaceWord(pair.size() == 2 ? pair[1].toString() : item->text());
        break;
    case Undo:
        editUndoAction();
        break;
    case Redo:
        editRedoAction();
        break;
    case Cut:
        editCutAction();
        break;
    case Copy:
        editCopyAction();
        break;
    case Paste:
        editPasteAction();
        break;
    case Delete:
        editClearAction();
        break;
    case SelectAll:
        selectAll();
        break;
    default:
        // "<No Suggestions>" and anything unknown.
        break;
    }
    return true;
}

// Replaces the selection, or inserts at the caret when there is none, and records one undo step.
// The old range, its XML and the paragraph format are read first, because the insertion changes
// them. Replacing "wrld" at 6 to 10 by "world" gives start 6, end 10 and newEnd 11.
void ftcScriptEditor::ReplaceWord(const QString& newWord) {
    FTDocument* d = getDoc();
    if (ReadOnly || !d)
        return;
    FTInsertionOffset start = d->getInsertionOffset();
    FTInsertionOffset end = start;
    QString replaced;
    if (d->isSelected(false)) {
        d->getSelectionRange(start, end);
        replaced = d->getXML(start, end);
    }
    FTUtilities::ParagraphFormat attributes;
    if (const std::shared_ptr<FTParagraph> paragraph = d->getParagraph(start.paragraph))
        attributes = paragraph->getParagraphFormat();
    {
        // The step is recorded below: the insertion must not clear the history.
        OwnStep own(*this);
        insertText(newWord);
    }
    const FTInsertionOffset newEnd = d->getInsertionOffset();
    const QString inserted = d->getXML(start, newEnd);
    // The step needs both ends: end bounds the text that was replaced, newEnd the text that took
    // its place.
    if (FTCUndoManager* history = getUndoManager())
        history->savePaste(start, end, newEnd, replaced, inserted, attributes);
    callTextChanged();
}

std::vector<FTSpellCheckWord> ftcScriptEditor::SpellCheckParagraphHandler(const QString& text) {
    std::vector<FTSpellCheckWord> words;
    // Returns before getSpellChecker, so an editor with checking off does not cause the lexicons
    // to be opened.
    if (!SpellCheckEnabled)
        return words;
    SSCESpellChecker& checker = SpellCheckUtilities::getSpellChecker();
    int cursor = 0;
    QString errWord, otherWord;
    while (checker.CheckString(text, cursor, errWord, otherWord) == 1) {
        // Counted in code points, like the document's text: a character outside the basic plane is
        // one here but two in a QString.
        const int length = static_cast<int>(errWord.toUcs4().size());
        // Positions count from 1 and include the last letter: "teh" found at cursor 4 becomes 5 to
        // 7, and the search goes on from 7.
        words.emplace_back(cursor + 1, cursor + length);
        // Moves at least one place, since an empty errWord would otherwise repeat the same search
        // without end.
        cursor += std::max(length, 1);
    }
    return words;
}

bool ftcScriptEditor::_EditSelectAll_Action() {
    EditSelectAllAction();
    return true;
}

void ftcScriptEditor::EditSelectAllAction() {
    FTDocument* d = getDoc();
    if (!d)
        return;
    // A single empty paragraph has nothing to select, so caret and selection stay as they are.
    if (d->getParagraphCount() == 1 && d->getParagraph(0) && d->getParagraph(0)->getLength() == 0)
        return;
    selectAll();
}

void ftcScriptEditor::adjustScrollbars() {
    FormattedText::adjustScrollbars();
    // The comparison keeps the bar from shrinking at each call: at Height 200 it becomes 198, and
    // 198 no longer matches.
    if (FTScrollbar* bar = getVScrollbar(); bar && bar->Height() == Height)
        bar->setHeight(Height - 2);
}

void ftcScriptEditor::editUndoAction() {
    checkingWhatChanges([this] { FormattedText::editUndoAction(); });
}

void ftcScriptEditor::editRedoAction() {
    checkingWhatChanges([this] { FormattedText::editRedoAction(); });
}

// Notes the paragraphs' versions, runs the step and checks only paragraphs whose version differs
// afterwards, so the cost follows the size of the change.
void ftcScriptEditor::checkingWhatChanges(const std::function<void()>& step) {
    FTDocument* d = getDoc();
    if (!SpellCheckEnabled || !d) {
        step();
        return;
    }
    const FTDocument::ParagraphVersions before = d->paragraphVersions();
    step();
    // The versions belong to d, so they are of no use if the step has put another document in its
    // place.
    if (getDoc() == d && d->checkChangedParagraphs(before))
        update(true, true, 0);
}

// The word lists are shared, so one added word can make marks wrong in any open editor. The cast
// passes over canvases that show another kind of control, and an editor is redrawn only when its
// check reports a change.
void ftcScriptEditor::CheckMarksOfEveryScript() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (FormattedTextCanvas* canvas : window->findChildren<FormattedTextCanvas*>())
            if (auto* editor = dynamic_cast<ftcScriptEditor*>(&canvas->control()))
                if (FTDocument* d = editor->getDoc(); d && d->checkMarkedParagraphs())
                    editor->update(true, true, 0);
}

void ftcScriptEditor::ClearMarksOfEveryScript() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (FormattedTextCanvas* canvas : window->findChildren<FormattedTextCanvas*>())
            if (auto* editor = dynamic_cast<ftcScriptEditor*>(&canvas->control())) {
                // Switched off before the marks are cleared, so a paragraph checked from now on
                // gets none. This is done even without a document, so one the editor receives
                // later starts unmarked.
                editor->SpellCheckEnabled = false;
                if (editor->getDoc())
                    editor->clearMisspelledIndicators();
            }
}
