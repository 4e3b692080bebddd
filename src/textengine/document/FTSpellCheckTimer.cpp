#include "textengine/document/FTSpellCheckTimer.h"

#include "platform/SpellingGeneration.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <string_view>

namespace {
std::size_t textHash(const FTParagraph& paragraph) {
    const Text text = paragraph.getText(false);
    return std::hash<std::u32string_view>{}(std::u32string_view(text.data(), text.size()));
}
} // namespace

void FTSpellCheckTimer::work(FTParagraph& paragraph) {
    // Recorded first: a paragraph whose check fails is not retried until something changes.
    const std::shared_ptr<FTParagraph> shared = doc ? doc->getParagraph(index) : nullptr;
    if (shared.get() == &paragraph)
        m_checked[&paragraph] = Checked{shared, textHash(paragraph), SpellingGeneration::current()};
    paragraph.spellCheckParagraph(true);
}

bool FTSpellCheckTimer::isUpToDate(FTParagraph& paragraph) {
    const auto it = m_checked.find(&paragraph);
    if (it == m_checked.end())
        return false;
    const Checked& c = it->second;
    if (c.paragraph.lock().get() != &paragraph) {
        m_checked.erase(it);
        return false;
    }
    return !paragraph.isSpellingDirty() && c.generation == SpellingGeneration::current() &&
           c.textHash == textHash(paragraph);
}
