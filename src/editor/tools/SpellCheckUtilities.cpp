#include "editor/tools/SpellCheckUtilities.h"

namespace SpellCheckUtilities {
namespace {
FileReference g_user;
FileReference g_ignore;
} // namespace

void setUserDictionary(const FileReference& file) { g_user = file; }
void setIgnoreDictionary(const FileReference& file) { g_ignore = file; }
FileReference UserDictionary() { return g_user; }
FileReference IgnoreDictionary() { return g_ignore; }

void writeOutUserDictionary() {
    // No checker is made in this form of the module, so there is nothing open to write.
}

} // namespace SpellCheckUtilities
