#include "textengine/document/FTSpellCheckTimer.h"

#include "platform/SpellingGeneration.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

void FTSpellCheckTimer::keepAtIndex(const Checked& entry) {
    if (index < 0)
        return;
    const auto at = static_cast<size_t>(index);
    if (m_byIndex.size() <= at)
        m_byIndex.resize(at + 1);
    m_byIndex[at] = entry;
}

void FTSpellCheckTimer::work(FTParagraph& paragraph) {
    // Recorded first: a paragraph whose check fails is not retried until something changes.
    const std::shared_ptr<FTParagraph> shared = doc ? doc->getParagraph(index) : nullptr;
    if (shared.get() == &paragraph)
        m_checked[&paragraph] = Checked{&paragraph, shared, paragraph.textVersion(), SpellingGeneration::current()};
    paragraph.spellCheckParagraph(true);
    // Marking the misspelt words may rebuild the runs, and with them the joined texts.
    const auto it = m_checked.find(&paragraph);
    if (it != m_checked.end()) {
        it->second.textVersion = paragraph.textVersion();
        keepAtIndex(it->second);
    }
}

bool FTSpellCheckTimer::isUpToDate(FTParagraph& paragraph) {
    const Checked* c = nullptr;
    // A live entry at this address is this paragraph; a dead one was an earlier paragraph.
    if (index >= 0 && static_cast<size_t>(index) < m_byIndex.size()) {
        const Checked& kept = m_byIndex[static_cast<size_t>(index)];
        if (kept.at == &paragraph && !kept.paragraph.expired())
            c = &kept;
    }
    if (!c) {
        const auto it = m_checked.find(&paragraph);
        if (it == m_checked.end())
            return false;
        if (it->second.paragraph.expired()) {
            m_checked.erase(it);
            return false;
        }
        keepAtIndex(it->second);
        c = &it->second;
    }
    return !paragraph.isSpellingDirty() && c->generation == SpellingGeneration::current() &&
           c->textVersion == paragraph.textVersion();
}
