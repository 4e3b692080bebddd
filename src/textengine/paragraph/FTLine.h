#pragma once
// One laid-out line of a paragraph: the pieces of the paragraph's items that fall on it (its
// tabs, pictures and the runs wholly on the line are the paragraph's own objects),
// its metrics (cached per scale), its drawing, and where it was last drawn so that
// hit-testing can find it again. Lengths are pixels at the scale passed (72 per inch at 1);
// offsets count characters from the line's start (0 to getLength()).
#include <QList>
#include <QString>

#include "platform/Text.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/paragraph/FTLineItems.h"

#include <memory>
#include <vector>

class FTDocument;
class FormattedText;
class FTObject;
class FTPicture;

class FTParagraphProxy;
class Graphics;
class ShapedString;

// Not a model object: nothing saves or tags a line, and a long script holds many thousands of
// them. It is shown in its items' control (a line always holds an item).
class FTLine {
public:
    // A middle line (type 2) holding one empty text run, with a new id. Throws
    // NilObjectException for a null control.
    FTLine(FormattedText* control, double lineSpacing);

    // ---- Filling (line breaking) ----

    // Appends item; the placeholder empty run goes when the first real item comes.
    void addObject(const std::shared_ptr<FTObject>& item);
    void addObject(std::shared_ptr<FTObject>&& item);
    // Appends the piece of run that clonePart(startOffset, endOffset) would cut, without the
    // copy: the line reads the characters and widths from run, which its paragraph keeps, and
    // makes the copy only when it is drawn, selected or handed out. run must be unselected,
    // without lines, and hold as many characters as its length.
    void addRunPiece(const std::shared_ptr<FTStyleRun>& run, int startOffset, int endOffset);
    // Points piece index, when it is read from a run, at the same characters of run from its
    // 0-based offset (the run that holds them now); false where run holds others there.
    bool repointRunPiece(int index, const std::shared_ptr<FTStyleRun>& run, int offset);
    // Whether item index is read from a run rather than held.
    bool isRunPiece(int index) const;
    // Item index as the line holds it: for a piece read from a run, the run.
    const FTObject* heldItem(int index) const { return items[static_cast<size_t>(index)].get(); }
    // Length and text of item index, as its copy would answer them.
    int itemLength(int index) const;
    Text itemText(int index) const;
    // Room for count items, for a line about to take that many.
    void reserveItems(int count) { items.reserve(static_cast<std::size_t>(std::max(count, 1))); }
    // Gives the line's pictures their descent: the deepest run's descent, or 5% of the
    // tallest picture when the line has no run descent.
    void computeDecent();
    // Type 1 first, 2 middle, 3 last, 4 only line; spaces in inches.
    void setLineType(int type, double beforeSpace, double afterSpace);
    void setLineSpacing(double factor);
    // Stores alignment and the line's first character offset in its paragraph, keeps the
    // blanks at both edges free of underline, strikethrough and mark, renumbers the items.
    void trim(int alignment, int lineStart);
    // Line positions from 0, in item order.
    void updateLinePositions();
    // Counts the blanks that breaking skipped at the next line's start in this line's
    // length, so that every offset of the paragraph falls on a line; the items stay as they
    // are and the blanks show nowhere.
    void setSkippedAfter(int count);
    int getSkippedAfter() const { return extras ? extras->skippedAfter : 0; }

    // ---- Metrics (pixels at scale) ----

    // Tallest item ascent; cached for one scale.
    double getAscent(double scale);
    // max(height - ascent, 0): the line-spacing share lies below the baseline.
    double getDescent(double scale);
    // Tallest item height times the line spacing; the raw height is cached for one scale.
    double getHeight(double scale);
    // getHeight plus the space after, plus the space before when withBeforeSpace.
    double getLineHeight(bool withBeforeSpace, double scale);
    // Ascent / descent of the item at in-line offset (the first item when none reaches it).
    // Throw OutOfBoundsException on a line without items.
    double getOffsetAscent(int offset, double scale);
    double getOffsetDecent(int offset, double scale);
    // Sum of the item widths, each measured at the x it starts at; cached at scale 1 only.
    double getWidth(double scale);

    // ---- Display order ----

    // Whether the line's paragraph runs right to left (its first strong character does).
    void setRightToLeft(bool flag);
    bool isRightToLeft() const { return rightToLeft; }
    // Whether the line shows its characters in another order than they are stored.
    bool isReordered();
    // The x, from the line's start, of a caret at in-line offset: where the glyphs put it (the
    // leading edge of the character after it, the trailing edge of the last at the end).
    double getCaretX(int offset, double scale);
    // The in-line offset a caret at offset reaches by one step left or right on the screen;
    // -1 when it stands at that edge of the line. endStop: the line's end is a place of its
    // own (the paragraph's last line).
    int visualNeighbour(int offset, bool right, bool endStop);

    // ---- Offsets and selection geometry ----

    // Width of the first offset characters (0 for offset <= 0, clamped to the length; the
    // skipped blanks add nothing).
    double getOffsetWidth(int offset, double scale);
    // The in-line offset nearest x: -1 left of the line, length at or past the end of a line
    // that wraps, length + 1 past the end of a paragraph's last or only line.
    int findOffset(double x, double scale);
    // The in-line index (from 0) of the character shown under x, -1 where none is.
    int characterAt(double x, double scale);
    // The item holding line position offset; null when none (empty items never match).
    std::shared_ptr<FTObject> getItemFromOffset(int offset) const;
    // verticalOnly: top <= y <= bottom of the last drawing; else also within xPos..xPos+width
    // (the width cached at scale 1).
    bool isPointInLine(int x, int y, bool verticalOnly) const;
    // Last drawn x, baseline y of the item with picture's id; false and 0, 0 when none.
    bool findPictureCoordinates(const FTPicture* picture, int& x, int& y) const;
    // Union of the selected items' saved rectangles; false (x = y = INT_MAX, w = h = 0) when
    // no item is selected.
    bool getSelectionDimensions(int& x, int& y, int& width, int& height) const;
    bool isLineSelected() const;
    // First / last item's state; throw OutOfBoundsException on a line without items.
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;
    void selectAll();
    void deselectAll();

    // ---- Drawing ----

    // Raises the control's DrawLine, then draws backgrounds, the paragraph mark and the
    // foregrounds; x is the line's start (already moved for centred and right lines), y its
    // top. Returns the height drawn in pixels.
    int draw(FTParagraphProxy* proxy, Graphics& graphics, bool withBeforeSpace, int firstIndentWidth,
             int page, double x, double y, int left, int right, int alignment, bool printing,
             double printScale, bool endOfDocument, bool pilcrowSelected);
    // Item backgrounds over the full line height, then the paragraph mark; returns the line
    // height drawn.
    int drawBackgrounds(Graphics& graphics, double x, double y, int left, int right, bool withBeforeSpace,
                        bool printing, double printScale);
    // Item foregrounds on the baseline y.
    void drawForegrounds(Graphics& graphics, int page, double x, double baselineY, int left, int right,
                         bool printing, double printScale);

    // ---- Queries ----

    // The items' texts joined: a tab is a tab character, a picture one blank.
    Text getText();
    int getId() const { return id; }
    int getLength() const { return length; }
    int getLineStart() const { return lineStart; }
    int getLineType() const { return lineType; }
    int getYPos() const { return extras ? extras->yPos : 0; }
    void getDrawnPosition(int& x, int& y) const;
    // Throws OutOfBoundsException outside 0..getItemCount() - 1.
    std::shared_ptr<FTObject> getItem(int index) const;
    int getItemCount() const { return static_cast<int>(items.size()); }
    bool hasTabs() const;
    // Some item has picture's id (copies keep the id).
    bool containsPicture(const FTPicture* picture) const;
    // True for length 0; else true when every item is empty in the given sense.
    bool isEmpty(bool strict) const;
    // Debugging text of the items.
    QString dump() const;
    // The paragraph's spaces carried by this line, inches.
    double getBeforeSpace() const { return beforeSpace; }
    double getAfterSpace() const { return afterSpace; }
    int getAlignment() const { return alignment; }
    int getTop() const { return extras ? extras->top : 0; }
    int getBottom() const { return extras ? extras->bottom : 0; }
    // True when the edge scans keep this tab plain on this line (the tab object keeps its
    // own underline, strikethrough and mark).
    bool isPlainTab(const FTObject* tab) const;

private:
    // A stretch of the line's characters of one embedding level (odd: right to left) that
    // is drawn as one: characters start..end - 1, in-line offsets.
    struct Piece {
        int start = 0;
        int end = 0;
        std::uint8_t level = 0;
    };
    // The pieces of a reordered line in the order they are shown, and the shaping of each
    // piece's text at its last drawing.
    struct Visual {
        std::vector<Piece> pieces;
        std::vector<std::unique_ptr<ShapedString>> shaped;
        ~Visual();
    };
    // The pieces when the line is reordered, null otherwise; worked out on first use.
    Visual* visual();
    void computeVisual();
    void dropVisual();
    // x of the left edge of each piece, in display order, at scale; pieceStart the prefix
    // width of each piece's first character.
    void placePieces(double scale, std::vector<double>& left, std::vector<double>& pieceStart);
    // The on-screen span of characters first..last - 1 of the piece at left.
    void pieceSpan(const Piece& piece, double left, double pieceStart, int first, int last, double scale,
                   double& x0, double& x1);
    int findVisualOffset(double x, double scale);
    int visualCharacterAt(double x, double scale);
    // The line left a reordered line passes to item, shown at shownX with k characters
    // before it: for a tab of a right-to-left line, the left that makes its fill as wide as
    // the tab; left for everything else.
    int tabLeft(const FTObject& item, int k, int shownX, int left, double scale);
    int drawReorderedBackgrounds(Graphics& graphics, double x, double y, int left, int right, bool withBeforeSpace,
                                 bool printing, double printScale);
    void drawReorderedForegrounds(Graphics& graphics, int page, double x, double baselineY, int left, int right,
                                  bool printing, double printScale);
    // The index of the item holding in-line character offset k (from 0), and the offset of
    // its first character.
    int itemIndexAt(int k, int& itemStart) const;

    void Contructor() {}
    // counted: a tab passed is counted in plainLead rather than listed.
    bool handleLeadingSpaces(int index, bool counted);
    bool handleTrailingSpaces(int index);
    void handlePilcrow(Graphics& graphics, int x, int y, int height, double scale);
    double drawScale(bool printing, double printScale) const;
    void markTabPlain(const FTObject* tab);
    // isPlainTab for item index.
    bool isPlainTabAt(int index) const;
    // Item index, to be changed: a run the line shares with its paragraph is first replaced
    // by a copy in its place.
    FTObject& ownItem(int index);
    // Replaces every piece read from a run by its copy, as the line breaker used to cut it.
    void ownPieces() const;
    // Ascent and height of item index at scale, as its copy would answer them.
    double itemAscent(int index, double scale) const;
    double itemHeight(int index, double scale) const;

    FormattedText* lineControl() const;

    // Grouped by size: every paragraph holds at least one line, and a long script many
    // thousands of them.
    double afterSpace = 0.0;
    double ascent = -1.0;
    double beforeSpace = 0.0;
    double height = -1.0;
    // The scale ascent and height were measured at (each is -1 until measured there).
    double metricsScale = 0.0;
    double lineSpacing = 1.0;
    double width = -1.0;
    // Mutable: a piece read from a run becomes a copy when a reader needs the object.
    mutable FTLineItems items;
    // A piece of a paragraph's run that the line shows without a copy of it: the stretch of
    // the run's text it shows, as it was when the line was cut (a run that changes makes a
    // new text, so the line still shows what it showed). No text: the item is held as it is.
    // None when every item is held; otherwise one entry for each item.
    struct Range {
        FTStyleRun::SharedText text;
        // No cut at the run's end (clonePart's end offset -1).
        bool toEnd = false;
        bool isPiece() const { return !text.empty(); }
    };
    // Most lines show one piece of one run: that entry is held in place (its toEnd among the
    // flags below), and a list holds every entry once there are two.
    mutable FTStyleRun::SharedText firstRange;
    mutable std::unique_ptr<FTInlineList<Range>> rangeList;
    size_t rangeCount() const { return rangeList ? rangeList->size() : (firstRange.empty() ? 0 : 1); }
    bool isPieceAt(size_t k) const { return k < rangeCount() && !rangeText(k).empty(); }
    const FTStyleRun::SharedText& rangeText(size_t k) const { return rangeList ? (*rangeList)[k].text : firstRange; }
    bool rangeToEnd(size_t k) const { return rangeList ? (*rangeList)[k].toEnd : firstRangeToEnd; }
    void setRange(size_t k, FTStyleRun::SharedText text, bool toEnd);
    // Adds the entry of the item just appended (the last); a piece when text is not empty.
    void appendRange(FTStyleRun::SharedText text, bool toEnd);
    void clearRanges() const;
    // What few lines need: where the line was last drawn (x and baseline y of its start, top
    // and bottom), the tabs it shows without lines (the objects are the paragraph's own), the
    // blanks skipped after it and its display order when reordered. Made at the first drawing
    // or the first such need: most lines of a long script are never on the screen.
    struct Extras {
        int xPos = 0;
        int yPos = 0;
        int top = 0;
        int bottom = 0;
        int skippedAfter = 0;
        // The tabs among the first plainLead items are shown plain (the first leading scan
        // passed them); plainTabs lists the others.
        int plainLead = 0;
        std::vector<const FTObject*> plainTabs;
        std::unique_ptr<Visual> visualOrder;
    };
    std::unique_ptr<Extras> extras;
    Extras& extra();
    int plainLead() const { return extras ? extras->plainLead : 0; }
    int shownLength() const { return length - getSkippedAfter(); }
    int id = 0;
    int length = 0;
    int lineStart = 0;
    // Alignment 0..3 and line type 1..4.
    std::int8_t alignment = 0;
    std::int8_t lineType = 2;
    // 0: not worked out yet, 1: shown in stored order, 2: reordered (the extras hold how).
    std::int8_t order = 0;
    bool drawBeforeSpace : 1 = false;
    bool endOfDoc : 1 = false;
    bool selectPilcrow : 1 = false;
    bool rightToLeft : 1 = false;
    mutable bool firstRangeToEnd : 1 = false;
};
