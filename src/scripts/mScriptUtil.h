#pragma once
#include "platform/FileReference.h"

#include <QString>

namespace mScriptUtil {
// The characters after the last "." of the file's name in its folder, case kept; "" when
// the name has no dot or ends in one.
QString GetFileTypeExtension(const FileReference& file);
} // namespace mScriptUtil
