// Drawing one page (page view, printing) or the visible stretch of the continuous page, and
// finding the pictures placed on a page.
#include "textengine/document/FTPage.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>
#include <cstdlib>

void FTPage::drawPageViewMode(Graphics& graphics, FTDocument& document, int x, int y, FTInsertionPoint* caret,
                              bool printing, double printScale) {
    FormattedText& control = *requireObject(parentControl, "control");
    const double pageScale = printing ? printScale : control.getScale();
    const double drawScale = printing ? printScale : control.getDisplayScale();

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
    if (!printing) {
        if (!document.getClippingPage())
            document.adjustClippingPage();
        pagePicture = document.getClippingPage().get();
        pageGraphics = pagePicture->graphics();
    }
    Graphics& target = printing ? graphics : *pageGraphics;
    target.setForeColor(document.getPageBackgroundColor());
    target.fillRect(0, 0, target.width(), target.height());
    const double eventScale = printing ? printScale : 1.0;
    control.callPrePageDraw(target, this, printing, eventScale);

    double top = FTUtilities::getScaledLength(document.getTopMargin(), drawScale, 72);
    for (int i = 0; i < getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
        if (slice)
            top += slice->drawPageView(target, i != 0, top, caret, printing, drawScale);
    }

    if (document.showMarginGuides() && !printing) {
        const double k = 72.0 * control.getDisplayScale();
        target.setForeColor(document.getMarginGuideColor());
        target.setPenWidth(1);
        target.setPenHeight(1);
        target.drawRect(truncateToInt(document.getLeftMargin() * k - 2),
                        truncateToInt(document.getTopMargin() * k - 2),
                        truncateToInt(document.getMarginWidth() * k + 4),
                        truncateToInt(document.getMarginHeight() * k + 4));
    }
    control.callPostPageDraw(target, this, printing, eventScale);

    if (!printing) {
        pageGraphics.reset();
        drawPage(graphics, *pagePicture, x, y, control.getScale());
    }
}

void FTPage::drawNormalViewMode(Graphics& graphics, FTDocument& document, int x, int y,
                                FTInsertionPoint* caret) {
    FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    if (!document.getClippingPage())
        document.adjustClippingPage();
    Picture& pagePicture = *document.getClippingPage();
    {
        std::unique_ptr<Graphics> pageGraphics = pagePicture.graphics();
        Graphics& target = *pageGraphics;
        target.setForeColor(document.getPageBackgroundColor());
        target.fillRect(0, 0, target.width(), target.height());
        control.callPrePageDraw(target, this, false, 1.0);

        const int h = truncateToInt(document.getTopMargin() * 72 * s);
        const int l = y + h;
        const int count = getParagraphCount();
        if (count > 0) {
            // The view's top lies |y| - h below the first slice's top; measuring from |l| - h
            // instead would stop the range short and leave a strip at the bottom blank.
            const int viewTop = std::max(0, std::abs(y) - h);
            const int first = findParagraphIndex(viewTop);
            const int last = std::min(findParagraphIndex(viewTop + target.height()) + 2, count - 1);
            startParagraphNormalMode = first;
            endParagraphNormalMode = last;
            double top = l + findParagraphPosition(first);
            for (int i = first; i <= last; ++i) {
                const std::shared_ptr<FTParagraphProxy> slice = getParagraph(i);
                if (slice)
                    top += slice->drawNormalView(target, i != 0, top, caret);
            }
        }

        if (document.showMarginGuides()) {
            target.setForeColor(document.getMarginGuideColor());
            target.setPenWidth(1);
            target.setPenHeight(1);
            int a = truncateToInt(document.getLeftMargin() * 72 * s);
            if (control.isNormalViewMode())
                a += control.getXDisplayPosition();
            int c = truncateToInt(y + document.getTopMargin() * 72 * s);
            const int e = truncateToInt(document.getMarginWidth() * 72 * s);
            int f = document.getPageHeightLength();
            const int g = target.height();
            if (g < f) {
                const int cc = c < 0 ? -1 : c;
                if (g < c + f)
                    f = cc + g + 3;
                else if (c < 0)
                    f = f + c + 1;
                c = cc;
            }
            target.drawRect(a - 2, c - 2, e + 4, f + 4);
        }
        control.callPostPageDraw(target, this, false, 1.0);
    }
    drawPage(graphics, pagePicture, x, 0, control.getScale());
}

void FTPage::drawPage(Graphics& graphics, const Picture& picture, int x, int y, double scale) {
    FormattedText& control = *requireObject(parentControl, "control");
    if (control.isPageViewMode()) {
        if (scale < 1)
            graphics.drawPicture(picture, x, y, truncateToInt(scale * picture.width()),
                                 truncateToInt(scale * picture.height()));
        else
            graphics.drawPicture(picture, x, y);
        control.pageDrawnAt(x, y, picture.width(), picture.height());
        return;
    }
    const FTDocument* document = control.getDoc();
    graphics.setForeColor(document ? document->getPageBackgroundColor() : Color::white());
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
        if (slice && slice->containsPicture(picture))
            return slice->findPictureCoordinates(picture, x, y);
    }
    x = 0;
    y = 0;
    return false;
}
