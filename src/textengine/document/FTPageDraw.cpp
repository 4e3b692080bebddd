// Drawing one page (page view, printing) or the visible stretch of the continuous page, and
// finding the pictures placed on a page.
#include "textengine/document/FTPage.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTDrawnPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTUtilities.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>

// The screen path works in two passes. record() lists what the slices would show and where,
// changedRows() turns that list into the rows to redraw, and the slices are then drawn into the
// document's clipping picture, which drawPage() copies to the display at x, y. Printing uses
// neither list nor picture: it paints straight on graphics at printScale, with the slices' tops
// counted from row 0.
void FTPage::drawPageViewMode(Graphics& graphics, FTDocument& document, int x, int y, FTInsertionPoint* caret,
                              bool printing, double printScale) {
    FormattedText& control = *requireObject(parentControl, "control");
    const double pageScale = printing ? printScale : control.getScale();
    const double drawScale = printing ? printScale : control.getDisplayScale();

    // The seven frames share the corner x, y and grow by one pixel at a time, to the right and
    // downwards: a page 600 pixels wide gets widths 600 to 606. The pen is set back to 1 because
    // graphics is used again after this.
    if (!printing && control.displayMoved()) {
        graphics.setPenWidth(2);
        graphics.setPenHeight(2);
        for (int i = 0; i <= 6; ++i) {
            graphics.setForeColor(document.getPageBorderColor(i));
            graphics.drawRect(x, y, truncateToInt(document.getPageWidthLength() * pageScale + i),
                              truncateToInt(pageScale * document.getPageHeightLength() + i));
        }
        graphics.setPenWidth(1);
        graphics.setPenHeight(1);
    }

    std::unique_ptr<Graphics> pageGraphics;
    Picture* pagePicture = nullptr;
    // On the screen, the rows of the page picture to draw; null for all of them.
    FTRows changed;
    const FTRows* only = nullptr;
    QRect guides;
    if (!printing) {
        if (!document.getClippingPage())
            document.adjustClippingPage();
        // The picture stays with the document between calls, so rows left out of a partial redraw
        // keep what an earlier drawing put there.
        pagePicture = document.getClippingPage().get();
        pageGraphics = pagePicture->graphics();
        FTDrawnPage drawn;
        drawn.page = absolutePage;
        drawn.x = x;
        drawn.y = y;
        drawn.width = pagePicture->width();
        drawn.height = pagePicture->height();
        guides = pageViewGuides(document, control.getDisplayScale());
        drawn.guide = guides;
        drawn.guideColor = document.getMarginGuideColor();
        // Recording starts at the same top and sums the same returned heights as the drawing loop
        // further down. If the two sums drifted apart, the changed rows would be worked out for
        // places where the lines are not drawn.
        double top = FTUtilities::getScaledLength(document.getTopMargin(), drawScale, 72);
        for (int i = 0; i < getParagraphCount(); ++i) {
            if (const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i))
                top += slice->record(drawn, i != 0, top);
        }
        // The comparison has to come before keepDrawnPage(), which takes the list over and leaves
        // drawn moved from. A false result keeps only null, and that means a full redraw.
        if (control.changedRows(drawn, changed))
            only = &changed;
        control.keepDrawnPage(std::move(drawn));
        // Rows of the picture off the display are never shown: a stretched page shows them all.
        if (only || control.getScale() >= 1)
            pageGraphics->setShownRows(-y, graphics.height() - y);
    } else {
        // The slices' places and lines are the printer's now: the screen draws them all anew.
        control.invalidateBackground();
    }
    Graphics& target = printing ? graphics : *pageGraphics;
    // Later steps paint over earlier ones: background, pre-draw hook, slices, guides, post-draw
    // hook. A hook's place in this order decides whether its drawing lies under or over the text.
    fillPageRows(target, document, only);
    const double eventScale = printing ? printScale : 1.0;
    control.callPrePageDraw(target, this, printing, eventScale);

    double top = FTUtilities::getScaledLength(document.getTopMargin(), drawScale, 72);
    for (int i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
        // The first slice on the page goes without its before-space, so its text starts at the top
        // margin, and the height it returns leaves that space out as well.
        if (slice)
            top += slice->drawPageView(target, i != 0, top, caret, printing, drawScale, only);
    }

    // An empty set of changed rows leaves the picture as it is, guides included. When some rows
    // changed, the frame is drawn again as a whole.
    if (!printing && !(only && only->empty()))
        drawGuides(target, document, guides);
    control.callPostPageDraw(target, this, printing, eventScale);

    if (!printing) {
        // The graphics on the picture must end before drawPage() uses the same picture as its
        // source.
        pageGraphics.reset();
        drawPage(graphics, *pagePicture, x, y, control.getScale(), only);
    }
}

// Margins are in inches, 72 pixels each at scale 1, and the frame stands 2 pixels outside the text
// area. A left margin of 1.5 and a margin width of 6 at scale 1 give x 106 and width 436, around
// text that runs from 108 to 540.
QRect FTPage::pageViewGuides(const FTDocument& document, double scale) {
    if (!document.showMarginGuides())
        return {};
    const double k = 72.0 * scale;
    return QRect(truncateToInt(document.getLeftMargin() * k - 2), truncateToInt(document.getTopMargin() * k - 2),
                 truncateToInt(document.getMarginWidth() * k + 4), truncateToInt(document.getMarginHeight() * k + 4));
}

QRect FTPage::normalViewGuides(const FTDocument& document, int y, int targetHeight) const {
    if (!document.showMarginGuides())
        return {};
    const FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    int a = truncateToInt(document.getLeftMargin() * 72 * s);
    if (control.isNormalViewMode())
        a += control.getXDisplayPosition();
    int c = truncateToInt(y + document.getTopMargin() * 72 * s);
    const int e = truncateToInt(document.getMarginWidth() * 72 * s);
    int f = document.getPageHeightLength();
    const int g = targetHeight;
    // On a display shorter than the page, the ends that lie out of sight are pulled in to just
    // beyond the visible rows. With f 792 and g 600, a c of -100 gives top -3 and height 606, so
    // both edges are hidden. A c of -428 gives top -3 and height 369, so the lower edge shows at
    // 366, 2 pixels below the page's end at 364.
    if (g < f) {
        const int cc = c < 0 ? -1 : c;
        if (g < c + f)
            f = cc + g + 3;
        else if (c < 0)
            f = f + c + 1;
        c = cc;
    }
    return QRect(a - 2, c - 2, e + 4, f + 4);
}

void FTPage::drawGuides(Graphics& target, const FTDocument& document, const QRect& guides) {
    // An empty rectangle is how both guide methods report that the document shows no margin
    // guides.
    if (guides.isEmpty())
        return;
    target.setForeColor(document.getMarginGuideColor());
    target.setPenWidth(1);
    target.setPenHeight(1);
    target.drawRect(guides.x(), guides.y(), guides.width(), guides.height());
}

void FTPage::fillPageRows(Graphics& target, const FTDocument& document, const FTRows* only) {
    target.setForeColor(document.getPageBackgroundColor());
    if (!only) {
        target.fillRect(0, 0, target.width(), target.height());
        return;
    }
    // A band's bottom row is not part of it: 10 to 30 fills 20 rows. The rows must be wiped
    // because the picture still holds the previous drawing, and new glyphs would mix with the old
    // ones.
    for (const auto& [top, bottom] : only->bands())
        target.fillRect(0, top, target.width(), bottom - top);
}

// The two passes are those of page view, limited to the slices near the visible stretch. The
// scroll position y goes into the slices' tops, so the picture holds the visible part and is put
// on the display at row 0.
void FTPage::drawNormalViewMode(Graphics& graphics, FTDocument& document, int x, int y,
                                FTInsertionPoint* caret) {
    FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    if (!document.getClippingPage())
        document.adjustClippingPage();
    Picture& pagePicture = *document.getClippingPage();
    FTRows changed;
    const FTRows* only = nullptr;
    {
        // This graphics lives in a block of its own so that it is gone before drawPage() copies
        // from the picture.
        std::unique_ptr<Graphics> pageGraphics = pagePicture.graphics();
        Graphics& target = *pageGraphics;

        const int h = truncateToInt(document.getTopMargin() * 72 * s);
        const int l = y + h;
        const int count = getParagraphCount();
        // Without slices the range 0 to -1 keeps both loops from running, while the page is still
        // filled and the hooks are still called.
        int first = 0;
        int last = -1;
        if (count > 0) {
            // The view's top lies |y| - h below the first slice's top; measuring from |l| - h
            // instead would stop the range short and leave a strip at the bottom blank.
            const int viewTop = std::max(0, std::abs(y) - h);
            // Scrolled to y = -500 with a top margin of 72 pixels, viewTop is 428, and a picture
            // 600 rows high looks up 428 and 1028. Two slices beyond the second find are added, as
            // far as the list reaches.
            first = findParagraphIndex(viewTop);
            last = std::min(findParagraphIndex(viewTop + target.height()) + 2, count - 1);
            startParagraphNormalMode = first;
            endParagraphNormalMode = last;
        }
        FTDrawnPage drawn;
        drawn.page = absolutePage;
        drawn.x = x;
        drawn.width = pagePicture.width();
        drawn.height = pagePicture.height();
        const QRect guides = normalViewGuides(document, y, target.height());
        drawn.guide = guides;
        drawn.guideColor = document.getMarginGuideColor();
        // In the same example l is -428, so a first slice at position 400 gets top -28 and begins
        // above the picture's first row.
        const double firstTop = count > 0 ? l + findParagraphPosition(first) : 0.0;
        double top = firstTop;
        for (int i = first; i <= last; ++i) {
            if (const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i))
                top += slice->record(drawn, i != 0, top);
        }
        if (control.changedRows(drawn, changed))
            only = &changed;
        control.keepDrawnPage(std::move(drawn));

        fillPageRows(target, document, only);
        control.callPrePageDraw(target, this, false, 1.0);
        top = firstTop;
        for (int i = first; i <= last; ++i) {
            const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
            if (slice)
                top += slice->drawNormalView(target, i != 0, top, caret, only);
        }

        if (!(only && only->empty()))
            drawGuides(target, document, guides);
        control.callPostPageDraw(target, this, false, 1.0);
    }
    drawPage(graphics, pagePicture, x, 0, control.getScale(), only);
}

void FTPage::drawPage(Graphics& graphics, const Picture& picture, int x, int y, double scale, const FTRows* only) {
    FormattedText& control = *requireObject(parentControl, "control");
    const int w = picture.width();
    if (control.isPageViewMode()) {
        if (only) {
            // Bands are copied pixel for pixel to the matching display rows, and displayDrawn() is
            // told of each one.
            for (const auto& [top, bottom] : only->bands()) {
                graphics.drawPicture(picture, x, y + top, w, bottom - top, 0, top, w, bottom - top);
                control.displayDrawn(QRect(x, y + top, w, bottom - top));
            }
        } else if (scale < 1) {
            graphics.drawPicture(picture, x, y, truncateToInt(scale * picture.width()),
                                 truncateToInt(scale * picture.height()));
        } else {
            graphics.drawPicture(picture, x, y);
        }
        control.pageDrawnAt(x, y, picture.width(), picture.height());
        return;
    }
    const FTDocument* document = control.getDoc();
    graphics.setForeColor(document ? document->getPageBackgroundColor() : Color::white());
    if (only) {
        // The picture's rows are the display's.
        for (const auto& [top, bottom] : only->bands()) {
            // The fill covers the columns beside the picture, which may be narrower than the
            // display or shifted by x.
            graphics.fillRect(0, top, graphics.width(), bottom - top);
            graphics.drawPicture(picture, x, top, w, bottom - top, 0, top, w, bottom - top);
            control.displayDrawn(QRect(0, top, graphics.width(), bottom - top));
        }
        control.pageDrawnAt(x, 0, picture.width(), picture.height());
        return;
    }
    graphics.fillRect(0, 0, graphics.width(), graphics.height());
    if (scale < 1) {
        graphics.drawPicture(picture, x, 0, graphics.width(), graphics.height());
        return;
    }
    graphics.drawPicture(picture, x, 0);
    control.pageDrawnAt(x, 0, picture.width(), picture.height());
}

bool FTPage::containsPicture(const FTPicture* picture) const {
    for (int i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
        if (slice && slice->containsPicture(picture))
            return true;
    }
    return false;
}

bool FTPage::findPictureCoordinates(const FTPicture* picture, int& x, int& y) const {
    for (int i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
        // The first slice that contains the picture settles the answer, even when it is false;
        // later slices are not asked.
        if (slice && slice->containsPicture(picture))
            return slice->findPictureCoordinates(picture, x, y);
    }
    x = 0;
    y = 0;
    return false;
}
