#pragma once
// The program's spelling services as start-up and quitting need them: where the two user
// dictionaries live, and writing them back at quit. The checker itself is made at its first
// use and opens (or creates) the dictionaries then.
#include "platform/FileReference.h"

namespace SpellCheckUtilities {

// Records the location; opens nothing.
void setUserDictionary(const FileReference& file);
void setIgnoreDictionary(const FileReference& file);
FileReference UserDictionary();
FileReference IgnoreDictionary();
// Nothing when no spelling check ran; else saves the open dictionaries.
void writeOutUserDictionary();

} // namespace SpellCheckUtilities
