// The editor's search operations, which the shared find window calls on the current editor:
// a literal, case-ignoring search of each paragraph's plain text (a picture reads as a
// blank), counted in characters, between two document positions.
#include "editor/window/winScriptEditor.h"

#include "scripts/clsScript.h"
#include "editor/tools/ftcScriptEditor.h"
#include "platform/TextSearch.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <algorithm>

namespace {

// The end of document: the last paragraph at its length.
FTInsertionOffset endOf(FTDocument& document) {
    const int last = std::max(document.getParagraphCount() - 1, 0);
    const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(last);
    return FTInsertionOffset(&document, last, paragraph ? paragraph->getLength() : 0, false);
}

int lengthOf(const QString& text) { return static_cast<int>(toText(text).size()); }

FTUtilities::ParagraphFormat attributesAt(FTDocument& document, int paragraph) {
    const std::shared_ptr<FTParagraph> p = document.getParagraph(paragraph);
    return p ? p->getParagraphFormat() : FTUtilities::ParagraphFormat();
}

// The whole document before an edit all over it: its end, XML, first paragraph's attributes,
// and the caret and selection the edit's undo gives back.
struct WholeDocument {
    FTInsertionOffset end;
    QString xml;
    FTUtilities::ParagraphFormat first;
    FTInsertionOffset caret;
    std::optional<FTInsertionOffset> selectionStart, selectionEnd;
};

WholeDocument wholeDocument(FTDocument& document) {
    const FTInsertionOffset end = endOf(document);
    WholeDocument whole{end, document.getXML(FTInsertionOffset(&document, 0, 0, false), end),
                        attributesAt(document, 0), document.getInsertionOffset(), std::nullopt, std::nullopt};
    if (document.isSelected(false)) {
        FTInsertionOffset s, e;
        document.getSelectionRange(s, e);
        whole.selectionStart = s;
        whole.selectionEnd = e;
    }
    return whole;
}

// One "Paste" step from the whole document before to the whole document now. Occurrences lie
// anywhere, so a narrower step would leave older steps replaying on moved text.
void saveWholeDocumentStep(FormattedText& control, const WholeDocument& before) {
    if (FTCUndoManager* undo = control.getUndoManager())
        undo->saveWholeDocumentEdit(before.end, before.xml, before.first, before.caret, before.selectionStart,
                                    before.selectionEnd);
}

// After a change anywhere in the document: its undo step, the redraw, the script modified.
void finishWholeDocumentChange(winScriptEditor& editor, const WholeDocument& before) {
    saveWholeDocumentStep(*editor.ftcScript(), before);
    editor.ftcScript()->update(true, true, 0);
    if (const std::shared_ptr<clsScript> script = editor.Script())
        script->setModified(true);
}

} // namespace

FTInsertionOffset winScriptEditor::Find(FTDocument& document, const FTInsertionOffset& start,
                                        const FTInsertionOffset& end, const QString& find) {
    const Text needle = toText(find);
    if (!needle.empty() && start.isSet() && end.isSet()) {
        for (int i = start.paragraph; i <= end.paragraph; ++i) {
            const std::shared_ptr<FTParagraph> paragraph = document.getParagraph(i);
            if (!paragraph)
                break;
            Text text = paragraph->getText(false);
            if (i == end.paragraph)
                text.resize(std::min(text.size(), static_cast<size_t>(std::max(end.offset, 0))));
            const size_t from = i == start.paragraph ? static_cast<size_t>(std::max(start.offset, 0)) : 0;
            const size_t at = findFolded(text, needle, from);
            if (at != Text::npos)
                return FTInsertionOffset(&document, i, static_cast<int>(at), false);
        }
    }
    return end.clone();
}

FTInsertionOffset winScriptEditor::GetSearchStartOffset() {
    FTDocument& document = *getDoc();
    FTInsertionOffset start = FTInsertionOffset::unsetOf(&document);
    FTInsertionOffset end = FTInsertionOffset::unsetOf(&document);
    document.getSelectionRange(start, end);
    if (end.isSet())
        return end;
    return document.getInsertionPoint()->getOffset();
}

bool winScriptEditor::FindNext(const QString& find) {
    FTDocument* document = ftcScript() ? ftcScript()->getDoc() : nullptr;
    if (!document)
        return false;
    const FTInsertionOffset start = GetSearchStartOffset();
    const FTInsertionOffset end = endOf(*document);
    FTInsertionOffset found = Find(*document, start, end, find);
    bool hit = found.operator_compare(end) != 0;
    if (!hit && !start.isBeginning()) {
        // The wrap-around runs to the start plus the find text less one character, so an
        // occurrence that holds the start inside it is found too.
        const std::optional<FTInsertionOffset> stop = start.operator_add(std::max(lengthOf(find) - 1, 0));
        const FTInsertionOffset wrapEnd = stop ? *stop : start;
        found = Find(*document, FTInsertionOffset(document, 0, 0, false), wrapEnd, find);
        hit = found.operator_compare(wrapEnd) != 0;
    }
    if (!hit)
        return false;
    const std::optional<FTInsertionOffset> after = found.operator_add(lengthOf(find));
    if (!after)
        return false;
    document->selectSegment(found, *after);
    document->setInsertionPoint(found, true);
    // A placement by the search is no typing: the next key opens a step of its own.
    if (FTCUndoManager* undo = ftcScript()->getUndoManager())
        undo->startNewInsertion(found);
    FormattedText* control = document->parentControl ? document->parentControl : static_cast<FormattedText*>(ftcScript());
    control->update(true, true, 0);
    control->scrollToCaret();
    return true;
}

void winScriptEditor::Replace(const QString& find, const QString& replacement) {
    FTDocument* document = ftcScript() ? ftcScript()->getDoc() : nullptr;
    if (!document)
        return;
    FTInsertionOffset start = FTInsertionOffset::unsetOf(document);
    FTInsertionOffset end = FTInsertionOffset::unsetOf(document);
    document->getSelectionRange(start, end);
    if (!start.isSet() || !end.isSet())
        return;
    if (!equalsFolded(document->getText(start, end), toText(find)))
        return;
    FormattedText& control = *ftcScript();
    const QString replaced = document->getXML(start, end);
    const FTUtilities::ParagraphFormat first = attributesAt(*document, start.paragraph);
    // The document's own edits in place of the control's insertText, which would empty the
    // history: this edit records its step as the control's paste does.
    if (!replacement.isEmpty())
        document->insertString(replacement, nullptr);
    else
        document->deleteSelected();
    if (FTCUndoManager* undo = control.getUndoManager()) {
        const FTInsertionOffset inserted = document->getInsertionOffset();
        undo->savePaste(start, end, inserted, replaced, document->getXML(start, inserted), first);
    }
    control.callTextChanged();
    control.update(true, true, 0);
    const std::optional<FTInsertionOffset> caret = start.operator_add(lengthOf(replacement));
    control.setInsertionPoint(caret ? *caret : start, true);
}

bool winScriptEditor::ReplaceAndFind(const QString& find, const QString& replacement) {
    Replace(find, replacement);
    return FindNext(find);
}

int winScriptEditor::ReplaceAll(const QString& find, const QString& replacement) {
    FTDocument* document = ftcScript() ? ftcScript()->getDoc() : nullptr;
    if (!document || find.isEmpty())
        return 0;
    const int findLength = lengthOf(find);
    FTInsertionOffset from(document, 0, 0, false);
    int count = 0;
    std::optional<WholeDocument> before;
    while (true) {
        const FTInsertionOffset end = endOf(*document);
        const FTInsertionOffset p = Find(*document, from, end, find);
        if (p.operator_compare(end) == 0)
            break;
        if (count == 0) {
            before = wholeDocument(*document);
            document->deselectAll();
        }
        const std::optional<FTInsertionOffset> occurrenceEnd = p.operator_add(findLength);
        if (!occurrenceEnd)
            break;
        document->deleteSegment(p, *occurrenceEnd);
        document->setInsertionPoint(p, true);
        document->insertString(replacement, nullptr);
        ++count;
        // Go on after what went in (the caret stands there, a paragraph further on when the
        // replacement held a line end), so inserted text is never searched again.
        from = document->getInsertionOffset();
        from.bias = false;
    }
    if (count > 0)
        finishWholeDocumentChange(*this, *before);
    return count;
}

int winScriptEditor::ColorAll(const QString& find, Color color) {
    FTDocument* document = ftcScript() ? ftcScript()->getDoc() : nullptr;
    if (!document || find.isEmpty())
        return 0;
    const int findLength = lengthOf(find);
    const FTInsertionOffset end = endOf(*document);
    FTInsertionOffset from(document, 0, 0, false);
    int count = 0;
    std::optional<WholeDocument> before;
    while (true) {
        const FTInsertionOffset p = Find(*document, from, end, find);
        if (p.operator_compare(end) == 0)
            break;
        const std::optional<FTInsertionOffset> occurrenceEnd = p.operator_add(findLength);
        if (!occurrenceEnd)
            break;
        if (count == 0)
            before = wholeDocument(*document);
        document->changeTextColor(p, *occurrenceEnd, color);
        from = *occurrenceEnd;
        ++count;
    }
    if (count > 0)
        finishWholeDocumentChange(*this, *before);
    return count;
}
