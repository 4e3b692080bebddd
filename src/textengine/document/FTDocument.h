#pragma once
// The document a text control shows and edits: the paragraphs in reading order, their
// styles and default tab stops, the page setup, the dirty-paragraph set and the two
// background passes. Lengths are inches unless stated; pixels are pixels at scale 1
// (72 per inch).
//
// Store invariants, restored by every operation before it returns (removeParagraph leaves
// the renumbering to its caller): paragraphs[i]->getAbsoluteIndex() == i; ids never change.
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Text.h"
#include "textengine/document/FTDirtyIndexes.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTInsertionPoint.h"
#include "textengine/document/FTMargins.h"
#include "textengine/document/FTPrinterSetup.h"
#include "textengine/document/FTStyleRegistry.h"
#include "textengine/objects/FTBase.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class FTCharacterStyle;
class FTPage;
class FTObject;
class FTPicture;
class Graphics;
class QPrinter;
class FTParagraph;
class FTParagraphStyle;
class FTSegment;
class FTSpellCheckTimer;
class FTTabStop;
class FTUpdateDataTimer;
class Picture;
class XmlCursor;
class XmlDocument;
class QIODevice;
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
    // What a paragraph's makeDirty reports: its index is recorded, and whether the index named
    // the paragraph itself.
    void noteDirtyParagraph(const FTParagraph& paragraph);
    void setCleanParagraph(int index) {
        dirtyIndexes.erase(index);
        dirtySetComplete = false;
    }
    void clearDirtyParagraphs() {
        dirtyIndexes.clear();
        dirtySetComplete = false;
    }
    // Whether every paragraph with its own dirty flag set has its index in the set, so that
    // the others need not be looked at.
    bool dirtySetIsComplete() const;
    // The dirty paragraph indexes (no order promised).
    std::vector<int> getDirtyIndexes() const;
    bool hasDirtyParagraphs() const { return !dirtyIndexes.empty(); }
    // Empties the set, then makes every paragraph dirty, first to last.
    void markAllParagraphsDirty();
    // Every paragraph's releaseComposeCaches.
    void releaseComposeCaches();
    // Every page is laid out again at the next page-view composition.
    void markAllPagesDirty() { allPagesDirty = true; }
    // Rebuilds the set from the paragraphs' own dirty flags.
    void scanForDirtyParagraphs();
    // The same set, while the set is known complete for the paragraphs before from: those are
    // looked at through their keys only, and the paragraphs from there on are renumbered in
    // the same walk that reads their flags.
    void renumberAndScanFrom(int from);
    // While spelling is checked as the user types: marks each paragraph of the set for it.
    void markDirtyParagraphsForSpellCheck();
    // background: restarts the spelling pass; otherwise checks every paragraph now.
    void checkSpelling(bool background);
    // Every paragraph drops its misspelling marks (and is made dirty).
    void clearMisspelledIndicators();
    // Checks again now every paragraph that carries a mark: after the checker accepts more
    // words, some marks are wrong. True when any paragraph was checked.
    bool checkMarkedParagraphs();
    // The paragraphs with their text versions, to tell later which ones an edit changed.
    using ParagraphVersions = std::vector<std::pair<std::shared_ptr<FTParagraph>, unsigned>>;
    ParagraphVersions paragraphVersions() const;
    // Checks the spelling now of the paragraphs that are new or changed since before was
    // taken; true when any was checked.
    bool checkChangedParagraphs(const ParagraphVersions& before);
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

    // ==== Selection extension, selection queries, words, inserting and deleting, range
    // formatting (FTDocumentSelectionExtend.cpp, FTDocumentSelectionInfo.cpp,
    // FTDocumentWords.cpp, FTDocumentEditing.cpp, FTDocumentRangeFormat.cpp) ====

    // -- Growing and shrinking the selection (Shift+arrows) --

    // Moves the selection's active end count characters (negative: back) and re-selects,
    // the caret at the active end with its column recomputed; 0 does nothing.
    virtual void addToSelection(int count);
    // Rule sets of addToSelection by anchor: start and end come in as the current ends and
    // go out as the new ones; length is the selection's length (0 without one). True: select
    // start..end; false: nothing stays selected. May change anchor and move the caret.
    virtual bool addToSelectionAnchorLeft(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionAnchorRight(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionAnchorNone(int count, int length, FTInsertionOffset& start, FTInsertionOffset& end);
    // Moves the active end count laid-out lines (negative: up) at the caret's remembered
    // column, which stays; 0 does nothing. A selection without an active end is dropped.
    virtual void addToSelectionByLine(int count);
    // Line rule sets by anchor: read the range themselves, return the new ends; true selects.
    virtual bool addToSelectionByLineAnchorLeft(int count, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionByLineAnchorRight(int count, FTInsertionOffset& start, FTInsertionOffset& end);
    virtual bool addToSelectionByLineAnchorNone(int count, FTInsertionOffset& start, FTInsertionOffset& end);
    // Carries a line index that left its paragraph into the neighbour (true); at the
    // document's ends leaves it one past the last line or at -1 (false).
    bool addToSelectionByLineRangeCheck(int& paragraph, int& line);
    // Equal positions: deselects, puts the caret there (bias true for column x 0), anchor
    // none, false. Otherwise true.
    bool addToSelectionCheck(int paragraph1, int offset1, int paragraph2, int offset2, double x);

    // -- Reading the selection --

    // Characters selected: 0 without a selection, 1 for a selected empty paragraph; a
    // paragraph end counts only for an empty paragraph.
    virtual int getSelectionLength() const;
    // Paragraph indexes of the selection's ends; without a selection the caret's twice.
    virtual void getSelectedParagraphIndexes(int& first, int& last) const;
    // Paragraph and line indexes of the first and last selected lines (an end at a paragraph's
    // beginning counts as the last line of the one before); the caret's line without a
    // selection. A line index stays as passed when no line of that paragraph is marked.
    virtual void findSelectionLines(int& startParagraph, int& startLine, int& endParagraph, int& endLine) const;
    // Rebuilds the range from the paragraphs' marks (first marked run); deselects without any.
    virtual void findSelectionRange();
    // Makes every paragraph from the selection's first to its last dirty.
    virtual void markDirtySelectedParagraphs();

    // -- Words --

    // The next word end (forward; with withDividers the next word start) or the previous
    // word start from the caret, a new position; stops at the document's ends.
    FTInsertionOffset findWordBoundaryAtInsertion(bool forward, bool withDividers) const;
    // The word around the caret into start and end; false (both untouched) outside a word.
    bool findWordBoundaryAtInsertion(FTInsertionOffset& start, FTInsertionOffset& end) const;
    // The word around position into start and end (offsets only; an unset one is first made
    // a copy of position); false, both untouched, at the paragraph's ends, next to a divider
    // or for an unset position.
    bool findWordBoundaryAtOffset(const FTInsertionOffset& position, FTInsertionOffset& start,
                                  FTInsertionOffset& end) const;
    // Both set, in one paragraph, and no divider between them.
    bool inSameWord(const FTInsertionOffset& first, const FTInsertionOffset& second) const;

    // -- Inserting and deleting (no undo step, event or redraw; callers compose) --

    // Types text at the caret over any selection: prepared first; a lone CR splits the
    // paragraph, otherwise pieces between CRs go into the runs (style, when given, on a saved
    // empty run first) and every tab makes a tab item. A text preparation empties does
    // nothing.
    virtual void insertString(const Text& text, const FTCharacterStyle* characterStyle);
    void insertString(const QString& text, const FTCharacterStyle* characterStyle) {
        insertString(toText(text), characterStyle);
    }
    // A tab item at position; the caret one character after it. Nothing for a missing
    // paragraph.
    virtual void insertTabCharacter(const FTInsertionOffset& position);
    // Splits at position; the new paragraph opens a page and holds the caret. Nothing for a
    // missing paragraph.
    virtual void insertPageBreak(const FTInsertionOffset& position);
    // Inserts item at the caret over any selection; the caret moves past what went in.
    virtual void insertObject(const std::shared_ptr<class FTObject>& item);
    // Inserts a picture at the caret over any selection; the caret moves past what went in.
    virtual void insertPicture(const std::shared_ptr<class FTPicture>& picture);
    // The same for a platform picture, wrapped in a new picture item.
    virtual void insertPicture(const std::shared_ptr<Picture>& picture);
    // Puts a saved empty run at offset with the run's attributes there and style's on top,
    // unless that run already has style or the item there is not a run; null style: nothing.
    virtual void insertStyleAtInsertion(const std::shared_ptr<FTParagraph>& paragraph, int offset,
                                        const FTCharacterStyle* characterStyle);
    // Gives run the style at the caret; nothing without a caret paragraph.
    void copyStyleAtInsertion(class FTStyleRun& run) const;
    // Backspace (forward false) or Delete at the caret; true when two paragraphs were joined,
    // removed then holding a record (attributes, tab stops, and an empty paragraph's own runs)
    // of the one that went.
    virtual bool deleteCharacter(bool forward, std::shared_ptr<FTParagraph>& removed);
    // Removes the first paragraph with that id and renumbers; nothing for an unknown id.
    virtual void deleteParagraph(int id);
    // One page and one empty default paragraph, the caret at its start, nothing selected.
    virtual void deleteAll();
    // Appends paragraph index + 1 to paragraph index; nothing without a following one.
    virtual void combineParagraphs(int index);

    // -- Range formatting (positions put in order first; nothing when a paragraph is
    // missing; the selection is re-marked afterwards) --

    virtual void changeFont(const QString& fontName, const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Points.
    virtual void changeSize(int size, const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeTextColor(const FTInsertionOffset& start, const FTInsertionOffset& end, const Color& colour);
    virtual void changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                       const Color& colour);
    // Removes the highlight.
    virtual void changeBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end, const Color& colour);
    // Removes the mark.
    virtual void changeMark(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void changeCharacterStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, int styleId);
    // Codes: 0 plain, 1 bold, 2 italic, 3 underline, 4 strike-through, 5 superscript,
    // 6 subscript.
    virtual void changeStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, int code, bool on);
    void changePlainStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeBoldStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeItalicStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeUnderlineStyle(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeStrikeThrough(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeSuperscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    void changeSubscript(const FTInsertionOffset& start, const FTInsertionOffset& end, bool on);
    // Whole paragraphs from start's to end's (those inside the document); no new layout.
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                                const Color& colour);
    // White.
    virtual void changeParagraphBackgroundColor(const FTInsertionOffset& start, const FTInsertionOffset& end);

    // ==== end of selection extension, editing and range formatting block ====

    // ==== Copied stretches, engine XML writer, export, stretch insertion ====
    // (FTDocumentXmlWriter.cpp, FTDocumentExport.cpp, FTDocumentInsertSegment.cpp)

    // A new stretch (owned by the caller) of copies of the paragraphs from start to end, the
    // first and last cut at the offsets; empty when either is null or unset, start is not
    // before end, or a paragraph is missing.
    std::shared_ptr<FTSegment> getSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) const;
    std::shared_ptr<FTSegment> getSegment(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
        return getSegment(&start, &end);
    }

    // The whole document as engine XML text (UTF-8 form, with the XML declaration); raises
    // SaveXML before the text is made. May tidy runs; the content stays equal.
    virtual QString getXML();
    // The same document streamed to device as UTF-8; the text is never held whole. False when
    // the device refused a write.
    bool writeXML(QIODevice& device);
    // The same envelope holding only the stretch start..end (empty "Paragraphs" for an empty
    // stretch); no SaveXML.
    virtual QString getXML(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // The selection's stretch, start and end set to its range; without a selection "" and
    // both set to (independent copies of) the caret's place.
    virtual QString getSelectedXML(FTInsertionOffset& start, FTInsertionOffset& end);
    // A new XML document whose "root" holds "version", "FTDocument", "ParagraphStyles" and
    // "CharacterStyles", filled; root points into xmlDocument.
    virtual void createXmlDocument(XmlDocument& xmlDocument, XmlElement*& root);
    // The whole document's tree, SaveXML raised: what getXML and writeXML write.
    void buildWholeXml(XmlDocument& xmlDocument);
    // "c", "ft", "fv", "dt" in this order, always.
    virtual void getXMLVersionAttributes(XmlElement* element);
    // The page setup: "bm", "lm", "pbc", "ph", "pw", "rm", "tm" in this order, always.
    virtual void getXMLDocumentAttributes(XmlElement* element);
    QString getXMLCreator() const { return xmlCreator; }
    QString getXMLDocumentTag() const { return xmlDocumentTag; }
    QString getXMLFileType() const { return xmlFileType; }
    QString getXMLFileVersion() const { return xmlFileVersion; }
    // Raised by the whole-document getXML after "Paragraphs" and the root's "tg"; a handler
    // may append its own elements to the root.
    Event<void(XmlDocument& xmlDocument, XmlElement* root)> SaveXML;

    // Every registered style (character styles first), the page setup and every paragraph as
    // RTF text (ASCII).
    QString getRTF();
    // The same with only the stretch start..end (no paragraph for an empty stretch).
    QString getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Reads RTF in at the caret (the selection deleted first), keeping this document's page
    // setup; the stylesheet's styles replace those of the same name or id. The caret ends
    // behind the last inserted item. False, with nothing done, for an empty text; true
    // otherwise (also when the caret lies in no paragraph and nothing was read). Malformed
    // RTF inserts what the reader could make of it. QString RTF reads as the reader's
    // parse(QString) does.
    bool insertRtfString(const QByteArray& rtf);
    bool insertRtfString(const QString& rtf);
    // Plain text: paragraphs joined by CR, a tab as a tab, a picture or object as a blank.
    Text getText() const;
    // Plain text of start..end (either order); empty when either paragraph is missing.
    Text getText(const FTInsertionOffset& start, const FTInsertionOffset& end) const;

    // Inserts a stretch at the caret through a scratch control and the engine XML, merged as
    // a paste is; afterwards the stretch is bound to this document's control.
    void insertSegment(FTSegment& segment);
    // Appends the whole document of control at the end of this one, its first paragraph's
    // attributes taken by the paragraph it merges into. Throws NilObjectException for null.
    void appendFTC(FormattedText* control);

    // ==== end of stretch, XML writer and export block ====

    // ==== Loading engine XML and plain text, selection queries, paragraph formatting ====
    // (FTDocumentXmlReader.cpp, FTDocumentTextLoading.cpp, FTDocumentSelectionQueries.cpp,
    // FTDocumentParagraphFormat.cpp, FTDocumentDelete.cpp)

    // Replaces the paragraphs by those of engine XML (at most 256 MB, no DTD), taking over
    // the "version" strings, page setup, styles and the root's "tg" the text carries. A
    // blank text gives one empty paragraph and nothing else. On any error the document is
    // left with one empty paragraph and the error is rethrown (XmlException with line and
    // column for malformed text); what was read before the error stays. The text is read
    // as it streams, so the owner's events for what precedes a fault (tags, unknown items)
    // have been raised by then; EndXMLLoad is not.
    virtual void setXML(const QString& text);
    // The same from a script file's bytes, read as UTF-8 (a BOM dropped, bad sequences as
    // U+FFFD). Plain UTF-8 is decoded as the parser streams it, so a large script is not held
    // a second time as one decoded text.
    void setXMLData(const QByteArray& data);
    // Inserts the "Paragraphs" of engine XML at the caret. The text is parsed first: a
    // malformed text throws XmlException with the document and selection untouched; then
    // the selection is deleted and the paragraphs merged in around the caret. Nothing at all
    // for an empty text.
    virtual void insertXmlString(const QString& text, bool applySingleParagraphFormat,
                                 bool applyFirstParagraphFormat);
    // Readers of the root's children on a whole load. Throw NilObjectException for null.
    virtual void xmlHandleVersion(XmlElement* element);
    // The whole load of setXML from the cursor open makes (made inside, so that a refusal
    // at once also leaves the one empty paragraph).
    void readWholeXml(const std::function<std::unique_ptr<XmlCursor>()>& open);
    // The page size, margins (brought into range) and page colour; nothing is recomposed.
    virtual void xmlHandleDocument(XmlElement* element);
    // Appends one paragraph per child element, whatever its name, of the "Paragraphs" element
    // the cursor stands on; the cursor ends past that element.
    virtual void xmlHandleAddParagraphs(XmlCursor& cursor);
    // Merges the children of a "Paragraphs" element into the caret's paragraph; the caret
    // ends behind the last inserted item.
    virtual void xmlHandleInsertParagraphs(XmlElement* element, bool applySingleParagraphFormat,
                                           bool applyFirstParagraphFormat);
    void setXMLCreator(const QString& text) { xmlCreator = text; }
    void setXMLFileType(const QString& text) { xmlFileType = text; }
    void setXMLFileVersion(const QString& text) { xmlFileVersion = text; }
    void setXMLDocumentTag(const QString& text) { xmlDocumentTag = text; }
    // Raised at the end of a whole load of non-blank text, before the caret is reset.
    Event<void()> EndXMLLoad;
    // Raised on a whole load for a root child the reader does not know.
    Event<void(XmlElement* element)> LoadXMLItem;

    // Replaces the paragraphs by plain text, one paragraph per line (CR, LF and CR LF end a
    // line), tabs as tab items; the caret goes to the start. Styles and page setup stay.
    virtual void setText(const Text& text);
    void setText(const QString& text) { setText(toText(text)); }
    // Reads RTF at the caret, taking over its styles, page size and margins; the caret goes to
    // the start (no column recomputed). The caller empties the document first to make this a
    // replacement. An error while reading leaves one empty default paragraph with the caret
    // at its start and is rethrown; styles and page setup already taken over stay.
    void setRTF(const QByteArray& rtf);
    void setRTF(const QString& rtf);
    // The pieces of text cut at CR, each CR a piece of its own and no piece empty; a text
    // without CR is returned as the only piece (the empty text too).
    static std::vector<Text> segmentString(const Text& text);

    // What the selection looks like, or without one what typing at the caret would give.
    // Mode true: some run has it; false: every run has it. A value query returns value when
    // a run or paragraph has it before any two differ, the common value otherwise, and none
    // (0, 0.0, "") for mixed values. Colour queries set uniform; change nothing.
    virtual int selectionAlignment(int value);
    virtual Color selectionBackgroundColor(bool& uniform);
    virtual bool selectionBold(bool mode);
    virtual Color selectionFontColor(bool& uniform);
    virtual QString selectionFontName(const QString& value);
    // Points.
    virtual int selectionFontSize(int value);
    virtual bool selectionItalic(bool mode);
    virtual double selectionLineSpacing(double value);
    virtual bool selectionMarked(bool mode);
    virtual bool selectionStrikethrough(bool mode);
    virtual bool selectionSubscript(bool mode);
    virtual bool selectionSuperscript(bool mode);
    virtual bool selectionUnderline(bool mode);
    // The text run typing at the caret continues (the item holding the character before the
    // caret, else the one before that); null when neither is a run, without a caret
    // paragraph or in picture resize mode.
    std::shared_ptr<class FTStyleRun> getCurrentStyleRun() const;
    // The first unbroken run of paragraphs holding selected content; without any, the
    // caret's paragraph alone (none when the caret has no paragraph).
    std::vector<std::shared_ptr<FTParagraph>> getSelectedParagraphs() const;

    // Paragraph formatting of the selection's paragraphs, or of the caret's paragraph; the
    // model only (no undo, event or redraw). Alignment outside 1..3 gives 1, a spacing <= 0
    // gives 1.0.
    virtual void setLineSpacing(double spacing);
    virtual void setParagraphAlignment(int alignment);
    // Gives the paragraphs holding selected content (or the caret's) the style with that id
    // (the default style for an unknown id), then selects the same range again.
    virtual void setParagraphStyle(int styleId);
    // The style's defined attributes onto the text runs between start and end (in document
    // order); nothing when either paragraph is missing or style is null.
    virtual void updateWithStyle(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const FTCharacterStyle* style);

    // Deletes the text between two positions (put in order first), joining the end
    // paragraph's rest onto the start paragraph; caret and selection stay. Nothing when a
    // paragraph is missing.
    virtual void deleteSegment(const FTInsertionOffset& start, const FTInsertionOffset& end);
    // Deletes the selected range (a picture in resize mode: that picture), deselects, leaves
    // resize mode and puts the caret at the former start, then composes; nothing without a
    // selection.
    virtual void deleteSelected();

    // ==== end of loading, queries and paragraph formatting block ====

    // ---- Pages (composition fills them) ----

    // The page at index; null outside the page list.
    std::shared_ptr<FTPage> getPage(int index) const;
    int getNumberOfPages() const { return static_cast<int>(pages.size()); }

    // ==== Page composition (FTDocumentCompose.cpp) ====
    // Pixels at scale 1 unless stated. Composition runs at scale 1 and restores the scale.

    // Lays out the dirty paragraphs and fills the pages for the control's view (hint as
    // FTParagraph::composeLines), then gives the caret its slice.
    void compose(int hint);
    // Page view: re-slices from the first changed paragraph and refills the pages from two
    // before to two after the change (to the end when heights or line counts changed).
    void composePageViewPages(int hint);
    // Breaks the dirty paragraphs into lines; first..last becomes their index range (0..0
    // when none) and changed whether a line count or height changed. Empties the dirty set.
    void composeParagraphs(int& first, int& last, bool& changed, int hint);
    // Cuts paragraphs first..last (..the last with toEnd) into slices on pages, starting
    // below the last slice of paragraph first - 1.
    void composePageProxies(int first, int last, bool toEnd);
    // Refills the page objects firstPage..lastPage from the slices (every page from
    // firstPage with toEnd) and drops pages after the last slice's page.
    void composePagePages(int firstPage, int lastPage, bool toEnd);
    // Index of the paragraph just before the first one with a slice on page, or 0.
    int findStartParagraph(int page);
    // Normal view: one page holding one slice of every paragraph.
    void composeNormalViewPages();
    void composeNormalProxies(int first, int last);
    void composeNormalPages();
    // Re-slices the whole document after breaking the dirty paragraphs.
    void composePartial();
    // A page object for page: the one there (cleared), null when force is false and the page
    // after it already begins where this one would; else a new one appended (the owner's
    // NewPage object when it gives one) numbered by its index.
    std::shared_ptr<FTPage> addNewPage(int page, bool force);
    // Makes dirty the paragraphs on the pages in view, widened by pagesBefore / pagesAfter.
    void markAllVisibleParagraphsDirty(int pagesBefore, int pagesAfter);
    // Clears every page and empties the page list.
    void clearPages();
    // Removes every slice of every paragraph.
    void clearParagraphProxies();
    // Distance from one page's top to the next in page view at scale, display pixels: the
    // page's height and the page space, truncated once for every page alike.
    int getPagePitch(double scale) const;
    // Top of page in page view at scale, display pixels: page pitches.
    int getPageTop(int page, double scale) const;
    // The page holding y (display pixels from the top of the first page); may be past the
    // last page. Always 0 outside page view.
    int findVisiblePage(int y) const;
    // getPageTop at the control's scale.
    int getStartOfPageDistance(int page) const;
    // Scrollable length of the document, display pixels at the control's scale.
    double getTotalPageLength() const;
    // y of the paragraph with id in the stack of all paragraphs (no pages); -1 when none.
    int findParagraphHeightOffset(int id) const;
    // The page whose slice holds offset of paragraph, searched near nearPage first (-1: all
    // pages); 0 when no page holds it.
    int findParagraphPage(const FTParagraph* paragraph, int offset, bool bias, int nearPage) const;

    // ==== end of page composition block ====

    // ==== Drawing, printing, picture resizing and hit testing, caret placement ====
    // (FTDocumentDraw.cpp, FTDocumentPrint.cpp, FTDocumentResize.cpp,
    // FTDocumentCaretPlacement.cpp). Lengths are display pixels unless stated.

    // Draws the visible pages onto the control's display: x the page's horizontal offset,
    // y the vertical display position (0 at the top, negative scrolled down), height the
    // display's height.
    void draw(int x, int y, int height);
    void drawPageViewMode(int x, int y, int height);
    void drawNormalViewMode(int x, int y);
    // True when page lies between the pages at the display's top and bottom, both included.
    bool isPageVisible(int page, int y, int height) const;
    // Scrolls the vertical scroll bar to page's top, at most to its maximum.
    void moveToPage(int page);

    // Prints pages first..last (as composed for the printer, clamped) onto graphics, one
    // sheet per page, laid out for the printer's printable area at scale 1 and drawn at
    // resolution / 72. Page size, margins, the control's scale and update state and the
    // printer reference are restored on every exit, a throwing draw handler included.
    void print(Graphics& graphics, const FTPrinterSetup& setup, int firstPage, int lastPage);
    // The same on printer (its setup and a drawing context on it).
    void print(QPrinter& printer, int firstPage, int lastPage);
    // The setup of the print in progress; null outside printing.
    const FTPrinterSetup* getPrinterSetup() const { return printer.get(); }
    // Ignored: the print offsets stay 0.
    void setPrintMarginOffsets(double, double, double, double) {}

    // Resize mode: the inline picture selected for resizing and the handle grabbed.
    bool isInResizeMode() const { return resizePicture != nullptr; }
    std::shared_ptr<FTPicture> getResizePicture() const { return resizePicture; }
    std::shared_ptr<FTParagraph> getResizeParagraph() const { return resizeParagraph; }
    // 0 none, 5 right edge, 7 bottom edge, 8 corner; -1 once resize mode was left.
    int getResizeHandle() const { return resizeHandle; }
    // Leaves resize mode (handle -1); the resize paragraph's pictures drop their flag.
    void setResizePicture();
    // The picture at position offset of paragraph becomes the resize picture with the handle
    // under the control point; another item leaves resize mode; the current one stays.
    void setResizePicture(const std::shared_ptr<FTParagraph>& paragraph, int offset, int x, int y);
    // Enters resize mode with handle 0 and the selection range at the place after the picture.
    void setResizePicture(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph);
    // Enters resize mode with the handle under control point (x, y); the selection stays.
    void setResizePicture(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph,
                          int x, int y);
    // Resize mode for the picture just after position, else the resize state is cleared
    // (handle -1, no flag changed). position must name a paragraph.
    void setResizePictureAtOffset(const FTInsertionOffset& position);
    // Forgets the resize picture (handle 0); no picture's flag changes.
    void clearResizePicture();
    // When in resize mode, every picture leaves it; then setResizePicture().
    void deselectResizePictures();
    // Re-picks the first picture flagged for resizing with the handle under (x, y); none
    // flagged: clearResizePicture().
    void findResizeModePicture(int x, int y);
    // The picture under control point (x, y) with its paragraph. False with both untouched
    // right of the page or off the visible pages; false with both null on no picture.
    bool isPointInPicture(int x, int y, int displayY, int displayHeight, std::shared_ptr<FTParagraph>& paragraph,
                          std::shared_ptr<FTPicture>& picture);
    // The item just before position when it is a picture (at offset 0 the first item); null
    // otherwise. position must name a paragraph.
    std::shared_ptr<FTPicture> getPictureAtOffset(const FTInsertionOffset& position);
    // The first page whose slices hold picture (by id); null for null or none.
    std::shared_ptr<FTPage> findPageContainingPicture(const FTPicture* picture) const;
    // The first paragraph holding an item with picture's id; null when none.
    std::shared_ptr<FTParagraph> findParagraphContainingPicture(const FTPicture* picture) const;
    // Unless the owner takes it (InsertImage), shrinks picture to the page's text area,
    // proportions kept; never enlarges.
    void checkPicture(FTPicture* picture);
    // Every paragraph fits its pictures to the text area.
    void checkPictureSizes();

    // Moves the caret to the place under control point (x, y); bias receives the bias found
    // on a slice. False, nothing changed, off the pages or between slices.
    bool findInsertionPoint(int x, int y, bool& bias);
    // The place under control point (x, y) without moving the caret; empty off the page
    // width, off the pages or outside every slice's band.
    std::optional<FTInsertionOffset> findXYOffset(int x, int y);
    // The place just before the character whose box holds control point (x, y); empty
    // beside or between the lines' text and off the pages. The caret stays.
    std::optional<FTInsertionOffset> findCharacterUnder(int x, int y);
    // Characters before (paragraphIndex, offset) in the whole document, paragraph ends not
    // counted; between 0 and getLength().
    int insertionPointToOffset(int paragraphIndex, int offset) const;
    // A copy of the item holding the character before position (a run cut to that one
    // character; an empty run at offset 0); null off the paragraphs or past the end.
    std::shared_ptr<FTObject> getObjectAtOffset(const FTInsertionOffset& position) const;
    // The character after position (NUL for a picture, tab for a tab); "" at or past the end.
    // position must name a paragraph.
    Text getCharacter(const FTInsertionOffset& position) const;

    std::unique_ptr<FTPrinterSetup> printer;
    int resizeHandle = 0;
    std::shared_ptr<FTParagraph> resizeParagraph;
    std::shared_ptr<FTPicture> resizePicture;

    // ==== end of drawing, printing, resizing and caret placement block ====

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
    FTDirtyIndexes dirtyIndexes;
    // Completeness of the set holds from a full look at the paragraphs (or a composition of
    // all of them) until the list changes, the set loses a key unlaid, or some paragraph
    // anywhere is marked dirty at an index that does not name it.
    bool dirtySetComplete = false;
    size_t dirtySetParagraphCount = 0;
    unsigned dirtyMarksUnmatchedSeen = 0;
    unsigned dirtyMarks = 0;
    void markDirtySetComplete(unsigned unmatchedSeen);
    static unsigned unmatchedDirtyMarkCount();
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
    // An item goes in: any selection is deleted first; the caret's paragraph (null when there
    // is none) and its offset, kept within the paragraph.
    std::shared_ptr<FTParagraph> replaceSelectionForInsertion(int& offset);
    // Text without line end or tab into the caret's run, the caret behind it; false without a
    // caret paragraph.
    bool insertPiece(const Text& piece, const FTCharacterStyle* characterStyle);
};
