#pragma once
// What the picture windows (About, Support) share: their window flags, their first place,
// and fitting a window and its canvas to a picture.
#include <memory>

class QWidget;
class Picture;

namespace PictureWindow {

// A document window with a close box only, of the given fixed size, centred on the main
// screen's available area.
void setUp(QWidget* window, int width, int height);
// When picture is given: the window takes its size, canvas covers the window, and the window
// is placed at 0.5, 0.25 of its screen's free room.
void fitToPicture(QWidget* window, QWidget* canvas, const std::shared_ptr<Picture>& picture);

} // namespace PictureWindow
