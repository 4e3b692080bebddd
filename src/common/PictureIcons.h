#pragma once
// The icon pictures that the picture buttons and the toolbar derive, one implementation for
// all of them. Every result is a new 32-bit picture; the source is never changed.
#include <memory>

class Picture;

namespace PictureIcons {

// A new picture with the same pixels and mask. Throws NilObjectException for no picture.
std::shared_ptr<Picture> CopyPicture(const Picture* source);
// A copy that surely has a mask: a picture without one gets an opaque mask of its own size.
std::shared_ptr<Picture> MakeMaskedIcon(const Picture* source);
// A copy in which every pixel keeps hue and saturation and takes 0.7 × its HSV value; the
// mask comes along unchanged.
std::shared_ptr<Picture> MakePressedIcon(const Picture* source);

// Draws icon's mask (opaque where it has none) into buffer's mask at x, y; the rest of a mask
// made here is transparent. So a buffer drawn without a face keeps the icon's transparency.
void DrawMaskInto(Picture& buffer, const Picture& icon, int x, int y);

} // namespace PictureIcons
