// The control's display picture, its point conversion and the picture lookup the document's
// drawing and hit testing use.
#include "textengine/control/FormattedText.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTPicture.h"

#include <algorithm>
#include <cstdlib>

Picture& FormattedText::getDisplayPicture() {
    // Within the picture limits, so a huge control gives a clipped display, not a failure.
    const int w = std::clamp(displayWidth, 1, Picture::kMaxSide);
    const int h = std::clamp(displayHeight, 1,
                             static_cast<int>(std::min<qint64>(Picture::kMaxSide, Picture::kMaxPixels / w)));
    if (!displayPicture || displayPicture->width() != w || displayPicture->height() != h) {
        displayGraphics.reset();
        displayPicture = std::make_shared<Picture>(w, h);
    }
    return *displayPicture;
}

Graphics& FormattedText::getDisplay() {
    Picture& picture = getDisplayPicture();
    if (!displayGraphics)
        displayGraphics = picture.graphics();
    return *displayGraphics;
}

void FormattedText::convertDisplayToPageCoordinates(int x, int y, int& page, int& pageX, int& pageY) const {
    const double s = getScale();
    const int X = std::abs(xDisplayPosition);
    const int Y = std::abs(yDisplayPosition);
    const int A = xDisplayAlignmentOffset;
    if (isPageViewMode()) {
        const double ph = doc->getPageHeightLength();
        const double g = doc->getPageSpace();
        const int d = Y + y;
        const double pitch = ph * s + g;
        page = pitch > 0 ? truncateToInt(d / pitch) : 0;
        const int top = doc->getPageTop(page, s);
        if (s < 1) {
            pageX = truncateToInt((X - A + x) / s);
            pageY = truncateToInt((d - top) / s);
        } else {
            pageX = X - A + x;
            pageY = d - top;
        }
        return;
    }
    page = 0;
    if (s < 1) {
        pageX = truncateToInt(X + (x - A) / s);
        pageY = truncateToInt(Y + y / s);
    } else {
        pageX = X - A + x;
        pageY = Y + y;
    }
}

bool FormattedText::findPictureCoordinates(FTPicture* picture, std::shared_ptr<FTPage>& page, int& x,
                                           int& y) {
    page = doc->findPageContainingPicture(picture);
    if (!page) {
        x = 0;
        y = 0;
        return false;
    }
    page->findPictureCoordinates(picture, x, y);
    // The drawn y is the picture's bottom edge; the corner is its top.
    y = truncateToInt(y - picture->getHeight(getDisplayScale()));
    return true;
}
