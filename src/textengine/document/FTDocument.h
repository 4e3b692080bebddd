#pragma once
// The document a text control shows and edits: the paragraphs in reading order, their
// styles and default tab stops, the page setup, the dirty-paragraph set and the two
// background passes. Lengths are inches unless stated; pixels are pixels at scale 1
// (72 per inch).
//
// Store invariants, restored by every operation before it returns (removeParagraph leaves
// the renumbering to its caller): paragraphs[i]->getAbsoluteIndex() == i; ids never change.
#include "platform/Color.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTMargins.h"
#include "textengine/document/FTStyleRegistry.h"
#include "textengine/objects/FTBase.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class FTCharacterStyle;
class FTPage;
class FTParagraph;
class FTParagraphStyle;
class FTSpellCheckTimer;
class FTTabStop;
class FTUpdateDataTimer;
class Picture;
using FTTabStopList = std::vector<std::shared_ptr<FTTabStop>>;

class FTDocument : public FTBase {
public:
    // Which end of the selection the caret is at.
    enum AnchorTag { AnchorLeft = 0, AnchorRight = 1, AnchorNone = 2 };

    // A document for control (which owns it) with the page border shades made from
    // backgroundColor, the default page setup, no paragraph and two stopped passes. The
    // default paragraph style is built from the control's defaults without asking its owner;
    // the owner's style comes in through setDefaultParagraphStyle(createDefaultParagraphStyle())
    // once the control is set up. Throws NilObjectException for a null control.
    FTDocument(FormattedText* control, const Color& backgroundColor);
    // The same with the control's BackgroundColor.
    explicit FTDocument(FormattedText* control);
    ~FTDocument() override;
    FTDocument(const FTDocument&) = delete;
    FTDocument& operator=(const FTDocument&) = delete;

    // ---- Lifecycle, copying, comparison (FTDocument.cpp) ----

    // Releases the content when the control closes (after releaseThreads): pages and
    // paragraphs cleared and dropped, registries, caret state, timers and control dropped.
    // A disposed document is not used again.
    void dispose();
    // Replaces parentControl only.
    void setParentControl(FormattedText* control) { parentControl = control; }
    using FTBase::clone;
    // A new plain document for control holding copies of every paragraph (renumbered from
    // 0); styles, tab stops and page setup are the new document's defaults. Owned by the
    // caller. Throws NilObjectException for a null control.
    std::unique_ptr<FTDocument> clone(FormattedText* control) const;
    // 0 when other holds equal paragraphs, else -1 (also for null). Merges equal runs of the
    // paragraphs it compares.
    int operator_compare(FTDocument* other);
    // Asks paragraphs, their first and last slices and the pages to audit themselves.
    void audit() override;
    // The paragraphs' dumps, each followed by an empty line.
    QString dump() const;

    // ---- Paragraph store (FTDocumentParagraphs.cpp) ----

    int getParagraphCount() const { return static_cast<int>(paragraphs.size()); }
    // The paragraph at index; null outside the list.
    std::shared_ptr<FTParagraph> getParagraph(int index) const;
    std::shared_ptr<FTParagraph> getNextParagraph(int index) const { return getParagraph(index + 1); }
    std::shared_ptr<FTParagraph> getPreviousParagraph(int index) const { return getParagraph(index - 1); }
    // The index a paragraph appended now would get.
    int getNextAbsoluteIndex() const { return getParagraphCount(); }
    // A new dirty paragraph right after `after` with its style and attributes (the store
    // renumbered), or, for null, appended in the default paragraph style.
    std::shared_ptr<FTParagraph> addNewParagraph(const std::shared_ptr<FTParagraph>& after);
    // A new dirty empty paragraph of the default style at index 0; the store renumbered.
    std::shared_ptr<FTParagraph> insertNewParagraph();
    // Splits paragraph after offset characters and returns the new second half, which
    // follows it with its style and attributes (an empty run in the style of the last run
    // when offset is at or past the end); the caret moves to its start. Throws
    // NilObjectException for null.
    std::shared_ptr<FTParagraph> insertNewParagraph(const std::shared_ptr<FTParagraph>& paragraph, int offset);
    // Splits the paragraph of position at its offset; null, changing nothing, when the
    // position names no paragraph. The caret moves to the start of the new paragraph.
    std::shared_ptr<FTParagraph> insertNewParagraph(const FTInsertionOffset& position);
    // Clears the paragraph at index and removes it; the caller renumbers the rest. Throws
    // OutOfBoundsException outside the list.
    void removeParagraph(int index);
    // Clears every paragraph and empties the store.
    void clearParagraphs();
    // Gives paragraphs from..last their positions as index; nothing past the end. Throws
    // OutOfBoundsException for a negative start.
    void updateParagraphIndexes(int from);
    // When paragraph 0 opens a new page, puts an empty paragraph before it and marks every
    // paragraph dirty.
    void checkFirstParagraph();

    // Character counts of paragraphs; a paragraph end counts none.
    // Index of the first paragraph with that id; -1 when none.
    int findParagraphIndex(int id) const;
    // Characters before the first paragraph with that id; -1 when none.
    int findParagraphOffset(int id) const;
    // Characters before the paragraph with paragraph's id; getLength() when none. Throws
    // NilObjectException for null.
    int getParagraphStart(const std::shared_ptr<FTParagraph>& paragraph) const;
    // Characters of paragraphs 0..index - 1 (0 for index <= 0). Throws OutOfBoundsException
    // past the paragraph count.
    int getParagraphStart(int index) const;
    int getLength() const;
    // Composed lines of every paragraph.
    int getLineCount() const;
    int getWordCount() const;

    // ---- Dirty set and background passes (FTDocumentPasses.cpp) ----

    // Records index when it names a paragraph; any other index is ignored.
    void setDirtyParagraph(int index);
    void setCleanParagraph(int index) { dirtyIndexes.erase(index); }
    void clearDirtyParagraphs() { dirtyIndexes.clear(); }
    // The dirty paragraph indexes (no order promised).
    std::vector<int> getDirtyIndexes() const;
    bool hasDirtyParagraphs() const { return !dirtyIndexes.empty(); }
    // Empties the set, then makes every paragraph dirty, first to last.
    void markAllParagraphsDirty();
    // Every page is laid out again at the next page-view composition.
    void markAllPagesDirty() { allPagesDirty = true; }
    // Rebuilds the set from the paragraphs' own dirty flags.
    void scanForDirtyParagraphs();
    // While spelling is checked as the user types: marks each paragraph of the set for it.
    void markDirtyParagraphsForSpellCheck();
    // background: restarts the spelling pass; otherwise checks every paragraph now.
    void checkSpelling(bool background);
    // Every paragraph drops its misspelling marks (and is made dirty).
    void clearMisspelledIndicators();
    // Every paragraph merges its equal neighbouring runs.
    void optimizeAllParagraphs();
    // Makes both passes, stopped.
    void startThreads();
    // Kills and drops both passes.
    void releaseThreads();
    // Restarts the update pass; nothing once the passes are released.
    void restartUpdateData();
    FTUpdateDataTimer* getUpdateDataTimer() const { return updateDataTimer.get(); }
    FTSpellCheckTimer* getSpellCheckTimer() const { return spellCheckTimer.get(); }

    // ---- Style registries (FTDocumentStyles.cpp) ----

    // Registers style under its id, replacing one there. Throws NilObjectException for null.
    void addCharacterStyle(const std::shared_ptr<FTCharacterStyle>& style);
    // Registers style under its name (any letter case), replacing one there. Throws
    // NilObjectException for null.
    void addParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style);
    // The style registered under id; null when none.
    std::shared_ptr<FTCharacterStyle> getCharacterStyle(int id) const;
    // The first registered character style named name (any letter case); null when none.
    std::shared_ptr<FTCharacterStyle> getCharacterStyle(const QString& name) const;
    bool hasCharacterStyle(const QString& name) const { return getCharacterStyle(name) != nullptr; }
    // The first registered paragraph style whose current id is id; else the default style.
    std::shared_ptr<FTParagraphStyle> getParagraphStyle(int id) const;
    // The style registered under name (any letter case); else the default style.
    std::shared_ptr<FTParagraphStyle> getParagraphStyle(const QString& name) const;
    bool hasParagraphStyle(const QString& name) const;
    void clearCharacterStyles();
    // Empties the registry; the default style stays.
    void clearParagraphStyles();
    // The owner's DefaultParagraphStyle, or a new unnamed style with the control's default
    // font, size and text colour and 0.15 inch after; id 0 either way. Not stored.
    std::shared_ptr<FTParagraphStyle> createDefaultParagraphStyle();
    std::shared_ptr<FTParagraphStyle> getDefaultParagraphStyle() const { return defaultParagraphStyle; }
    // Makes style the default; the registry is not touched.
    void setDefaultParagraphStyle(const std::shared_ptr<FTParagraphStyle>& style);

    // ---- Engine XML of the styles (FTDocumentStyles.cpp) ----

    // Appends one "FTCharacterStyle" per registered character style to element, each with
    // its attributes and "tg".
    void getXMLCharacterStyleAttributes(XmlElement* element);
    // Appends the default paragraph style and then every registered one to element as
    // "FTParagraphStyle" elements with their attributes and "tg".
    void getXMLParagraphStyleAttributes(XmlElement* element);
    // Replaces the character registry with the styles of a "CharacterStyles" element,
    // decoding each one's "tg".
    void xmlHandleCharacterStyle(XmlElement* element);
    // Replaces the paragraph registry with the styles of a "ParagraphStyles" element: the
    // first child becomes the default style (its "tg" not decoded), the rest are registered.
    void xmlHandleParagraphStyle(XmlElement* element);

    // ---- Default tab stops (FTDocumentTabStops.cpp) ----

    // The document's own default stops, in position order (the array itself).
    FTTabStopList& getDefaultTabStops() { return defaultTabStops; }
    // Replaces the default stops by trunc(page width / interval + 5) stops of type at k x
    // interval (k = 1, 2, ...; at most 100000); none for an interval <= 0. Marks every
    // paragraph dirty.
    void addDefaultTabStops(int type, double interval);
    // Inserts one default stop at position (inches) in position order: after a first stop
    // at the same place, before any later one. Marks nothing dirty.
    void addDefaultTabStop(int type, double position);

    // ---- Page setup (FTDocumentPageSetup.cpp) ----

    double getPageWidth() const { return docMargins.pageWidth; }
    double getPageHeight() const { return docMargins.pageHeight; }
    // Nothing else changes.
    void setPageWidth(double inches) { docMargins.pageWidth = inches; }
    void setPageHeight(double inches) { docMargins.pageHeight = inches; }
    // Sets both sides, then adjustClippingPage.
    void setPageSize(double width, double height);
    FTUtilities::DocumentMargins getDocumentMargins() const { return docMargins; }
    // Replaces the page size, then adjustClippingPage.
    void setDocumentMargins(const FTUtilities::DocumentMargins& value);
    double getLeftMargin() const { return margins.left; }
    double getRightMargin() const { return margins.right; }
    double getTopMargin() const { return margins.top; }
    double getBottomMargin() const { return margins.bottom; }
    // Nothing else changes.
    void setLeftMargin(double inches) { margins.left = inches; }
    void setRightMargin(double inches) { margins.right = inches; }
    void setTopMargin(double inches) { margins.top = inches; }
    void setBottomMargin(double inches) { margins.bottom = inches; }
    // Sets the four margins, then marks every paragraph dirty.
    void setMargins(double left, double right, double top, double bottom);
    void setMargins(const FTUtilities::DisplayMargins& value);
    FTUtilities::DisplayMargins getDisplayMargins() const { return margins; }
    // Replaces the margins; nothing else changes.
    void setDisplayMargins(const FTUtilities::DisplayMargins& value) { margins = value; }
    // Pixels (margin x 72, not rounded).
    double getLeftMarginWidth() const { return margins.left * kPixelsPerInch; }
    double getRightMarginWidth() const { return margins.right * kPixelsPerInch; }
    double getTopMarginWidth() const { return margins.top * kPixelsPerInch; }
    double getBottomMarginWidth() const { return margins.bottom * kPixelsPerInch; }
    // Pixels, not rounded.
    double getPageWidthLength() const { return docMargins.pageWidth * kPixelsPerInch; }
    // Pixels, truncated: the page height in page view, else the normal-view page height.
    int getPageHeightLength() const;
    // Width of the page's text area: page width less the left and right margins, inches.
    double getMarginWidth() const { return docMargins.pageWidth - margins.right - margins.left; }
    // Height of the text area: page height less the top and bottom margins, inches.
    double getMarginHeight() const { return docMargins.pageHeight - margins.bottom - margins.top; }
    // The text width in whole inches (truncated).
    int getDocumentWidth() const;
    // Height of normal view's single page, inches.
    void setNormalViewLength(double inches) { normalViewPageHeight = inches; }
    // Gap between pages in page view, pixels.
    int getPageSpace() const { return pageSpace; }
    void setPageSpace(int pixels) { pageSpace = pixels; }
    Color getPageBackgroundColor() const { return pageBackgroundColor; }
    void setPageBackgroundColor(const Color& colour) { pageBackgroundColor = colour; }
    // Border shade index 0 (darkest) to 6. Throws OutOfBoundsException outside.
    Color getPageBorderColor(int index) const;
    // Shade i = colour x (i + 1) / 8, each component truncated.
    void computeBorderColors(const Color& colour);
    // The control's margin-guide settings.
    Color getMarginGuideColor() const;
    bool showMarginGuides() const;
    // Pixels per inch for tab positions; the pixel getters always use 72.
    double getResolution() const { return resolution; }
    void setResolution(int dotsPerInch) { resolution = dotsPerInch; }
    // The print offsets stay 0.
    void setPrintMarginOffsets() {}
    // The off-screen page picture; null before the first adjustClippingPage.
    std::shared_ptr<Picture> getClippingPage() const { return clippingPage; }
    // Gives the off-screen picture the size of a page (page view) or of the display (other
    // views), keeping the present one when it has that size already.
    void adjustClippingPage();
    // After a change of the control's scale: marks every paragraph dirty, then
    // notifyChangeScale.
    void scale();
    // Tells every paragraph, first to last, that the scale changed.
    void notifyChangeScale();

    // ==== Caret, caret movement, selection and anchor (FTDocumentSelection.cpp) ====

    // The document's caret itself (owned by the document, never null).
    FTInsertionPoint* getInsertionPoint() const { return insertionPoint.get(); }
    // A copy of the caret's place.
    FTInsertionOffset getInsertionOffset() const;
    // Shows (true) or hides the caret.
    void blinkCaret(bool phase);
    // The caret to position, its bias kept; null is ignored.
    void setInsertionPoint(const FTInsertionOffset* position, bool recalc);
    void setInsertionPoint(const FTInsertionOffset& position, bool recalc) { setInsertionPoint(&position, recalc); }
    // The caret into paragraph at offset, bias false; nothing for null.
    void setInsertionPoint(const FTParagraph* paragraph, int offset, bool recalc);
    void setInsertionPoint(int paragraphIndex, int offset, bool recalc);
    // A place of this document at position's paragraph and offset, bias false, unclamped.
    FTInsertionOffset newInsertionOffset(const FTInsertionOffset& position);
    // A place of this document (both numbers cut at 0), bias false, unclamped.
    FTInsertionOffset newInsertionOffset(int paragraphIndex, int offset);
    // Resets the caret, then puts it at the beginning when there is a paragraph.
    void resetInsertionCaret();
    // True where a laid-out line of position's paragraph begins (offset 0 included).
    bool isOffsetBetweenLines(const FTInsertionOffset& position) const;
    // The caret n characters on (paragraph ends count one), kept on the line it came from
    // at a wrap point.
    void moveInsertionPoint(int n, bool recalc);
    // The caret n laid-out lines on towards column x (display pixels at scale); the stored
    // column stays.
    void moveInsertionPointByLine(int n, int x, double scale);
    void moveInsertionPointInCurrentLine(int x, double scale);
    // The caret onto line of paragraph at column x; past the line's width at its end.
    void moveToLine(const FTParagraph* paragraph, int line, int x, double scale);
    void moveInsertionPointToBeginning(bool recalc);
    void moveInsertionPointToEnd(bool recalc);
    void moveInsertionPointToLineStart(bool recalc);
    void moveInsertionPointToLineEnd(bool recalc);
    // The paragraph offset at column x on line: 0 for a negative line, length + 1 past the
    // last line or past the end of the last line, else the line's start + the nearest offset.
    int findLineOffset(const FTParagraph* paragraph, int x, int line, double scale) const;

    // Selects start..end (either order); the ends' biases are set as selection ends. Nothing
    // while selections are inhibited or for a null or unset end.
    void selectSegment(FTInsertionOffset* start, FTInsertionOffset* end);
    void selectSegment(FTInsertionOffset start, FTInsertionOffset end) { selectSegment(&start, &end); }
    void selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset);
    void selectAll();
    // Renews the paragraph marks from the recorded range.
    void reselect();
    // Clears the recorded range; raises SelectionChanged.
    void setSelectionRange();
    // Records clones of start..end (cleared when reversed or null); no marks.
    void setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end);
    // Records the clamped range unchecked; no marks.
    void setSelectionRange(int startParagraph, int startOffset, int endParagraph, int endOffset);
    // A range is recorded, or with checkParagraphs some paragraph holds a selection.
    bool isSelected(bool checkParagraphs) const;
    // start <= position <= end of the selection.
    bool isPositionSelected(const FTInsertionOffset& position) const;
    // Anchor from the caret and the range: left at or before the start, right after it,
    // none without a selection.
    void setAnchor();
    // Applies an extension's result: re-selects start..end with the caret at the anchor's end,
    // or ends the selection (anchor none).
    void updateSelectionAndAnchor(bool selected, FTInsertionOffset& start, FTInsertionOffset& end);
    // Copies of the recorded range (unset without a selection).
    void getSelectionRange(FTInsertionOffset& start, FTInsertionOffset& end) const;
    // Clears every paragraph's marks and the range; the caret stays where it is.
    void deselectAll();

    // Made with the document (parentControl is bound by then); the range starts unset.
    std::unique_ptr<FTInsertionPoint> insertionPoint =
        std::make_unique<FTInsertionPoint>(parentControl, this, true);
    FTInsertionOffset selectEnd = FTInsertionOffset::unsetOf(this);
    FTInsertionOffset selectStart = FTInsertionOffset::unsetOf(this);

    // ==== end of caret and selection block ====

    // ---- Pages (composition fills them) ----

    // The page at index; null outside the page list.
    std::shared_ptr<FTPage> getPage(int index) const;
    int getNumberOfPages() const { return static_cast<int>(pages.size()); }

    static constexpr double kPixelsPerInch = 72.0;

    // ---- Fields ----

    bool allPagesDirty = false;
    AnchorTag anchor = AnchorNone;
    std::vector<Color> borderColors = std::vector<Color>(7, Color::black());
    // Registries. Keys: the style's id when added; the case-folded name. Insertion order.
    FTStyleRegistry<int, FTCharacterStyle> characterStyles;
    std::shared_ptr<Picture> clippingPage;
    std::shared_ptr<FTParagraphStyle> defaultParagraphStyle;
    FTTabStopList defaultTabStops;
    // Keys: indexes of paragraphs waiting to be laid out again; values carry nothing.
    std::map<int, int> dirtyIndexes;
    FTUtilities::DocumentMargins docMargins{8.5, 11.0};
    FTUtilities::DisplayMargins margins{1.0, 1.0, 1.0, 1.0};
    // Inches.
    double normalViewPageHeight = 0;
    Color pageBackgroundColor = Color::white();
    std::vector<std::shared_ptr<FTPage>> pages;
    int pageSpace = 10;
    std::vector<std::shared_ptr<FTParagraph>> paragraphs;
    FTStyleRegistry<QString, FTParagraphStyle> paragraphStyles;
    FTUtilities::PrintMarginOffset printOffset;
    double resolution = 72.0;
    std::unique_ptr<FTSpellCheckTimer> spellCheckTimer;
    std::unique_ptr<FTUpdateDataTimer> updateDataTimer;
    QString xmlCreator;
    QString xmlDocumentTag;
    QString xmlFileType;
    QString xmlFileVersion;

private:
    std::shared_ptr<FTParagraphStyle> buildDefaultParagraphStyle();
};
