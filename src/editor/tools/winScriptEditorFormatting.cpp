// The Home page's text commands and the Format menu's style, size, alignment and line
// spacing: they act through the text control's own commands (each one named undo step) on
// the selection, else the word at the caret, else the typing style.
#include "editor/window/winScriptEditor.h"

#include "common/FLM_Preferences.h"
#include "common/clsPictureButton.h"
#include "scripts/clsScript.h"
#include "common/mPreferences.h"
#include "editor/tools/cboFontComboBox.h"
#include "editor/tools/cboFontSizeComboBox.h"
#include "editor/tools/ftcScriptEditor.h"
#include "editor/window/clsEditorPictureButton.h"
#include "platform/FTScrollbar.h"
#include "platform/PopupMenuChooser.h"
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

namespace {

// These texts are both the menu's labels and the keys that btnChangeCaseArrow_Action looks up to
// turn a choice back into a number, so they must stay distinct.
const QString kLowerCase = QStringLiteral("Lower Case");
const QString kUpperCase = QStringLiteral("Upper Case");
const QString kTitleCase = QStringLiteral("Title Case");

// The engine's word rule: letters, digits, the apostrophe and every code of 128 or more.
bool isWordCharacter(char32_t c) {
    // A code of 128 or more continues a word even when it is punctuation: with an em dash between
    // them, "one" and "two" form a single word and only the "o" is raised. The apostrophe keeps
    // "don't" whole, giving "Don't" and not "Don'T".
    return c >= 128 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'';
}

// A code point above U+FFFF becomes two UTF-16 units here, which is why the callers pass whole
// code points and not single QChars.
QString fromCodePoint(char32_t c) { return QString::fromUcs4(&c, 1); }

// The full title-case form of one code point: a digraph's own title form, else its full upper
// case with everything after the first code point lowered ("ß" gives "Ss").
QString titleCaseOf(char32_t c) {
    // These QChar calls map one code point to one code point. For the digraph U+01C6 the title
    // form U+01C5 differs from the upper form U+01C4, so it is returned at once. For "ß" both
    // calls give "ß" back, and the full mapping below has to supply the two letters.
    const char32_t title = QChar::toTitleCase(c);
    if (title != QChar::toUpper(c))
        return fromCodePoint(title);
    // QString's toUpper may lengthen the text, "ß" becoming "SS"; the first code point is kept and
    // the rest lowered, which gives "Ss". A plain "a" yields the single "A" and the loop does not
    // run.
    const QList<uint> upper = fromCodePoint(c).toUpper().toUcs4();
    // Calling front() on an empty list is undefined, so the character goes back unchanged in that
    // case.
    if (upper.isEmpty())
        return fromCodePoint(c);
    QString out = fromCodePoint(upper.front());
    for (qsizetype i = 1; i < upper.size(); ++i)
        out += fromCodePoint(upper.at(i)).toLower();
    return out;
}

// Each word's first letter in title case, the rest of the word lower case.
QString toTitleCase(const QString& text) {
    // One pass with a single flag: a word character that follows a non-word character starts a
    // word. "it's 3PM" becomes "It's 3pm", because the digit takes the first place of the second
    // word and the letters after it are lowered.
    QString out;
    out.reserve(text.size());
    bool inWord = false;
    // Walking code points and not UTF-16 units keeps a surrogate pair together.
    for (const uint u : text.toUcs4()) {
        const char32_t c = u;
        const bool word = isWordCharacter(c);
        if (word && !inWord)
            out += titleCaseOf(c);
        else if (word)
            out += fromCodePoint(c).toLower();
        else
            out += fromCodePoint(c);
        inWord = word;
    }
    return out;
}

// Counts code points, the unit in which the caret is moved forward in replaceSelectionAsPaste.
// QString::size() would count an emoji outside the basic plane as two and put the caret too far
// on.
int codePoints(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

// Replaces the selection (or inserts at the caret) by plain text taking the style at its
// place, as one "Paste" step, so that Undo puts back exactly what was there and older steps
// never replay onto moved text. The caret ends after the text; nothing stays selected.
void replaceSelectionAsPaste(winScriptEditor& window, const QString& text) {
    // Both pointers are dereferenced unchecked, so the window must have its control and a document
    // before this is called.
    ftcScriptEditor& control = *window.ftcScript();
    FTDocument& doc = *window.getDoc();
    FTInsertionOffset start, end;
    // The old content and its range have to be taken before the insertion, since the undo step
    // needs them and the replaced text is gone afterwards. A start that is still unset means there
    // is no place to insert, and nothing is changed or recorded.
    const QString replaced = doc.getSelectedXML(start, end);
    if (!start.isSet())
        return;
    // The first paragraph's format and empty runs are copied now for the undo step, before the
    // insertion can alter them. If the paragraph can't be fetched, the step gets default values.
    FTUtilities::ParagraphFormat attributes;
    FTCUndoManager::Runs emptyRuns;
    if (const std::shared_ptr<FTParagraph> p = doc.getParagraph(start.paragraph)) {
        attributes = p->getParagraphFormat();
        emptyRuns = p->copyEmptyRuns();
    }
    // The document's own insertion: the control's would clear the history this step keeps.
    doc.insertString(text, nullptr);
    // The new caret is the start moved on by the length of the inserted text: from offset 10, the
    // mark "*" leads to 11. If that position can't be formed, the document's own insertion point
    // is used.
    const std::optional<FTInsertionOffset> after = start.operator_add(codePoints(text));
    const FTInsertionOffset caret = after ? *after : doc.getInsertionOffset();
    // The XML between start and caret is read after the insertion, so the step holds the new text
    // together with the style it took on. Without an undo manager the replacement still happens,
    // but no step is kept.
    if (FTCUndoManager* undo = control.getUndoManager())
        undo->savePaste(start, end, caret, replaced, doc.getXML(start, caret), attributes, std::move(emptyRuns));
    // The text went in through the document and not through the control, so the control is told of
    // the change and refreshed here.
    control.callTextChanged();
    control.update(true, true, 0);
    control.setInsertionPoint(caret, true);
}

} // namespace

// The script is marked as changed for any text change the control reports; a window without a
// script ignores it.
void winScriptEditor::ftcScript_TextChanged() {
    if (m_oScript)
        m_oScript->setModified(true);
}

// Both getters lend out a plain pointer; the window's members go on owning the scroll bars.
FTScrollbar* winScriptEditor::ftcScript_GetHorizontalScrollbar() { return m_hScroll.get(); }
FTScrollbar* winScriptEditor::ftcScript_GetVerticalScrollbar() { return m_vScroll.get(); }

// True when the document reports a selection that covers nothing: both ends at the same offset, or
// neither end set. No document or no selection gives false.
bool winScriptEditor::HasEmptySelection() {
    FTDocument* doc = getDoc();
    if (!doc || !doc->isSelected(false))
        return false;
    FTInsertionOffset start, end;
    doc->getSelectionRange(start, end);
    return (start.isSet() && start.operator_compare(&end) == 0) || (!start.isSet() && !end.isSet());
}

// Turns a selection of zero length into a plain caret at its end, so that the commands that call
// this first meet either real selected text or a caret. Any other selection is left as it is.
void winScriptEditor::FixEmptySelection() {
    if (!HasEmptySelection())
        return;
    FTDocument* doc = getDoc();
    FTInsertionOffset start, end;
    // The range is read before deselectAll, as the end is needed afterwards to place the caret.
    doc->getSelectionRange(start, end);
    doc->deselectAll();
    if (end.isSet())
        doc->setInsertionPoint(end, true);
}

// Only the first selected paragraph decides, whatever the others hold. The document itself must
// exist; an empty list or a null first entry counts as no indent.
bool winScriptEditor::HasIndent() {
    const auto paragraphs = getDoc()->getSelectedParagraphs();
    return !paragraphs.empty() && paragraphs.front() && paragraphs.front()->getParagraphAttributes().firstIndent > 0;
}

// Switches the first selected paragraph between no indent and 1.0, and leaves the others in the
// selection alone. Any positive indent counts as on: 0.5 goes to 0, and the next call sets 1.0.
void winScriptEditor::Indent() {
    const auto paragraphs = getDoc()->getSelectedParagraphs();
    if (paragraphs.empty() || !paragraphs.front())
        return;
    FTParagraph& first = *paragraphs.front();
    first.setFirstIndent(first.getParagraphAttributes().firstIndent > 0 ? 0.0 : 1.0);
    // The indent was written straight to the paragraph, so the refresh and the script's modified
    // mark are done here.
    m_ftcScript->update(true, true, 0);
    if (m_oScript)
        m_oScript->setModified(true);
}

// ---- Character styles, size, alignment ----

void winScriptEditor::changeFontSize(int size) {
    FixEmptySelection();
    m_ftcScript->changeSize(size);
}

// The codes 1 left, 2 centre and 3 right are the ones UpdateStyleControls compares with the
// control's selectionAlignment, so the two must stay in step. Another code changes no alignment.
void winScriptEditor::changeAlignment(int alignment) {
    FixEmptySelection();
    switch (alignment) {
    case 1: m_ftcScript->changeLeftAlignment(); break;
    case 2: m_ftcScript->changeCenterAlignment(); break;
    case 3: m_ftcScript->changeRightAlignment(); break;
    default: break;
    }
}

// code: 0 plain, 1 bold, 2 italic, 3 underline, 4 strikethrough.
void winScriptEditor::styleCommand(int code, clsEditorPictureButton* button) {
    FixEmptySelection();
    ftcScriptEditor& c = *m_ftcScript;
    switch (code) {
    case 0: c.changePlainStyle(); break;
    case 1: c.changeBoldStyle(); break;
    case 2: c.changeItalicStyle(); break;
    case 3: c.changeUnderlineStyle(); break;
    case 4: c.changeStrikeThrough(); break;
    // An unknown code leaves before the button is touched.
    default: return;
    }
    if (!button)
        return;
    // The button shows what the selection reports after the command, not the opposite of its
    // earlier value. The last branch reads the underline, so a button may be passed only with the
    // codes 1, 2 and 3.
    button->setValue(code == 1 ? c.selectionBold(false) : code == 2 ? c.selectionItalic(false)
                                                                    : c.selectionUnderline(false));
}

// The comma runs the command first and then yields true, which marks the menu item as handled. The
// menu handlers pass no button.
bool winScriptEditor::_StylePlain_Action() { return styleCommand(0, nullptr), true; }
bool winScriptEditor::_StyleBold_Action() { return styleCommand(1, nullptr), true; }
bool winScriptEditor::_StyleItalic_Action() { return styleCommand(2, nullptr), true; }
bool winScriptEditor::_StyleUnderline_Action() { return styleCommand(3, nullptr), true; }
bool winScriptEditor::_StyleStrikeThrough_Action() { return styleCommand(4, nullptr), true; }
bool winScriptEditor::_AlignmentLeft_Action() { return changeAlignment(1), true; }
bool winScriptEditor::_AlignmentCenter_Action() { return changeAlignment(2), true; }
bool winScriptEditor::_AlignmentRight_Action() { return changeAlignment(3), true; }

void winScriptEditor::btnBold_Action() { styleCommand(1, btnBold); }
void winScriptEditor::btnItalic_Action() { styleCommand(2, btnItalic); }
void winScriptEditor::btnUnderline_Action() { styleCommand(3, btnUnderline); }
// The hidden strikethrough button does what Format > Strikethrough does.
void winScriptEditor::cvStrikethrough_Action() { styleCommand(4, nullptr); }
void winScriptEditor::btnAlignLeft_Action() {
    // The three alignment buttons exclude one another, so all the style controls are read again
    // after the change and the previously lit button goes out.
    changeAlignment(1);
    UpdateStyleControls();
}
void winScriptEditor::btnAlignCenter_Action() {
    changeAlignment(2);
    UpdateStyleControls();
}
void winScriptEditor::btnAlignRight_Action() {
    changeAlignment(3);
    UpdateStyleControls();
}

void winScriptEditor::btnIndent_Action() {
    FixEmptySelection();
    Indent();
    UpdateStyleControls();
}

void winScriptEditor::cboFont_FontChanged() { changeFont(cboFont->Font()); }

void winScriptEditor::cboFontSize_FontSizeChanged() {
    // A size of 0 is no size to apply and is ignored.
    if (cboFontSize->FontSize() != 0)
        changeFontSize(cboFontSize->FontSize());
}

// ---- Edit buttons ----

void winScriptEditor::btnCopy_Action() {
    // This and the next four handlers test the button themselves, so a call that arrives while the
    // button is disabled does nothing.
    if (btnCopy->isEnabled())
        m_ftcScript->editCopyAction();
}
void winScriptEditor::btnCut_Action() {
    if (btnCut->isEnabled())
        m_ftcScript->editCutAction();
}
void winScriptEditor::btnPaste_Action() {
    if (btnPaste->isEnabled())
        m_ftcScript->editPasteAction();
}
void winScriptEditor::btnUndo_Action() {
    // The control's own override runs here, which also checks the spelling of the paragraphs that
    // the step changes.
    if (btnUndo->isEnabled())
        m_ftcScript->editUndoAction();
}
void winScriptEditor::btnRedo_Action() {
    if (btnRedo->isEnabled())
        m_ftcScript->editRedoAction();
}

// ---- Change of case and the cue mark ----

void winScriptEditor::btnChangeCaseArrow_Action() {
    // This menu only stores the mode for the next btnChangeCase_Action; it does not touch the
    // text.
    const int mode = mPreferences::ChangeCase();
    PopupMenuRequest request;
    request.parent = this;
    // The position in this list is the number that gets stored, and ChangeCase switches on it:
    // "Title Case" is at index 2 and is read back as case 2. Reordering the items would change
    // what a stored setting means.
    request.items = {kLowerCase, kUpperCase, kTitleCase};
    request.checked = mode == 1 ? kUpperCase : mode == 2 ? kTitleCase : kLowerCase;
    const std::optional<QString> chosen = popUpMenu(request);
    if (!chosen)
        return;
    const int index = static_cast<int>(request.items.indexOf(*chosen));
    if (index >= 0)
        FLM_Preferences::SetIntegerValue(QStringLiteral("ChangeCase"), index);
}

void winScriptEditor::btnChangeCase_Action() {
    FixEmptySelection();
    ChangeCase();
}

// Converts the selected text by the stored mode and puts it back through replaceSelectionAsPaste,
// so one Undo restores the original. It needs a document and a range with both ends set.
void winScriptEditor::ChangeCase() {
    FTDocument* doc = getDoc();
    FTInsertionOffset start = FTInsertionOffset::unsetOf(doc);
    FTInsertionOffset end = FTInsertionOffset::unsetOf(doc);
    doc->getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet())
        return;
    const QString text = toQString(doc->getText(start, end));
    if (text.isEmpty())
        return;
    QString converted;
    // The result may be longer than the source: "straße" has 6 code points and "STRASSE" 7. The
    // caret is therefore counted from the converted text. A stored mode outside 0 to 2 changes
    // nothing and leaves no undo step.
    switch (mPreferences::ChangeCase()) {
    case 0: converted = text.toLower(); break;
    case 1: converted = text.toUpper(); break;
    case 2: converted = toTitleCase(text); break;
    default: return;
    }
    replaceSelectionAsPaste(*this, converted);
}

// The cue mark is an ordinary asterisk in the text; selected text is replaced by it.
void winScriptEditor::btnCuePoint_Action() { replaceSelectionAsPaste(*this, QStringLiteral("*")); }

// ---- The style controls ----

void winScriptEditor::UpdateStyleControls() {
    // While the selection is empty the controls keep what they showed last.
    if (HasEmptySelection())
        return;
    ftcScriptEditor& c = *m_ftcScript;
    cboFont->setFont(c.selectionFontName());
    const std::pair<clsEditorPictureButton*, bool> styles[] = {
        {btnBold, c.selectionBold(false)},
        {btnItalic, c.selectionItalic(false)},
        {btnUnderline, c.selectionUnderline(false)},
    };
    for (const auto& [button, on] : styles)
        if (button->Value() != on)
            button->setValue(on);
    cboFontSize->setFontSize(c.selectionFontSize());
    // At most one button is lit, since each is compared with the same value: 2 turns centre on and
    // the other two off. A value outside 1 to 3 turns all three off.
    const int alignment = c.selectionAlignment();
    const std::pair<clsEditorPictureButton*, int> alignments[] = {
        {btnAlignLeft, 1}, {btnAlignCenter, 2}, {btnAlignRight, 3}};
    for (const auto& [button, a] : alignments)
        if (button->Value() != (alignment == a))
            button->setValue(alignment == a);
}

// ---- Size and line spacing menus ----

#define SIZE_ACTION(n)                                                                                          \
    bool winScriptEditor::_Size##n##_Action() {                                                                 \
        changeFontSize(n);                                                                                      \
        return true;                                                                                            \
    }
// Each line defines one menu handler, so SIZE_ACTION(9) becomes _Size9_Action, which calls
// changeFontSize(9). A further size needs its line here and a matching declaration in the class.
SIZE_ACTION(9)
SIZE_ACTION(10)
SIZE_ACTION(12)
SIZE_ACTION(14)
SIZE_ACTION(18)
SIZE_ACTION(24)
SIZE_ACTION(32)
SIZE_ACTION(48)
SIZE_ACTION(72)
#undef SIZE_ACTION

void winScriptEditor::setLineSpacing(double spacing) {
    // Sets every paragraph of the document, not only the selected ones. It records no undo step
    // and leaves the modified mark alone; lineSpacingStep and lineSpacingCommand add those.
    FTDocument* doc = getDoc();
    for (int i = 0; i < doc->getParagraphCount(); ++i)
        if (const std::shared_ptr<FTParagraph> p = doc->getParagraph(i))
            p->setLineSpacing(spacing);
    m_ftcScript->update(true, true, 0);
}

// A spacing is a step of its own: an older step undone later meets the spacing it was
// recorded with.
bool winScriptEditor::lineSpacingStep(double spacing) {
    FTDocument* doc = getDoc();
    std::vector<double> before;
    bool changes = false;
    for (int i = 0; i < doc->getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> p = doc->getParagraph(i);
        // One entry is stored per paragraph, with 1.0 standing in for one that can't be fetched,
        // so that entry i always belongs to paragraph i.
        before.push_back(p ? p->getLineSpacing() : 1.0);
        // The comparison uses the bounded form of the request and not the raw number. With
        // paragraphs at 1.0 and 1.5 and a request of 1.5, the first one alone makes this a change.
        changes = changes || (p && p->getLineSpacing() != FTParagraph::boundedLineSpacing(spacing));
    }
    // If all paragraphs already have the spacing, no empty step enters the history, and the false
    // result keeps lineSpacingCommand from marking the script.
    if (!changes)
        return false;
    // The old spacings must be complete by now, because this call overwrites them.
    setLineSpacing(spacing);
    if (FTCUndoManager* undo = m_ftcScript->getUndoManager())
        undo->saveLineSpacing(QStringLiteral("Line Spacing"), std::move(before), spacing);
    return true;
}

// The user's line spacing changes the script, unlike the settings' re-application.
void winScriptEditor::lineSpacingCommand(double spacing) {
    // The step stands first on purpose: with the operands swapped, a window without a script would
    // skip the spacing change itself.
    if (lineSpacingStep(spacing) && m_oScript)
        m_oScript->setModified(true);
}

// In these names 15 and 25 stand for 1.5 and 2.5.
bool winScriptEditor::_LineSpacing_1_Action() { return lineSpacingCommand(1.0), true; }
bool winScriptEditor::_LineSpacing_15_Action() { return lineSpacingCommand(1.5), true; }
bool winScriptEditor::_LineSpacing_2_Action() { return lineSpacingCommand(2.0), true; }
bool winScriptEditor::_LineSpacing_25_Action() { return lineSpacingCommand(2.5), true; }
bool winScriptEditor::_LineSpacing_3_Action() { return lineSpacingCommand(3.0), true; }
