#pragma once
// Text forms of flags and colours used by the paragraph XML and debugging descriptions.
#include "platform/Color.h"

#include <QString>

namespace GUString {

// "true" or "false".
QString Str(bool flag);
// "r g b", as FTUtilities::colorToString.
QString Str(const Color& colour);

} // namespace GUString
