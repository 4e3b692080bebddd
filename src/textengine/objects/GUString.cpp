/*
 * Turns flags and colours into text by handing each straight to FTUtilities converters.
 */
#include "textengine/objects/GUString.h"

#include "textengine/objects/FTUtilities.h"

namespace GUString {

QString Str(bool flag) { return FTUtilities::booleanToString(flag); }

QString Str(const Color& colour) { return FTUtilities::colorToString(colour); }

} // namespace GUString
