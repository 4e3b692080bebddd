/*
 * Holds an inline picture as its original pixels, a display copy fitted to the text area at the
 * display scale and, after a resize, a scaled copy. The logical size is the current size at scale
 * 1 times the scale factors, which relate the scaled copy to the display and must be recalculated
 * when a resize changes either. Handlers installed at construction feed these sizes to layout and
 * painting. A zoom change rebuilds the copies from the original, so repeated zooming loses no
 * detail. The screen shows the scaled copy or the display, while printing uses the original or
 * lets a custom object paint itself again.
 */
#include "textengine/objects/FTPicture.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "textengine/control/FormattedText.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>
#include <cmath>

FTPicture::FTPicture(FormattedText* control, const std::shared_ptr<Picture>& picture, bool newId, bool inhibit)
    : FTObject(control, newId) {
    kind_ = Kind::Picture;
    installHandlers();
    // With inhibit set, markForUpdate returns at once, so setPicture does not restart the
    // document's data update. The flag is dropped afterwards, and later changes mark the item as
    // usual.
    inhibitUpdates = inhibit;
    setPicture(picture);
    inhibitUpdates = false;
}

FTPicture::~FTPicture() = default;

std::shared_ptr<Picture> FTPicture::limitedForEntry(const std::shared_ptr<Picture>& picture) {
    // A null or empty picture is handed back unchanged; setPicture is the place that rejects it.
    if (!picture || picture->isNull())
        return picture;
    const double w = picture->width();
    const double h = picture->height();
    // The pixel limit bounds an area, hence the square root: a picture with four times the allowed
    // pixels gets 0.5 on each side. The smallest factor wins, and the 1.0 prevents enlarging.
    const double factor = std::min({1.0, kMaxEntrySide / std::max(w, h), std::sqrt(kMaxEntryPixels / (w * h))});
    if (factor >= 1.0)
        return picture;
    // Rounding down keeps the scaled sides within the limits; the minimum of 1 stops a very thin
    // picture from losing a side.
    const int width = std::max(1, int(std::floor(w * factor)));
    const int height = std::max(1, int(std::floor(h * factor)));
    auto scaled = std::make_shared<Picture>(
        picture->image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The mask gets exactly the same size, or it would no longer line up with the pixels.
    if (picture->hasMask())
        scaled->setMask(picture->mask().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return scaled;
}

std::shared_ptr<FTPicture> FTPicture::fromOutside(FormattedText* control, const std::shared_ptr<Picture>& picture,
                                                  int wholeWidth, int wholeHeight) {
    const std::shared_ptr<Picture> limited = limitedForEntry(picture);
    auto item = std::make_shared<FTPicture>(control, limited, true, false);
    // A null or empty picture has already thrown in the constructor above, so picture can be read
    // here. Without a usable whole size, the size of the picture as passed stands in.
    if (wholeWidth <= 0 || wholeHeight <= 0) {
        wholeWidth = picture->width();
        wholeHeight = picture->height();
    }
    if (wholeWidth == limited->width() && wholeHeight == limited->height())
        return item;
    // The size the whole picture would have been fitted to, kept for the fewer pixels.
    const double s = item->displayScale();
    int maxWidth = 0;
    int maxHeight = 0;
    item->textAreaPixels(s, maxWidth, maxHeight);
    int width = truncateToInt(wholeWidth * s);
    int height = truncateToInt(wholeHeight * s);
    // Repeats the fitting the constructor did, but for the whole size. At scale 1 in a 600 by 800
    // text area, a 400 by 300 picture standing for a whole of 500 by 375 was displayed at 400 by
    // 300 and is now set to 500 by 375.
    item->checkDimensions(width, height, maxWidth, maxHeight, true);
    // Divided by the scale because setPictureSize expects a size at scale 1 and multiplies again.
    if (item->display && (item->display->width() != width || item->display->height() != height))
        item->setPictureSize(truncateToInt(width / s), truncateToInt(height / s));
    return item;
}

void FTPicture::installHandlers() {
    // The descent is added once to the ascent and twice to the height, leaving the same amount
    // below the baseline. A shown height of 100 with a descent of 3 gives an ascent of 103, a
    // height of 106 and so a descent of 3. The descent does not grow with the scale.
    hooks().Ascent = [this](double scale) { return shownHeight(scale) + descent; };
    hooks().Height = [this](double scale) { return shownHeight(scale) + 2 * descent; };
    hooks().Width = [this](double scale, double) { return shownWidth(scale); };
    // A picture is one character, so a partial range has the whole width.
    hooks().PartialWidth = [this](int, int, double scale, double) { return shownWidth(scale); };
    hooks().ScaleChanged = [this]() { onScaleChanged(); };
    hooks().PaintBackground = [this](Graphics& g, int x, int, int, int, double top, double height, bool printing,
                                     double scale) { onPaintBackground(g, x, top, height, printing, scale); };
    hooks().PaintForeground = [this](Graphics& g, int x, int baselineY, int lineLeft, int rightEdge,
                                     double spaceBefore, double spaceAfter, bool printing, double scale) {
        onPaintForeground(g, x, baselineY, lineLeft, rightEdge, spaceBefore, spaceAfter, printing, scale);
    };
}

std::shared_ptr<FTBase> FTPicture::clone() const { return clonePicture(); }

std::shared_ptr<FTPicture> FTPicture::clonePicture() const {
    auto picture = std::make_shared<FTPicture>(parentControl, originalPicture, true, true);
    // The copy has the same original pixels, so the encoded data stays valid and need not be built
    // again. Neither the inhibited constructor nor setPictureSize clears it.
    picture->hexPictureCache = hexPictureCache;
    picture->rtfPictData = rtfPictData;
    copy(picture.get());
    // Undo, the clipboard and moves go through clones: the copy shows the size the user gave.
    if (scaledPicture)
        picture->setPictureSize(wholeShownWidth(), wholeShownHeight());
    return picture;
}

void FTPicture::dump(QStringList& lines) const {
    lines << QStringLiteral("Picture") << QString();
    FTObject::dump(lines);
    lines << QString();
}

// ---- Scale and geometry ----

double FTPicture::displayScale() const { return parentControl ? parentControl->getDisplayScale() : 1.0; }

void FTPicture::textAreaPixels(double s, int& maxWidth, int& maxHeight) const {
    // Throws when the item has no document, so fitting a picture requires a bound item.
    const FTDocument* document = requireObject(doc, "document");
    maxWidth = truncateToInt(FTUtilities::getScaledLength(document->getMarginWidth(), s, 72));
    maxHeight = truncateToInt(FTUtilities::getScaledLength(document->getMarginHeight(), s, 72));
}

// Stays fractional so that each caller rounds only once. A current width of 200 with a factor of
// 1.5 gives 600 at scale 2.
double FTPicture::shownWidth(double s) const { return s * currentWidth * scaledWidthFactor; }

double FTPicture::shownHeight(double s) const { return s * currentHeight * scaledHeightFactor; }

// Rounded, not truncated: a factor such as 2/3 can bring the product just below a whole number,
// and each clone would then lose a pixel.
int FTPicture::wholeShownWidth() const { return roundHalfAway(shownWidth(1)); }

int FTPicture::wholeShownHeight() const { return roundHalfAway(shownHeight(1)); }

// ---- Picture and size ----

void FTPicture::blankSize(int& width, int& height) {
    // 64-bit, because the product of two sides within the side limit may still not fit an int.
    qint64 w = std::max(width, kMinSide);
    qint64 h = std::max(height, kMinSide);
    w = std::min<qint64>(w, Picture::kMaxSide);
    h = std::min<qint64>(h, Picture::kMaxSide);
    // Zoomed or stretched copies of a large picture could pass the pixel limit: shrink both
    // sides by the same factor rather than fail in the middle of painting.
    if (w * h > Picture::kMaxPixels) {
        const double f = std::sqrt(double(Picture::kMaxPixels) / double(w * h));
        // Lifting a very thin side back to kMinSide can push the area over the limit again; the
        // loop then trims the longer side pixel by pixel.
        w = std::max<qint64>(kMinSide, qint64(w * f));
        h = std::max<qint64>(kMinSide, qint64(h * f));
        while (w * h > Picture::kMaxPixels)
            (w > h ? w : h) -= 1;
    }
    width = int(w);
    height = int(h);
}

std::shared_ptr<Picture> FTPicture::blankPicture(int width, int height) {
    // The result can be smaller or larger than requested, so callers must take the size from the
    // picture returned.
    blankSize(width, height);
    return std::make_shared<Picture>(width, height);
}

void FTPicture::makeScaledCopy(int width, int height, const Picture* source, bool allocate) {
    blankSize(width, height);
    // The full size is remembered apart from the pixels, which may be cropped below or absent.
    // Scale factors and painting rely on these two fields, not on the size of scaledPicture.
    scaledWidth = width;
    scaledHeight = height;
    // The empty picture is still a non-null pointer, so calculateScaleFactor and onScaleChanged
    // see that a resize took place.
    if (!allocate) {
        // Only the size for now: the caller builds the pixels once, at the final scale.
        scaledPicture = std::make_shared<Picture>(0, 0);
        return;
    }
    // Nothing beyond the page can be seen, so the copy holds at most the page's share of the
    // picture (its top-left part, where it is drawn from) and never more than kMaxCopyPixels.
    qint64 w = width;
    qint64 h = height;
    if (doc) {
        const double s = displayScale();
        // One pixel more than the truncated page size covers the lost fraction: a page 8.5 inches
        // wide at scale 1 allows 613 pixels.
        w = std::min<qint64>(w, std::max(kMinSide, truncateToInt(doc->getPageWidth() * 72 * s) + 1));
        h = std::min<qint64>(h, std::max(kMinSide, truncateToInt(doc->getPageHeight() * 72 * s) + 1));
    }
    while (w * h > kMaxCopyPixels)
        (w > h ? w : h) = std::max<qint64>(kMinSide, (w > h ? w : h) / 2);
    // The source is drawn at the full width and height into this possibly smaller picture, so the
    // excess is cut off and the rest keeps its proportions.
    scaledPicture = std::make_shared<Picture>(int(w), int(h));
    if (source)
        scaledPicture->graphics()->drawPicture(*source, 0, 0, width, height);
}

// The last argument has no effect on the result.
std::shared_ptr<Picture> FTPicture::createNewPicture(int width, int height, int) const {
    return blankPicture(width, height);
}

// Measure with shownPixelWidth and shownPixelHeight instead of this picture, which may be a
// cropped copy. Null when there is no display either.
std::shared_ptr<Picture> FTPicture::getPicture() const { return scaledPicture ? scaledPicture : display; }

void FTPicture::setPicture(const std::shared_ptr<Picture>& picture) {
    // The checks come before any change, so a rejected picture leaves the present one in place.
    requireObject(picture, "picture");
    if (picture->isNull())
        throw NilObjectException(QStringLiteral("empty picture"));
    requireObject(doc, "document");

    // Drawn into a picture of its own, so later painting on the caller's picture does not alter
    // the original.
    auto original = std::make_shared<Picture>(picture->width(), picture->height());
    original->graphics()->drawPicture(*picture, 0, 0);
    originalPicture = original;

    // Needs originalPicture already set, because checkDimensions takes the aspect ratio from it,
    // and must precede the drawing, because it creates the display.
    adjustDisplay(picture);
    display->graphics()->drawPicture(*originalPicture, 0, 0, display->width(), display->height());
    markForUpdate();

    const double s = displayScale();
    // Converted back to scale 1: a display 600 wide at scale 2 gives a current width of 300.
    currentWidth = truncateToInt(display->width() / s);
    currentHeight = truncateToInt(display->height() / s);
}

void FTPicture::adjustDisplay(const std::shared_ptr<Picture>& picture) {
    if (!picture) {
        display.reset();
        resetScaled();
        slope = 1.0;
        return;
    }
    const double s = displayScale();
    int maxWidth = 0;
    int maxHeight = 0;
    textAreaPixels(s, maxWidth, maxHeight);

    int width = truncateToInt(picture->width() * s);
    int height = truncateToInt(picture->height() * s);
    // Height over width, 0.75 for 400 by 300. It must be set before checkDimensions, which derives
    // the other side from it.
    slope = double(picture->height()) / double(picture->width());
    checkDimensions(width, height, maxWidth, maxHeight, true);

    if (!display || display->width() != width || display->height() != height) {
        // The new display is blank and waits for setPicture to draw into it. The scaled copy goes
        // because its factors were relative to the old display.
        display = createNewPicture(width, height, 32);
        resetScaled();
    }
}

void FTPicture::calculateScaleFactor() {
    if (scaledPicture && display) {
        // Uses the remembered full size, since the scaled copy may be cropped or empty. A display
        // of 400 and a scaled width of 600 give 1.5.
        scaledWidthFactor = double(scaledWidth) / double(display->width());
        scaledHeightFactor = double(scaledHeight) / double(display->height());
    } else {
        scaledWidthFactor = 1.0;
        scaledHeightFactor = 1.0;
    }
}

void FTPicture::resetScaled() {
    scaledPicture.reset();
    scaledWidth = 0;
    scaledHeight = 0;
    calculateScaleFactor();
}

void FTPicture::checkDimensions(int& width, int& height, int maxWidth, int maxHeight, bool keepAspect) const {
    // Limits of 0 or less mean that there is no area to fit to, and the size is left as it is.
    if (maxWidth <= 0 || maxHeight <= 0)
        return;
    if (!keepAspect) {
        if (width < kMinSide)
            width = kMinSide;
        else if (width > maxWidth)
            width = maxWidth;
        if (height < kMinSide)
            height = kMinSide;
        else if (height > maxHeight)
            height = maxHeight;
        return;
    }
    const double pw = originalPicture ? originalPicture->width() : 1;
    const double ph = originalPicture ? originalPicture->height() : 1;
    if (width < kMinSide || height < kMinSide) {
        // The picture's smaller side rises to the minimum and the other follows its ratio, so
        // both end at least at the minimum; the longer side still stays within its limit.
        if (ph < pw) {
            // An original of 400 by 100 gets the minimum height and four times that as width, if
            // the limit allows.
            height = kMinSide;
            width = std::min(truncateToInt(kMinSide * pw / ph), std::max(maxWidth, kMinSide));
        } else {
            width = kMinSide;
            height = std::min(truncateToInt(kMinSide * ph / pw), std::max(maxHeight, kMinSide));
        }
    } else if (width >= maxWidth) {
        // With an area of 600 by 800, a picture of 1000 by 500 has slope 0.5 and becomes 600 by
        // 300.
        width = maxWidth;
        height = roundHalfAway(slope * maxWidth);
    } else if (height >= maxHeight) {
        // In the same area, 300 by 1000 exceeds only the height and becomes 240 by 800.
        height = maxHeight;
        width = roundHalfAway(maxHeight / slope);
    }
}

void FTPicture::setPictureSize(int width, int height) {
    const double s = displayScale();
    if (!display)
        return;
    // A request that matches the display needs no scaled copy, so the factors return to 1.
    if (display->width() == s * width && display->height() == s * height) {
        resetScaled();
        adjustDisplay(originalPicture);
        return;
    }
    // Stretches the fitted display, not the original; the next scale change redraws from the
    // original. With deferScaledCopy only the size is recorded, and onScaleChanged supplies the
    // pixels.
    makeScaledCopy(truncateToInt(s * width), truncateToInt(s * height), display.get(), !deferScaledCopy);
    calculateScaleFactor();
    if (width > 0 && height > 0)
        slope = double(height) / double(width);
}

// Unlike setPictureSize, this draws from the original and keeps the entire picture, without
// cropping to the page and regardless of deferScaledCopy.
void FTPicture::setWholePictureSize(int width, int height) {
    if (!display || !originalPicture || width <= 0 || height <= 0)
        return;
    const double s = displayScale();
    int w = truncateToInt(s * width);
    int h = truncateToInt(s * height);
    // Limited before the size is stored, so the factors describe the picture really made.
    blankSize(w, h);
    scaledWidth = w;
    scaledHeight = h;
    scaledPicture = std::make_shared<Picture>(w, h);
    scaledPicture->graphics()->drawPicture(*originalPicture, 0, 0, w, h);
    calculateScaleFactor();
    slope = double(height) / double(width);
}

// Goes to the original's own pixel size, which can exceed the text area: an original 1200 wide
// that was fitted to 600 gets a factor of 2.
void FTPicture::resetSize() {
    if (originalPicture)
        setPictureSize(originalPicture->width(), originalPicture->height());
}

// Makes the result the new original, so reducing discards detail for good, whereas setPictureSize
// leaves the original alone. It starts from the display, ignoring a scaled copy, and setPicture
// fits the result to the text area again.
void FTPicture::scalePicture(double factor) {
    if (!display)
        return;
    auto scaled = createNewPicture(truncateToInt(display->width() * factor),
                                   truncateToInt(display->height() * factor), 32);
    scaled->graphics()->drawPicture(*display, 0, 0, scaled->width(), scaled->height());
    setPicture(scaled);
}

void FTPicture::getCurrentSize(int& width, int& height) {
    width = truncateToInt(getWidth(1, 0));
    // Includes twice the descent, as the Height handler adds it; getPictureHeight leaves it out
    // but works at the display scale.
    height = truncateToInt(getHeight(1));
}

int FTPicture::getPictureHeight() const {
    return truncateToInt(currentHeight * scaledHeightFactor * displayScale());
}

// Without a display the item has length 0, and the base then skips its background and line
// drawing.
int FTPicture::getLength() const { return display ? 1 : 0; }

int FTPicture::seekEndPosition(int, double) { return 0; }

void FTPicture::changeStyle(int code) {
    // The one-argument form toggles the line styles.
    const bool on = code == 3 ? !underline : code == 4 ? !strikeThrough : false;
    FTObject::changeStyle(code, on);
}

// ---- Caches ----

void FTPicture::markForUpdate() {
    if (inhibitUpdates)
        return;
    // Both encodings describe the old pixels and must go before the document is told to update
    // again.
    hexPictureCache.clear();
    rtfPictData.clear();
    needsUpdate = true;
    if (doc)
        doc->restartUpdateData();
}

void FTPicture::updateData(bool force) {
    if (!force && !needsUpdate)
        return;
    getPictureRTFData();
    getPictureHexData();
    // Lowered only after both calls, so an exception in either leaves the item marked for another
    // attempt.
    needsUpdate = false;
}

// ---- Scale change and painting ----

void FTPicture::onScaleChanged() {
    if (!originalPicture)
        return;
    const double s = displayScale();
    int width = truncateToInt(s * currentWidth);
    int height = truncateToInt(s * currentHeight);
    // Applies the limits of createNewPicture beforehand; otherwise the comparison below would
    // never match for a size that had to be limited.
    blankSize(width, height);
    // While reading, setPicture has just drawn the original over a display of this size.
    if (!deferScaledCopy || !display || display->width() != width || display->height() != height) {
        display = createNewPicture(width, height, 32);
        display->graphics()->drawPicture(*originalPicture, 0, 0, display->width(), display->height());
    }
    // The factors and the current size are kept, so rounding does not build up over several zooms.
    // From scale 1 to 2, a current width of 200 with a factor of 1.5 gives a display of 400 and a
    // copy of 600.
    if (scaledPicture)
        makeScaledCopy(truncateToInt(s * currentWidth * scaledWidthFactor),
                       truncateToInt(s * currentHeight * scaledHeightFactor), originalPicture.get(), true);
    // Raised last, when the new pixels exist, so that the owner can paint on them.
    if (ScaleChanged.isHandled())
        ScaleChanged(*getPicture()->graphics());
}

int FTPicture::shownPixelWidth() const { return scaledPicture ? scaledWidth : display ? display->width() : 0; }

int FTPicture::shownPixelHeight() const { return scaledPicture ? scaledHeight : display ? display->height() : 0; }

void FTPicture::onPaintBackground(Graphics& g, int x, double top, double height, bool printing, double scale) {
    if (!display || resizeMode)
        return;
    Color colour = Color::white();
    int width = 0;
    // Selection wins over an own background colour, but only on the screen; a printed picture
    // shows just its own colour.
    if (isSelected() && !printing) {
        colour = getObjectColor();
        saveSelectDimensions(x, truncateToInt(top), shownPixelWidth(), truncateToInt(height));
        width = shownPixelWidth();
    } else if (useBackgroundColor()) {
        colour = getBackgroundColor();
        // The stored pixel width belongs to the display scale, so printing computes the width from
        // the scale it was given.
        width = printing ? truncateToInt(shownWidth(scale)) : shownPixelWidth();
    }
    if (width == 0)
        return;
    const Color before = g.foreColor();
    g.setForeColor(colour);
    g.fillRect(x, truncateToInt(top), width, truncateToInt(height));
    g.setForeColor(before);
}

void FTPicture::onPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, int rightEdge, double spaceBefore,
                                  double spaceAfter, bool printing, double scale) {
    if (!display)
        return;
    const double s = getObjectScale(printing, scale);
    std::shared_ptr<Picture> p = getPicture();
    // A selected picture is replaced by a tinted copy, so the owner's painting below lands on that
    // copy. Unselected, it lands on the stored picture itself and stays there.
    if (!printing)
        p = selectImage(p, isSelected());
    // A copy cut at the page's edge is drawn at its own size from the shown picture's top-left.
    int w = shownPixelWidth();
    int h = shownPixelHeight();
    if (printing) {
        w = truncateToInt(shownWidth(s));
        h = truncateToInt(shownHeight(s));
    }
    // A positive nudge moves the picture down: baseline 500, height 100 and a nudge of 2 at scale
    // 1.5 give a top of 403.
    const int top = truncateToInt((baselineY - h) + s * nudge);

    if (!printing) {
        if (PaintForeground.isHandled())
            PaintForeground(*p->graphics(), x, baselineY, lineLeft, rightEdge, spaceBefore, spaceAfter, printing,
                            scale);
        g.drawPicture(*p, x, top, p->width(), p->height());
    } else if (dynamic_cast<FTCustom*>(this)) {
        // A custom object paints itself afresh at the print resolution.
        auto sheet = createNewPicture(w, h, 32);
        if (PaintForeground.isHandled())
            PaintForeground(*sheet->graphics(), x, baselineY, lineLeft, rightEdge, spaceBefore, spaceAfter,
                            printing, scale);
        // Placed by the sheet's real height, which may have been limited, so that its bottom stays
        // on the baseline.
        g.drawPicture(*sheet, x, baselineY - sheet->height());
    } else {
        // Printing uses the full-resolution original, without nudge or selection.
        g.drawPicture(*originalPicture, x, baselineY - h, w, h);
    }

    if (resizeMode && !printing)
        paintResizeMode(g, x, baselineY, top, w, h);

    // Drawn last to lie over the picture, and across the full width w even where the copy was
    // cropped.
    drawUnderline(g, w, x, baselineY, printing, scale);
    drawMark(g, w, x, baselineY, printing, scale);
    drawStrikethrough(g, w, x, baselineY, printing, scale);
}

void FTPicture::paintResizeMode(Graphics& g, int x, int baselineY, int top, int w, int h) {
    const Color before = g.foreColor();
    g.setPenHeight(1);
    g.setPenWidth(1);
    if (drawHandles && isResizable()) {
        struct Square {
            int left, top;
            bool shown;
        };
        // Corner, bottom middle and right middle. A middle handle appears only when its side is
        // longer than two handles, which keeps it clear of the corner one.
        const Square squares[] = {
            {x + w - kHandleSize, baselineY - kHandleSize, true},
            {x + (w - kHandleSize) / 2, baselineY - kHandleSize, w > 2 * kHandleSize},
            {x + w - kHandleSize, top + (h - kHandleSize) / 2, h > 2 * kHandleSize},
        };
        g.setForeColor(Color(202, 202, 202));
        for (const Square& sq : squares)
            if (sq.shown)
                g.fillRect(sq.left, sq.top, kHandleSize, kHandleSize);
        g.setForeColor(Color::black());
        for (const Square& sq : squares)
            if (sq.shown)
                g.drawRect(sq.left, sq.top, kHandleSize, kHandleSize);
    }
    // Independent of the handles: an item that is not resizable can still show its border.
    if (drawBorder) {
        g.setForeColor(borderColor);
        g.drawRect(x, top, w, h);
    }
    g.setForeColor(before);
}

std::shared_ptr<Picture> FTPicture::getHighlightPicture(int width, int height) const {
    auto overlay = std::make_shared<Picture>(width, height);
    // An item without a control counts as unfocused and gets the grey.
    const bool focused = parentControl && parentControl->getFocusState();
    {
        auto g = overlay->graphics();
        g->setForeColor(focused ? highlightColor() : Color(218, 218, 218));
        g->fillRect(0, 0, width, height);
    }
    {
        // Grey 100 in the mask: the overlay shows at 155/255, tinting rather than covering.
        auto m = overlay->maskGraphics();
        m->setForeColor(Color(100, 100, 100));
        m->fillRect(0, 0, width, height);
    }
    return overlay;
}

std::shared_ptr<Picture> FTPicture::selectImage(const std::shared_ptr<Picture>& picture, bool selected) const {
    if (!selected)
        return picture;
    // A new picture for each call, so the tint never enters the stored pixels and vanishes with
    // the selection.
    auto tinted = std::make_shared<Picture>(picture->width(), picture->height());
    auto g = tinted->graphics();
    g->drawPicture(*picture, 0, 0);
    g->drawPicture(*getHighlightPicture(picture->width(), picture->height()), 0, 0);
    return tinted;
}
