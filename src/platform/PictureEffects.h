#pragma once
// Pixel operations on pictures that the icon controls share.
class Picture;

namespace PictureEffects {

// Every pixel keeps its hue and saturation and takes factor × its HSV value (0..1, through
// QColor); alpha and the mask are kept.
void scaleValue(Picture& picture, double factor);

// Moves the image's transparency into the picture's mask (grey = 255 − alpha) and makes the
// image opaque with its unpremultiplied colours. Nothing for an opaque image.
void alphaToMask(Picture& picture);

} // namespace PictureEffects
