#pragma once
// The prompting document: the text engine's document with one addition, drawing any
// horizontal band of its single continuous page into any picture at scale 1, the whole text
// pushed down by TextStartOffset (the cue line's row) so that at scroll position 0 the first
// line starts on the cue line.
//
// Line geometry, shared with the engine's navigation: line k of a slice has its top at the
// slice's row (FTPage::findParagraphPosition) plus the exact sum of the earlier lines'
// getLineHeight(false, 1); navigation takes those tops truncated. Slices follow each other
// by their whole-pixel heights, as the page's index counts them.
#include "textengine/document/FTDocument.h"

class FTLine;
class FTParagraphProxy;
class Graphics;

class clsPrompterDoc : public FTDocument {
public:
    // A document for control (its owner), as FTDocument's constructor makes it.
    clsPrompterDoc(FormattedText* control, const Color& backgroundColor);

    // Rows (pixels) between the top of the drawing space and document row 0.
    int TextStartOffset = 0;

    // Draws the slices of page 0 that meet the drawing-space band top..top + height into g
    // (the band's top on g's row 0), moved right by left pixels. Text only: the caller fills
    // the background. Throws NilObjectException when the page or a slice is missing.
    virtual void DrawText(Graphics& g, int top, int left, int height);

    // The x at which line k (an index into the paragraph's lines) of slice starts to draw
    // its text, with the page and paragraph margins, the alignment and a left-aligned first
    // line's indent, moved right by left; the same x DrawText draws at.
    double textStartX(FTParagraphProxy& slice, int k, int left);

    // A line's height in the prompter's geometry: its height at scale 1 with its space after,
    // without its space before.
    static double lineHeight(FTLine& line);

private:
    // Draws the lines of slice with the top of its first line at y; notFirst: the slice is
    // not the page's first. Lines well outside rows 0 to height of g are passed over.
    void drawLines(FTParagraphProxy& slice, Graphics& g, bool notFirst, int left, double y, int height);
    // The x handed to FTLine::draw for line k (the line adds a left-aligned first line's
    // indent itself); nullopt-like false for an alignment code other than 1, 2, 3.
    bool lineX(FTParagraphProxy& slice, int k, int left, double& x);
};
