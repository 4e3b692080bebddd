#pragma once
// What a picture canvas shows on the screen, read back from the X server, against the frame
// it paints: the two agree however the frame reached the screen.
#include "prompter/windows/clsPrompterCanvas.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace canvasonscreen {

// The pixels on the screen in the canvas's area of its window.
inline QImage onScreen(clsPrompterCanvas& canvas) {
    QWidget* top = canvas.window();
    const QPoint at = canvas.mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), canvas.width(), canvas.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The frame the canvas paints.
inline QImage painted(clsPrompterCanvas& canvas) {
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace canvasonscreen
