#include "textengine/custom/FTCustom.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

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

void FTCustom::open(XmlElement* element) {
    if (element)
        OpenXML(element);
    Open();
    paintOriginal();
}

void FTCustom::paintOriginal() {
    if (const std::shared_ptr<Picture> original = getOriginalPicture())
        callPaint(*original->graphics(), false, 1.0);
}

void FTCustom::directLocalPoint(int x, int y, int& localX, int& localY) const {
    localX = x - lastDrawnX;
    localY = y - lastDrawnY + getPictureHeight();
}

void FTCustom::callGotFocus() { GotFocus(); }

bool FTCustom::callKeyDown(const QString& key) { return KeyDown(key); }

void FTCustom::callLostFocus() { LostFocus(); }

void FTCustom::callMouseDown(int x, int y) {
    int lx = 0;
    int ly = 0;
    directLocalPoint(x, y, lx, ly);
    MouseDown(lx, ly);
}

bool FTCustom::callMouseDrag(int x, int y) {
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

void FTCustom::callPaint(Graphics& g, bool printing, double scale) {
    g.setForeColor(Color::white());
    g.fillRect(0, 0, g.width(), g.height());
    Paint(g, printing, scale);
}

void FTCustom::callResize() {
    if (Resize.isHandled())
        Resize(*getPicture()->graphics());
}

void FTCustom::callResized() {
    if (Resized.isHandled())
        Resized(*getPicture()->graphics());
}

bool FTCustom::callSaveRTF(RTFWriter& writer) { return SaveRTF(writer); }

std::shared_ptr<XmlElement> FTCustom::callSaveXML() { return SaveXML(); }

void FTCustom::resetSize() {
    FTPicture::resetSize();
    paintOriginal();
}
