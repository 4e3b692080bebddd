/*
 * Paints the picture unscaled at the origin, skipping an unset or null one.
 */
#include "app/LogoCanvas.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

void LogoCanvas::Paint(Graphics& g) {
    if (picture && !picture->isNull())
        g.drawPicture(*picture, 0, 0);
}
