#include "textengine/document/FTSpellCheckTimer.h"

#include "platform/SpellingGeneration.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

void FTSpellCheckTimer::work(FTParagraph& paragraph) {
    // Recorded first: a paragraph whose check fails is not retried until something changes.
    const std::shared_ptr<FTParagraph> shared = doc ? doc->getParagraph(index) : nullptr;
    if (shared.get() == &paragraph)
        m_checked[&paragraph] = Checked{shared, paragraph.textVersion(), SpellingGeneration::current()};
    paragraph.spellCheckParagraph(true);
    // Marking the misspelt words may rebuild the runs, and with them the joined texts.
    const auto it = m_checked.find(&paragraph);
    if (it != m_checked.end())
        it->second.textVersion = paragraph.textVersion();
}

bool FTSpellCheckTimer::isUpToDate(FTParagraph& paragraph) {
    const auto it = m_checked.find(&paragraph);
    if (it == m_checked.end())
        return false;
    const Checked& c = it->second;
    // A live entry at this address is this paragraph; a dead one was an earlier paragraph.
    if (c.paragraph.expired()) {
        m_checked.erase(it);
        return false;
    }
    return !paragraph.isSpellingDirty() && c.generation == SpellingGeneration::current() &&
           c.textVersion == paragraph.textVersion();
}
