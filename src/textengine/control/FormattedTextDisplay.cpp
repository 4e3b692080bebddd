// The control's display picture, the view modes and the zoom, the coordinate conversions and
// the drawing of one frame.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTPicture.h"

#include <QPoint>

#include <algorithm>
#include <cstdlib>

namespace {
// Fills the display outside page view and the corner between the two scrollbars.
const Color kWhite(0xFF, 0xFF, 0xFF);
} // namespace

// ---- View modes ----

void FormattedText::setPageViewMode() {
    // Mode is 0 for page view, 1 for normal, 2 for edit and 3 for single. It is set first because
    // the resizing and drawing below depend on it.
    Mode = 0;
    requireObject(doc.get(), "document")->checkPictureSizes();
    updateFull();
    resize();
    vScrollTo(0);
    showHorizontalScrollbar(true);
    showVerticalScrollbar(true);
    // A view change is no change of the content: no TextChanged.
}

void FormattedText::setNormalViewMode() {
    Mode = 1;
    requireObject(doc.get(), "document")->checkPictureSizes();
    updateFull();
    resize();
    vScrollTo(0);
    showHorizontalScrollbar(true);
    showVerticalScrollbar(true);
}

void FormattedText::setEditViewMode(double left, double right, double top, double bottom) {
    const bool previous = setInhibitUpdates(true);
    // Must come before Mode changes, because setScale does nothing in edit or single view. Coming
    // from page view at zoom 2, the control would otherwise keep that zoom.
    setScale(1, true);
    Mode = 2;
    requireObject(doc.get(), "document")->setMargins(left, right, top, bottom);
    // No horizontal scrolling is needed here, since resize() makes the page as wide as the
    // display.
    showHorizontalScrollbar(false);
    showVerticalScrollbar(true);
    setInhibitUpdates(previous);
    updateFull();
}

// Differs from edit view in keeping the horizontal scrollbar, because resize() does not fit the
// page to the display in this mode.
void FormattedText::setSingleViewMode(double left, double right, double top, double bottom) {
    const bool previous = setInhibitUpdates(true);
    setScale(1, true);
    Mode = 3;
    requireObject(doc.get(), "document")->setMargins(left, right, top, bottom);
    showHorizontalScrollbar(true);
    showVerticalScrollbar(true);
    setInhibitUpdates(previous);
    updateFull();
}

// Passes the control's page size and margins to the document, then enters the current mode again
// so that they take effect. In single view only the page size is passed on, and the margins given
// to setSingleViewMode stay.
void FormattedText::checkDisplayMode() {
    FTDocument& d = *requireObject(doc.get(), "document");
    d.setPageSize(PageWidth, PageHeight);
    switch (Mode) {
    case 0:
    case 1:
        d.setMargins(LeftMargin, RightMargin, TopMargin, BottomMargin);
        if (Mode == 0)
            setPageViewMode();
        else
            setNormalViewMode();
        break;
    case 2:
        setEditViewMode(EditViewMargin);
        break;
    default:
        break;
    }
}

// ---- Zoom and alignment ----

void FormattedText::setScale(double scale, bool refresh) {
    // Edit and single view always show scale 1.
    if (isEditViewMode() || isSingleViewMode() || !(scale > 0))
        return;
    // The two values part below 1: a scale of 0.5 gives displayScale 1 and zoomScale 0.5, so a
    // page is drawn at full size and then shrunk. A scale of 2 sets both to 2. Zero, negative and
    // NaN values have already been turned away.
    displayScale = scale < 1.0 ? 1.0 : scale;
    zoomScale = scale;
    if (refresh && doc) {
        // Only a page picture already made: drawing makes the first.
        if (doc->getClippingPage())
            doc->adjustClippingPage();
        doc->scale();
        // A zoom is no change of the content: no TextChanged.
        updateFull();
    }
}

void FormattedText::setDisplayAlignment(int value) {
    DisplayAlignment = value;
    // The pages shift sideways, so the background beside them must be painted again.
    hasMoved = true;
    update(true, true, 0);
}

// Type 1 centres the page and type 2 sets it to the right. With a display 800 wide and a page of
// 600 after zoom, the offsets are 100 and 200. A page wider than the display gets 0, so its left
// edge stays reachable.
int FormattedText::calculateDisplayAlignmentOffset(int type) {
    const double W = displayWidth;
    const double P = doc ? doc->getPageWidthLength() * zoomScale : 0;
    switch (type) {
    case 1:
        return std::max(truncateToInt((W - P) / 2), 0);
    case 2:
        return std::max(truncateToInt(W - P), 0);
    default:
        return 0;
    }
}

// ---- The display picture ----

int FormattedText::verticalAllowance() const {
    // Measured from the scrollbar's left edge to the control's right edge, less one pixel. With
    // Left 10, Width 300 and the scrollbar at 295, the allowance is 14. A hidden scrollbar takes
    // no room.
    return vScrollbar && vScrollbar->Visible() ? Left + Width - vScrollbar->Left() - 1 : 0;
}

int FormattedText::horizontalAllowance() const {
    return hScrollbar && hScrollbar->Visible() ? Top + Height - hScrollbar->Top() - 1 : 0;
}

void FormattedText::adjustDisplayPicture() {
    // At least 1, so that a control smaller than its scrollbars still has a display of valid size.
    // The sizes must be set before getDisplayPicture, which builds the picture from them.
    displayWidth = std::max(Width - verticalAllowance() - 2, 1);
    displayHeight = std::max(Height - horizontalAllowance() - 2, 1);
    getDisplayPicture();
    if (doc && doc->getClippingPage())
        doc->adjustClippingPage();
}

Picture& FormattedText::getDisplayPicture() {
    // Within the picture limits, so a huge control gives a clipped display, not a failure.
    const int w = std::clamp(displayWidth, 1, Picture::kMaxSide);
    // The height is limited by the side and by the total area. If 100 pixels were allowed and w
    // were 20, h could be at most 5. w is at least 1, so the division is valid.
    const int h = std::clamp(displayHeight, 1,
                             static_cast<int>(std::min<qint64>(Picture::kMaxSide, Picture::kMaxPixels / w)));
    if (!displayPicture || displayPicture->width() != w || displayPicture->height() != h) {
        // The graphics draws into the old picture, so it goes before that picture does. getDisplay
        // makes a new one when next asked.
        displayGraphics.reset();
        displayPicture = std::make_shared<Picture>(w, h);
    }
    return *displayPicture;
}

// The graphics is kept from call to call until the display size changes. A reference held across a
// resize would therefore point to a destroyed object.
Graphics& FormattedText::getDisplay() {
    Picture& picture = getDisplayPicture();
    if (!displayGraphics)
        displayGraphics = picture.graphics();
    return *displayGraphics;
}

// ---- Coordinates ----

void FormattedText::convertDisplayToPageCoordinates(int x, int y, int& page, int& pageX, int& pageY) const {
    const double s = getScale();
    // The scroll positions are origins for drawing and become negative as the view moves down or
    // right. At -250, a display y of 30 lies 280 pixels from the top of the first page.
    const int X = std::abs(xDisplayPosition);
    const int Y = std::abs(yDisplayPosition);
    const int A = xDisplayAlignmentOffset;
    if (isPageViewMode()) {
        const int d = Y + y;
        // The pitch the pages are drawn at (whole pixels), so that the page found is the one drawn.
        const int pitch = doc->getPagePitch(s);
        // With a pitch of 110, a distance of 280 falls on page 2. If that page starts at 220, the
        // point is 60 pixels down the page, which is 120 page units at scale 0.5.
        page = pitch > 0 ? d / pitch : 0;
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
    // Outside page view the text counts as one continuous page 0. Below scale 1 only the position
    // within the display is divided by the scale, while the scroll distance is added as it is.
    page = 0;
    if (s < 1) {
        pageX = truncateToInt(X + (x - A) / s);
        pageY = truncateToInt(Y + y / s);
    } else {
        pageX = X - A + x;
        pageY = Y + y;
    }
}

// The alignment offset is not included in displayX. Below scale 1 displayY stays in unshrunk page
// units, so the scroll position is divided by the scale to match: -100 at 0.5 counts as -200.
void FormattedText::convertPageToDisplayCoordinates(int page, int x, int y, int& displayX, int& displayY) const {
    const double s = getScale();
    const double H = doc->getPageHeightLength();
    const double G = doc->getPageSpace();
    displayX = x + xDisplayPosition;
    if (s < 1)
        displayY = truncateToInt(page * (H + G) + y + yDisplayPosition / s);
    else
        displayY = truncateToInt(static_cast<double>(doc->getPageTop(page, s)) + y + yDisplayPosition);
}

int FormattedText::convertDisplayToAbsoluteCoordinates(int y) const { return std::abs(yDisplayPosition) + y; }

// Cuts a rectangle to the part of the control that its scrollbars leave free. Moving the left edge
// keeps the right one: with Left 5, x -10 and width 50 become x 5 and width 35, both ending at 40.
void FormattedText::constrainToDisplay(int& x, int& y, int& width, int& height) const {
    if (x < 0) {
        width = width + x - Left;
        x = Left;
    }
    if (y < 0) {
        height = height + y - Top;
        y = Top;
    }
    const int c = vScrollbar && vScrollbar->Visible() ? vScrollbar->Width() : 0;
    // With Left 5, Width 200 and a scrollbar 15 wide, the limit is 190, so a width of 60 at x 150
    // is cut to 40.
    if (Left + Width - c < x + width)
        width = Left + Width - c - x;
    const int e = hScrollbar && hScrollbar->Visible() ? hScrollbar->Height() : 0;
    if (Top + Height - e < y + height)
        height = Top + Height - e - y;
}

// ---- Drawing ----

void FormattedText::draw() {
    if (inhibitUpdates)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    if (xDisplayPosition != lastXDisplayPosition || yDisplayPosition != lastYDisplayPosition)
        hasMoved = true;
    // Must be set before frameState(), which records it. A changed alignment then counts as a
    // changed frame.
    xDisplayAlignmentOffset = calculateDisplayAlignmentOffset(DisplayAlignment);
    const FrameState state = frameState();
    // Drawing only the changed rows needs a complete previous frame in the same state and place.
    // Anything else means a full frame, which depends on nothing drawn before.
    changesOnly = lastFrameFinished && !hasMoved && state == lastFrame && mayDrawChangesOnly(state);
    // Stays false until the last line of this method. If an exception ends the drawing early, the
    // next frame is drawn in full.
    lastFrameFinished = false;
    // The records of the previous frame move to lastPages, where changedRows compares them with
    // the pages drawn now.
    lastPages.swap(framePages);
    framePages.clear();
    drawnArea = QRect();
    // The old caret must be erased even if no text has changed. The place where it stood is added
    // to the area to be shown.
    if (changesOnly) {
        if (clearCaret())
            drawnArea = caretRect();
    } else {
        drawBackground();
    }
    caretOverlay.pending = caretOverlay.placed = false;
    Graphics& g = getDisplay();
    PreDisplayDraw(g);
    // The paragraphs add the horizontal origin themselves outside page view, so there the
    // page stands at the alignment offset alone and the scroll applies once.
    const int x = isPageViewMode() ? xDisplayPosition + xDisplayAlignmentOffset : xDisplayAlignmentOffset;
    d.draw(x, yDisplayPosition, getDisplayHeight());
    PostDisplayDraw(g);
    finishCaret(g);
    // The caret may have been drawn in a new place, so that area is shown as well. A full frame
    // covers the whole display.
    if (changesOnly)
        drawnArea |= caretRect();
    else
        drawnArea = QRect(0, 0, getDisplayWidth(), getDisplayHeight());
    lastYDisplayPosition = yDisplayPosition;
    lastXDisplayPosition = xDisplayPosition;
    hasMoved = false;
    lastFrame = state;
    lastFrameFinished = true;
}

// Collects what affects the look of the whole display, so that draw() can compare two frames. A
// new setting that changes the appearance has to be added here, or old rows would stay on screen.
// The pointers serve only to tell one object from another.
FormattedText::FrameState FormattedText::frameState() const {
    FrameState s;
    s.document = doc.get();
    s.display = displayPicture.get();
    s.mode = Mode;
    s.zoom = zoomScale;
    s.scale = displayScale;
    s.x = xDisplayPosition;
    s.y = yDisplayPosition;
    s.alignment = xDisplayAlignmentOffset;
    s.width = displayWidth;
    s.height = displayHeight;
    s.focus = focusState;
    s.invisibles = ShowInvisibles;
    s.pilcrows = ShowPilcrows;
    s.invisiblesColor = InvisiblesColor;
    s.background = BackgroundColor;
    // Without a document these fields keep their default values.
    if (doc) {
        s.page = doc->getClippingPage().get();
        s.pageColor = doc->getPageBackgroundColor();
        s.selected = doc->isSelected(false);
    }
    return s;
}

bool FormattedText::mayDrawChangesOnly(const FrameState& state) const {
    // A selection is drawn into lines that stay; an owner's drawing depends on what the
    // records cannot tell; a scaled page is stretched onto the display as a whole, caret
    // inside.
    return !state.selected && drawsCaretApart() && state.display && state.page && !DrawLine.isHandled() &&
           !PrePageDraw.isHandled() && !PostPageDraw.isHandled() && !PreDisplayDraw.isHandled() &&
           !PostDisplayDraw.isHandled();
}

// False puts no limit on the caller, which then draws the entire page. True means that rows holds
// what must be redrawn, possibly nothing.
bool FormattedText::changedRows(const FTDrawnPage& drawn, FTRows& rows) const {
    if (!changesOnly)
        return false;
    rows = FTRows();
    const auto before = std::find_if(lastPages.begin(), lastPages.end(),
                                     [&](const FTDrawnPage& page) { return page.samePlace(drawn); });
    // A page with no record at the same place in the last frame is new on the display and needs
    // its full height.
    if (before == lastPages.end())
        rows.add(0, drawn.height);
    else
        rows = drawn.changedRows(*before);
    return true;
}

void FormattedText::keepDrawnPage(FTDrawnPage drawn) { framePages.push_back(std::move(drawn)); }

void FormattedText::displayDrawn(const QRect& area) {
    // Clipped to the display, because a page can reach beyond its edges.
    drawnArea |= area.intersected(QRect(0, 0, getDisplayWidth(), getDisplayHeight()));
}

// In page view an unmoved page covers its old image, so the background around it can stay. The
// other views have no such page and are cleared to white in each full frame.
void FormattedText::drawBackground() {
    if (!hasMoved && isPageViewMode())
        return;
    Graphics& g = getDisplay();
    g.setForeColor(isPageViewMode() ? BackgroundColor : kWhite);
    g.fillRect(0, 0, getDisplayWidth(), getDisplayHeight());
}

void FormattedText::drawBorder(Graphics& g) {
    if (!DrawControlBorder)
        return;
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.setForeColor(BorderColor);
    g.drawRect(0, 0, g.width(), g.height());
}

void FormattedText::drawCorner(Graphics& g) {
    if (!(hScrollbar && vScrollbar && hScrollbar->Visible() && vScrollbar->Visible()))
        return;
    // Both positions are relative to the control. If the horizontal scrollbar starts at the
    // control's left edge and is 285 wide in a control of 300, the corner starts at 285 and is 15
    // wide.
    const int cx = hScrollbar->Left() - Left + hScrollbar->Width();
    const int cy = vScrollbar->Top() - Top + vScrollbar->Height();
    g.setForeColor(kWhite);
    g.fillRect(cx, cy, Width - cx, Height - cy);
}

// The argument has no effect: the same update is made for either value.
void FormattedText::Refresh(bool) { update(true, true, 0); }

void FormattedText::resize() {
    if (!initialized || !doc)
        return;
    // The order matters: the display's size depends on which scrollbars are visible, and the
    // scrollbar parameters set further down follow once the display is adjusted.
    adjustScrollbars();
    adjustDisplayPicture();
    doc->addDefaultTabStops(1, mDefaultTabStop);
    if (isEditViewMode()) {
        // In edit view the page follows the display: 720 pixels at a resolution of 72 give a page
        // width of 10. The lines must then be broken anew, so update() takes over from the plain
        // draw() below.
        doc->setPageWidth(getDisplayWidth() / doc->getResolution());
        update(true, true, 0);
        return;
    }
    adjustScrollbarParameters();
    // Forces a full frame, because the rows of the last one may no longer be where they were.
    hasMoved = true;
    draw();
}

// Hides the pointer over the control, for instance during typing, and shows it on request or once
// it is outside. With no surface the position is (-1, -1), which counts as outside.
void FormattedText::setVisibleCursorState(bool show) {
    const QPoint p = surface ? surface->pointerPosition() : QPoint(-1, -1);
    const bool outside = p.x() < 0 || p.x() > Width || p.y() < 0 || p.y() > Height;
    if (outside || show) {
        if (surface)
            surface->setPointerHidden(false);
        cursorVisible = true;
        return;
    }
    // cursorVisible prevents the surface from being told to hide the pointer again at each call. A
    // read-only control leaves the pointer showing.
    if (cursorVisible && !ReadOnly && surface)
        surface->setPointerHidden(true);
    cursorVisible = false;
}

QString FormattedText::getOptimizationData() const {
    // An average over no strokes is reported as 0.
    const auto line = [](const QString& name, int count, double total) {
        // Totals are divided by a million for the report: 4 strokes with a total of 2000000 give a
        // total of 2 and an average of 0.5.
        const double average = count > 0 ? total / count / 1000000 : 0;
        return QStringLiteral("%1 = %2 Total time = %3 Average Time = %4\n")
            .arg(name)
            .arg(count)
            .arg(total / 1000000, 0, 'f', 9)
            .arg(average, 0, 'f', 9);
    };
    return line(QStringLiteral("Key strokes"), keyStrokesTotal, keyTimeTotal) +
           line(QStringLiteral("Updates"), updateCallsTotal, updateTimeTotal);
}

// Finds the page that holds the picture and the picture's top left corner on it. A bottom edge at
// 300 and a height of 120 give a y of 180. If no page holds the picture, the result is false, page
// is null and both coordinates are 0. The document must exist.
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
