#pragma once
// One paragraph of a formatted-text document: its inline items (text runs, tabs, pictures
// and custom objects), its attribute record, its own tab stops, the lines it was broken
// into and the slices of it placed on pages.
//
// Conventions: a position is the 1-based index of a character in the paragraph; a caret
// offset counts the characters before the caret (0 to the length); a character range is
// passed as the positions of its first and last character (caret offsets a..b as a + 1, b).
// A tab, a picture and every other non-text item count as one character. Item positions
// are valid only after updatePositions; edits leave them stale for the caller to renumber.
#include "platform/Color.h"
#include "platform/Text.h"
#include "textengine/objects/FTBase.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/paragraph/FTInlineList.h"

#include <QString>

#include <limits>
#include <memory>
#include <vector>

class FTCharacterStyle;
class FTDocument;
class FTLine;
class FTObject;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
class FTStyleRun;
class FTTabStop;
class Picture;
class RTFWriter;
class XmlCursor;
class XmlDocument;
class XmlElement;

class FTParagraph : public FTBase {
public:
    using ItemList = std::vector<std::shared_ptr<FTObject>>;
    // The paragraph's own items: most paragraphs hold one (every empty one does), kept in place.
    using ItemStore = FTInlineList<std::shared_ptr<FTObject>>;
    // Its page slices: most paragraphs lie on one page, so the one slice is kept in place.
    using ProxyList = FTInlineList<std::shared_ptr<FTParagraphProxy>>;

    // ---- Construction and copying (FTParagraph.cpp) ----

    // Creation values only, bound to no control; nothing in the system uses it.
    FTParagraph();
    // A paragraph at index with source's paragraph style, attribute record and (copied) tab
    // stops, holding one empty run; marked dirty. Throws NilObjectException without a
    // control or document.
    FTParagraph(FormattedText* control, int index, const FTParagraph& source);
    // A paragraph at index in the paragraph style styleId, holding one empty run; dirty.
    FTParagraph(FormattedText* control, int index, int styleId);
    FTParagraph(const FTParagraph&) = delete;
    FTParagraph& operator=(const FTParagraph&) = delete;
    ~FTParagraph() override;

    // A full copy (an FTParagraph) for the same control: new id, index -1, the same tag,
    // attributes and tab stops, copies of runs and pictures, the very tab items.
    std::shared_ptr<FTBase> clone() const override;
    // clone() with its own type.
    std::shared_ptr<FTParagraph> cloneParagraph() const;
    // A copy holding only characters first..last (1-based, inclusive).
    std::shared_ptr<FTParagraph> clone(int first, int last) const;
    // The copy of one item that a laid-out line takes: pictures (custom objects included)
    // shared, every other item its clone() (a tab is itself).
    static std::shared_ptr<FTObject> cloneItem(const std::shared_ptr<FTObject>& item);

    // ---- Item store (FTParagraph.cpp) ----

    // Appends item; a text run of the last run's style is merged into it instead. Drops an
    // empty item when two or more items are held, and a picture while pictures are not
    // allowed. Line ends of a run are removed. Throws NilObjectException for null.
    void addObject(const std::shared_ptr<FTObject>& item);
    // Appends item with no check, merging or dirty marking.
    void addObjectFast(const std::shared_ptr<FTObject>& item);
    // addObject for each, then makeDirty and updatePositions(false).
    void addObjects(const ItemList& list);
    // addObject for each item of other (the objects themselves), then renumbers and marks
    // dirty. other is left as it is.
    void addParagraph(const FTParagraph& other);
    // Appends text (line ends removed) in the paragraph style's attributes, cut at tabs into
    // runs and tab items. length is the text's known length, negative to count.
    void addText(Text text, int length);
    // An empty paragraph's runs, copied: what sets the font typed there. None when the
    // paragraph holds a character.
    ItemList copyEmptyRuns() const;
    // Copies of runs kept by copyEmptyRuns in place of this paragraph's items, when it is
    // empty; nothing otherwise.
    void restoreEmptyRuns(const ItemList& kept);
    // Empties items, page slices and lines.
    void clear();
    // Keeps items 0..last (-1 empties the list) and empties the text caches.
    void clearItems(int last);
    // Item n; nullptr outside the list.
    std::shared_ptr<FTObject> getItem(int n) const;
    int getItemCount() const;
    // Index of the last item (searching from the end) that holds position, or with
    // matchEmpty an empty item ending there; -1 without items, the item count past the end,
    // 0 when nothing qualifies.
    int findItem(int position, bool matchEmpty) const;
    // The first item holding position and the 1-based index of that character in it;
    // item 0, index 0 for a position <= 0; -1, -1 when no item holds it.
    void findRunItem(int position, int& item, int& index) const;
    // Renumbers the item positions from 1 when force or when they are stale.
    void updatePositions(bool force);
    // Removes every empty, unsaved text run, then optimizeParagraph.
    void removeEmptyStyleRuns();

    // ---- Text and length (FTParagraph.cpp) ----

    // Number of characters (cached).
    int getLength() const;
    // getLength() != 0, found at the first item that holds a character when the count is not
    // known (no item's length is below 0).
    bool hasCharacters() const;
    // The joined item texts (cached): a tab is a tab character, a picture or other object
    // NUL withPictures, a blank without.
    Text getText(bool withPictures) const;
    // Raised whenever the joined texts are dropped or first built: equal values mean the same
    // text, without reading it.
    unsigned textVersion() const { return textCacheVersion; }
    // Characters first..last (1-based, inclusive; a last past the end reaches the end); the
    // empty text for last < first or a first held by no item. A tab is a tab character.
    Text getText(int first, int last) const;
    // Number of word starts in getText(false) (cached).
    int getWordCount() const;

    // ---- Identity, binding and dirty state (FTParagraph.cpp) ----

    int getId() const { return id; }
    int getAbsoluteIndex() const { return absoluteIndex; }
    void setAbsoluteIndex(int index) { absoluteIndex = index; }
    // Re-binds the paragraph and every item (through the item's own setParent).
    void setParent(FormattedText* control) override;
    // Writes control and its document into the paragraph and every item directly.
    void changeParent(FormattedText* control);
    // Tells the document (it ignores an index outside its list), resets the caches and
    // sets dirty and positions-stale.
    void makeDirty();
    bool isDirty() const { return dirty; }
    // Clears the items' and the paragraph's cached measurements, length, texts and word
    // count; height, dirty, lines and slices stay.
    void reset();
    // While one lives, reset() (and so makeDirty()) clears the items' measurements of its
    // paragraph once, when it ends: for a run of attribute changes that measure nothing, each
    // of which would walk every item of a long paragraph. One paragraph at a time.
    class HeldItemResets {
    public:
        explicit HeldItemResets(FTParagraph& paragraph);
        ~HeldItemResets();
        HeldItemResets(const HeldItemResets&) = delete;
        HeldItemResets& operator=(const HeldItemResets&) = delete;

    private:
        FTParagraph* held = nullptr;
    };
    // Background update of the picture items, while the control allows it.
    void updateData();
    // Takes a paragraph style's values through the setters.
    void updateSettings(const FTParagraphStyle& style);
    // Keeps left + right margin below the document's text width, as the alignment allows.
    void verifyAttibutes();
    // Largest line spacing a paragraph takes.
    static constexpr double kMaxLineSpacing = 10.0;
    // The values the setters and the reader store: spaces 0 up to the page's height, margins
    // 0 up to the page's width (the first indent also down to minus it), line spacing above
    // 0 up to kMaxLineSpacing (1 for none); NaN gives 0, or 1 for the spacing.
    double boundedSpace(double inches) const;
    double boundedIndent(double inches, bool signedValue) const;
    static double boundedLineSpacing(double multiple);

    // ---- Comparison and diagnostics (FTParagraph.cpp) ----

    // 0 when equal, -1 otherwise; merges the runs of both paragraphs first.
    int operator_compare(FTParagraph& other);
    // A debugging text: a header with the index and every item's lines.
    QString dump() const;
    // Writes a diagnostic line for each broken invariant; changes nothing.
    void audit() override;
    // Appends count sample runs holding text, each followed by a tab when withTabs.
    void addTestItems(bool withTabs, const QString& text, int count);

    // ---- Run merging (FTParagraph.cpp) ----

    // Removes empty runs that serve nothing, merges neighbouring runs of equal style
    // (carrying their selection), keeps pictures off both ends, renumbers. Text, length and
    // flags stay.
    void optimizeParagraph();

    // ---- Attributes and paragraph style (FTParagraph.cpp) ----

    // Inches unless stated.
    double getAfterParagraphSpace() const { return pa.afterSpace; }
    int getAlignment() const { return pa.alignment; }
    // Whether the paragraph runs right to left: its first strong character does (as of its
    // last composition).
    bool isRightToLeft() const { return rightToLeft; }
    // The alignment its lines are placed by: a right-to-left paragraph starts at the right, so
    // its left (start) alignment places lines as right alignment does.
    int getDisplayAlignment() const { return rightToLeft && pa.alignment == 1 ? 3 : pa.alignment; }
    Color getBackgroundColor() const { return pa.backgroundColor; }
    double getBeforeParagraphSpace() const { return pa.beforeSpace; }
    double getFirstIndent() const { return pa.firstIndent; }
    double getLeftMargin() const { return pa.leftMargin; }
    double getLineSpacing() const { return pa.lineSpacing; }
    bool getPageBreak() const { return pa.pageBreak; }
    // Id of the paragraph style.
    int getParagraphStyle() const { return pa.paragraphStyle; }
    double getRightMargin() const { return pa.rightMargin; }
    FTUtilities::ParagraphAttributes getParagraphAttributes() const { return pa; }
    // Replaces the record unchecked; not marked dirty.
    void setParagraphAttributes(const FTUtilities::ParagraphAttributes& value) { pa = value; }
    // The record and copies of the own tab stops.
    FTUtilities::ParagraphFormat getParagraphFormat() const;
    // Replaces the record unchecked and the own tab stops; marked dirty when the stops change.
    void setParagraphFormat(const FTUtilities::ParagraphFormat& value);

    // Each marks the paragraph dirty unless stated.
    // Spaces and margins are bounded as boundedSpace and boundedIndent say.
    void setAfterSpace(double inches);
    // Outside 1..3 becomes 1.
    void setAlignment(int code);
    // White (none); not dirty.
    void setBackgroundColor();
    // Not dirty.
    void setBackgroundColor(const Color& colour);
    void setBeforeSpace(double inches);
    // May be negative.
    void setFirstIndent(double inches);
    // At least 0; clears the wrap-width cache; not dirty in single view mode.
    void setLeftMargin(double inches);
    // 0 or less becomes 1.0, above kMaxLineSpacing becomes it.
    void setLineSpacing(double multiple);
    // Not dirty.
    void setPageBreak(bool on);
    // At least 0; clears the wrap-width cache; not dirty in single view mode.
    void setRightMargin(double inches);
    // Applies the document's paragraph style id (its default for an unknown id; the id is
    // kept), to the items too when applyToItems.
    void setParagraphStyle(int id, bool applyToItems);
    // With withStyle the source's paragraph style first (dirty); then source's record and
    // copies of its tab stops.
    void copyParagraphStyle(const FTParagraph& source, bool withStyle);

    // ---- Editing (FTParagraphEdit.cpp) ----

    // Inserts text at a caret offset into the run there (the earlier run at a boundary, an
    // empty run at the caret first). The text goes in as given.
    void insertString(int offset, const Text& text);
    // Inserts a tab item at a caret offset, followed by an empty run in the style of the
    // text before it.
    void insertTabCharacter(int offset);
    // Inserts items, in order, at a caret offset, cutting the run there; pictures are
    // dropped while not allowed.
    void insertObjects(int offset, const ItemList& list);
    // The same, taking the items over: a long list moves in without copying each handle.
    // fresh: the items were just made and hold no measurement yet (a reader's), so the reset
    // that follows need not walk them.
    void insertObjects(int offset, ItemList&& list, bool fresh = false);
    // Inserts item at an item index (clamped to the list). Throws NilObjectException for
    // null.
    void insertObject(int index, const std::shared_ptr<FTObject>& item, bool renumber);
    // Deletes the character at position (past the end: the last one).
    void deleteCharacter(int position);
    // Deletes characters first..last (limited to the paragraph; nothing for last < first).
    // Not marked dirty: the caller does that.
    void deleteSegment(int first, int last);
    // Cuts the text run at index before its character cut; the new piece goes to index + 1.
    // Nothing for an index outside the list, a non-run, or a cut past the run's end.
    void splitItem(int index, int cut);
    // Cuts so that an item begins with the character at position; returns that item's
    // index (the item count when no item holds position).
    int findAndSplitSegment(int position);
    // Splits the paragraph before position; this keeps the characters before it and the
    // returned items (for a new paragraph) hold the rest.
    ItemList getLeftOvers(int position);
    // Gives run the style of the text run at the caret offset; nothing otherwise.
    void copyStyleAtOffset(int offset, FTStyleRun& run) const;

    // ---- Range formatting (FTParagraphFormat.cpp) ----

    // Brings start..end inside the paragraph, cuts the runs at both ends and marks dirty;
    // true with the item range first..last to change, false (nothing marked) when there is
    // none.
    bool setupChange(int start, int end, int& first, int& last);
    // Whole-paragraph forms, then range forms (start, end as for setupChange).
    void changeBackgroundColor();
    void changeBackgroundColor(const Color& colour);
    void changeBackgroundColor(int start, int end);
    void changeBackgroundColor(int start, int end, const Color& colour);
    void changeCharacterStyle(int styleId);
    void changeCharacterStyle(int start, int end, int styleId);
    void changeColor(const Color& colour);
    void changeColor(int start, int end, const Color& colour);
    void changeFont(const QString& fontName);
    void changeFont(int start, int end, const QString& fontName);
    void changeMark();
    void changeMark(const Color& colour);
    void changeMark(int start, int end);
    void changeMark(int start, int end, const Color& colour);
    // Points.
    void changeSize(int size);
    void changeSize(int start, int end, int size);
    // Style codes: 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript,
    // 6 subscript.
    void changeStyle(int code, bool on);
    void changeStyle(int start, int end, int code, bool on);
    void updateWithStyle(const FTCharacterStyle* style);
    void updateWithStyle(int start, int end, const FTCharacterStyle* style);

    // ---- Selection (FTParagraphSelection.cpp) ----

    void selectAll();
    // Selects characters first..last (1-based); a last past the length reaches the end mark.
    void selectSegment(int first, int last);
    void deselectAll();
    bool hasSelection() const;
    bool isAllSelected() const;
    bool isFirstPositionSelected() const;
    bool isLastPositionSelected() const;
    // Caret offsets (0..length) of the selection's start and end; an item selected only by
    // its empty-selection mark counts at its own place. Length and 0 without a selection.
    int getSelectionStartOffset() const;
    int getSelectionEndOffset() const;

    // ---- Pictures (FTParagraphPictures.cpp) ----

    // Shrinks every picture larger than the page's text area to fit it.
    void checkPictureSizes();
    // True when an item has the picture's id (a clone of it counts).
    bool containsPicture(const FTPicture& picture) const;
    // Ends resize mode of every picture in it, marking dirty once per picture.
    void deselectResizePictures();
    // Start position of this very picture object; -1 when not held.
    int findOffsetOfPicture(const FTPicture* picture) const;
    // Index of the first item whose end position >= position; the item count when none.
    int findPictureItem(int position) const;
    // The first picture under the page point (x, y) where it was last drawn; nullptr.
    std::shared_ptr<FTPicture> findPictureItem(int x, int y) const;
    // The first picture in resize mode; nullptr.
    std::shared_ptr<FTPicture> hasResizeModePicture() const;
    // Inserts a picture at a caret offset, never directly before another picture.
    void insertPicture(int offset, const std::shared_ptr<FTPicture>& picture);
    // Makes a picture item (new id) of picture and inserts it.
    void insertPicture(int offset, const std::shared_ptr<Picture>& picture);
    // True when the item at the caret offset's character is a picture.
    bool isOffsetPicture(int offset) const;

    // ---- Spelling marks (FTParagraphSpelling.cpp) ----

    // Asks the control's owner for the misspelled words and marks exactly their characters;
    // with update, recomposes and redraws when words were marked or marks taken away.
    void spellCheckParagraph(bool update);
    // Sets the misspelled flag of characters wordStart..wordEnd, cutting runs.
    void changeMisspelledWord(int wordStart, int wordEnd, bool flag);
    // Clears every mark, then makeDirty.
    void clearMisspelledIndicators();
    // True when a run carries a misspelling mark.
    bool hasMisspelledMarks() const;
    // While checking as you type: spelling-dirty when the paragraph holds characters.
    void makeSpellingDirty();
    bool isSpellingDirty() const { return spellingDirty; }

    // ==== Line breaking, tab stops, caret geometry, page slices, XML and RTF ====
    // (FTParagraphLayout.cpp, FTParagraphSlices.cpp, FTParagraphXml.cpp)

    // Units: pixels at scale 1 (72 per inch) unless a scale is passed; offsets inside a line
    // count from 0, positions and in-item offsets from 1.

    // -- Line breaking (FTParagraphLayout.cpp) --

    // Breaks the paragraph into lines when it is dirty. hint 1: the selection changed under
    // the mouse (lines re-marked when all is selected); hint 2: everything was deselected.
    void composeLines(int hint);
    // Forgets what composing kept to compose again faster after an edit (the joined text,
    // the composed state, the runs' measured widths): the next composition breaks every line
    // anew. For a copy that is composed once and then only drawn.
    void releaseComposeCaches();
    // Every run's releaseWidths.
    void releaseWidths();
    // Caret offset of an insertion: the next composition keeps the lines before the line
    // preceding it. Several hints before one composition keep the smallest.
    void setComposeLinesHint(int offset);
    // Keeps lines 0..last; below -1 counts as -1.
    void clearLines(int last);
    // True for the empty text and for a character of code 32 or less.
    static bool isSpace(const Text& character);
    static bool isSpace(char32_t character) { return character <= 32; }
    // offset + the item's start position - 1. Throws NilObjectException for no item.
    int getPosition(int item, int offset) const;
    // The item and 1-based in-item offset of a position; -1, -1 past the last item.
    void getIndexOffsetFromPosition(int position, int& item, int& offset) const;
    // (text width - left margin - right margin - first indent) x 72 x scale; not cached.
    double getFirstLineWidth(double scale) const;
    // (text width - left margin - right margin) x 72; cached.
    double getWrapWidth();
    // Width of all items on one line; cached.
    double getSingleLineWidth();
    double getFirstIndentWidth(double scale) const;
    double getLeftMarginWidth() const;
    double getRightMarginWidth() const;
    // The margin that stands at the page's left, x 72: the left margin, or the right one in a
    // right-to-left paragraph, whose margins are mirrored (its left margin is where it starts).
    double getShownLeftMarginWidth() const;
    // What a right-to-left paragraph's line i moves by from where the left-to-right rules of
    // its display alignment put it: its first-line indent is taken at the right, where it
    // starts. 0 on every other line and in every other paragraph.
    double getMirroredIndentShift(int line, double scale) const;
    // Space before / after x 72; cached.
    double getBeforeParagraphSpaceLength();
    double getAfterParagraphSpaceLength();
    // height = both spaces + the lines' heights.
    void computeHeight();
    // height, less the space before unless withBefore.
    double getHeight(bool withBefore);
    // Height of lines first..last at scale, the space before when withBefore and the space
    // after when last is the last line; 0 for last < first.
    double getHeight(bool withBefore, int first, int last, double scale);
    // Display pixels from the baseline of line first - 1 to that of line last (first >= 1).
    double getBaseLineOffset(int first, int last);
    // Line n; nullptr outside the lines.
    std::shared_ptr<FTLine> getLine(int n) const;
    int getLineCount() const { return static_cast<int>(lines.size()); }
    // Characters on lines first..last (which must exist); 0 for an empty range.
    int getLineLength(int first, int last) const;
    // Some page slice begins with the line of that id.
    bool hasLineId(int lineId) const;
    bool hasTabs() const;
    // Display-pixel stop of the tab before item n (over empty runs and pictures); 0 when a
    // non-empty run comes first, no tab precedes, or n = 0.
    int isPreviousItemTab(int n) const;
    // callScaleChanged on every item.
    void notifyChangeScale();

    // -- Tab stops (FTParagraphLayout.cpp) --

    // Adds an own stop in position order (after equal ones); drops the appended defaults.
    // Not dirty.
    void addTabStop(int type, double position);
    // Empties a non-empty list and marks the paragraph dirty.
    void clearTabStops();
    // The stops a tab goes to: the own stops, then the document's defaults beyond the last
    // one. The own list (tabStops) stays as it is.
    const std::vector<std::shared_ptr<FTTabStop>>& getTabStops();
    // Inches: the first stop beyond x (pixels at scale 1 from the line's start), else the
    // document's text width.
    double findTabStop(double x);
    // Where placing tabs stopped: the first item not reached and the x it starts at (for a
    // long first run, only a bound: see restWidth).
    struct TabReach {
        int next = 0;
        double x = 0;
    };
    // Gives every tab from the line start (item, in-item offset) on its stop, as far as the
    // first item that reaches limit pixels (later lines place the rest).
    TabReach populateTabs(int item, int offset, double limit = std::numeric_limits<double>::infinity());
    // Goes on placing tabs from where populateTabs stopped, up to item last or limit.
    TabReach placeTabs(TabReach from, int last, double limit);

    // -- Caret geometry and hit-testing (FTParagraphLayout.cpp) --

    // The line holding a caret offset, searching from startLine, and the in-line offset; the
    // bias moves an offset at a line end to the next line (the in-line offset stays).
    void findLine(int startLine, int offset, bool bias, int& line, int& inLineOffset) const;
    // findLine from line 0; returns the line.
    int getInsertionLine(int offset, bool bias, int& inLineOffset) const;
    // The caret at (offset, bias): x (display pixels from the left margin, the alignment
    // included; with the bias x stays as passed), y (from the baseline of startLine), ascent
    // and descent at the caret. Nothing changes without lines.
    void getInsertionPoint(int startLine, int offset, bool bias, double& x, double& y, double& ascent,
                           double& descent);
    // x of the caret in its line at the display scale, truncated; no alignment.
    int getCaretOffset(int offset, bool bias);
    // The in-line offset nearest x on line n.
    int findOffsetInLine(int line, int x, double scale);

    // -- Page slices (FTParagraphSlices.cpp) --

    // Replaces all slices by one of every line on page.
    void addFullProxy(int page, double composePosition);
    void addPartialProxy(int page, int firstLine, int lastLine, double composePosition);
    // The next run of lines (after the last slice) whose heights stay below height; false
    // when nothing is left or not even the first line fits (first tells them apart).
    bool getProxyLines(int height, int& first, int& last, bool restart);
    // Clears every slice on fromPage or later (-1: all).
    void clearProxies(int fromPage);
    void removeProxy(int proxyId);
    // Throws OutOfBoundsException outside the slices.
    std::shared_ptr<FTParagraphProxy> getProxyItem(int index) const;
    int getProxyItemCount() const { return static_cast<int>(proxies.size()); }
    // The slices in line order, for walks that need no copies.
    const ProxyList& getProxies() const { return proxies; }
    // nullptr when no slice has the id.
    std::shared_ptr<FTParagraphProxy> getProxyById(int proxyId) const;
    bool hasPageProxy(int page) const;
    // Pages of the first / last slice; throw OutOfBoundsException without slices.
    int getFirstProxyPage() const;
    int getLastProxyPage() const;
    // A new, unregistered slice of the lines from firstLine that fit into height display
    // pixels; nullptr without slices, for height <= 0 or a first line taller than height.
    std::shared_ptr<FTParagraphProxy> getProxy(int firstLine, int height, bool withBeforeSpace,
                                               double composePosition);

    // -- Engine XML and RTF (FTParagraphXml.cpp) --

    // Fills an "FTParagraph" element: attributes, one child per item, "tg" last. Merges runs
    // first. Throws NilObjectException for null.
    void getXML(XmlElement* element);
    // Reads a whole paragraph: attributes, "tg", tab stops, then items appended.
    void addXmlNode(XmlElement* element);
    // The same for the element the cursor stands on; the cursor ends past it.
    void addXmlNode(XmlCursor& cursor);
    // Inserts the element's items at a caret offset (attributes only withAttributes) and
    // returns the number of characters inserted.
    int insertXmlNode(XmlElement* element, int offset, bool withAttributes);
    // The same for the element the cursor stands on; the cursor ends past it.
    int insertXmlNode(XmlCursor& cursor, int offset, bool withAttributes);
    // Reads the attributes, checked as the editing setters check them.
    void addXMLParagraphAttributes(XmlElement* element);
    // Replaces the tab-stop list by the stops of "ts".
    void addXMLTabstops(const XmlElement* element);
    // Writes the paragraph into the writer's new paragraph context.
    void getRTF(RTFWriter& writer);

private:
    // Where a line breaking from position at width starts and ends: items and offsets as
    // getSubRun takes them.
    struct LineSpan {
        int startItem = -1;
        int startOffset = -1;
        int endItem = -1;
        int endOffset = -1;
    };
    // Breaks the line from position (moved past it) without making it; false when no line
    // starts there.
    bool breakLine(int& position, double width, bool first, LineSpan& span);
    std::shared_ptr<FTLine> parseLine(int& position, double width, bool first);
    // The width of item from first to its end; of a long text run's rest, the width of a
    // stretch of it once that reaches limit (the line cannot hold more).
    static double restWidth(FTObject& item, int first, double limit);
    // makeDirty and reset for a paragraph whose count items from index first on were just
    // made and hold nothing that a reset clears: a long row of them is not walked again.
    void makeDirtyBesideFresh(std::size_t first, std::size_t count);
    void resetBesideFresh(std::size_t first, std::size_t count);
    // getText(true) without a copy.
    CompactTextView cachedText() const;
    CompactTextView cachedText(bool withPictures) const;
    // The joined texts once built; an empty paragraph never builds them, so it keeps none.
    // A paragraph of one run keeps the run's own text (texts are never changed in place).
    // Held in place rather than in a block of their own: every paragraph with text has them.
    struct TextCaches {
        std::shared_ptr<const CompactText> plain;
        std::shared_ptr<const CompactText> withPictures;
        bool built() const { return plain || withPictures; }
        void reset() { *this = TextCaches(); }
    };
    const std::shared_ptr<const CompactText>& sharedText(bool withPictures) const;
    // The one text whose stretches the runs read, one after another with each tab's character
    // between them, when it is the joined text (a line of tabs cut from one text); null
    // otherwise.
    std::shared_ptr<const CompactText> spannedText() const;
    mutable TextCaches textCaches;
    void findEndPosition(int item, int offset, int& endItem, int& endOffset, double width);
    void trimStartPosition(int& item, int& offset);
    void trimEndPosition(int startItem, int startOffset, int& endItem, int& endOffset);
    std::shared_ptr<FTLine> getSubRun(int startItem, int startOffset, int endItem, int endOffset);
    // What a line takes of item i: a text run wholly on the line is the paragraph's own, any
    // other item as cloneItem gives it.
    std::shared_ptr<FTObject> lineItem(int i) const;
    // Trims and measures the lines from the first not yet done up to end, each once the blanks
    // skipped after it are known: done just after the next line is broken, its items are still
    // in the cache (a paragraph of many items is far larger). trimmed: the lines done so far;
    // offset: where the next of them starts in the paragraph.
    void finishLines(std::size_t end, std::size_t& trimmed, int& offset);
    // The items the children of the cursor's element make, in order; unknown children are
    // reported.
    ItemList readXmlItems(XmlCursor& cursor);
    double documentMarginWidth() const;
    double displayScale() const;

    // What a composition depended on beyond the items: when it changes, no line is kept.
    struct LayoutSignature {
        double firstLineWidth = 0;
        double wrapWidth = 0;
        int alignment = 0;
        double lineSpacing = 0;
        bool singleView = false;
        int tabGeneration = 0;
        friend bool operator==(const LayoutSignature&, const LayoutSignature&) = default;
    };
    LayoutSignature currentLayoutSignature() const;

    // What one item looked like at the last composition, to find the first position whose
    // content or look changed since.
    // A paragraph of many items records one each, so what few items have is kept apart, in
    // item order: the looks (once for each stretch of runs that share one), the selections
    // and the picture sizes.
    struct ComposedItem {
        int start = 0;
        int length = 0;
        // A run's look in composedLooks; any other item's id.
        int detail = 0;
        FTObject::Kind kind = FTObject::Kind::Other;
        // The item had a selection (its entry is the next of the rare selections).
        bool marked = false;
    };
    // Lines copy the selection of their items as well.
    struct ComposedSelection {
        int selectStart = -1;
        int selectEnd = -1;
        bool selected = false;
        bool operator==(const ComposedSelection&) const = default;
        static ComposedSelection of(const FTObject& item);
    };
    struct ComposedSize {
        double width = 0;
        double height = 0;
    };
    void recordComposedState();
    // First paragraph position whose character, or the look of the item holding it, differs
    // from the last composition; length + 1 when none does.
    int firstChangedPosition() const;
    // How many leading lines are still what breaking the paragraph now would make.
    int reusableLines(int changed);
    // Breaks line k again from its start; true when it ends where it did.
    bool lineBreaksAsBefore(int k);
    // Points the run pieces of lines 0..count - 1, kept from the last composition, at the
    // paragraph's runs as they are now.
    void shareKeptLines(int count);
    // Records what a seekEndPosition answer end (from first, within pixels) of item looked
    // at: the character after it, and whether an exact width tie was near.
    void noteSeekEnd(int item, int first, int end, int pixels);

    // What the last composition of a paragraph of two or more lines leaves for the next one:
    // per line, the paragraph position of its last character (the breaker may skip blanks
    // between lines, so lengths alone do not give where a line starts), the furthest
    // position its break looked at, and whether its break also hung on an exact width tie
    // (then it depends on the whole run and is checked by breaking it again); what the
    // composition depended on, and the text and items it saw. A one-line paragraph keeps
    // none of it: a change anywhere breaks its only line again, and most paragraphs of a
    // long script are empty or short.
    // Held for every paragraph of two or more lines, so what one line needs is kept together
    // and what few paragraphs have (selections, pictures) apart.
    struct LineRecord {
        int end = 0;
        // A paragraph position, far below 2^30.
        int reach : 31 = 0;
        bool tie : 1 = false;
    };
    static_assert(sizeof(LineRecord) == 8);
    struct ComposedRare {
        std::vector<ComposedSelection> selections;
        std::vector<ComposedSize> sizes;
    };
    struct LineBreakState {
        std::vector<LineRecord> lineRecords;
        LayoutSignature lastLayout;
        std::shared_ptr<const CompactText> composedText;
        std::vector<ComposedItem> composedItems;
        std::vector<FTStyleRun::Look> composedLooks;
        std::unique_ptr<ComposedRare> composedRare;
        int lineEnd(size_t k) const { return lineRecords[k].end; }
    };
    std::unique_ptr<LineBreakState> breakState;
    mutable unsigned textCacheVersion = 0;
    // Scratch of the line being broken.
    int breakReach = 0;
    // Blanks the last non-first line skipped at its start.
    int breakSkipped = 0;
    // Bumped whenever the own tab stops change.
    int tabStopGeneration = 0;
    // getTabStops' list and the document's first default stop it was made with; made for the
    // paragraphs that lay out a tab (most have none).
    struct LayoutStops {
        std::vector<std::shared_ptr<FTTabStop>> stops;
        const FTTabStop* defaultsSeen = nullptr;
    };

public:
    // ==== end of line breaking block ====

    // ---- Fields ----
    // Other engine classes read some directly (page slices pass selectPilcrow to drawing).
    // Grouped by size: a long script holds many thousands of paragraphs.

    // Laid-out height in pixels at scale 1.
    double height = -1.0;
    // Pixels at scale 1; negative = not computed.
    double singleLineWidth = -1.0;
    // Pixels at scale 1; -1 = not computed.
    double wrapWidthCache = -1.0;
    ItemStore items;
    // Most paragraphs have one line: it is kept in place.
    FTInlineList<std::shared_ptr<FTLine>> lines;
    ProxyList proxies;
    // Own stops only: what the paragraph saves and copies. Most paragraphs have none, so the
    // list is made with the first.
    class OwnStops {
    public:
        using List = std::vector<std::shared_ptr<FTTabStop>>;
        const List& list() const {
            static const List none;
            return held ? *held : none;
        }
        List& change() {
            if (!held)
                held = std::make_unique<List>();
            return *held;
        }
        bool empty() const { return !held || held->empty(); }
        std::size_t size() const { return held ? held->size() : 0; }
        const std::shared_ptr<FTTabStop>& operator[](std::size_t k) const { return list()[k]; }
        const std::shared_ptr<FTTabStop>& front() const { return list().front(); }
        const std::shared_ptr<FTTabStop>& back() const { return list().back(); }
        void clear() { held.reset(); }
        List::const_iterator begin() const { return list().begin(); }
        List::const_iterator end() const { return list().end(); }
        OwnStops& operator=(List&& stops) {
            held = stops.empty() ? nullptr : std::make_unique<List>(std::move(stops));
            return *this;
        }

    private:
        std::unique_ptr<List> held;
    };
    OwnStops tabStops;
    std::unique_ptr<LayoutStops> layoutStops;
    FTUtilities::ParagraphAttributes pa;
    // 0-based index in the document's list; -1 for a copy in no list.
    int absoluteIndex = 0;
    // Caret offset of the last insertion, for line breaking; -1 = none.
    int characterInsertionPoint = 0;
    int id = 0;
    // Cached number of characters; -1 = not computed.
    mutable int length = -1;
    mutable int wordCountCache = -1;
    // The document's default tab stops must be appended at the next getTabStops.
    bool addDefaultTabStops = true;
    // Must be broken into lines again.
    bool dirty = false;
    // Item positions are stale.
    bool positionsChanged = false;
    // Takes part in a selection.
    bool selected = false;
    // The paragraph's end mark is selected.
    bool selectPilcrow = false;
    bool spellingDirty = false;

private:
    // Line breaking scratch: the break of the line being broken hung on an exact width tie.
    // Kept with the flags above, where it takes no room of its own.
    bool breakTie = false;
    bool rightToLeft = false;

    // Steps 1-4 of both constructors.
    void initialise(FormattedText* control, int index);
    // The control, or NilObjectException.
    FormattedText& control() const;
    // The control's document, or NilObjectException.
    FTDocument& document() const;
    // A new empty run (new id) with default attributes.
    std::shared_ptr<FTStyleRun> newRun() const;
    // A new empty run with the paragraph style's character attributes.
    std::shared_ptr<FTStyleRun> newStyledRun() const;
    // An empty run standing where item index (a tab or picture) goes: the look of the nearest run
    // before it, else after it, else the paragraph style's, so that what stays empty keeps the
    // text's font.
    std::shared_ptr<FTStyleRun> placeholderRun(int index) const;
    // Whether the control allows pictures.
    bool picturesAllowed() const;
    // Inserts item at index, appending when index is past the end.
    void insertAt(int index, const std::shared_ptr<FTObject>& item);
    // Inserts list, in order, at index (appending past the end).
    void insertRange(int index, ItemList&& list);
    // addObject's checks and merging for count items, without marking anything: the callers
    // mark the paragraph once, so that a long list goes in in linear time. True when an item
    // was stored (not only merged into the last run).
    bool appendItems(const std::shared_ptr<FTObject>* list, std::size_t count);
    // The same for the items of a list given up from first on: they are moved in, not copied.
    bool appendItems(ItemList&& list, std::size_t first = 0);
    template <typename Item> bool appendItemsFrom(Item* list, std::size_t count);
    // The range-form frame: setupChange, then apply to items first..last (runs only when
    // runsOnly).
    template <typename F> void changeRange(int start, int end, bool runsOnly, F&& apply);
    // The whole form: apply to every item (runs only when runsOnly), then makeDirty.
    template <typename F> void changeAll(bool runsOnly, F&& apply);
};
