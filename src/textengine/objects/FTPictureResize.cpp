// Resize mode of the picture item (handles, drag steps, cursor) and the default object hooks.
#include "textengine/objects/FTPicture.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"

// ---- Resize mode ----

void FTPicture::setResizeMode(bool on) {
    // Ends a call that repeats the current mode, so callGotFocus and callLostFocus run once per
    // real change.
    if (on == resizeMode)
        return;
    // Turned on when leaving the mode as well, so a caller that wants no handles has to clear the
    // flag after this call.
    setDrawHandles(true);
    // Set before the hook runs, so an override already sees the new mode and can call back with
    // the same value harmlessly.
    resizeMode = on;
    if (on)
        callGotFocus();
    else
        callLostFocus();
}

bool FTPicture::isResizable() const { return true; }

int FTPicture::isPointInHandle(int x, int y) const {
    const std::shared_ptr<Picture> p = getPicture();
    if (!isResizable() || !p)
        return kNoHandle;
    const int w = p->width();
    const int h = p->height();
    // The middle handles are centred on their sides: a 100 × 60 picture gives mx = 45 and my = 25,
    // so the right handle covers x 90..100, y 25..35.
    const int mx = (w - kHandleSize) / 2;
    const int my = (h - kHandleSize) / 2;
    // The right column before the middle one, and in it the corner before the middle square.
    if (x >= w - kHandleSize && x <= w) {
        if (y >= h - kHandleSize && y <= h)
            return kCornerHandle;
        if (y >= my && y <= my + kHandleSize)
            return kRightHandle;
        // Ends the search even where the middle column overlaps: at width 20 the bottom handle is
        // left with x 5..9.
        return kNoHandle;
    }
    if (x >= mx && x <= mx + kHandleSize)
        return (y >= h - kHandleSize && y <= h) ? kBottomHandle : kNoHandle;
    return kNoHandle;
}

bool FTPicture::isPointWithin(int x, int y) const {
    const std::shared_ptr<Picture> p = getPicture();
    return p && x >= 0 && x <= p->width() && y >= 0 && y <= p->height();
}

void FTPicture::resizePictureMouseDrag(int handle, int left, int top, int mouseX, int mouseY, bool keepAspect) {
    const std::shared_ptr<Picture> shown = getPicture();
    if (!shown)
        return;
    const double s = displayScale();
    int page = 0;
    // Overwrites mouseX and mouseY with page coordinates, the space left and top are in; the
    // deltas below depend on it.
    requireObject(parentControl, "control")->convertDisplayToPageCoordinates(mouseX, mouseY, page, mouseX, mouseY);

    int w = shown->width();
    int h = shown->height();
    int deltaX = 0;
    int deltaY = 0;
    if (keepAspect) {
        // A side handle passes the current size for the other axis, so it pulls only half as hard:
        // with slope 0.5 and 100 × 50 shown at scale 1 without descent, dragging to x = 140 gives
        // 120 × 60.
        if (handle == kRightHandle)
            findDeltas(mouseX - left, h, deltaX, deltaY);
        else if (handle == kBottomHandle)
            findDeltas(w, mouseY - top, deltaX, deltaY);
        else
            findDeltas(mouseX - left, mouseY - top, deltaX, deltaY);
    } else {
        if (handle == kRightHandle) {
            deltaX = mouseX - (left + w);
        } else if (handle == kBottomHandle) {
            deltaY = mouseY - (top + h);
        } else if (handle == kCornerHandle) {
            deltaX = mouseX - (left + w);
            deltaY = mouseY - (top + h);
        } else {
            return;
        }
    }

    int maxWidth = 0;
    int maxHeight = 0;
    textAreaPixels(s, maxWidth, maxHeight);
    w += deltaX;
    h += deltaY;
    checkDimensions(w, h, maxWidth, maxHeight, keepAspect);

    // At exactly the fitted size no stretched copy is needed. Otherwise the copy is made without a
    // source, and callResize or callResized draws display into it.
    if (display && display->width() == w && display->height() == h)
        resetSize();
    else
        makeScaledCopy(w, h, nullptr, true);
    calculateScaleFactor();
    // Only a free drag changes the ratio; later drags with keepAspect then hold the new one, such
    // as 0.8 after 100 × 80.
    if (!keepAspect && scaledPicture)
        slope = double(scaledHeight) / double(scaledWidth);
}

void FTPicture::findDeltas(int x, int y, int& deltaX, int& deltaY) {
    const double s = displayScale();
    // The mean of the width x asks for and the width the height y implies.
    const int width = truncateToInt((slope * x + y) / (2 * slope));
    const int height = truncateToInt(slope * width);
    int cw = 0;
    int ch = 0;
    getCurrentSize(cw, ch);
    // getCurrentSize answers in points, so s converts to pixels: width 240 against 100 points at
    // scale 2 gives 40.
    deltaX = truncateToInt(width - cw * s);
    deltaY = truncateToInt(height - ch * s);
}

void FTPicture::setCursor(MouseCursor cursor) {
    FormattedText* control = requireObject(parentControl, "control");
    // Compares with the control's own cursor, not currentCursor, so a change made elsewhere is
    // noticed.
    if (control->MouseCursor == cursor)
        return;
    control->MouseCursor = cursor;
    currentCursor = cursor;
}

// ---- Default object hooks ----

void FTPicture::callGotFocus() {}

bool FTPicture::callKeyDown(const QString&) { return false; }

void FTPicture::callLostFocus() {}

void FTPicture::callMouseDown(int, int) {}

bool FTPicture::callMouseDrag(int, int) { return false; }

void FTPicture::callMouseMovement(int, int) {}

void FTPicture::callMouseUp(int, int) {}

bool FTPicture::callMouseWheel(int, int, int, int) { return false; }

void FTPicture::callPaint(Graphics&, bool, double) {}

void FTPicture::callResize() {
    // Stretches to the full scaled size, even where the copy's pixels stop earlier.
    if (scaledPicture && display)
        scaledPicture->graphics()->drawPicture(*display, 0, 0, scaledWidth, scaledHeight);
}

// The qualified call bypasses virtual dispatch, so a subclass's callResize does not run from here.
void FTPicture::callResized() { FTPicture::callResize(); }

bool FTPicture::callSaveRTF(RTFWriter&) { return false; }

std::shared_ptr<XmlElement> FTPicture::callSaveXML() { return nullptr; }
