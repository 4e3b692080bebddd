// Text measuring on the module's one scratch graphics context.
#include "textengine/objects/FTUtilities.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/objects/FTStyleRun.h"

#include <cmath>

namespace FTUtilities {

namespace {
// Process-lifetime state, deliberately never destroyed: tearing down a painter or font engine
// after the application object is gone is not safe.
Picture* scratchPicture = nullptr;
Graphics* scratchGraphics = nullptr;

Graphics& scratch() { return *requireObject(scratchGraphics, "measuring context (FTUtilities::initialize)"); }

// Every property the result depends on is set, since the context is shared by all callers.
Graphics& prepared(const QString& fontName, double size, bool bold, bool italic) {
    Graphics& g = scratch();
    g.setTextFont(fontName);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
    return g;
}
} // namespace

void initialize() {
    if (scratchGraphics)
        return;
    scratchPicture = new Picture(1, 1);
    scratchGraphics = scratchPicture->graphics().release();
}

int getStringAscent(const FTStyleRun& run, double scale) {
    const Graphics& g = prepared(run.font(), run.getFontSize(), run.bold, run.italic);
    return truncateToInt(scale * g.textAscent());
}

int getStringAscent(const QString& fontName, int size, double scale) {
    return truncateToInt(prepared(fontName, roundHalfAway(scale * size), false, false).textAscent());
}

double getStringHeight(const FTStyleRun& run, double scale) {
    return scale * prepared(run.font(), run.getFontSize(), run.bold, run.italic).textHeight();
}

int getStringHeight(const QString& fontName, int size, double scale) {
    return truncateToInt(scale * prepared(fontName, size, false, false).textHeight());
}

double getStringWidth(const FTStyleRun& run, int first, int last, double scale) {
    const Graphics& g = prepared(run.font(), roundHalfAway(scale * run.getFontSize()), run.bold, run.italic);
    return std::floor(g.stringWidth(run.getText(first, last)));
}

double getStringWidth(const Text& text, const QString& fontName, int size, bool bold, bool italic) {
    return std::floor(prepared(fontName, size, bold, italic).stringWidth(text));
}

} // namespace FTUtilities
