#pragma once
// The rich-text control: shows and edits one document through an off-screen display picture,
// scrolls it with scroll bars its owner supplies and raises its events to the owner. This is
// the model side: nothing here depends on Qt Widgets. It works without a window (tests, tools,
// the prompter's hidden control); in a window a FormattedTextCanvas delivers the notifications
// and shows the display picture (surface).
//
// Life: construct, set the design-time properties and the hooks, then open() once (Qt has no
// open notification of its own); close() tears down. The constructor already makes a document
// of the control's own, so the engine's objects can be used before opening; open() replaces
// it by the owner's (NewDocument) or a fresh one with the current BackgroundColor.
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/FTScrollbar.h"
#include "textengine/document/FTDrawnPage.h"
#include "textengine/document/FTInsertionOffset.h"
#include "textengine/objects/ParagraphAttributes.h"
#include "textengine/paragraph/FTSpellCheckWord.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <Qt>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControlSurface;
class DragItem;
class FTBase;
class FTCUndoManager;
class FTCharacterStyle;
class FTDocument;
class FTInsertionPointTimer;
class FTLine;
class FTObject;
class FTPage;
class FTParagraph;
class FTParagraphProxy;
class FTParagraphStyle;
class FTPicture;
struct FTPrinterSetup;
class FTUpdateTimer;
class Graphics;
class Picture;
class QAction;
class QFileInfo;
class QMenu;
class QPrinter;
class XmlElement;

class FormattedText : public ScrollTarget {
public:
    // Readies FTUtilities' measuring and creates the control's own document. Raises no event.
    FormattedText();
    virtual ~FormattedText();
    FormattedText(const FormattedText&) = delete;
    FormattedText& operator=(const FormattedText&) = delete;

    // The control's document; owned by the control; null after close().
    FTDocument* getDoc() const { return doc.get(); }
    // The undo history; null before open() and after close().
    FTCUndoManager* getUndoManager() const { return undo.get(); }
    // True from the end of the opening set-up on.
    bool isInitialized() const { return initialized; }
    // Puts the owner's NewDocument answer in place of the control's own document without
    // opening (the prompter's hidden control); nothing changes when the owner gives none.
    void callNewDocument();

    // ==== Design-time properties (set before open(); see the setters for later changes) ====

    bool AllowBackgroundUpdates = true;
    // While false, paragraphs drop pictures and custom objects offered to them.
    bool AllowPictures = true;
    // The area around the pages; also the background of a document the control makes itself.
    Color BackgroundColor = Color(0xA0, 0xAD, 0xCD);
    Color BorderColor = Color(0xA0, 0xA0, 0xA0);
    // Page setup applied when the control opens (inches); margins only in page or normal view.
    double BottomMargin = 0;
    double LeftMargin = 0;
    double RightMargin = 0;
    double TopMargin = 0;
    double PageHeight = 11.0;
    double PageWidth = 8.5;
    Color CaretColor = Color::black();
    // Text colour of the default paragraph style the document builds itself.
    Color DefaultTextColor = Color::black();
    // 0 left, 1 centre, 2 right: where the page stands in a wider display.
    int DisplayAlignment = 0;
    bool DragAndDrop = true;
    bool DrawControlBorder = true;
    // The four page margins of edit view (inches) when the control opens in it.
    double EditViewMargin = 0.06;
    // The four margins a control in edit or single view prints with (inches).
    double EditViewPrintMargin = 0;
    // While true, selecting changes nothing.
    bool InhibitSelections = false;
    // Colour of the paragraph and tab marks.
    Color InvisiblesColor = Color(0x52, 0x6A, 0xFF);
    Color MarginGuideColor = Color(0xCA, 0xCA, 0xCA);
    // View mode: 0 page, 1 normal, 2 edit (wraps at the display width), 3 single (no wrapping).
    int Mode = 0;
    // Editing is refused; change it through setReadOnly once open.
    bool ReadOnly = false;
    // Markers for invisible characters (a tab's mark) are drawn.
    bool ShowInvisibles = false;
    bool ShowMarginGuides = false;
    // Paragraph marks may be drawn.
    bool ShowPilcrows = false;
    // Spelling is checked as the user types.
    bool SpellCheckWhileTyping = false;
    // Steps the undo history keeps; read once, by open().
    int UndoLimit = 128;

    // The control's place and size in its window, pixels. A canvas keeps them up to date.
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;

    // Font name for text that names none ("" until set).
    QString DefaultFont() const { return mDefaultFont; }
    // Stores checkFontName(name).
    void setDefaultFont(const QString& name);
    // Points; 0 until set.
    int DefaultFontSize() const { return mDefaultFontSize; }
    // Stores points, or 12 when points is not positive.
    void setDefaultFontSize(int points);
    // Inches between default tab stops.
    double DefaultTabStop() const { return mDefaultTabStop; }
    // Stores inches, or 0.5 when not positive; with a document rebuilds its default tab stops
    // (no redraw).
    void setDefaultTabStop(double inches);

    // name trimmed; "", "System" and "SmallSystem" (any case) give "Arial".
    static QString checkFontName(const QString& name);

    // ==== Lifecycle ====

    // The opening set-up: the document (NewDocument or its own), anchors, undo history, scroll
    // bars (GetHorizontalScrollbar, GetVerticalScrollbar), view mode and page setup, display
    // picture, default tab stops, timers; raises Open, then fits itself to its size.
    virtual void open();
    // Stops the document's background work, raises Close, releases what open() made. Nothing
    // when there is no document (never opened, or closed already).
    virtual void close();
    // The focus notifications.
    virtual void callGotFocus();
    virtual void callLostFocus();
    // The wheel over the control, deltas in lines; true when used (MouseWheel's answer).
    virtual bool callMouseWheel(int x, int y, int deltaX, int deltaY);
    // The paint notification: the display picture at (1, 1), the corner, the border, Paint.
    virtual void paint(Graphics& g);
    // Read-only switch: ends picture resizing when switching on; a full redraw.
    virtual void setReadOnly(bool flag);
    // A new document bound to other holding copies of this document's paragraphs.
    virtual std::unique_ptr<FTDocument> clone(FormattedText* other);
    // Appends other's whole document at the end of this one; no undo step, no TextChanged.
    virtual void appendFTC(FormattedText* other);
    virtual void audit() {}
    // Caret placement through the document; no redraw.
    virtual void setInsertionPoint(const FTInsertionOffset& position, bool recalc);
    virtual void setInsertionPoint(int paragraphIndex, int offset, bool recalc);

    // The window area the control is shown in (null without a window); not owned.
    ControlSurface* getSurface() const { return surface; }
    void setSurface(ControlSurface* s) { surface = s; }

    // ==== Updates, scrolling and timers ====

    // Sets the hold; returns the previous one. Holds nest through the returned value.
    bool setInhibitUpdates(bool inhibit) {
        const bool previous = inhibitUpdates;
        inhibitUpdates = inhibit;
        return previous;
    }
    // A deferred redraw for the next tick of the redraw timer (nothing while held).
    virtual void update();
    // The immediate update: compose (hint 1 after a mouse selection, 2 after deselectAll, else
    // 0), redraw and show. Nothing while held or before the control is initialised.
    virtual void update(bool compose, bool redraw, int hint);
    // The redraw tick (every 55 ms while focused).
    virtual void updateDraw();
    // Everything laid out and drawn anew.
    virtual void updateFull();
    virtual void updatePages(bool compose, bool redraw, int hint);
    virtual void updatePartial(int pagesBefore, int pagesAfter);
    // The next frame repaints everything; the document calls it when its page count changes.
    void invalidateBackground() { hasMoved = true; }
    // One caret phase, unless read-only, unfocused, selected, mid-drag or resizing a picture.
    virtual void blinkCaret(bool show);
    virtual void openScrollbars();
    virtual void adjustScrollbars();
    virtual void adjustScrollbarParameters();
    virtual void showHorizontalScrollbar(bool show);
    virtual void showVerticalScrollbar(bool show);
    FTScrollbar* getHScrollbar() const { return hScrollbar; }
    FTScrollbar* getVScrollbar() const { return vScrollbar; }
    void hScroll(int value) override;
    void vScroll(int value) override;
    void scrollbarGone(FTScrollbar* bar) override;
    // Sets a bar's value kept within 0 and its maximum; nothing without the bar.
    virtual void hScrollTo(int value);
    virtual void vScrollTo(int value);
    // Each bar moves by delta x step.
    virtual void mouseWheelScroll(FTScrollbar* hBar, FTScrollbar* vBar, int deltaX, int deltaY, int step);
    // Scrolls so that the caret's line shows with a 30-pixel margin; nothing without a slice.
    virtual void scrollToCaret();
    virtual void scrollToSelection();
    FTInsertionPointTimer* getInsertionPointTimer() const { return insertionPointTimer.get(); }
    FTUpdateTimer* getUpdateTimer() const { return updateTimer.get(); }

    // Updates are held (read it through setInhibitUpdates' answer to keep holds nested).
    bool inhibitUpdates = false;
    bool updateFlag = false;
    bool scrollToCaretFlag = false;
    // Immediate updates asked for, held or not (diagnostics and tests).
    int updateRequests = 0;

    // ==== Display, view modes and drawing ====

    virtual void setPageViewMode();
    virtual void setNormalViewMode();
    virtual void setEditViewMode(double margin) { setEditViewMode(margin, margin, margin, margin); }
    virtual void setEditViewMode(double left, double right, double top, double bottom);
    virtual void setSingleViewMode(double margin) { setSingleViewMode(margin, margin, margin, margin); }
    virtual void setSingleViewMode(double left, double right, double top, double bottom);
    bool isPageViewMode() const { return Mode == 0; }
    bool isNormalViewMode() const { return Mode == 1; }
    bool isEditViewMode() const { return Mode == 2; }
    bool isSingleViewMode() const { return Mode == 3; }
    // Applies PageWidth, PageHeight, the margins and Mode; called once by open().
    virtual void checkDisplayMode();

    // The zoom: display pixels per pixel at scale 1 (may be below 1, unlike the display scale).
    double getScale() const { return zoomScale; }
    // Zoom for drawing and measuring: the zoom, but never below 1.
    double getDisplayScale() const { return displayScale; }
    // Stores scale; not positive gives 1 (composition's temporary scale 1 restores it).
    void setDisplayScale(double scale) { displayScale = scale > 0 ? scale : 1.0; }
    // Sets the zoom and the display scale; nothing in edit or single view or for scale <= 0.
    // With refresh the page picture is refitted, the document rescaled (pictures and caches
    // rebuilt) and everything redrawn; raises no TextChanged.
    virtual void setScale(double scale, bool refresh);
    double getScaledValue(double x) const { return x * zoomScale; }
    double zoomScale = 1.0;

    virtual void setDisplayAlignment(int value);
    int getDisplayAlignment() const { return DisplayAlignment; }
    virtual int calculateDisplayAlignmentOffset(int type);
    // x at which the page's left edge is drawn on the display, pixels (every frame).
    int xDisplayAlignmentOffset = 0;

    // Sizes the display picture to the control: max(Width - b - 2, 1) x max(Height - d - 2, 1).
    virtual void adjustDisplayPicture();
    // The display picture (getDisplayWidth() x getDisplayHeight(), made anew when that size
    // changed) and a drawing context on it; both owned by the control.
    Picture& getDisplayPicture();
    Graphics& getDisplay();
    int getDisplayWidth() const { return displayWidth; }
    int getDisplayHeight() const { return displayHeight; }
    int displayWidth = 1;
    int displayHeight = 1;
    // The display origin: minus the scroll amounts.
    int getXDisplayPosition() const { return xDisplayPosition; }
    int getYDisplayPosition() const { return yDisplayPosition; }
    int xDisplayPosition = 0;
    int yDisplayPosition = 0;
    // The next frame repaints everything (the origin moved, or a full repaint was asked).
    bool displayMoved() const { return hasMoved; }
    void setDisplayMoved(bool moved) { hasMoved = moved; }
    // True at first, so that the first drawing, with or without a frame, paints everything.
    bool hasMoved = true;

    // ---- The caret over the display ----
    // Where pages go to the display unscaled, the caret is drawn over the finished display
    // instead of inside its page, so a blink changes only the caret's pixels.
    bool drawsCaretApart() const { return zoomScale >= 1; }
    // The caret line from (x, top) to (x, bottom), in the page picture being drawn.
    void placeCaret(int x, int top, int bottom);
    // The page picture just drawn went onto the display at (x, y).
    void pageDrawnAt(int x, int y, int pageWidth, int pageHeight);
    // The caret's line on the display at the last draw; empty when none was placed.
    QRect caretRect() const;
    // The caret's one-pixel line from (x, top) to (x, bottom) in color.
    static void drawCaretLine(Graphics& g, Color color, int x, int top, int bottom);

    // ---- Drawing only what changed ----
    // Each page a frame draws leaves its record (FTDrawnPage) with the control. A frame drawn
    // in the same state as the last one, over the display that frame left (nothing moved,
    // nothing selected, no owner drawing, pages unscaled), draws on each page only the rows
    // where its record differs from the last frame's.
    // Whether the frame being drawn draws changes only; rows then become the rows of the page
    // that differ from the last frame's record of it (all its rows when it has none).
    bool changedRows(const FTDrawnPage& drawn, FTRows& rows) const;
    // Keeps drawn as its page's record of the frame being drawn.
    void keepDrawnPage(FTDrawnPage drawn);
    // An area of the display that the frame being drawn drew afresh.
    void displayDrawn(const QRect& area);
    // The display area the last frame drew afresh, caret included: all of the display after a
    // full frame, possibly nothing after one that drew changes only.
    QRect lastDrawnArea() const { return drawnArea; }
    // Whether the last frame drew changes only.
    bool drewChangesOnly() const { return changesOnly; }

    // A control point as a page index and a point on that page (pixels at the display scale;
    // at a zoom below 1, pixels at scale 1); fractions dropped.
    virtual void convertDisplayToPageCoordinates(int x, int y, int& page, int& pageX, int& pageY) const;
    virtual void convertPageToDisplayCoordinates(int page, int x, int y, int& displayX, int& displayY) const;
    virtual int convertDisplayToAbsoluteCoordinates(int y) const;
    // Clips a rectangle in window coordinates to the control's visible text area.
    virtual void constrainToDisplay(int& x, int& y, int& width, int& height) const;

    // One frame into the display picture (nothing while held).
    virtual void draw();
    virtual void drawBackground();
    virtual void drawBorder(Graphics& g);
    virtual void drawCorner(Graphics& g);
    // Ignores its argument: update(true, true, 0).
    virtual void Refresh(bool eraseBackground);
    // Fits scroll bars, display picture, default tab stops and layout to the control's size.
    virtual void resize();

    // True while the control has the keyboard focus.
    bool getFocusState() const { return focusState; }
    void setFocusState(bool focused) { focusState = focused; }
    int getTripleClickTime() const { return tripleClickTime; }
    // Shows or hides the mouse pointer while typing.
    virtual void setVisibleCursorState(bool show);
    bool isCursorVisible() const { return cursorVisible; }
    virtual QString getOptimizationData() const;
    void setPrintMarginOffsets(double, double, double, double) {}

    // The control's mouse cursor; none is the standard arrow.
    std::optional<Qt::CursorShape> MouseCursor;
    virtual void setMouseCursor(std::optional<Qt::CursorShape> cursor);

    // The misspelling line: pen 1 x 2, colour (255, 127, 127), from (x1, y1) to (x2, y2);
    // the settings stay on g.
    void drawMisspelledIndicator(Graphics& g, int x1, int y1, int x2, int y2);

    // ==== Spelling, find and replace (FormattedTextSpelling.cpp, FormattedTextFind.cpp) ====

    // The document's pass: true restarts the background check, false checks all at once.
    virtual void checkSpelling(bool background);
    // After a caret move from previous to current: while checking as the user types and
    // nothing is selected, the words touching previous are checked once the caret left them.
    virtual void checkSpellingLive(const FTInsertionOffset& previous, const FTInsertionOffset& current);
    // Marks or unmarks the word around position by the owner's SpellCheckWord answer; any
    // failure leaves the marks as they were. No redraw.
    void checkSpellingLiveWord(const std::optional<FTInsertionOffset>& position);
    // Every mark removed, runs merged, recomposed and redrawn.
    virtual void clearMisspelledIndicators();
    virtual int getWordCount();
    // The first occurrence of find (case ignored) between start and end (null: the document's
    // beginning and end), one paragraph at a time. True with both results set; false with both
    // reset when none; false with both untouched when start is not before end. An empty find
    // finds nothing. Neither selects nor moves the caret.
    virtual bool search(const QString& find, const FTInsertionOffset* start, const FTInsertionOffset* end,
                        std::optional<FTInsertionOffset>& foundStart, std::optional<FTInsertionOffset>& foundEnd);
    // Replaces every occurrence of find that ends by end, text inserted never searched again;
    // returns how many (code points counted as characters). No undo step, no TextChanged, no
    // read-only check; recomposes and redraws once (unless start is not before end).
    virtual int replaceAll(const QString& find, const QString& replacement, const FTInsertionOffset* start,
                           const FTInsertionOffset* end);

    // ==== Printing (FormattedTextPrint.cpp) ====

    // Prints pages firstPage..lastPage (from 1) on g, laid out in page view on the printer's
    // printable area; firstPage < 0 takes both from g (the dialog's range), lastPage < 0 runs
    // to the last page. The view, page size, margins and update hold are put back, also when
    // printing fails (the error then passes on). Nothing without a setup.
    virtual void print(Graphics& g, const FTPrinterSetup* setup, int firstPage, int lastPage);
    // The same onto printer with its own setup and range (pages from 1; negative as above).
    void print(QPrinter& printer, int firstPage, int lastPage);

    // ==== Keyboard (FormattedTextKeys.cpp) ====

    // The key pipeline; key is the old key string (KeyCodes). True when consumed.
    virtual bool callKeyDown(const QString& key);
    // True when key must not be inserted as text (control characters, function keys).
    virtual bool filterKeys(const QString& key);
    // Backspace (8) and forward Delete (127); false for any other key.
    virtual bool handleDeleteKeys(const QString& key);
    // Deletes from the caret to a word boundary.
    virtual void handleOptionDeleteWord(bool forward);
    virtual bool isArrowKeyPressed();
    virtual bool isOptionKeyPressed();
    virtual bool isCommandKeyPressed();
    // Option, or Ctrl as Linux editors use it: moves and deletes by words, Home and End go to
    // the document's ends.
    bool isWordKeyPressed() { return isOptionKeyPressed() || isCommandKeyPressed(); }
    virtual bool isShiftKeyPressed();
    // Whether the key with that Mac virtual key code is down now (the platform's live state).
    virtual bool isKeyDown(int macKeyCode);
    void clearKeyStrokeTiming() {
        keyStrokesTotal = 0;
        keyTimeTotal = 0;
    }
    virtual void moveCaretToBeginning() { setInsertionPoint(0, 0, true); }

    // ==== Navigation keys (FormattedTextNavigation.cpp) ====

    virtual bool handleArrowKeys();
    virtual void handleLeftArrowKey();
    virtual void handleRightArrowKey();
    virtual void handleUpArrowKey();
    virtual void handleDownArrowKey();
    virtual void handleShiftOptionLeftArrowKey();
    virtual void handleShiftOptionRightArrowKey();
    virtual void handleShiftOptionUpArrowKey();
    virtual void handleShiftOptionDownArrowKey();
    // inhibit: the hold the pipeline saved, restored here first.
    virtual bool handlePageKeys(bool inhibit);
    virtual void handleHomeKey();
    virtual void handleEndKey();

    // ==== Mouse (FormattedTextMouse.cpp) ====

    // A press; false hands it to the owner or the contextual menu (no drag, no release follow).
    virtual bool callMouseDown(int x, int y);
    virtual void callMouseDrag(int x, int y);
    virtual void callMouseUp(int x, int y);
    virtual void handleMouseDown(int x, int y);
    virtual void handleClickCount(int x, int y);
    virtual void handleClicks(int x, int y);
    virtual void handleDoubleClick(int x, int y);
    virtual void handleTripleClick(int x, int y);
    virtual void mouseShiftDragSelection(int x, int y);
    virtual void mouseDragSelection(int x, int y);
    virtual std::optional<FTInsertionOffset> findAnchorPosition(int type, const FTInsertionOffset& position,
                                                                bool forward);
    virtual void scrollToMouse(int x, int y);
    virtual bool handleSingleClick(int x, int y);
    virtual void setMousePointer(int x, int y);
    // The caret under (x, y) as findInsertionPoint puts it, but a place right of a
    // paragraph's last character comes back to the paragraph's length; false when none.
    bool placeCaretUnderMouse(int x, int y);
    // position with an offset past its paragraph's length brought back to that length, so
    // that no recorded step holds a place the document does not.
    static FTInsertionOffset heldPlace(FTInsertionOffset position);
    // Closes the open typing step at the caret the mouse placed.
    void startMouseInsertion();
    // ---- Pictures with the mouse (FormattedTextPictureMouse.cpp) ----
    // Grabs a resize handle under the point; true when none was grabbed (text handling goes on).
    virtual bool handlePictureResize(int x, int y);
    // The press's picture selection: takes the picture under the point for resizing.
    virtual void selectPictureAtPress(int x, int y);
    // One resize step with the grabbed handle.
    virtual void resizePictureStep(int x, int y);
    // The picture part of the release: handles back, TextChanged, the "Image Resize" step.
    virtual void releasePicture();
    // The picture part of a single click: selects a clicked picture inside a text selection.
    virtual void selectPictureAtClick(int x, int y);
    // 5 east-west, 7 north-south, 8 north-west-south-east; other numbers change nothing.
    virtual void setHandleCursor(int handle);
    // The picture in resize mode back at its stored size, as one "Image Resize" step.
    virtual void resetImageSize();
    int imageResizeWidthOld = -1, imageResizeHeightOld = -1, imageResizeWidthNew = -1, imageResizeHeightNew = -1;

    // The press being handled is a contextual click (the canvas tells; tests may set it).
    bool contextualClick = false;
    int getClickCount() const { return clickCount; }
    // The tick counter (1/60 s) the click counting reads; tests replace it.
    std::function<qint64()> tickCount;

    // ==== Content (FormattedTextContent.cpp) ====

    virtual void setXML(const QString& text);
    // The same from a script file's bytes (FTDocument::setXMLData).
    void setXMLData(const QByteArray& data);
    // Replaces the content by RTF, taking over its styles, page size and margins; updates are
    // held meanwhile and the document recomposed and redrawn once. A reading error leaves one
    // empty paragraph, restores the update hold and is rethrown.
    void setRTF(const QByteArray& text);
    void setRTF(const QString& text);
    virtual void setText(const QString& text);
    // A file's content as Import reads it, chosen by the file's extension (any letter case):
    // "rtf" as RTF from its bytes, "tl4s" and "tl5s" as engine XML, anything else as text.
    // The old content goes first; reading errors pass on.
    void importContent(const QByteArray& data, const QString& extension);
    virtual void deleteAll();
    virtual void insertText(const QString& text);
    virtual void insertXML(const QString& text);
    // RTF at the caret (NUL bytes removed), replacing the selection; reading errors pass on.
    virtual void insertRTF(const QByteArray& text);
    void insertRTF(const QString& text) { insertRTF(text.toUtf8()); }
    virtual void insertPicture(const std::shared_ptr<Picture>& picture, const QString& file);
    virtual void insertFTPicture(const std::shared_ptr<FTPicture>& picture);
    virtual void insertObject(const std::shared_ptr<FTObject>& object);
    virtual void insertTab(int count);
    virtual void insertPageBreak();
    virtual void insertCustomObject(const std::shared_ptr<FTObject>& object, const QString& undoName);
    virtual void deleteSelected();
    virtual void saveUndoDelete(const QString& undoName);
    virtual void setSelectStyleBinding();
    virtual void findInsertionReferences(std::shared_ptr<FTCharacterStyle>& style,
                                         std::shared_ptr<class FTStyleRun>& run);
    // With a selection: deselects everything and redraws (compose hint 2); else nothing.
    virtual void deselectAll();
    virtual void selectAll();

    // ==== Formatting commands (FormattedTextFormatting.cpp) ====
    // Character commands act on the selection, else on the word at the caret, else on the
    // typing style binding; each records one named step, raises TextChanged and redraws.
    // Nothing on a read-only control.

    virtual void changeBackgroundColor();
    virtual void changeBackgroundColor(const Color& colour);
    virtual void changeBoldStyle();
    virtual void changeCharacterStyle(int styleId);
    virtual void changeFont(const QString& name);
    virtual void changeItalicStyle();
    virtual void changeMark();
    virtual void changeMark(const Color& colour);
    virtual void changePlainStyle();
    virtual void changeSize(int size);
    virtual void changeStrikeThrough();
    virtual void changeSubscript();
    virtual void changeSuperscript();
    virtual void changeTextColor(const Color& colour);
    virtual void changeUnderlineStyle();
    // Paragraph commands over the selected paragraphs (the caret's without a selection).
    virtual void changeLeftAlignment();
    virtual void changeCenterAlignment();
    virtual void changeRightAlignment();
    virtual void changeLineSpacing(double spacing);
    virtual void changeParagraphBackgroundColor();
    virtual void changeParagraphBackgroundColor(const Color& colour);
    virtual void setParagraphStyle(int styleId);
    // Indents and spacing (inches) when isValidParagraphMargins holds; no read-only test.
    virtual void changeParagraphMarigns(FTParagraph* paragraph, double firstIndent, double leftMargin,
                                        double rightMargin, double beforeSpace, double afterSpace);
    virtual void changeParagraphMarigns(int first, int last, double firstIndent, double leftMargin,
                                        double rightMargin, double beforeSpace, double afterSpace);
    // Page margins and size (inches); nothing when unchanged; no read-only test.
    virtual void setMargins(double left, double right, double top, double bottom);
    virtual void setPageSize(double width, double height);
    virtual void changeMarginGuides(bool show);
    // The first line of a paragraph with these margins (inches) fits the page's text area.
    virtual bool isValidParagraphMargins(double leftMargin, double rightMargin, double firstIndent);
    // The document's answers for the selection (mixed: 0, "", 0.0; colours set uniform).
    virtual int selectionAlignment();
    virtual Color selectionBackgroundColor(bool& uniform);
    virtual bool selectionBold(bool mode);
    virtual Color selectionFontColor(bool& uniform);
    virtual QString selectionFontName();
    virtual int selectionFontSize();
    virtual bool selectionItalic(bool mode);
    virtual double selectionLineSpacing();
    virtual bool selectionMarked(bool mode);
    virtual bool selectionStrikethrough(bool mode);
    virtual bool selectionSubscript(bool mode);
    virtual bool selectionSuperscript(bool mode);
    virtual bool selectionUnderline(bool mode);
    virtual void selectSegment(const FTInsertionOffset& start, const FTInsertionOffset& end);
    virtual void selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset);

    // ==== Edit menu, contextual menu and clipboard (FormattedTextClipboard.cpp) ====

    // Undo and Redo: FormattedTextUndo.cpp.
    virtual void editCutAction();
    virtual void editCopyAction();
    virtual void editPasteAction();
    virtual void editClearAction();
    // The selection onto the system clipboard: "FTCx", and "RTF " with text, or the picture
    // in resize mode at its stored size.
    virtual void copySelected();
    virtual bool isCutActionAvailable();
    virtual bool isCopyActionAvailable();
    virtual bool isPasteActionAvailable();
    virtual bool isClearActionAvailable();
    // Enables the Edit items that are available (never disables), names Undo and Redo, then
    // raises EnableMenuItems.
    virtual void callEnableMenuItems();
    // false (focus gained): saves the six Edit items' auto-enable and switches it off;
    // true (focus lost): gives it back.
    virtual void setEditMenuAutoEnable(bool enable);
    // Runs the Edit item's action; true for the six Edit items (also when nothing happens).
    virtual bool handleMenuCommand(const QString& name);
    // The contextual menu at a control point: the picture under it first, then the owner.
    virtual bool callConstructContexualMenu(QMenu* base, int x, int y);
    virtual bool callContextualMenuAction(QAction* hitItem);
    // The contextual menu closed (or none was built): the press that asked for it is over,
    // its release having gone to the menu, so keys are typed again.
    void endContextualClick();
    // The six saved auto-enable settings: Undo, Redo, Cut, Copy, Paste, Clear.
    bool editMenuAutoEnableState[6] = {false, false, true, true, true, true};

    // ==== Dragging out, the drag rectangle and drops (FormattedTextDrag.cpp, FormattedTextDrop.cpp) ====

    // A process-unique number naming this control in its drags.
    int getHandle() const { return handle; }
    // The selection's (or the resize picture's) rectangle in window coordinates, clipped to
    // the visible text area; the control's bounds without a selection.
    virtual void findSelectionRectangle(int& x, int& y, int& width, int& height);
    // Drags the selection out; in test mode fills and returns an FTTestDragItem without
    // dragging. Null when DragAndDrop is off.
    virtual std::shared_ptr<DragItem> handleContentDrag(int x, int y, bool test);
    virtual void handlePictureDrag(int x, int y);
    // After a platform drag: the press ends as a release without click handling.
    void endDragPress(int x, int y);
    // Registers the drop kinds once, unless read-only or without DragAndDrop.
    virtual void setUpAcceptDrops();
    bool acceptsDrops() const { return dropsAccepted; }
    // The drag hover: holds updates from enter to leave or drop (the hold found comes back).
    virtual bool callDragEnter(DragItem* item, int action);
    virtual void callDragExit(DragItem* item, int action);
    virtual void callDrop(DragItem* item, int action);
    // Gives back the hold the drag hover found (nothing when none is kept).
    void releaseDragHold();
    // A drop at the pointer; (x, y) is read from the surface's pointer position.
    virtual void callDropObject(DragItem* item, int action);
    // The same at a given control point (the canvas passes the drop event's place).
    virtual void callDropObjectAt(DragItem* item, int action, int x, int y);
    // Inserts a dropped picture, ".txt" or ".rtf" file at the caret; false for other files.
    virtual bool handleFolderDrop(const QString& file, const FTInsertionOffset& position);
    virtual void handleMoveContent(FTInsertionOffset start, FTInsertionOffset end, FTInsertionOffset drop);
    virtual void handleMovePicture(FTInsertionOffset pictureEnd, FTInsertionOffset drop);
    // Gives the paragraph at index the attributes and marks it for layout; nothing without one.
    // The first paragraph takes no page break.
    void setParagraphAttributesAt(int paragraph, const FTUtilities::ParagraphFormat& attributes);
    // The document's first paragraph never opens a page: a page break an insertion gave it goes.
    void keepFirstParagraphOffPage();
    // Largest text or RTF file a drop reads.
    static constexpr qint64 kMaxDroppedFileSize = 64LL * 1024 * 1024;

    // ==== Undo and Redo (FormattedTextUndo.cpp) ====

    // Unless read-only: the history's Undo or Redo, TextChanged, an immediate update.
    virtual void editUndoAction();
    virtual void editRedoAction();
    // False while read-only, else whether the history has a step to undo or redo.
    virtual bool isUndoActionAvailable() const;
    virtual bool isRedoActionAvailable() const;
    // The Edit menu's captions: "&Undo " and the step's name trimmed, "&Undo" when there is
    // nothing to undo (likewise "&Redo").
    QString undoMenuText() const;
    QString redoMenuText() const;

    // ==== Picture hooks of the document ====

    // The page holding picture (null when none) and the picture's top-left corner as drawn;
    // false with (0, 0) when no page holds it.
    bool findPictureCoordinates(FTPicture* picture, std::shared_ptr<FTPage>& page, int& x, int& y);
    // Raises InsertImage; true when the owner took care of the picture.
    bool checkPicture(FTPicture* picture) { return InsertImage(picture); }

    // ==== Style binding ====

    // For a text run, styleBinding becomes a new character style made from the run; for
    // null it is cleared; any other item leaves it as it is.
    void setStyleBinding(FTObject* item);
    // The formatting new text takes (null when none).
    std::shared_ptr<FTCharacterStyle> styleBinding;
    std::shared_ptr<FTCharacterStyle> getCurrentStyleBinding() const { return styleBinding; }

    // ==== Events to the owner, in the order of the control's event table ====

    Event<void()> Close;
    Event<bool(QMenu* base, int x, int y)> ConstructContextualMenu;
    Event<bool(QAction* hitItem)> ContextualMenuAction;
    Event<std::shared_ptr<FTParagraphStyle>()> DefaultParagraphStyle;
    Event<void(int x, int y)> DoubleClick;
    Event<bool(DragItem* item, int action)> DragEnter;
    Event<void(DragItem* item, int action)> DragExit;
    Event<void(FTParagraphProxy* slice, FTLine* line, Graphics& g, bool withBeforeSpace,
               int firstIndentWidth, int page, double x, double y, int left, int right, int alignment,
               bool printing, double printScale)>
        DrawLine;
    Event<void(const QString& file, const FTInsertionOffset& position)> DropFolderItem;
    Event<bool(DragItem* item, int action)> DropObject;
    Event<void()> EnableMenuItems;
    Event<FTScrollbar*()> GetHorizontalScrollbar;
    Event<FTScrollbar*()> GetVerticalScrollbar;
    Event<void()> GotFocus;
    Event<bool(FTPicture* picture)> InsertImage;
    Event<void(const FTInsertionOffset& previous, const FTInsertionOffset& current)> InsertionPointChanged;
    Event<bool(const QString& key)> KeyDown;
    Event<void(QString& key)> KeyPress;
    Event<void()> LostFocus;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseDrag;
    Event<void()> MouseEnter;
    Event<void()> MouseExit;
    Event<void(int x, int y)> MouseMove;
    Event<void(int x, int y)> MouseUp;
    Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    Event<std::unique_ptr<FTDocument>()> NewDocument;
    Event<std::shared_ptr<FTPage>()> NewPage;
    Event<void()> Open;
    Event<void(Graphics& g)> Paint;
    Event<bool()> PasteAction;
    Event<void(Graphics& g)> PostDisplayDraw;
    Event<void(Graphics& g, FTPage* page, bool printing, double scale)> PostPageDraw;
    Event<void(Graphics& g)> PreDisplayDraw;
    Event<void(Graphics& g, FTPage* page, bool printing, double scale)> PrePageDraw;
    Event<void(int y, int x)> ScrollChanged;
    Event<void()> SelectionChanged;
    Event<void(int x, int y)> SingleClick;
    Event<std::vector<FTSpellCheckWord>(const QString& text)> SpellCheckParagraph;
    Event<bool(const QString& word)> SpellCheckWord;
    Event<void()> TextChanged;
    Event<void(int x, int y)> TripleClick;
    Event<void(XmlElement* element)> UnrecognizedXmlObject;
    Event<void(const QByteArray& data, FTBase* object)> XmlDecodeTag;
    Event<QString(FTBase* object)> XmlEncodeTag;
    Event<std::shared_ptr<FTObject>(XmlElement* element)> XmlObjectCreate;

    // ==== Raising operations (engine objects reach the owner only through these) ====

    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle();
    void callDrawLine(FTParagraphProxy* slice, FTLine* line, Graphics& g, bool withBeforeSpace,
                      int firstIndentWidth, int page, double x, double y, int left, int right, int alignment,
                      bool printing, double printScale) {
        DrawLine(slice, line, g, withBeforeSpace, firstIndentWidth, page, x, y, left, right, alignment, printing,
                 printScale);
    }
    // Raised only once the control is initialised.
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& current);
    virtual void callMouseEnter() { MouseEnter(); }
    // Shows the pointer and resets it to the arrow first.
    virtual void callMouseExit();
    // Shows the pointer first.
    virtual void callMouseMove(int x, int y);
    std::shared_ptr<FTPage> callNewPage() { return NewPage(); }
    void callPrePageDraw(Graphics& g, FTPage* page, bool printing, double scale) {
        PrePageDraw(g, page, printing, scale);
    }
    void callPostPageDraw(Graphics& g, FTPage* page, bool printing, double scale) {
        PostPageDraw(g, page, printing, scale);
    }
    void callSelectionChangedEvent() { SelectionChanged(); }
    // The owner's misspelled words of text (positions from 1); empty when unhandled.
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text) {
        return SpellCheckParagraph(text);
    }
    void callTextChanged() { TextChanged(); }
    void callUnrecognizedXmlObject(XmlElement* element) { UnrecognizedXmlObject(element); }
    // When text is not empty and XmlDecodeTag is handled, raises it with the Base64
    // decoding of text (the bytes, no encoding declared) and object.
    void callXmlDecodeTag(const QString& text, FTBase* object);
    // The owner's tag text for object; "" when unhandled.
    QString callXmlEncodeTag(FTBase* object);
    // The owner's item for an element no item class reads; null when none.
    // A chart for an "FTCustomChart" element (any letter case; null when its picture size is
    // not acceptable), else the owner's XmlObjectCreate answer.
    std::shared_ptr<FTObject> callXmlObjectCreate(XmlElement* element);

protected:
    // The control's own handlers of its Open and GetHorizontalScrollbar events; a subclass
    // that handles them itself overrides these.
    virtual void callOpen() { Open(); }
    virtual FTScrollbar* callGetHorizontalScrollbar() { return GetHorizontalScrollbar(); }
    virtual FTScrollbar* callGetVerticalScrollbar() { return GetVerticalScrollbar(); }

    // The opening's scroll-bar allowances b (vertical) and d (horizontal).
    int verticalAllowance() const;
    int horizontalAllowance() const;

    std::unique_ptr<FTDocument> doc;
    std::unique_ptr<FTCUndoManager> undo;
    bool initialized = false;
    bool opening = false; // between the start of open() and initialized
    bool focusState = false;
    bool inhibitScroll = false;
    int lastParagraphCount = -1;
    FTScrollbar* hScrollbar = nullptr; // owned by the owner
    FTScrollbar* vScrollbar = nullptr;
    std::unique_ptr<FTInsertionPointTimer> insertionPointTimer;
    std::unique_ptr<FTUpdateTimer> updateTimer;
    int lastXDisplayPosition = -100000;
    int lastYDisplayPosition = -100000;
    bool cursorVisible = true;
    int tripleClickTime = 0;
    int keyStrokesTotal = 0;
    double keyTimeTotal = 0;
    int updateCallsTotal = 0;
    double updateTimeTotal = 0;
    // Mouse selection anchors; made by open().
    std::optional<FTInsertionOffset> anchorLeft, anchorRight, anchorOffset, lastEndPosition;
    std::optional<FTInsertionOffset> currentInsertionOffset, imageResizeOffset, contextualInsertionOffset;
    bool inMouseDrag = false;
    bool inMouseDownEvent = false;
    bool inDragAndDrop = false;
    // The press landed on the selection, which it kept so that it can be dragged.
    bool pressOnSelection = false;
    int anchorType = 0;
    int clickCount = 0;
    std::optional<FTInsertionOffset> lastClickOffset;
    qint64 mouseDownStartTime = -1;
    qint64 absoluteMouseDownTime = 0;
    int mouseDownX = 0, mouseDownY = 0, mouseDragX = 0, mouseDragY = 0;
    std::shared_ptr<FTPicture> currentResizePicture;
    std::shared_ptr<FTPicture> targetResizePicture;
    std::shared_ptr<class FTCustom> targetCustomObject;
    std::shared_ptr<FTPicture> targetContextualMenuPicture;
    // Nonzero while an input path of the control records its own step around an insertion,
    // which then keeps the history.
    int recordingOwnStep = 0;
    // Holds the control's updates while it lives, then gives back the hold it found.
    struct UpdateHold {
        explicit UpdateHold(FormattedText& c) : control(c), held(c.setInhibitUpdates(true)) {}
        ~UpdateHold() { control.setInhibitUpdates(held); }
        UpdateHold(const UpdateHold&) = delete;
        UpdateHold& operator=(const UpdateHold&) = delete;
        FormattedText& control;
        bool held;
    };
    struct OwnStep {
        explicit OwnStep(FormattedText& c) : control(c) { ++control.recordingOwnStep; }
        ~OwnStep() { --control.recordingOwnStep; }
        FormattedText& control;
    };
    // An owner's edit that records no step empties the history (never during an own step).
    void clearHistoryForOwnerEdit();
    // The hold a drag hover found when it entered.
    std::optional<bool> dragHold;
    bool dropsAccepted = false;
    int handle = 0;

private:
    // A whole load by read, with updates held and the undo history and selection cleared.
    void loadXml(const std::function<void(FTDocument&)>& read);

    ControlSurface* surface = nullptr;
    std::shared_ptr<Picture> displayPicture;
    std::unique_ptr<Graphics> displayGraphics;

    // The caret as the last draw left it: its line, the pixels beneath it, the phase shown,
    // and what the line depends on, so a blink can toggle it while all of that holds.
    struct CaretOverlay {
        bool pending = false; // placed in a page not yet on the display
        int x = 0, top = 0, bottom = 0;
        bool apart = false;  // drawn over the display, not inside its page
        bool placed = false; // on the display at (x, top)..(x, bottom)
        bool shown = false;
        QImage under;
        const Picture* display = nullptr;
        bool eligible = false;
        int paragraph = -1, offset = -1, slice = -1;
        bool bias = false;
        Color color;
    };
    CaretOverlay caretOverlay;
    // Puts back the pixels under a caret shown on the display; false when none is shown.
    bool clearCaret();
    bool caretEligible() const;
    void finishCaret(Graphics& g);
    // Draws or clears the caret on the kept display; false when the display must be drawn anew.
    bool toggleCaret(bool show);

    // What decides a frame's pixels besides the pages' records.
    struct FrameState {
        const FTDocument* document = nullptr;
        const Picture* display = nullptr;
        const Picture* page = nullptr;
        int mode = 0;
        double zoom = 0, scale = 0;
        int x = 0, y = 0, alignment = 0;
        int width = 0, height = 0;
        Color pageColor, invisiblesColor, background;
        bool focus = false, selected = false, invisibles = false, pilcrows = false;
        bool operator==(const FrameState&) const = default;
    };
    FrameState frameState() const;
    // Whether a frame in state may draw changes only over the last one.
    bool mayDrawChangesOnly(const FrameState& state) const;
    bool changesOnly = false;
    bool lastFrameFinished = false;
    FrameState lastFrame;
    // The records of the last frame's pages, and those of the frame being drawn.
    std::vector<FTDrawnPage> lastPages, framePages;
    QRect drawnArea;

    QString mDefaultFont;
    int mDefaultFontSize = 0;
    double mDefaultTabStop = 0.5;
    double displayScale = 1.0;
};
