// Drawing a page slice (background, lines, caret) and finding the pictures drawn on it.
#include "textengine/document/FTParagraphProxy.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/custom/FTCustom.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTItemCasts.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cmath>

namespace {

// How far beyond its rows a line's ink may reach: its largest text size (a glyph taller than
// its font's ascent and descent stays within that), at least the paragraph mark's, and a text
// size more for each combining mark stacked on one character (fonts pile them up or down).
int inkReach(const FTLine& line, double scale) {
    // Text of size 12 at scale 1.5 reaches 19 pixels: 18 plus one for rounding. Two marks stacked
    // on one character make it 12 * 1.5 * 3 + 1 = 55. Too small a reach would leave parts of tall
    // glyphs behind when only some rows are redrawn.
    double size = 10;
    int stacked = 0;
    int inARow = 0;
    for (int i = 0; i < line.getItemCount(); ++i) {
        const FTStyleRun* run = ftitem::asRun(line.getItem(i));
        if (!run)
            continue;
        size = std::max(size, static_cast<double>(run->fontSize()));
        for (const char32_t c : run->textRef()) {
            // No character below U+0300 is a combining mark, so ordinary text skips the category
            // lookup. The count of marks in a row carries over from one run to the next, since a
            // mark may be styled apart from its base character.
            if (c < 0x300) {
                inARow = 0;
                continue;
            }
            const QChar::Category category = QChar::category(c);
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                category == QChar::Mark_Enclosing)
                stacked = std::max(stacked, ++inARow);
            else
                inARow = 0;
        }
    }
    return static_cast<int>(std::ceil(size * scale * (1 + stacked))) + 1;
}

// What the line's items show that the line does not vouch for: the look of its pictures, and
// whether it holds an owner's item (a custom object, an item an owner paints).
void describeItems(const FTLine& line, FTDrawnElement& e) {
    for (int i = 0; i < line.getItemCount(); ++i) {
        const std::shared_ptr<FTObject> item = line.getItem(i);
        if (const FTPicture* picture = ftitem::asPicture(item)) {
            // Code outside the item paints these, so no set of stored fields could tell what they
            // will show; the element is marked instead of described.
            if (dynamic_cast<const FTCustom*>(picture) || picture->PaintForeground.isHandled()) {
                e.unsettled = true;
                continue;
            }
            FTDrawnPicture look;
            if (const std::shared_ptr<Picture> shown = picture->getPicture()) {
                look.image = shown.get();
                // The image's key changes when its pixels do, which the address of the picture
                // alone would not reveal.
                look.imageKey = shown->image().cacheKey();
                look.width = shown->width();
                look.height = shown->height();
            }
            look.nudge = picture->getNudge();
            look.text = picture->textColor;
            look.mark = picture->markColor;
            look.background = picture->getBackgroundColor();
            look.underline = picture->underline;
            look.marked = picture->marked;
            look.strikeThrough = picture->strikeThrough;
            look.useBackground = picture->useBackgroundColor();
            look.resizing = picture->isResizeMode();
            e.pictures.push_back(look);
            continue;
        }
        const FTObject::Hooks* hooks = item->existingHooks();
        // Plain text runs and tabs without paint handlers need no note here. Other kinds of item,
        // and runs or tabs that an owner paints, make the element unsettled.
        if ((!ftitem::asRun(item) && !ftitem::isTab(item)) ||
            (hooks && (hooks->PaintBackground.isHandled() || hooks->PaintForeground.isHandled())))
            e.unsettled = true;
    }
}

} // namespace

int FTParagraphProxy::drawPageView(Graphics& graphics, bool withBeforeSpace, double y,
                                   FTInsertionPoint* caret, bool printing, double printScale, const FTRows* only) {
    // The flag is set before drawing because the line places, the background's height, the caret
    // and the returned height all read it.
    drawBeforeSpace = withBeforeSpace;
    return drawLines(graphics, y, printing, printScale, caret, only);
}

int FTParagraphProxy::drawNormalView(Graphics& graphics, bool withBeforeSpace, double y,
                                     FTInsertionPoint* caret, const FTRows* only) {
    drawBeforeSpace = withBeforeSpace;
    // With printing false, place() takes the display scale, so the 1.0 does not size the slice.
    return drawLines(graphics, y, false, 1.0, caret, only);
}

// Goes through the same place() and forEachLine() as drawLines() and returns the same height, so a
// caller that sums the results gets the same tops from both. Besides filling drawn, it moves the
// slice: xPos is set, and yPos in page view.
int FTParagraphProxy::record(FTDrawnPage& drawn, bool withBeforeSpace, double y) {
    drawBeforeSpace = withBeforeSpace;
    if (!parent || parent->getLineCount() == 0)
        return 0;
    const Placing placing = place(y, false, 1.0);
    if (std::optional<FTDrawnElement> background = backgroundElement(y, false, 1.0))
        drawn.elements.push_back(std::move(*background));
    forEachLine(placing, y, [&](const std::shared_ptr<FTLine>& line, const LinePlace& at) {
        FTDrawnElement e = lineElement(line, at, placing);
        // Off the picture a line shows nothing; a long paragraph in normal view is one slice
        // of all its lines.
        if (e.bottom + e.reach <= 0 || e.top - e.reach >= drawn.height)
            return;
        describeItems(*line, e);
        drawn.elements.push_back(std::move(e));
    });
    return truncateToInt(getHeight(drawBeforeSpace, placing.scale));
}

// Callers check the paragraph first, as it is used here without a test. The scale is chosen once
// and kept in the result, so the lines of one drawing share it.
FTParagraphProxy::Placing FTParagraphProxy::place(double y, bool printing, double printScale) {
    FormattedText& control = *requireObject(parentControl, "control");
    FTDocument& document = *requireObject(control.getDoc(), "document");
    FTParagraph& paragraph = *parent;
    Placing p;
    p.scale = printing ? printScale : control.getDisplayScale();
    xPos = (document.getLeftMarginWidth() + paragraph.getShownLeftMarginWidth()) * p.scale;
    if (control.isNormalViewMode() || control.isSingleViewMode())
        xPos += control.getXDisplayPosition();
    // In the other views yPos is left alone, because y there is a row of the scrolled picture.
    if (control.isPageViewMode())
        yPos = y;
    p.right = p.scale * (document.getPageWidthLength() - document.getRightMarginWidth());
    const std::shared_ptr<FTLine> firstLine = paragraph.getLine(lineStart);
    p.ascent = firstLine ? firstLine->getAscent(p.scale) : 0.0;
    // Indexes start at 0, so the last of five paragraphs has index 4.
    p.isLast = document.getParagraphCount() == paragraph.getAbsoluteIndex() + 1;
    p.firstIndent = paragraph.getFirstIndentWidth(p.scale);
    p.wrap = p.scale * paragraph.getWrapWidth();
    p.alignment = paragraph.getDisplayAlignment();
    return p;
}

template <class Visit>
void FTParagraphProxy::forEachLine(const Placing& p, double top, Visit&& visit) {
    FTParagraph& paragraph = *parent;
    // lineEnd may lie beyond the paragraph's present lines, so the range is cut to what exists.
    const int last = std::min(lineEnd, paragraph.getLineCount() - 1);
    // Lines stand where the paragraph's height puts them, not at their whole heights summed:
    // what is drawn must be where the slice's height and the clicks say it is. The heights
    // above are summed as the paragraph sums them, in the same order, so the places agree.
    double above = drawBeforeSpace ? paragraph.getBeforeParagraphSpaceLength() : 0.0;
    for (int i = lineStart; i <= last; ++i) {
        const std::shared_ptr<FTLine> line = paragraph.getLine(i);
        if (!line)
            break;
        LinePlace at;
        at.y = i == lineStart ? top : top + p.scale * above;
        above += line->getHeight(1);
        const double w = line->getWidth(p.scale);
        at.x = xPos;
        switch (p.alignment) {
        case 1:
            break;
        case 2:
            at.x = i == 0 ? xPos + p.firstIndent + ((p.wrap - p.firstIndent) - w) / 2 : xPos + (p.wrap - w) / 2;
            // A centred line wider than the wrap width would start left of the slice: at 440 in
            // 400 the shift is -20. The lower limit holds it at xPos.
            at.x = std::max(at.x + paragraph.getMirroredIndentShift(i, p.scale), xPos);
            break;
        case 3:
            at.x = xPos + (p.wrap - w) + paragraph.getMirroredIndentShift(i, p.scale);
            break;
        default:
            // A line with another alignment value is not visited, but its height is already in the
            // sum, so the lines below keep their places.
            continue;
        }
        visit(line, at);
    }
}

FTDrawnElement FTParagraphProxy::lineElement(const std::shared_ptr<FTLine>& line, const LinePlace& at,
                                             const Placing& p) const {
    FTDrawnElement e;
    e.line = line;
    e.x = at.x;
    e.y = at.y;
    // Rounding outwards makes the range cover partly touched rows: a top of 20.4 and a height of
    // 15.2 give 20 to 36.
    e.top = static_cast<int>(std::floor(at.y));
    e.bottom = static_cast<int>(std::ceil(at.y + line->getLineHeight(drawBeforeSpace, p.scale)));
    e.reach = inkReach(*line, p.scale);
    // From here on the fields repeat what drawLines() hands to line->draw(). An argument added
    // there that alters the look needs a field here as well, or the recorded page cannot show the
    // difference.
    e.firstIndent = truncateToInt(p.firstIndent);
    e.left = truncateToInt(xPos);
    e.right = truncateToInt(p.right);
    e.alignment = p.alignment;
    e.page = page;
    e.withBeforeSpace = drawBeforeSpace;
    e.endOfDocument = p.isLast;
    e.pilcrowSelected = parent->selectPilcrow;
    return e;
}

int FTParagraphProxy::drawLines(Graphics& graphics, double y, bool printing, double printScale,
                                FTInsertionPoint* caret, const FTRows* only) {
    // A missing control or document throws even for a slice with nothing to draw.
    requireObject(requireObject(parentControl, "control")->getDoc(), "document");
    if (!parent || parent->getLineCount() == 0)
        return 0;
    FTParagraph& paragraph = *parent;
    const Placing p = place(y, printing, printScale);
    if (lineEnd >= lineStart) {
        const std::optional<FTDrawnElement> background =
            only ? backgroundElement(y, printing, printScale) : std::nullopt;
        // The background is judged by its own rows, apart from the lines, and is painted before
        // them so that the text lies on top.
        if (!only || (background && only->meets(background->top, background->bottom)))
            drawBackground(graphics, truncateToInt(xPos), truncateToInt(y), printing, printScale);
    }
    const bool held = !graphics.paints();
    const bool everyRow = graphics.showsEveryRow();
    forEachLine(p, y, [&](const std::shared_ptr<FTLine>& line, const LinePlace& at) {
        // Measuring a line's reach walks its text, so it is skipped when the whole picture is
        // drawn and all of its rows show.
        if (only || !everyRow) {
            const FTDrawnElement e = lineElement(line, at, p);
            // Outside the changed rows the line is passed over entirely; line->draw() is not
            // called for it.
            if (only && !only->meets(e.top - e.reach, e.bottom + e.reach))
                return;
            // A line out of sight is placed, not painted: clicks and keys find it where it stands.
            graphics.holdPainting(held || !graphics.showsRows(e.top - e.reach, e.bottom + e.reach));
        }
        line->draw(this, graphics, drawBeforeSpace, truncateToInt(p.firstIndent), page, at.x, at.y,
                   truncateToInt(xPos), truncateToInt(p.right), p.alignment, printing, printScale, p.isLast,
                   paragraph.selectPilcrow);
    });
    // The last line may have left painting held. The state found on entry is put back so that the
    // caret, and whatever the caller draws next, is not swallowed.
    graphics.holdPainting(held);
    // The caret's start is the baseline of the slice's first line. The 1 added to xPos is taken
    // off again when the caret's place is worked out.
    drawInsertionPoint(graphics, xPos + 1, y + p.ascent, p.right, caret);
    return truncateToInt(getHeight(drawBeforeSpace, p.scale));
}

bool FTParagraphProxy::backgroundArea(int& x, bool printing, double printScale, int& width, int& height,
                                      Color& color) {
    // White means no background, so neither a fill nor an element is made for it.
    if (!parent || parent->getBackgroundColor() == Color::white())
        return false;
    const FormattedText& control = *requireObject(parentControl, "control");
    const double scale = printing ? printScale : control.getDisplayScale();
    double w = parent->getWrapWidth();
    // In single view the fill takes the display's width and starts at the left margin, replacing
    // the x passed in; in the other views x is left as it came.
    if (control.isSingleViewMode()) {
        w = control.getDisplayWidth();
        x = truncateToInt(requireObject(control.getDoc(), "document")->getLeftMarginWidth());
    }
    // The width is cut to whole pixels before scaling and again after it: 300.7 at scale 1.5 gives
    // 450, not 451.
    width = truncateToInt(truncateToInt(w) * scale);
    height = truncateToInt(getHeight(drawBeforeSpace, scale));
    color = parent->getBackgroundColor();
    return true;
}

// Reads xPos, so place() must have run for this drawing first.
std::optional<FTDrawnElement> FTParagraphProxy::backgroundElement(double y, bool printing, double printScale) {
    FTDrawnElement e;
    int x = truncateToInt(xPos);
    int height = 0;
    if (lineEnd < lineStart || !backgroundArea(x, printing, printScale, e.width, height, e.color))
        return std::nullopt;
    e.x = x;
    e.y = truncateToInt(y);
    e.top = truncateToInt(y);
    e.bottom = e.top + std::max(height, 0);
    return e;
}

void FTParagraphProxy::drawBackground(Graphics& graphics, int x, int y, bool printing, double printScale) {
    int width = 0, height = 0;
    Color color;
    if (!backgroundArea(x, printing, printScale, width, height, color))
        return;
    graphics.setForeColor(color);
    graphics.fillRect(x, y, width, height);
}

void FTParagraphProxy::drawInsertionPoint(Graphics& graphics, double x, double y, double rightLimit,
                                          FTInsertionPoint* caret) {
    FormattedText& control = *requireObject(parentControl, "control");
    const FTDocument* document = control.getDoc();
    if (control.ReadOnly || !caret || !document || document->isInResizeMode() || !parent)
        return;
    if (!control.getFocusState() || document->isSelected(false))
        return;
    // A caret drawn apart from the page is placed even in the hidden phase of its blinking; one
    // drawn into the page is left out then.
    if (!control.drawsCaretApart() && !caret->getCaretState())
        return;
    const std::shared_ptr<FTParagraphProxy> current = caret->getCurrentProxyParagraph();
    // A paragraph split over pages has several slices, and the caret belongs to one of them.
    // Comparing ids makes the others return here.
    if (!current || current->id != id)
        return;
    const FTInsertionOffset place = caret->getOffset();
    double dx = 0, dy = 0, ascent = 0, descent = 0;
    parent->getInsertionPoint(lineStart, place.offset, place.bias, dx, dy, ascent, descent);
    // The line offset counts the before-space; a slice drawn without it has its lines higher.
    if (!drawBeforeSpace)
        dy -= parent->getBeforeParagraphSpaceLength();
    // The caret stays inside the right margin: with x 73, dx 480 and rightLimit 540 it would stand
    // at 552 and is moved to 539.
    x = std::min(x + dx - 1, rightLimit - 1);
    y += dy;
    // Unscaled pages leave the caret to the control, which draws it over the display.
    if (control.drawsCaretApart()) {
        // y is the caret line's baseline by now, so the caret runs from the ascent above it to the
        // descent below it.
        control.placeCaret(truncateToInt(x), truncateToInt(y - ascent), truncateToInt(y + descent));
        return;
    }
    FormattedText::drawCaretLine(graphics, control.CaretColor, truncateToInt(x), truncateToInt(y - ascent),
                                 truncateToInt(y + descent));
}

bool FTParagraphProxy::containsPicture(const FTPicture* picture) const {
    if (!picture || !parent)
        return false;
    const int last = std::min(lineEnd, parent->getLineCount() - 1);
    for (int i = lineStart; i <= last; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        if (line && line->containsPicture(picture))
            return true;
    }
    return false;
}

bool FTParagraphProxy::findPictureCoordinates(const FTPicture* picture, int& x, int& y) const {
    if (picture && parent) {
        const int last = std::min(lineEnd, parent->getLineCount() - 1);
        for (int i = lineStart; i <= last; ++i) {
            const std::shared_ptr<FTLine> line = parent->getLine(i);
            // A line that does not hold the picture just passes the search on. If none does, x and
            // y are set to 0 below, whatever the caller had in them.
            if (line && line->findPictureCoordinates(picture, x, y))
                return true;
        }
    }
    x = 0;
    y = 0;
    return false;
}

std::shared_ptr<FTPicture> FTParagraphProxy::isPointInPicture(int x, int y, double scale) const {
    // Written as a negated test so that a NaN scale is turned away too; the scale is a divisor
    // further down.
    if (!parent || !(scale > 0))
        return nullptr;
    const FormattedText& control = *requireObject(parentControl, "control");
    const int last = std::min(lineEnd, parent->getLineCount() - 1);
    for (int i = lineStart; i <= last; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        if (!line)
            continue;
        for (int k = 0; k < line->getItemCount(); ++k) {
            auto picture = std::dynamic_pointer_cast<FTPicture>(line->getItem(k));
            if (!picture)
                continue;
            int drawnPage = 0, lx = 0, ly = 0;
            picture->getLastDrawnCoordinates(drawnPage, lx, ly);
            const double hs = picture->getHeight(scale);
            const int dx = control.isPageViewMode() ? x - lx : control.getXDisplayPosition() + x - lx;
            // The stored y is the picture's bottom, so its height is taken off to reach the top.
            // The distance is then brought back to scale 1: at scale 2, a bottom of 300 and a
            // height of 80 put the top at 220, and y 250 becomes 30, then 15.
            const int dy = truncateToInt(y - (ly - hs));
            if (picture->isPointWithin(truncateToInt(dx / scale), truncateToInt(dy / scale)))
                return picture;
        }
    }
    return nullptr;
}
