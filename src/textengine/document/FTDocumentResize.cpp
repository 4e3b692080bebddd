// Resize mode of inline pictures, the hit test of a control point against the pictures on
// the pages, and fitting pictures to the text area.
#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A null control gives false, so a document without a control counts as writable. Callers that go
// on to use the control have to test it themselves.
bool readOnly(const FormattedText* control) {
    return control && control->ReadOnly;
}
} // namespace

// Ends resize mode with handle -1, where clearResizePicture leaves 0. The paragraph deselects its
// pictures first, because its pointer is gone after the resets.
void FTDocument::setResizePicture() {
    if (resizeParagraph)
        resizeParagraph->deselectResizePictures();
    resizePicture.reset();
    resizeParagraph.reset();
    resizeHandle = -1;
}

void FTDocument::setResizePicture(const std::shared_ptr<FTParagraph>& paragraph, int offset, int x, int y) {
    if (readOnly(parentControl) || !paragraph)
        return;
    // No item at the offset leaves the resize state as it is, an item that is not a picture ends
    // resize mode, and a new picture takes over. The picture already held returns early and so
    // keeps its handle and selection.
    const std::shared_ptr<FTObject> item = paragraph->getItem(paragraph->findPictureItem(offset));
    if (!item)
        return;
    const auto picture = std::dynamic_pointer_cast<FTPicture>(item);
    if (picture && picture == resizePicture)
        return;
    if (!picture) {
        setResizePicture();
        return;
    }
    setResizePicture(picture, paragraph, x, y);
    picture->setResizeMode(true);
    const int start = picture->getStartPosition();
    // Both ends are the same place, so the stored range is empty; getSelectionRange widens it to
    // the picture while resizePicture is set.
    selectSegment(paragraph->getAbsoluteIndex(), start, paragraph->getAbsoluteIndex(), start);
}

// Without a point there is no handle to look up, so resizeHandle becomes 0. A null picture still
// replaces the held pair, which leaves no picture in the document's resize state.
void FTDocument::setResizePicture(const std::shared_ptr<FTPicture>& picture,
                                  const std::shared_ptr<FTParagraph>& paragraph) {
    if (readOnly(parentControl))
        return;
    resizePicture = picture;
    resizeParagraph = paragraph;
    resizeHandle = 0;
    if (!picture)
        return;
    picture->setResizeMode(true);
    if (paragraph) {
        const int start = picture->getStartPosition();
        selectSegment(paragraph->getAbsoluteIndex(), start, paragraph->getAbsoluteIndex(), start);
    }
}

void FTDocument::setResizePicture(const std::shared_ptr<FTPicture>& picture,
                                  const std::shared_ptr<FTParagraph>& paragraph, int x, int y) {
    FormattedText* control = parentControl;
    if (readOnly(control) || !control)
        return;
    std::shared_ptr<FTPage> page;
    int cx = 0, cy = 0;
    if (picture)
        control->findPictureCoordinates(picture.get(), page, cx, cy);
    resizePicture = picture;
    resizeParagraph = paragraph;
    const double s = control->getScale();
    int rx = 0, ry = 0;
    // isPointInHandle takes the point relative to cx and cy. Page view converts it to page
    // coordinates first; otherwise a scale below 1 is divided out, and from 1 upwards the point is
    // used as it comes. With x 100 and cx 50, scale 0.5 gives 100 / 0.5 - 50 = 150 and scale 1
    // gives 50.
    if (control->isPageViewMode()) {
        int pageIndex = 0;
        control->convertDisplayToPageCoordinates(x, y, pageIndex, rx, ry);
        rx -= cx;
        ry -= cy;
    } else if (s < 1) {
        rx = truncateToInt(x / s - cx);
        ry = truncateToInt(y / s - cy);
    } else {
        rx = x - cx;
        ry = y - cy;
    }
    if (!picture) {
        resizeHandle = 0;
        return;
    }
    resizeHandle = picture->isPointInHandle(rx, ry);
    picture->setResizeMode(true);
}

void FTDocument::setResizePictureAtOffset(const FTInsertionOffset& position) {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return;
    paragraph->updatePositions(false);
    // The added 1 asks for the item behind the caret: a caret at offset 4 finds a picture whose
    // start position is 5. getPictureAtOffset passes the offset unchanged and so asks for the item
    // in front of the caret.
    const std::shared_ptr<FTObject> item =
        paragraph->getItem(paragraph->findPictureItem(position.offset + 1));
    const auto picture = std::dynamic_pointer_cast<FTPicture>(item);
    if (picture && picture == resizePicture)
        return;
    if (picture) {
        if (!readOnly(parentControl))
            setResizePicture(picture, paragraph);
        return;
    }
    // Only the document's own record is dropped here; the paragraph is not told to deselect its
    // pictures, as setResizePicture() would do.
    resizePicture.reset();
    resizeParagraph.reset();
    resizeHandle = -1;
}

void FTDocument::clearResizePicture() {
    resizePicture.reset();
    resizeParagraph.reset();
    resizeHandle = 0;
}

void FTDocument::deselectResizePictures() {
    // Every paragraph is visited, not just resizeParagraph, so pictures whose mode was switched on
    // elsewhere are reached too. The record is reset even when no mode was on.
    if (isInResizeMode())
        for (const auto& paragraph : paragraphs)
            if (paragraph)
                paragraph->deselectResizePictures();
    setResizePicture();
}

// Rebuilds the document's record from the mode kept in the pictures. The first paragraph that
// reports one wins, and x and y then choose the handle.
void FTDocument::findResizeModePicture(int x, int y) {
    for (const auto& paragraph : paragraphs) {
        if (!paragraph)
            continue;
        if (const std::shared_ptr<FTPicture> picture = paragraph->hasResizeModePicture()) {
            setResizePicture(picture, paragraph, x, y);
            return;
        }
    }
    clearResizePicture();
}

bool FTDocument::isPointInPicture(int x, int y, int displayY, int displayHeight,
                                  std::shared_ptr<FTParagraph>& paragraph,
                                  std::shared_ptr<FTPicture>& picture) {
    const FormattedText& control = *requireObject(parentControl, "control");
    const double s = control.getDisplayScale();
    // Only the distance scrolled matters: -300 and 300 give the same Y.
    const int Y = std::abs(displayY);
    const int lastVisible = std::min(findVisiblePage(Y + displayHeight), getNumberOfPages() - 1);
    const int width = truncateToInt(s * getPageWidthLength());
    const int p = findVisiblePage(Y + y);
    // These misses return before the two output arguments are reset, so a caller may still see its
    // old values after false. Past this test p is a valid index into pages.
    if (x > width || p > lastVisible || p < 0)
        return false;
    const std::shared_ptr<FTPage>& page = pages[static_cast<size_t>(p)];
    int converted = 0, px = 0, py = 0;
    control.convertDisplayToPageCoordinates(x, y, converted, px, py);
    const std::shared_ptr<FTParagraphProxy> slice = page ? page->findParagraph(px, py, s, true) : nullptr;
    paragraph.reset();
    picture.reset();
    if (!slice)
        return false;
    // The paragraph lookup above uses py as converted, while the picture test outside page view
    // needs it less the scrolled distance: 500 with Y 300 becomes 200. The order of the two steps
    // therefore matters.
    if (!control.isPageViewMode())
        py = truncateToInt(py - Y);
    const std::shared_ptr<FTPicture> hit = slice->isPointInPicture(px, py, s);
    if (!hit)
        return false;
    FTParagraph* parent = slice->getParent();
    // The slice yields a plain pointer, so the shared one is fetched through the absolute index.
    // It can be null although the result is true.
    paragraph = parent ? getParagraph(parent->getAbsoluteIndex()) : nullptr;
    picture = hit;
    return true;
}

std::shared_ptr<FTPicture> FTDocument::getPictureAtOffset(const FTInsertionOffset& position) {
    const std::shared_ptr<FTParagraph> paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return nullptr;
    paragraph->updatePositions(false);
    return std::dynamic_pointer_cast<FTPicture>(
        paragraph->getItem(paragraph->findPictureItem(position.offset)));
}

std::shared_ptr<FTPage> FTDocument::findPageContainingPicture(const FTPicture* picture) const {
    if (!picture)
        return nullptr;
    for (const auto& page : pages)
        if (page && page->containsPicture(picture))
            return page;
    return nullptr;
}

std::shared_ptr<FTParagraph> FTDocument::findParagraphContainingPicture(const FTPicture* picture) const {
    if (!picture)
        return nullptr;
    for (const auto& paragraph : paragraphs)
        if (paragraph && paragraph->containsPicture(*picture))
            return paragraph;
    return nullptr;
}

void FTDocument::checkPicture(FTPicture* picture) {
    FormattedText& control = *requireObject(parentControl, "control");
    if (!picture || control.checkPicture(picture))
        return;
    // The factor 72 brings the text area to the unit of the picture's size: a page width of 8.5
    // with margins of 1 and 1 gives 468.
    const int a = truncateToInt(72 * (docMargins.pageWidth - margins.left - margins.right));
    const int b = truncateToInt(72 * (docMargins.pageHeight - margins.top - margins.bottom));
    const int c = truncateToInt(picture->getWidth(1.0, 0));
    const int d = truncateToInt(picture->getHeight(1.0));
    // A zero picture side would divide by zero below, and a text area without room would give a
    // factor of zero or less.
    if (a <= 0 || b <= 0 || c <= 0 || d <= 0)
        return;
    // The smaller ratio makes both sides fit and keeps the proportions. For an area of 468 by 648,
    // a picture of 936 by 324 has ratios 0.5 and 2 and is halved. As one side is too large, the
    // factor is below 1 and pictures only shrink.
    if (c > a || d > b)
        picture->scalePicture(std::min(static_cast<double>(a) / c, static_cast<double>(b) / d));
}

void FTDocument::checkPictureSizes() {
    for (const auto& paragraph : paragraphs)
        if (paragraph)
            paragraph->checkPictureSizes();
}
