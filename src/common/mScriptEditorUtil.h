#pragma once
// Helpers of the script editor's colour buttons.
#include "platform/Color.h"

#include <memory>

class Picture;

namespace mScriptEditorUtil {

// A new width × height picture filled with color; nullptr when no such picture can be made
// (a side of 0 or less, or beyond the picture limits).
std::shared_ptr<Picture> ColorIcon(Color color, int width, int height);

} // namespace mScriptEditorUtil
