// Dragging the selection or the resize picture out of the control, and the rectangle the
// drag shows.
#include "textengine/control/FormattedText.h"

#include "platform/ControlSurface.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FTTestDragItem.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <climits>

// Works out where the selected text or the resize picture lies on the control, then starts a
// platform drag that shows this rectangle and carries the content as engine XML and RTF. The
// rectangle is shifted by the pointer's distance from mouseDownX and mouseDownY, so a press must
// have set these first. Both kinds of drag add private FTCp data, by which callDropObjectAt tells
// a move inside this control from an insertion. Except for a test drag, the mouse press is ended
// by hand once Drag returns.
void FormattedText::findSelectionRectangle(int& x, int& y, int& width, int& height) {
    FTDocument& d = *requireObject(doc.get(), "document");
    // Without a selection, and where the selection cannot be placed, the control's bounds.
    const auto bounds = [&] {
        x = Left;
        y = Top;
        width = Width;
        height = Height;
    };
    if (!d.isSelected(false)) {
        bounds();
        return;
    }
    const double s = getScale();
    if (d.isInResizeMode()) {
        const std::shared_ptr<FTPicture> picture = d.getResizePicture();
        if (!picture) {
            bounds();
            return;
        }
        int unused = 0, px = 0, py = 0;
        picture->getLastDrawnCoordinates(unused, px, py);
        if (isPageViewMode()) {
            FTInsertionPoint* caret = d.getInsertionPoint();
            const std::shared_ptr<FTParagraphProxy> slice = caret ? caret->getCurrentProxyParagraph() : nullptr;
            if (!slice) {
                bounds();
                return;
            }
            int dx = 0, dy = 0;
            convertPageToDisplayCoordinates(slice->getAbsolutePage(), px, py, dx, dy);
            px = dx;
            py = dy;
        }
        // Only a scale below 1 shrinks the position; at 1 and above the coordinates are used as
        // they are.
        if (s < 1) {
            px = truncateToInt(px * s);
            py = truncateToInt(py * s);
        }
        x = Left + px;
        y = Top + py;
        width = truncateToInt(picture->getWidth(s, 0));
        height = truncateToInt(picture->getHeight(s));
        // The drawn y is the picture's bottom edge, so its height is taken off to get the top: a
        // bottom at 300 and a height of 80 give y = 220.
        y -= height;
        x += xDisplayAlignmentOffset;
        constrainToDisplay(x, y, width, height);
        return;
    }
    // The extremes start inverted so that the first selected line replaces them; first stays true
    // until such a line is found.
    int minX = INT_MAX, maxX = -INT_MAX, top = 0, bottom = 0, lowPage = INT_MAX, highPage = 0;
    bool first = true;
    for (const std::shared_ptr<FTParagraph>& paragraph : d.getSelectedParagraphs()) {
        if (!paragraph)
            continue;
        for (int i = 0; i < paragraph->getProxyItemCount(); ++i) {
            const std::shared_ptr<FTParagraphProxy> slice = paragraph->getProxyItem(i);
            if (!slice)
                continue;
            for (int l = slice->getLineStart(); l <= slice->getLineEnd(); ++l) {
                const std::shared_ptr<FTLine> line = paragraph->getLine(l);
                int lx = 0, ly = 0, lw = 0, lh = 0;
                if (!line || !line->getSelectionDimensions(lx, ly, lw, lh))
                    continue;
                // The top comes from the first selected line and the bottom from the last one
                // visited, so paragraphs, slices and lines must come in document order. Left and
                // right need the extremes of all lines, since a middle line may reach further than
                // the outer ones.
                if (first) {
                    top = ly;
                    first = false;
                }
                bottom = ly + lh;
                minX = std::min(minX, lx);
                maxX = std::max(maxX, lx + lw);
                lowPage = std::min(lowPage, slice->getPage());
                highPage = std::max(highPage, slice->getPage());
            }
        }
    }
    if (first) {
        // A set but empty range: no line to start from.
        bounds();
        return;
    }
    int unused = 0;
    // Only the vertical edges are converted, each with its own page, because the selection may
    // start and end on different pages. The converted x is dropped and minX is used instead.
    convertPageToDisplayCoordinates(lowPage, 0, top, unused, top);
    convertPageToDisplayCoordinates(highPage, 0, bottom, unused, bottom);
    x = minX;
    y = top;
    const int gap = d.getPageSpace();
    if (isPageViewMode()) {
        if (s < 1) {
            // The gaps between pages keep their full size at a reduced scale, so they are taken
            // out before scaling and put back after. With s = 0.5, a gap of 20, lowPage 2 and y =
            // 1040, g is 40 and y becomes (1040 - 40) * 0.5 + 40 = 540.
            const int g = gap * lowPage;
            x = truncateToInt(x * s);
            y = truncateToInt((y - g) * s + g);
        }
        x = Left + x + xDisplayPosition;
        y = Top + y;
        width = maxX - minX;
        height = bottom - top;
        if (s < 1) {
            // The height contains only the gaps between the first and last selected page. From
            // page 0 to 1 with a gap of 20, a height of 420 at scale 0.5 becomes (420 - 20) * 0.5
            // + 20 = 220.
            const int g = gap * (highPage - lowPage);
            width = truncateToInt(width * s);
            height = truncateToInt((height - g) * s + g);
        }
    } else {
        if (s < 1) {
            x = truncateToInt(x * s);
            y = truncateToInt(y * s);
        }
        x = Left + x;
        y = Top - yDisplayPosition + y;
        width = maxX - minX;
        height = bottom - top;
        if (s < 1) {
            // Position and size are truncated separately, so the right edge can fall one pixel
            // short: minX 3 and maxX 6 at 0.5 give x = 1 and width = 1, ending at 2 rather than 3.
            width = truncateToInt(width * s);
            height = truncateToInt(height * s);
        }
    }
    x += xDisplayAlignmentOffset;
    constrainToDisplay(x, y, width, height);
}

std::shared_ptr<DragItem> FormattedText::handleContentDrag(int x, int y, bool test) {
    if (!DragAndDrop)
        return nullptr;
    FTDocument& d = *requireObject(doc.get(), "document");
    int left = 0, top = 0, width = 0, height = 0;
    findSelectionRectangle(left, top, width, height);
    // Keeps the grabbed point under the pointer: with the rectangle's left at 100, a press at 130
    // and the pointer now at 150, the drag rectangle starts at 120.
    x += left - mouseDownX;
    y += top - mouseDownY;
    std::shared_ptr<DragItem> item;
    if (test)
        item = std::make_shared<FTTestDragItem>(this);
    else
        item = std::make_shared<DragItem>(this, surface ? surface->dragWidget() : nullptr, QRect(x, y, width, height));
    FTInsertionOffset start, end;
    d.getSelectionRange(start, end);
    item->setText(toQString(d.getText(start, end)));
    item->setRawData(QStringLiteral("FTCx"), d.getXML(start, end).toUtf8());
    item->setRawData(QStringLiteral("RTF "), d.getRTF(start, end).toLatin1());
    // The handle alone, as a single part, tells the drop to move the current selection. ftcpParts
    // accepts digits only, so a move needs a handle that is not negative.
    item->setPrivateRawData(QStringLiteral("FTCp"), QByteArray::number(handle));
    item->MouseCursor = Qt::ArrowCursor;
    item->Drag();
    inDragAndDrop = true;
    if (!test)
        endDragPress(x, y);
    return item;
}

void FormattedText::handlePictureDrag(int x, int y) {
    if (!DragAndDrop)
        return;
    FTDocument& d = *requireObject(doc.get(), "document");
    const std::shared_ptr<FTPicture> picture = d.getResizePicture();
    if (!picture)
        return;
    int left = 0, top = 0, width = 0, height = 0;
    findSelectionRectangle(left, top, width, height);
    x += left - mouseDownX;
    y += top - mouseDownY;
    DragItem item(this, surface ? surface->dragWidget() : nullptr, QRect(x, y, width, height));
    // The offset comes from the paragraph that holds the picture, which the caret need not be in.
    FTInsertionOffset position = d.getInsertionOffset();
    if (const std::shared_ptr<FTParagraph> holder = d.getResizeParagraph())
        position = d.newInsertionOffset(holder->getAbsoluteIndex(), 0);
    const std::shared_ptr<FTParagraph> paragraph = d.getParagraph(position.paragraph);
    const int at = paragraph ? paragraph->findOffsetOfPicture(picture.get()) : -1;
    // Covers a picture that was not found and also keeps the offset below from becoming negative.
    // Returning here starts no drag, as Drag has not been called yet.
    if (at < 1)
        return;
    // The found offset lies just behind the picture, so the range runs from one character earlier:
    // for at = 5 it is 4 to 5.
    position.offset = at - 1;
    const std::optional<FTInsertionOffset> after = position.operator_add(1);
    if (!after)
        return;
    item.setPicture(picture->getOriginalPicture());
    item.setRawData(QStringLiteral("FTCx"), d.getXML(position, *after).toUtf8());
    item.setRawData(QStringLiteral("RTF "), d.getRTF(position, *after).toLatin1());
    // Three parts tell the drop to move a picture: handle, paragraph and the offset behind the
    // picture. Handle 7, paragraph 2 and at = 5 give "7/2/5"; callDropObjectAt accepts the last
    // part only from 1 to the paragraph's length.
    item.setPrivateRawData(QStringLiteral("FTCp"), QByteArray::number(handle) + '/' +
                                                       QByteArray::number(position.paragraph) + '/' +
                                                       QByteArray::number(position.offset + 1));
    item.MouseCursor = Qt::ArrowCursor;
    item.Drag();
    inDragAndDrop = true;
    endDragPress(x, y);
}

void FormattedText::endDragPress(int x, int y) {
    // The platform drag took the button's release: end the press here.
    if (!surface || !surface->dragWidget())
        return;
    // The surface's press is ended before the control's own mouse-up handling runs.
    surface->endPress();
    callMouseUp(x, y);
}
