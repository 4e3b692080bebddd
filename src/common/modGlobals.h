#pragma once
// Picture scaling shared by the editor and the standby-picture panel.
#include <memory>

class Picture;

namespace modGlobals {

// picture scaled to keep its aspect ratio: a landscape picture to width × (width ÷ ratio), any
// other to (ratio × height) × height, the computed side made whole toward zero and at least
// 1; the mask is scaled along and the resolution copied. nullptr for no picture, a picture or
// target with a side of 0, or a result beyond the picture limits.
std::shared_ptr<Picture> ResizePic(const std::shared_ptr<Picture>& picture, int width, int height);

} // namespace modGlobals
