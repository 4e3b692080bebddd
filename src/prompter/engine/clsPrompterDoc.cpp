/*
 * Draws a band of the script by turning drawing-space rows into document rows, finding the slices
 * that meet the band, and passing each one with its running y to drawLines. That steps through the
 * lines and gets each x from lineX before handing the line to the text engine. textStartX builds
 * on the same lineX, so word lookup and drawing change together when the alignment rules do.
 * Whole-pixel slice heights place the slices, while exact sums place the lines within them.
 */
#include "prompter/engine/clsPrompterDoc.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <algorithm>
#include <cmath>

clsPrompterDoc::clsPrompterDoc(FormattedText* control, const Color& backgroundColor)
    : FTDocument(control, backgroundColor) {}

double clsPrompterDoc::lineHeight(FTLine& line) {
    return line.getLineHeight(false, 1.0);
}

void clsPrompterDoc::DrawText(Graphics& g, int top, int left, int height) {
    const std::shared_ptr<FTPage> page = requireObject(getPage(0), "page");
    const int count = page->getParagraphCount();
    const int first = page->findParagraphIndex(top - TextStartOffset);
    int last = page->findParagraphIndex(top + height - TextStartOffset);
    if (last >= count)
        last = count - 1;
    // The first slice's row within the band, negative when it begins above: with TextStartOffset
    // 300, top 512 and a slice at document row 100, y is -112.
    double y = (TextStartOffset - top) + page->findParagraphPosition(first);
    for (int i = first; i <= last; ++i) {
        FTParagraphProxy& slice = *requireObject(page->getParagraph(i), "slice");
        drawLines(slice, g, i != 0, left, y, height);
        // Neighbouring bands may start at different slices, so this sum must match the positions
        // the page's index gives; otherwise letters cut by a band's edge would not meet.
        y += roundHalfAway(slice.getHeight(i != 0, 1.0));
    }
}

bool clsPrompterDoc::lineX(FTParagraphProxy& slice, int k, int left, double& x) {
    FTParagraph& paragraph = *requireObject(slice.getParent(), "paragraph");
    const double sliceX = getLeftMarginWidth() + paragraph.getShownLeftMarginWidth() + left;
    const double indent = paragraph.getFirstIndentWidth(1.0);
    const double wrap = paragraph.getWrapWidth();
    const double width = requireObject(paragraph.getLine(k), "line")->getWidth(1.0);
    switch (paragraph.getDisplayAlignment()) {
    case 1:
        x = sliceX;
        return true;
    case 2:
        // Centres the slice's first line in what the indent leaves: with sliceX 50, wrap 600,
        // width 200 and indent 40 it starts at 270, the other lines at 250.
        x = k == slice.getLineStart() ? sliceX + indent + ((wrap - indent) - width) / 2
                                      : sliceX + (wrap - width) / 2;
        // A line wider than the wrap width would otherwise start left of the slice's own edge.
        x = std::max(x + paragraph.getMirroredIndentShift(k, 1.0), sliceX);
        return true;
    case 3:
        x = sliceX + (wrap - width) + paragraph.getMirroredIndentShift(k, 1.0);
        return true;
    default:
        return false;
    }
}

double clsPrompterDoc::textStartX(FTParagraphProxy& slice, int k, int left) {
    double x = 0;
    // An alignment code that lineX does not handle gives 0, without the margins or left.
    if (!lineX(slice, k, left, x))
        return x;
    FTParagraph& paragraph = *requireObject(slice.getParent(), "paragraph");
    FTLine& line = *requireObject(paragraph.getLine(k), "line");
    // FTLine::draw indents a left-aligned paragraph's first (or only) line by the whole pixels.
    if (paragraph.getDisplayAlignment() == 1 && (line.getLineType() == 1 || line.getLineType() == 4))
        x += truncateToInt(paragraph.getFirstIndentWidth(1.0));
    return x;
}

void clsPrompterDoc::drawLines(FTParagraphProxy& slice, Graphics& g, bool notFirst, int left, double y, int height) {
    FTParagraph& paragraph = *requireObject(slice.getParent(), "paragraph");
    const int firstLine = slice.getLineStart();
    const int lastLine = slice.getLineEnd();
    const double sliceX = getLeftMarginWidth() + paragraph.getShownLeftMarginWidth() + left;
    const double rightEdge = getPageWidthLength() - getRightMarginWidth();
    slice.setXPosition(sliceX);
    if (parentControl && parentControl->isPageViewMode())
        slice.setYPosition(y);
    if (firstLine == 0 && notFirst)
        y += paragraph.getBeforeParagraphSpaceLength();
    const int alignment = paragraph.getDisplayAlignment();
    if (alignment < 1 || alignment > 3)
        return;
    const int indent = truncateToInt(paragraph.getFirstIndentWidth(1.0));
    // Exact sums, so every line lands on the top navigation computes for it.
    double offset = 0;
    for (int k = firstLine; k <= lastLine; ++k) {
        FTLine& line = *requireObject(paragraph.getLine(k), "line");
        const double h = lineHeight(line);
        const double top = y + offset;
        // A band of 128 rows cuts into paragraphs many rows tall: only the lines near it are
        // drawn. Glyphs stand out of their line's box, but not by a whole line.
        if (top - h >= height)
            break;
        // Leaves one line's height of slack above the band: at h = 40 a line at -79 is drawn and
        // one at -80 is not. Lines above are skipped rather than ending the loop, since later ones
        // may still show.
        if (top + 2 * h > 0) {
            double x = sliceX;
            lineX(slice, k, left, x);
            line.draw(&slice, g, notFirst, indent, slice.getPage(), x, top, truncateToInt(sliceX),
                      truncateToInt(rightEdge), alignment, false, 1.0, false, false);
        }
        // Skipped lines count too, or those below would move up.
        offset += h;
    }
}
