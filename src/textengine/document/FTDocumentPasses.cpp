/*
 * Runs the passes that go over the whole document: dirty tracking, spell checking, cache release
 * and run optimization, along with the two background timers. Dirty paragraphs are recorded by
 * index as they are marked. The two scan methods rebuild that set from the paragraphs' own flags
 * and stamp it complete; dirtySetIsComplete then tells whether the stamp still holds. The stamp
 * lapses when paragraphs move, when their number changes or when a mark could not be matched to
 * its paragraph.
 */
#include "textengine/document/FTDocument.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTSpellCheckTimer.h"
#include "textengine/document/FTUpdateDataTimer.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace {
// Marks, across all documents, whose index did not name the marked paragraph in the
// control's document: the paragraph may sit dirty in some list whose set does not know it.
std::atomic<unsigned> unmatchedDirtyMarks{0};
} // namespace

void FTDocument::noteDirtyParagraph(const FTParagraph& paragraph) {
    const int index = paragraph.getAbsoluteIndex();
    setDirtyParagraph(index);
    ++dirtyMarks;
    // The index may be in range and still name another paragraph, so the address is compared too.
    // The counter is shared, so one unmatched mark makes every document's set count as incomplete
    // until its next scan.
    if (index < 0 || index >= getParagraphCount() || paragraphs[static_cast<size_t>(index)].get() != &paragraph)
        ++unmatchedDirtyMarks;
}

// The flag covers moves that were reported, the count covers paragraphs added to or taken from the
// store directly, and the counter covers marks that missed their paragraph.
bool FTDocument::dirtySetIsComplete() const {
    return dirtySetComplete && dirtySetParagraphCount == paragraphs.size() &&
           dirtyMarksUnmatchedSeen == unmatchedDirtyMarks.load();
}

void FTDocument::markDirtySetComplete(unsigned unmatchedSeen) {
    dirtySetComplete = true;
    dirtySetParagraphCount = paragraphs.size();
    dirtyMarksUnmatchedSeen = unmatchedSeen;
}

unsigned FTDocument::unmatchedDirtyMarkCount() { return unmatchedDirtyMarks.load(); }

// The set is keyed by index and not shifted when paragraphs move; readers skip keys past
// the end.
void FTDocument::setDirtyParagraph(int index) {
    if (index >= 0 && index < getParagraphCount())
        dirtyIndexes.insert(index);
}

// Returns a copy, so paragraphs can be marked dirty while the caller walks it.
std::vector<int> FTDocument::getDirtyIndexes() const {
    std::vector<int> keys;
    keys.reserve(dirtyIndexes.size());
    for (const int index : dirtyIndexes)
        keys.push_back(index);
    return keys;
}

void FTDocument::markAllParagraphsDirty() {
    dirtyIndexes.clear();
    for (int i = 0; i < getParagraphCount(); ++i) {
        paragraphs[static_cast<size_t>(i)]->makeDirty();
        // makeDirty reports to the control's current document, which need not be this one.
        setDirtyParagraph(i);
    }
}

void FTDocument::releaseComposeCaches() {
    for (const auto& paragraph : paragraphs)
        paragraph->releaseComposeCaches();
}

void FTDocument::scanForDirtyParagraphs() {
    // Read before the scan: an unmatched mark made while it runs then differs from the stamped
    // value and keeps the set from passing as complete.
    const unsigned unmatched = unmatchedDirtyMarkCount();
    dirtyIndexes.clear();
    for (int i = 0; i < getParagraphCount(); ++i) {
        if (paragraphs[static_cast<size_t>(i)]->isDirty())
            dirtyIndexes.insert(i);
    }
    markDirtySetComplete(unmatched);
}

// Renumbers and rescans only from the given place on. With keys 1, 4 and 8 and from 3, key 1 stays
// if its paragraph is still dirty, while 4 and 8 are dropped and every paragraph from 3 is looked
// at afresh. Earlier paragraphs must not have moved, and a dirty one missing from the old set is
// not found here.
void FTDocument::renumberAndScanFrom(int from) {
    const unsigned unmatched = unmatchedDirtyMarkCount();
    from = std::clamp(from, 0, getParagraphCount());
    FTDirtyIndexes keys;
    for (const int index : dirtyIndexes) {
        // The keys come in ascending order, so the first one at or past the start ends the part
        // worth keeping. It also keeps the lookup below within the store.
        if (index >= from)
            break;
        if (paragraphs[static_cast<size_t>(index)]->isDirty())
            keys.insert(index);
    }
    for (int i = from; i < getParagraphCount(); ++i) {
        FTParagraph& paragraph = *paragraphs[static_cast<size_t>(i)];
        paragraph.setAbsoluteIndex(i);
        if (paragraph.isDirty())
            keys.insert(i);
    }
    dirtyIndexes = std::move(keys);
    markDirtySetComplete(unmatched);
}

void FTDocument::markDirtyParagraphsForSpellCheck() {
    if (!parentControl || !parentControl->SpellCheckWhileTyping)
        return;
    // Keys are not shifted when paragraphs move, so one may lie past the end; getParagraph then
    // gives null and it is skipped.
    for (const int index : dirtyIndexes) {
        if (const std::shared_ptr<FTParagraph> paragraph = getParagraph(index))
            paragraph->makeSpellingDirty();
    }
}

// A background check only restarts the timer and does nothing without one; otherwise every
// paragraph is checked before the call returns.
void FTDocument::checkSpelling(bool background) {
    if (background) {
        if (spellCheckTimer)
            spellCheckTimer->restart();
        return;
    }
    for (const auto& paragraph : paragraphs)
        paragraph->spellCheckParagraph(true);
}

void FTDocument::clearMisspelledIndicators() {
    if (spellCheckTimer)
        spellCheckTimer->forget();
    for (const auto& paragraph : paragraphs)
        paragraph->clearMisspelledIndicators();
}

bool FTDocument::checkMarkedParagraphs() {
    bool checked = false;
    for (const auto& paragraph : paragraphs)
        if (paragraph->hasMisspelledMarks()) {
            paragraph->spellCheckParagraph(false);
            checked = true;
        }
    return checked;
}

// The snapshot shares ownership of the paragraphs, so even those removed later stay alive as long
// as it does.
FTDocument::ParagraphVersions FTDocument::paragraphVersions() const {
    ParagraphVersions versions;
    versions.reserve(paragraphs.size());
    for (const auto& paragraph : paragraphs)
        versions.emplace_back(paragraph, paragraph->textVersion());
    return versions;
}

// Checks paragraphs that are new or whose text version differs. If A was at 3 and B at 1, and the
// document now holds A at 3, C, and B at 2, then C and B are checked and A is skipped.
bool FTDocument::checkChangedParagraphs(const ParagraphVersions& before) {
    // The old paragraphs are held by before, so no new one can share an old one's address.
    std::unordered_map<const FTParagraph*, unsigned> seen;
    seen.reserve(before.size());
    for (const auto& [paragraph, version] : before)
        seen.emplace(paragraph.get(), version);
    bool checked = false;
    for (const auto& paragraph : paragraphs) {
        const auto it = seen.find(paragraph.get());
        if (it != seen.end() && it->second == paragraph->textVersion())
            continue;
        paragraph->spellCheckParagraph(false);
        checked = true;
    }
    return checked;
}

void FTDocument::optimizeAllParagraphs() {
    for (const auto& paragraph : paragraphs)
        paragraph->optimizeParagraph();
}

void FTDocument::startThreads() {
    updateDataTimer = std::make_unique<FTUpdateDataTimer>(this);
    spellCheckTimer = std::make_unique<FTSpellCheckTimer>(this);
}

// Each timer is stopped before it is destroyed. The pointers are null afterwards, so a second call
// does nothing, and neither do restartUpdateData and a background checkSpelling until startThreads
// runs again.
void FTDocument::releaseThreads() {
    if (updateDataTimer) {
        updateDataTimer->kill();
        updateDataTimer.reset();
    }
    if (spellCheckTimer) {
        spellCheckTimer->kill();
        spellCheckTimer.reset();
    }
}

void FTDocument::restartUpdateData() {
    if (updateDataTimer)
        updateDataTimer->restart();
}
