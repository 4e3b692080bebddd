/*
 * Lets event handlers paint and run an object that sits in the document as a picture. Painting
 * goes to the original picture at scale 1, to the shown picture on the screen, or to the sheet
 * handed over when printing. Pointer input is turned into the object's own coordinates, using the
 * place where it was last drawn, before the matching event is raised. Focus can start a repeating
 * timer whose period the GotFocus and Idle handlers choose, and losing focus ends it.
 */
#include "textengine/custom/FTCustom.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "textengine/control/FormattedText.h"
#include "textengine/custom/FTCustomTimer.h"

FTCustom::FTCustom(FormattedText* control, int width, int height, bool newId)
    : FTPicture(control, FTPicture::blankPicture(width, height), newId, false) {
    installPaintHandlers();
}

FTCustom::FTCustom(FormattedText* control, XmlElement* element, bool newId) : FTPicture(control, element, newId) {
    installPaintHandlers();
}

FTCustom::~FTCustom() = default;

void FTCustom::installPaintHandlers() {
    // On the screen the object repaints the shown picture, which the picture item then draws;
    // when printing it paints the fresh sheet it is handed.
    FTPicture::PaintForeground = [this](Graphics& g, int, int, int, int, double, double, bool printing,
                                        double scale) {
        if (printing)
            callPaint(g, true, scale);
        else
            callPaint(*getPicture()->graphics(), false, scale);
    };
}

// OpenXML runs only for an object restored from an element, Open for every object. Painting comes
// last so that the Paint handler sees the state both have set up.
void FTCustom::open(XmlElement* element) {
    if (element) {
        OpenXML(element);
        if (ScaleChanged.isHandled())
            ScaleChanged(*getPicture()->graphics());
    }
    Open();
    paintOriginal();
}

void FTCustom::paintOriginal() {
    if (const std::shared_ptr<Picture> original = getOriginalPicture())
        callPaint(*original->graphics(), false, 1.0);
}

// The last drawn y marks the picture's bottom, hence the added height. Drawn at (100, 300) with a
// height of 50, the point (110, 260) becomes (10, 10).
void FTCustom::directLocalPoint(int x, int y, int& localX, int& localY) const {
    int page = 0;
    int lastX = 0;
    int lastY = 0;
    getLastDrawnCoordinates(page, lastX, lastY);
    localX = x - lastX;
    localY = y - lastY + getPictureHeight();
}

// Replaces the display point by a local one. The point and the drawn position must both be in page
// coordinates before they are subtracted.
void FTCustom::convertToLocalCoordinates(int& x, int& y) const {
    const double s = parentControl->getScale();
    int page = 0;
    int lastX = 0;
    int lastY = 0;
    getLastDrawnCoordinates(page, lastX, lastY);
    parentControl->convertDisplayToPageCoordinates(x, y, page, x, y);
    // In page view the item was drawn in page coordinates already.
    if (!parentControl->isPageViewMode()) {
        // Below full size the drawn position is scaled to display units first: 400 at scale 0.5 is
        // converted as 200.
        if (s < 1)
            parentControl->convertDisplayToPageCoordinates(truncateToInt(lastX * s), truncateToInt(lastY * s), page,
                                                           lastX, lastY);
        else
            parentControl->convertDisplayToPageCoordinates(lastX, lastY, page, lastX, lastY);
    }
    x -= lastX;
    y = y - lastY + getPictureHeight();
}

// Without page view there are no separate pages to tell apart, so every point passes.
bool FTCustom::isPointOnSamePage(int x, int y) const {
    if (!parentControl->isPageViewMode())
        return true;
    int page = 0;
    int px = 0;
    int py = 0;
    parentControl->convertDisplayToPageCoordinates(x, y, page, px, py);
    int drawnPage = 0;
    int lastX = 0;
    int lastY = 0;
    getLastDrawnCoordinates(drawnPage, lastX, lastY);
    return page == drawnPage;
}

// The handler's answer is the idle period; zero or less starts no timer. The period is set before
// the mode switches the timer on.
void FTCustom::callGotFocus() {
    const int period = GotFocus();
    if (period <= 0)
        return;
    idleTimer = std::make_unique<FTCustomTimer>(this);
    idleTimer->setPeriod(period);
    idleTimer->setMode(Timer::Mode::Multiple);
}

// An answer of zero or less keeps the current period; it does not stop the timer.
void FTCustom::callIdle() {
    const int period = Idle();
    if (period > 0 && idleTimer)
        idleTimer->setPeriod(period);
}

bool FTCustom::callKeyDown(const QString& key) { return KeyDown(key); }

void FTCustom::callLostFocus() {
    if (idleTimer)
        idleTimer->setMode(Timer::Mode::Off);
    idleTimer.reset();
    // Cleared without raising MouseExit, so the next movement over the object raises MouseEnter
    // again.
    mouseInside = false;
    LostFocus();
}

void FTCustom::callMouseMovement(int x, int y) {
    if (!isPointOnSamePage(x, y))
        return;
    convertToLocalCoordinates(x, y);
    const std::shared_ptr<Picture> shown = getPicture();
    // The far edges count as inside: x equal to the width still passes.
    const bool inside = shown && x >= 0 && x <= shown->width() && y >= 0 && y <= shown->height();
    // Enter and exit are raised once per crossing and before MouseMove. MouseMove also comes for
    // points outside the picture, so its handler can get negative coordinates.
    if (inside && !mouseInside) {
        mouseInside = true;
        MouseEnter();
    } else if (!inside && mouseInside) {
        mouseInside = false;
        MouseExit();
    }
    MouseMove(x, y);
}

void FTCustom::callDropObject(DragItem* item, int action) { DropObject(item, action); }

void FTCustom::updateContents() {
    paintOriginal();
    parentControl->update(true, true, 0);
}

void FTCustom::callMouseDown(int x, int y) {
    int lx = 0;
    int ly = 0;
    directLocalPoint(x, y, lx, ly);
    MouseDown(lx, ly);
}

bool FTCustom::callMouseDrag(int x, int y) {
    // Raises the enter, exit and move events ahead of MouseDrag. It converts its own copies of x
    // and y, so the display coordinates are still intact for the conversion below.
    callMouseMovement(x, y);
    int lx = 0;
    int ly = 0;
    directLocalPoint(x, y, lx, ly);
    return MouseDrag(lx, ly);
}

void FTCustom::callMouseUp(int x, int y) {
    int lx = 0;
    int ly = 0;
    directLocalPoint(x, y, lx, ly);
    MouseUp(lx, ly);
}

bool FTCustom::callMouseWheel(int x, int y, int deltaX, int deltaY) {
    int lx = 0;
    int ly = 0;
    directLocalPoint(x, y, lx, ly);
    return MouseWheel(lx, ly, deltaX, deltaY);
}

// The white fill erases the earlier painting, so a handler has to draw its whole content each
// time. The drawing colour is still white when Paint begins.
void FTCustom::callPaint(Graphics& g, bool printing, double scale) {
    g.setForeColor(Color::white());
    g.fillRect(0, 0, g.width(), g.height());
    Paint(g, printing, scale);
}

void FTCustom::callResize() {
    // The picture's graphics are fetched only when a handler will use them.
    if (Resize.isHandled())
        Resize(*getPicture()->graphics());
}

void FTCustom::callResized() {
    if (Resized.isHandled())
        Resized(*getPicture()->graphics());
}

bool FTCustom::callSaveRTF(RTFWriter& writer) { return SaveRTF(writer); }

std::shared_ptr<XmlElement> FTCustom::callSaveXML() { return SaveXML(); }

// The repaint follows the base's reset, so the handler paints for the size that the reset leaves.
void FTCustom::resetSize() {
    FTPicture::resetSize();
    paintOriginal();
}
