/*
 * Builds the checker on demand and holds it, with the two list locations, in variables private to
 * this unit. The locations are read only while the checker is being built, so they have to be set
 * before the first getSpellChecker call: a later set changes what the getters answer, not which
 * lists are open.
 */
#include "editor/tools/SpellCheckUtilities.h"

#include "editor/tools/SSCESpellChecker.h"

#include <memory>

namespace SpellCheckUtilities {
namespace {
FileReference fUserDictionary;
FileReference fIgnoreDictionary;
std::unique_ptr<SSCESpellChecker> spellChecker;
} // namespace

SSCESpellChecker& getSpellChecker() {
    if (!spellChecker) {
        auto checker = std::make_unique<SSCESpellChecker>(kLanguage);
        checker->openDictionary(QString::fromLatin1(SSCEngine::kMainLexicon));
        if (fUserDictionary) {
            if (fUserDictionary.exists())
                checker->openUserDictionary(fUserDictionary);
            // A file that was no word list has been set aside: a new one takes its place.
            if (!checker->hasUserDictionary() && !fUserDictionary.exists())
                checker->createUserDictionary(fUserDictionary, -1);
        }
        if (fIgnoreDictionary) {
            if (fIgnoreDictionary.exists())
                checker->openIgnoreDictionary(fIgnoreDictionary);
            if (!checker->hasIgnoreDictionary() && !fIgnoreDictionary.exists())
                checker->createIgnoreDictionary(fIgnoreDictionary, -1);
        }
        // Stored only once set up: an exception on the way leaves spellChecker empty, and the next
        // call starts again from the beginning.
        spellChecker = std::move(checker);
    }
    return *spellChecker;
}

bool hasSpellChecker() { return spellChecker != nullptr; }

void setUserDictionary(const FileReference& file) { fUserDictionary = file; }
void setIgnoreDictionary(const FileReference& file) { fIgnoreDictionary = file; }
FileReference UserDictionary() { return fUserDictionary; }
FileReference IgnoreDictionary() { return fIgnoreDictionary; }

void writeOutUserDictionary() {
    // Tests the pointer itself instead of calling getSpellChecker, which would open the lexicons
    // at quit with no new words to write.
    if (!spellChecker)
        return;
    if (spellChecker->hasUserDictionary())
        spellChecker->updateUserDictionary();
    if (spellChecker->hasIgnoreDictionary())
        spellChecker->updateIgnoreDictionary();
}

void resetForTesting() { spellChecker.reset(); }

} // namespace SpellCheckUtilities
