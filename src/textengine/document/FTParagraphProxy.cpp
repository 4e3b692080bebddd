/*
 * Keeps a page slice's identity, its remembered heights and its place, and answers which character
 * or line lies at a point or offset. Drawing stores xPos, and in page view yPos, and the hit tests
 * here measure from those values, so they describe the slice as last placed. Heights come from the
 * paragraph and are rounded down in one place, which lets placing, drawing and clicking agree. A
 * slice sits in two lists, its paragraph's and its page's, and is taken out of both by its id.
 * That id changes when the slice is renewed.
 */
#include "textengine/document/FTParagraphProxy.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <cmath>

// A null control throws while doc is being initialised, before the other members are set. A
// control without a document is accepted and leaves doc null, which clear() and audit() allow for.
FTParagraphProxy::FTParagraphProxy(FormattedText* control, FTParagraph* paragraph, int page, int firstLine,
                                   int lastLine, double composePosition)
    : doc(requireObject(control, "control")->getDoc()), parentControl(control), composePosition(composePosition),
      parent(paragraph), lineEnd(lastLine), lineStart(firstLine) {
    if (page >= 0)
        this->page = page;
    id = FTUtilities::getNewID();
}

void FTParagraphProxy::renew(int page, double composePosition) {
    this->page = page >= 0 ? page : 0;
    this->composePosition = composePosition;
    id = FTUtilities::getNewID();
    // Dropping the two flags is enough to forget the heights, since the stored values are read
    // only when their flag is set. Lines and paragraph stay as they were.
    drawBeforeSpace = false;
    heightCached = false;
    heightCachedWithBefore = false;
    xPos = 0.0;
    yPos = 0.0;
    sliceRecord = {};
}

void FTParagraphProxy::clear() {
    // The paragraph's and the page's lists may hold the last references to this slice, so
    // everything needed is read before it leaves either.
    FTParagraph* const paragraph = parent;
    FTDocument* const document = doc;
    const int sliceId = id;
    const int onPageNumber = page;
    // The parent is dropped while the slice surely still exists. Once removeProxy() has run, this
    // object may be destroyed, so the steps after it use the local copies.
    parent = nullptr;
    const std::shared_ptr<FTPage> onPage = document ? document->getPage(onPageNumber) : nullptr;
    if (paragraph)
        paragraph->removeProxy(sliceId);
    if (onPage)
        onPage->removeProxy(sliceId);
}

void FTParagraphProxy::audit() {
    if (page >= 0 && doc)
        (void)doc->getNumberOfPages();
    if (parent)
        (void)parent->getLineCount();
}

int FTParagraphProxy::getParentId() const {
    return requireObject(parent, "paragraph")->getId();
}

int FTParagraphProxy::getParagraphStart() const {
    return truncateToInt(yPos);
}

double FTParagraphProxy::paragraphHeight(bool withBeforeSpace, double scale) const {
    return parent ? parent->getHeight(withBeforeSpace, lineStart, lineEnd, scale) : 0.0;
}

double FTParagraphProxy::getHeight(bool withBeforeSpace, double scale) {
    // Heights at other scales are computed on each call; only scale 1 is remembered, and renew()
    // is what forgets it. A slice whose lines changed in height would otherwise keep reporting the
    // old one. The cache holds the unrounded value, so 41.8 is stored and 41 returned.
    if (scale != 1.0)
        return std::floor(paragraphHeight(withBeforeSpace, scale));
    bool& cached = withBeforeSpace ? heightCachedWithBefore : heightCached;
    double& cache = withBeforeSpace ? heightCacheWithBefore : heightCache;
    if (!cached) {
        cached = true;
        cache = paragraphHeight(withBeforeSpace, 1.0);
    }
    return std::floor(cache);
}

// With lines of 10 and 8 characters, 14 and 16 pixels high, offset 12 at scale 1 passes the first
// line and stops in the second: top is 14 and height 30. Offset 10 also belongs to the second
// line, because a line's end is not part of it.
double FTParagraphProxy::findLineHeightToOffset(int offset, bool toLineTop, double scale) {
    if (!parent)
        return 0.0;
    int count = 0;
    double height = 0.0;
    double top = 0.0;
    for (int i = lineStart; i <= lineEnd; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        if (!line)
            break;
        const int end = count + line->getLength();
        top = height;
        height += scale * line->getHeight(1.0);
        if (count <= offset && offset < end)
            break;
        count = end;
    }
    return toLineTop ? top : height;
}

namespace {

// x (from the slice's left) measured from the start of line i's text, where drawing and the
// caret put it.
int xInLine(FTParagraph& paragraph, int i, FTLine& line, int px, double s) {
    switch (paragraph.getDisplayAlignment()) {
    case 1:
        return i == 0 ? truncateToInt(px - paragraph.getFirstIndentWidth(s)) : px;
    case 2:
        if (i == 0)
            return truncateToInt(px - paragraph.getFirstIndentWidth(s) -
                                 roundHalfAway((paragraph.getFirstLineWidth(s) - line.getWidth(s)) / 2.0) -
                                 paragraph.getMirroredIndentShift(i, s));
        return truncateToInt(px - s * roundHalfAway((paragraph.getWrapWidth() - line.getWidth(1.0)) / 2.0));
    case 3:
        return truncateToInt(px - s * (paragraph.getWrapWidth() - line.getWidth(1.0)) -
                             paragraph.getMirroredIndentShift(i, s));
    default:
        return 0;
    }
}

} // namespace

int FTParagraphProxy::sliceX(int x) const {
    const FormattedText& control = *requireObject(parentControl, "control");
    // Outside page view xPos was stored with the display position added, so adding it to x here
    // cancels it out.
    return control.isPageViewMode() ? truncateToInt(x - xPos) : truncateToInt(x + control.getXDisplayPosition() - xPos);
}

int FTParagraphProxy::findOffset(int x, int y, int firstLine, int lastLine, bool& bias) {
    bias = false;
    FormattedText& control = *requireObject(parentControl, "control");
    FTParagraph& paragraph = *requireObject(parent, "paragraph");
    const double s = control.getDisplayScale();
    const int px = sliceX(x);
    const int py = truncateToInt(y - yPos);
    if (firstLine == 0 && py < 0) {
        bias = true;
        return 0;
    }
    if (lastLine == -1)
        lastLine = paragraph.getLineCount() - 1;

    int count = 0;
    for (int i = firstLine; i <= lastLine; ++i) {
        const std::shared_ptr<FTLine> line = paragraph.getLine(i);
        if (!line)
            break;
        const int u = xInLine(paragraph, i, *line, px, s);
        if (line->isPointInLine(px, truncateToInt(py + yPos), true)) {
            const int inLine = line->findOffset(u, s);
            count += inLine;
            // The -1 has already been added to count, so adding 1 brings it back to the line's
            // first character.
            if (inLine == -1) {
                // Left of the line's start: the line's first character.
                count += 1;
                bias = true;
            }
            return count;
        }
        count += line->getLength();
    }
    // A point that no line holds gives the total length of the lines passed.
    return count;
}

std::optional<int> FTParagraphProxy::findCharacterUnder(int x, int y) {
    FormattedText& control = *requireObject(parentControl, "control");
    FTParagraph& paragraph = *requireObject(parent, "paragraph");
    const double s = control.getDisplayScale();
    const int px = sliceX(x);
    int first = 0, last = 0;
    getStartAndEndLines(first, last);
    if (last == -1)
        last = paragraph.getLineCount() - 1;
    int count = 0;
    for (int i = first; i <= last; ++i) {
        const std::shared_ptr<FTLine> line = paragraph.getLine(i);
        if (!line)
            break;
        if (line->isPointInLine(px, y, true)) {
            // A line whose rows hold the point ends the search, even if the point lies beside its
            // text.
            const int k = line->characterAt(xInLine(paragraph, i, *line, px, s), s);
            if (k < 0)
                return std::nullopt;
            return count + k;
        }
        count += line->getLength();
    }
    return std::nullopt;
}

bool FTParagraphProxy::isPointInParagraph(bool withBeforeSpace, int x, int y, bool yOnly, double scale) {
    if (!parent)
        return false;
    // The whole height the slices are placed and drawn by; rounded up, the band would reach
    // into the next slice's first line.
    const int h = truncateToInt(getHeight(withBeforeSpace, scale));
    // Both ends count: a slice at 100 with height 40 holds rows 100 to 140, and a slice placed
    // right after it holds row 140 too. The order in which slices are asked decides.
    const bool inY = yPos <= y && y <= yPos + h;
    if (yOnly)
        return inY;
    return xPos <= x && x <= xPos + scale * parent->getWrapWidth() && inY;
}

bool FTParagraphProxy::isPointAfterParagraph(bool withBeforeSpace, int y) {
    if (!parent)
        return false;
    const double s = requireObject(parentControl, "control")->getDisplayScale();
    // The comparison is strict, so the bottom row itself still belongs to the slice.
    return yPos + truncateToInt(paragraphHeight(withBeforeSpace, s)) < y;
}

bool FTParagraphProxy::isFirstParagraphOnPage() const {
    if (!parentControl)
        return false;
    const FTDocument* document = parentControl->getDoc();
    if (!document)
        return false;
    const std::shared_ptr<FTPage> onPage = document->getPage(page);
    return onPage && onPage->getParagraph(0).get() == this;
}
