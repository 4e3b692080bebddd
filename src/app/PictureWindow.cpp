/*
 * Sizes and places picture windows: setUp gives a first size and place, and fitToPicture replaces
 * both once there is a picture.
 */
#include "app/PictureWindow.h"

#include "common/FLM.h"
#include "platform/Picture.h"
#include "platform/Screens.h"

#include <QWidget>

namespace PictureWindow {

void setUp(QWidget* window, int width, int height) {
    // Qt hides a visible window when its flags change, so this belongs before the window is shown.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(width, height);
    const auto screens = Screens::list();
    if (!screens.empty()) {
        const QRect a = screens.front().available;
        // The area's own corner counts: 1920 by 1040 starting at (0, 40) puts a 400 by 300 window
        // at (760, 410).
        window->move(a.left() + (a.width() - width) / 2, a.top() + (a.height() - height) / 2);
    }
}

void fitToPicture(QWidget* window, QWidget* canvas, const std::shared_ptr<Picture>& picture) {
    if (!picture || picture->isNull())
        return;
    window->setFixedSize(picture->width(), picture->height());
    canvas->setGeometry(0, 0, window->width(), window->height());
    FLM::PositionOnScreen(window, 0.5, 0.25);
}

} // namespace PictureWindow
