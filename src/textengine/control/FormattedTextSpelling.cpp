// Spelling services of the control: the document's passes, the live check of the words the
// caret leaves, and removing every mark. The owner judges the words (SpellCheckWord and
// SpellCheckParagraph); the control only records the answers as marks.
#include "textengine/control/FormattedText.h"

#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <exception>

void FormattedText::checkSpelling(bool background) { requireObject(doc.get(), "document")->checkSpelling(background); }

void FormattedText::checkSpellingLive(const FTInsertionOffset& previous, const FTInsertionOffset& current) {
    if (!SpellCheckWhileTyping || !previous.isSet() || !doc)
        return;
    if (doc->isSelected(false))
        return;
    if (doc->inSameWord(previous, current))
        return;
    checkSpellingLiveWord(previous.operator_subtract(1));
    checkSpellingLiveWord(previous.operator_add(1));
}

void FormattedText::checkSpellingLiveWord(const std::optional<FTInsertionOffset>& position) {
    // A live check is a courtesy to the typist: whatever goes wrong, the marks stay and
    // typing goes on.
    try {
        if (!position || !doc)
            return;
        if (position->paragraph < 0 || position->paragraph >= doc->getParagraphCount())
            return;
        const std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(position->paragraph);
        if (!paragraph || paragraph->getLength() == 0)
            return;
        FTInsertionOffset start = FTInsertionOffset::unsetOf(doc.get());
        FTInsertionOffset end = FTInsertionOffset::unsetOf(doc.get());
        if (!doc->findWordBoundaryAtOffset(*position, start, end))
            return;
        const QString word = toQString(doc->getText(start, end));
        const bool misspelled = SpellCheckWord(word);
        if (const std::shared_ptr<FTParagraph> owner = doc->getParagraph(start.paragraph)) {
            owner->changeMisspelledWord(start.offset + 1, end.offset, misspelled);
            // The cut runs must be laid out again for the move's redraw to show the mark.
            doc->setDirtyParagraph(start.paragraph);
        }
    } catch (const std::exception&) {
    }
}

void FormattedText::clearMisspelledIndicators() {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.clearMisspelledIndicators();
    d.optimizeAllParagraphs();
    update(true, true, 0);
}

int FormattedText::getWordCount() { return requireObject(doc.get(), "document")->getWordCount(); }
