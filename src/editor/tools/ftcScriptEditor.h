#pragma once
// The script editor's text control: its document is a clsScriptEditorDoc; it answers the
// document's spelling pass with the words the shared checker flags, builds the contextual menu
// (the checker's suggestions, Ignore and Learn Word for a rejected word under the pointer, else
// the editing commands), leaves an empty script alone on Edit > Select All and keeps its vertical
// scroll bar two pixels shorter than itself.
//
// Life: construct, then attach() (binds the control's events to this class), then open().
#include "textengine/control/FormattedText.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class SSCESuggestionList;

class ftcScriptEditor : public FormattedText {
public:
    using FormattedText::FormattedText;

    // Menu tags of the contextual menu's items.
    enum Tag { LearnWord = 1, Ignore = 2, Suggestion = 3, Undo = 4, Redo = 5, Cut = 6, Copy = 7,
               Paste = 8, Delete = 9, SelectAll = 10 };
    // The depth asked of the engine's suggestions.
    static constexpr int kSuggestionDepth = 25;

    // Whether the control reports misspelled words.
    bool SpellCheckEnabled = true;

    // Fills the control's NewDocument, ConstructContextualMenu, ContextualMenuAction and
    // SpellCheckParagraph events with the handlers below.
    void attach();

    std::unique_ptr<FTDocument> NewDocumentHandler();
    // Appends the contextual menu for the point x, y (display pixels) to base; always true.
    bool ConstructContextualMenuHandler(QMenu* base, int x, int y);
    // Carries out the chosen item by its tag; always true.
    bool ContextualMenuActionHandler(QAction* item);
    // The paragraph's flagged words, 1-based code-point positions of their first and last
    // characters; none while SpellCheckEnabled is off.
    std::vector<FTSpellCheckWord> SpellCheckParagraphHandler(const QString& text);

    // Edit > Select All; true (handled).
    bool _EditSelectAll_Action();
    // Select All, except on a script of one empty paragraph.
    void EditSelectAllAction();
    void adjustScrollbars() override;
    // Undo and Redo check the spelling of the paragraphs they change at once.
    void editUndoAction() override;
    void editRedoAction() override;
    // The marked paragraphs of every open script are checked again (a word was learnt or
    // ignored).
    static void CheckMarksOfEveryScript();
    // Spell Check was switched off: every open script stops checking and loses its marks now.
    static void ClearMarksOfEveryScript();

    // The word the last spelling menu was built for.
    QString SelectedWord() const { return sSelectedWord; }

private:
    bool ConstructSpellCheckMenu(QMenu* base, int x, int y);
    std::unique_ptr<SSCESuggestionList> LookupSpellingSuggestions(const QString& word);
    // Replaces the selection (or inserts at the caret) with newWord as one "Paste" step.
    void ReplaceWord(const QString& newWord);
    // Runs step; while spelling is on, then checks the paragraphs it changed.
    void checkingWhatChanges(const std::function<void()>& step);

    QString sSelectedWord;
    // Where the word of the last spelling menu stands: the menu's action selects it again, as
    // the control puts its caret back before the action runs.
    std::optional<std::pair<FTInsertionOffset, FTInsertionOffset>> selectedWordRange;
};
