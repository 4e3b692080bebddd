// Spelling marks: the owner names the misspelled words of the paragraph's text and the
// paragraph flags exactly their characters on its runs.
#include "textengine/paragraph/FTParagraph.h"

#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTSpellCheckWord.h"

#include <algorithm>

using ftitem::asRun;

void FTParagraph::spellCheckParagraph(bool update) {
    const int total = getLength();
    if (total == 0)
        return;
    spellingDirty = false;
    const Text text = getText(false);
    const QString plain = toQString(text);
    if (plain.trimmed().isEmpty())
        return;
    const bool wasMarked = hasMisspelledMarks();
    for (const auto& item : items)
        if (FTStyleRun* run = asRun(item))
            run->changeMisspelledWord(false);
    FormattedText& c = control();
    // The owner's words are untrusted: keep them inside the paragraph and in text order.
    std::vector<FTSpellCheckWord> words;
    for (const FTSpellCheckWord& word : c.callSpellCheckParagraphEvent(plain)) {
        const int start = std::max(word.wordStart, 1);
        const int end = std::min(word.wordEnd, total);
        if (start <= end)
            words.emplace_back(start, end);
    }
    if (words.empty()) {
        // Marks taken away must leave the screen too.
        if (wasMarked) {
            makeDirty();
            if (update)
                c.update(true, true, 0);
        }
        return;
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const FTSpellCheckWord& a, const FTSpellCheckWord& b) { return a.wordStart < b.wordStart; });
    for (const FTSpellCheckWord& word : words)
        changeMisspelledWord(word.wordStart, word.wordEnd, true);
    makeDirty();
    if (update)
        c.update(true, true, 0);
}

void FTParagraph::changeMisspelledWord(int wordStart, int wordEnd, bool flag) {
    updatePositions(false);
    int i, k;
    findRunItem(wordStart, i, k);
    if (i == -1)
        return;
    const bool needed = std::any_of(items.begin() + i, items.end(), [flag](const auto& item) {
        const FTStyleRun* run = asRun(item);
        return run && run->misspelled != flag;
    });
    if (!needed)
        return;
    int first, last;
    if (!setupChange(wordStart, wordEnd, first, last))
        return;
    for (int j = std::max(first, 0); j <= last && j < getItemCount(); ++j)
        if (FTStyleRun* run = asRun(items[static_cast<size_t>(j)]))
            run->changeMisspelledWord(flag);
    // The cuts moved the items: positions read right after (the word's text) must see them.
    updatePositions(false);
}

void FTParagraph::clearMisspelledIndicators() {
    if (!hasMisspelledMarks())
        return;
    for (const auto& item : items)
        if (FTStyleRun* run = asRun(item))
            run->changeMisspelledWord(false);
    makeDirty();
}

bool FTParagraph::hasMisspelledMarks() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) {
        const FTStyleRun* run = asRun(item);
        return run && run->misspelled;
    });
}

void FTParagraph::makeSpellingDirty() {
    if (control().SpellCheckWhileTyping)
        spellingDirty = getLength() > 0;
}
