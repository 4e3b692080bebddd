#pragma once
// The one spelling checker of the program, shared by every editor window: made at its first
// use with the main American English lexicon and the user's two word lists, whose places
// start-up gives; the lists are written back at quit.
#include "platform/FileReference.h"

class SSCESpellChecker;

namespace SpellCheckUtilities {

// The engine's code of American English, the language of the shared checker.
constexpr int kLanguage = 24941;

// The shared checker, made on the first call: the main lexicon opened, then each user list
// opened when its file exists and created otherwise. A list that cannot be opened or created
// stays absent (its words then count for the run only).
SSCESpellChecker& getSpellChecker();
// Whether the checker has been made during this run.
bool hasSpellChecker();

// Records the location; opens nothing.
void setUserDictionary(const FileReference& file);
void setIgnoreDictionary(const FileReference& file);
FileReference UserDictionary();
FileReference IgnoreDictionary();
// Nothing when the checker was never made; else writes the open user dictionary, then the
// open ignore list. The lists stay open.
void writeOutUserDictionary();

// Drops the checker, as at the start of a run (tests).
void resetForTesting();

} // namespace SpellCheckUtilities
