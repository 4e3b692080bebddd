#pragma once
// A page slice: the run of consecutive lines of one paragraph that falls on one page. Its
// paragraph keeps it in its slice list and its page in the page's; clear() detaches it from
// both. Lengths are pixels; "scale 1" is 72 pixels per inch.
#include "textengine/document/FTDrawnPage.h"
#include "textengine/document/FTSliceMemory.h"

#include <memory>
#include <optional>

class FTDocument;
class FormattedText;
class FTLine;
class FTParagraph;
class Graphics;
class FTInsertionPoint;
class FTPicture;

// Not a model object: nothing saves, tags or copies a slice, and every paragraph on a page has
// one, so it keeps only its control and document.
class FTParagraphProxy {
public:
    // A slice of paragraph's lines firstLine..lastLine (inclusive) on page (a negative page
    // is not stored: the slice reports page 0), placed at composePosition (pixels at scale 1
    // from the top of the text area). Takes a new id. paragraph is a back-reference that the
    // paragraph clears through clear(). Throws NilObjectException for a null control.
    FTParagraphProxy(FormattedText* control, FTParagraph* paragraph, int page, int firstLine, int lastLine,
                     double composePosition);

    // Becomes what a new slice of the same lines at page and composePosition would be: a new
    // id, no remembered heights, positions or record. It stays in its paragraph's list and in
    // whatever page's list held it.
    void renew(int page, double composePosition);
    // Leaves the paragraph's and the page's slice lists and drops the paragraph. Safe while
    // those lists hold the last reference: nothing of the slice is read once it left one.
    void clear();
    // Debugging only: reads the page count and the paragraph's line count.
    void audit();

    // ---- Geometry (pixels) ----

    // Height of the slice's lines at scale, the before-space when withBeforeSpace, the
    // after-space when the slice ends its paragraph; rounded down. At scale 1 the value is
    // computed once per flag.
    double getHeight(bool withBeforeSpace, double scale);
    // From the top of the slice's first line to the top (toLineTop) or bottom of the line
    // holding offset (counted from the slice's first character), at scale; no before-space.
    // An offset no line holds gives the last line. 0 for a slice without lines.
    double findLineHeightToOffset(int offset, bool toLineTop, double scale);
    // The character under the point (display pixels, where the slice was last drawn),
    // counted from the start of firstLine; lastLine -1 is the paragraph's last line. bias is
    // set when the point lies above the paragraph or left of a line's start.
    int findOffset(int x, int y, int firstLine, int lastLine, bool& bias);
    // The character whose box holds the point (display pixels, as for findOffset), counted
    // from the slice's first character; none beside a line's text, above, below or between
    // its lines.
    std::optional<int> findCharacterUnder(int x, int y);
    // Point tests, both ends inclusive; false without a paragraph.
    bool isPointInParagraph(bool withBeforeSpace, int x, int y, bool yOnly, double scale);
    bool isPointBeforeParagraph(int y) const { return y < yPos; }
    bool isPointAfterParagraph(bool withBeforeSpace, int y);
    // True when this very slice is the first slice of the page it names.
    bool isFirstParagraphOnPage() const;

    // ---- Drawing and pictures (FTParagraphProxyDraw.cpp) ----

    // Draws the slice with its top at y (background, lines, caret) and returns the height
    // drawn; withBeforeSpace is kept in drawBeforeSpace. caret may be null. With only, just
    // the background and the lines whose ink may reach those rows are drawn (the caret is
    // placed all the same).
    int drawPageView(Graphics& graphics, bool withBeforeSpace, double y, FTInsertionPoint* caret, bool printing,
                     double printScale, const FTRows* only = nullptr);
    int drawNormalView(Graphics& graphics, bool withBeforeSpace, double y, FTInsertionPoint* caret,
                       const FTRows* only = nullptr);
    // Adds to drawn what drawing the slice on the screen with its top at y would draw on
    // drawn's picture, and places the slice as that drawing does; returns the height it would
    // return.
    int record(FTDrawnPage& drawn, bool withBeforeSpace, double y);
    // Some line of the slice holds an item with picture's id.
    bool containsPicture(const FTPicture* picture) const;
    // Drawn x and bottom y of picture on the slice's lines; false with 0, 0.
    bool findPictureCoordinates(const FTPicture* picture, int& x, int& y) const;
    // The picture drawn under (x, y) (page coordinates in page view, display y otherwise) at
    // display scale; null when none.
    std::shared_ptr<FTPicture> isPointInPicture(int x, int y, double scale) const;

    // ---- Accessors ----

    int getLineStart() const { return lineStart; }
    int getLineEnd() const { return lineEnd; }
    int getPage() const { return page; }
    int getAbsolutePage() const { return page; }
    int getProxyId() const { return id; }
    // Pixels at scale 1 from the top of the text area in page view; -1 in the other views.
    double getComposePosition() const { return composePosition; }
    // The paragraph shown; null after clear().
    FTParagraph* getParent() const { return parent; }
    // The paragraph's id. Throws NilObjectException after clear().
    int getParentId() const;
    // The page number from the page that now holds the slice.
    void setPage(int absolutePage) { page = absolutePage; }
    void getStartAndEndLines(int& first, int& last) const {
        first = lineStart;
        last = lineEnd;
    }
    // Top of the slice, truncated.
    int getParagraphStart() const;
    double getYPosition() const { return yPos; }
    double getXPosition() const { return xPos; }
    void setXPosition(double value) { xPos = value; }
    void setYPosition(double value) { yPos = value; }
    bool getDrawBeforeSpace() const { return drawBeforeSpace; }
    void setDrawBeforeSpace(bool value) { drawBeforeSpace = value; }
    // Set by page-view composition on the last slice of a paragraph it sliced.
    const FTSliceRecord& getSliceRecord() const { return sliceRecord; }
    void setSliceRecord(const FTSliceRecord& record) { sliceRecord = record; }

    // Back-references; the control outlives its document and the document its slices.
    FTDocument* doc = nullptr;
    FormattedText* parentControl = nullptr;

private:
    // What a drawing of the slice shares among its lines.
    struct Placing {
        double scale = 1;
        double right = 0;
        double ascent = 0;
        double firstIndent = 0;
        double wrap = 0;
        int alignment = 0;
        bool isLast = false;
    };
    // Where one line is drawn: its start (moved for centred and right lines) and its top.
    struct LinePlace {
        double x = 0;
        double y = 0;
    };
    // Sets xPos (and yPos in page view) as a drawing with the slice's top at y does. Needs the
    // paragraph.
    Placing place(double y, bool printing, double printScale);
    // visit(line, place) for every line a drawing with the slice's top at top draws, in order.
    template <class Visit>
    void forEachLine(const Placing& placing, double top, Visit&& visit);
    // The line's element where it is drawn; the look of its items is added apart (describeItems).
    FTDrawnElement lineElement(const std::shared_ptr<FTLine>& line, const LinePlace& at, const Placing& placing) const;
    // The background's element when the paragraph has one (not white); none otherwise.
    std::optional<FTDrawnElement> backgroundElement(double y, bool printing, double printScale);
    // The background's colour and size, and its x (moved in single view); false when white.
    bool backgroundArea(int& x, bool printing, double printScale, int& width, int& height, Color& color);
    int drawLines(Graphics& graphics, double y, bool printing, double printScale, FTInsertionPoint* caret,
                  const FTRows* only);
    void drawBackground(Graphics& graphics, int x, int y, bool printing, double printScale);
    void drawInsertionPoint(Graphics& graphics, double x, double y, double rightLimit, FTInsertionPoint* caret);

    // The paragraph's height of the slice's lines at scale, not rounded.
    double paragraphHeight(bool withBeforeSpace, double scale) const;
    // Display x as x from the slice's left edge.
    int sliceX(int x) const;

    // Grouped by size: a long script holds a slice for every paragraph.
    double composePosition = 0.0;
    // At scale 1, one per before-space flag, so hit testing and drawing agree.
    double heightCache = 0.0;
    double heightCacheWithBefore = 0.0;
    double xPos = 0.0;
    double yPos = 0.0;
    FTParagraph* parent = nullptr;
    int id = 0;
    int lineEnd = 0;
    int lineStart = 0;
    int page = 0;
    bool drawBeforeSpace = false;
    bool heightCached = false;
    bool heightCachedWithBefore = false;
    FTSliceRecord sliceRecord;
};
