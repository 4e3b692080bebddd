// Drawing a page slice (background, lines, caret) and finding the pictures drawn on it.
#include "textengine/document/FTParagraphProxy.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>

int FTParagraphProxy::drawPageView(Graphics& graphics, bool withBeforeSpace, double y,
                                   FTInsertionPoint* caret, bool printing, double printScale) {
    drawBeforeSpace = withBeforeSpace;
    return drawLines(graphics, y, printing, printScale, caret);
}

int FTParagraphProxy::drawNormalView(Graphics& graphics, bool withBeforeSpace, double y,
                                     FTInsertionPoint* caret) {
    drawBeforeSpace = withBeforeSpace;
    return drawLines(graphics, y, false, 1.0, caret);
}

int FTParagraphProxy::drawLines(Graphics& graphics, double y, bool printing, double printScale,
                                FTInsertionPoint* caret) {
    FormattedText& control = *requireObject(parentControl, "control");
    FTDocument& document = *requireObject(control.getDoc(), "document");
    if (!parent || parent->getLineCount() == 0)
        return 0;
    FTParagraph& paragraph = *parent;
    const double scale = printing ? printScale : control.getDisplayScale();

    xPos = (document.getLeftMarginWidth() + paragraph.getLeftMarginWidth()) * scale;
    if (control.isNormalViewMode() || control.isSingleViewMode())
        xPos += control.getXDisplayPosition();
    if (control.isPageViewMode())
        yPos = y;
    const double right = scale * (document.getPageWidthLength() - document.getRightMarginWidth());

    const int last = std::min(lineEnd, paragraph.getLineCount() - 1);
    if (lineEnd >= lineStart)
        drawBackground(graphics, truncateToInt(xPos), truncateToInt(y), printing, printScale);

    const std::shared_ptr<FTLine> firstLine = paragraph.getLine(lineStart);
    const double ascent = firstLine ? firstLine->getAscent(scale) : 0.0;
    const bool isLast = document.getParagraphCount() == paragraph.getAbsoluteIndex() + 1;
    const double firstIndent = paragraph.getFirstIndentWidth(scale);
    const double wrap = scale * paragraph.getWrapWidth();
    const int alignment = paragraph.getAlignment();
    const double top = y;
    // Lines stand where the paragraph's height puts them, not at their whole heights summed:
    // what is drawn must be where the slice's height and the clicks say it is. The heights
    // above are summed as the paragraph sums them, in the same order, so the places agree.
    double above = drawBeforeSpace ? paragraph.getBeforeParagraphSpaceLength() : 0.0;
    for (int i = lineStart; i <= last; ++i) {
        const std::shared_ptr<FTLine> line = paragraph.getLine(i);
        if (!line)
            break;
        y = i == lineStart ? top : top + scale * above;
        above += line->getHeight(1);
        const double w = line->getWidth(scale);
        double x = xPos;
        switch (alignment) {
        case 1:
            break;
        case 2:
            x = i == 0 ? xPos + firstIndent + ((wrap - firstIndent) - w) / 2 : xPos + (wrap - w) / 2;
            x = std::max(x, xPos);
            break;
        case 3:
            x = xPos + (wrap - w);
            break;
        default:
            continue;
        }
        line->draw(this, graphics, drawBeforeSpace, truncateToInt(firstIndent), page, x, y, truncateToInt(xPos),
                   truncateToInt(right), alignment, printing, printScale, isLast, paragraph.selectPilcrow);
    }
    drawInsertionPoint(graphics, xPos + 1, top + ascent, right, caret);
    return truncateToInt(getHeight(drawBeforeSpace, scale));
}

void FTParagraphProxy::drawBackground(Graphics& graphics, int x, int y, bool printing, double printScale) {
    if (!parent || parent->getBackgroundColor() == Color::white())
        return;
    const FormattedText& control = *requireObject(parentControl, "control");
    const double scale = printing ? printScale : control.getDisplayScale();
    double width = parent->getWrapWidth();
    if (control.isSingleViewMode()) {
        width = control.getDisplayWidth();
        x = truncateToInt(requireObject(control.getDoc(), "document")->getLeftMarginWidth());
    }
    graphics.setForeColor(parent->getBackgroundColor());
    graphics.fillRect(x, y, truncateToInt(truncateToInt(width) * scale),
                      truncateToInt(getHeight(drawBeforeSpace, scale)));
}

void FTParagraphProxy::drawInsertionPoint(Graphics& graphics, double x, double y, double rightLimit,
                                          FTInsertionPoint* caret) {
    FormattedText& control = *requireObject(parentControl, "control");
    const FTDocument* document = control.getDoc();
    if (control.ReadOnly || !caret || !document || document->isInResizeMode() || !parent)
        return;
    if (!control.getFocusState() || document->isSelected(false))
        return;
    if (!control.drawsCaretApart() && !caret->getCaretState())
        return;
    const std::shared_ptr<FTParagraphProxy> current = caret->getCurrentProxyParagraph();
    if (!current || current->id != id)
        return;
    const FTInsertionOffset place = caret->getOffset();
    double dx = 0, dy = 0, ascent = 0, descent = 0;
    parent->getInsertionPoint(lineStart, place.offset, place.bias, dx, dy, ascent, descent);
    // The line offset counts the before-space; a slice drawn without it has its lines higher.
    if (!drawBeforeSpace)
        dy -= parent->getBeforeParagraphSpaceLength();
    x = std::min(x + dx - 1, rightLimit - 1);
    y += dy;
    // Unscaled pages leave the caret to the control, which draws it over the display.
    if (control.drawsCaretApart()) {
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
            if (line && line->findPictureCoordinates(picture, x, y))
                return true;
        }
    }
    x = 0;
    y = 0;
    return false;
}

std::shared_ptr<FTPicture> FTParagraphProxy::isPointInPicture(int x, int y, double scale) const {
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
            const int dy = truncateToInt(y - (ly - hs));
            if (picture->isPointWithin(truncateToInt(dx / scale), truncateToInt(dy / scale)))
                return picture;
        }
    }
    return nullptr;
}
