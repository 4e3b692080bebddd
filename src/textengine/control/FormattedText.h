#pragma once
// The rich-text control's model side: it owns one document, holds the control's settings
// and raises the events through which engine objects reach the owner. A view (widget) sits
// beside it and calls it; nothing here paints or depends on Qt Widgets.
#include "platform/Color.h"
#include "platform/Event.h"
#include "textengine/paragraph/FTSpellCheckWord.h"

#include <QByteArray>
#include <QString>

#include <Qt>

#include <memory>
#include <optional>
#include <vector>

class FTBase;
class FTLine;
class FTObject;
class FTPage;
class FTParagraphProxy;
class XmlElement;
class Graphics;
class FTDocument;
class FTCharacterStyle;
class FTParagraphStyle;
class FTInsertionOffset;
class FTPicture;
class Picture;

class FormattedText {
public:
    // Readies FTUtilities' measuring and creates the control's own document. Raises no event.
    FormattedText();
    virtual ~FormattedText();
    FormattedText(const FormattedText&) = delete;
    FormattedText& operator=(const FormattedText&) = delete;

    // The control's document; owned by the control, never null.
    FTDocument* getDoc() const { return doc.get(); }
    // The owner's document for this control: a second step after construction raises
    // NewDocument; a document the owner returns (made for this control) replaces the
    // control's own, which is dropped. Nothing changes when the owner gives none.
    Event<std::unique_ptr<FTDocument>(FormattedText* control)> NewDocument;
    void callNewDocument();

    // ---- Settings ----

    // Font name for text that names none ("" until set).
    QString DefaultFont() const { return mDefaultFont; }
    // Stores checkFontName(name).
    void setDefaultFont(const QString& name);
    // Points; 0 until set.
    int DefaultFontSize() const { return mDefaultFontSize; }
    // Stores points, or 12 when points is not positive.
    void setDefaultFontSize(int points);
    // Text colour of the default paragraph style the document builds itself.
    Color DefaultTextColor = Color::black();

    // ---- View state and settings the inline items read ----

    // Zoom for painting on the screen: 1 is 72 pixels per inch of the model.
    double getDisplayScale() const { return displayScale; }
    // Stores scale; not positive gives 1.
    void setDisplayScale(double scale) { displayScale = scale > 0 ? scale : 1.0; }
    // True while the control has the keyboard focus.
    bool getFocusState() const { return focusState; }
    void setFocusState(bool focused) { focusState = focused; }
    // The control's mouse cursor, set by a picture in resize mode; none is the standard arrow.
    std::optional<Qt::CursorShape> MouseCursor;
    // A control point as a page index and a point on that page (pixels at the display scale;
    // at a zoom below 1, pixels at scale 1), from the scroll position, the zoom and the
    // alignment offset; fractions dropped (FormattedTextDisplay.cpp).
    void convertDisplayToPageCoordinates(int x, int y, int& page, int& pageX, int& pageY) const;
    // Markers for invisible characters (a tab's ".") are drawn on the screen.
    bool ShowInvisibles = false;
    // Colour of the invisible-character markers and the paragraph mark.
    Color InvisiblesColor = Color(128, 128, 128);
    // The misspelling line: pen 1 x 2, colour (255, 127, 127), from (x1, y1) to (x2, y2);
    // the settings stay on g.
    void drawMisspelledIndicator(Graphics& g, int x1, int y1, int x2, int y2);

    // ---- Settings the paragraphs read: view mode, pictures, selection, spelling ----

    // View mode: 0 page view, 3 single view (every paragraph laid out as one line).
    int Mode = 0;
    bool isPageViewMode() const { return Mode == 0; }
    bool isSingleViewMode() const { return Mode == 3; }

    // ---- What the document reads for its page setup (document core) ----

    bool isNormalViewMode() const { return Mode == 1; }
    bool isEditViewMode() const { return Mode == 2; }
    // The area around the pages; the document derives its page border shades from it.
    Color BackgroundColor = Color(0xA0, 0xAD, 0xCD);
    // The margin guides the document draws.
    Color MarginGuideColor = Color(0xCA, 0xCA, 0xCA);
    bool ShowMarginGuides = false;
    // The zoom: display pixels per pixel at scale 1 (may be below 1, unlike the display scale).
    double getScale() const { return zoomScale; }
    double zoomScale = 1.0;
    // Size of the display picture, pixels.
    int getDisplayWidth() const { return displayWidth; }
    int getDisplayHeight() const { return displayHeight; }
    int displayWidth = 1;
    int displayHeight = 1;
    // Scroll position of the display, pixels.
    int getXDisplayPosition() const { return xDisplayPosition; }
    int getYDisplayPosition() const { return yDisplayPosition; }
    int xDisplayPosition = 0;
    int yDisplayPosition = 0;
    // While false, paragraphs drop pictures and custom objects offered to them.
    bool AllowPictures = true;
    // While false, the paragraphs' background update does nothing.
    bool AllowBackgroundUpdates = true;
    // While true, selecting changes nothing.
    bool InhibitSelections = false;
    // Spelling is checked as the user types.
    bool SpellCheckWhileTyping = false;
    // The owner's misspelled words of text (positions from 1); empty when unhandled.
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const QString& text) {
        return SpellCheckParagraph(text);
    }
    Event<std::vector<FTSpellCheckWord>(const QString& text)> SpellCheckParagraph;
    // The deferred update: compose the document and/or redraw; hint 1 after a mouse
    // selection, 2 after deselectAll, else 0. Counts requests until the view exists.
    void update(bool compose, bool redraw, int hint);
    int updateRequests = 0;

    // ---- Line drawing and item hooks of the paragraphs ----

    // Paragraph marks may be drawn.
    bool ShowPilcrows = false;
    // Raised by a laid-out line before it draws itself; nothing the owner does changes it.
    Event<void(FTParagraphProxy* slice, FTLine* line, Graphics& g, bool withBeforeSpace,
               int firstIndentWidth, int page, double x, double y, int left, int right, int alignment,
               bool printing, double printScale)>
        DrawLine;
    void callDrawLine(FTParagraphProxy* slice, FTLine* line, Graphics& g, bool withBeforeSpace,
                      int firstIndentWidth, int page, double x, double y, int left, int right, int alignment,
                      bool printing, double printScale) {
        DrawLine(slice, line, g, withBeforeSpace, firstIndentWidth, page, x, y, left, right, alignment, printing,
                 printScale);
    }
    // The owner's item for an element no item class reads; null when none.
    Event<std::shared_ptr<FTObject>(XmlElement* element)> XmlObjectCreate;
    // A chart for an "FTCustomChart" element (any letter case; null when its picture size is
    // not acceptable), else the owner's XmlObjectCreate answer.
    std::shared_ptr<FTObject> callXmlObjectCreate(XmlElement* element);
    // Told of an element that no one turned into an item; it is skipped.
    Event<void(XmlElement* element)> UnrecognizedXmlObject;
    void callUnrecognizedXmlObject(XmlElement* element) { UnrecognizedXmlObject(element); }

    // name trimmed; "", "System" and "SmallSystem" (any case) give "Arial".
    static QString checkFontName(const QString& name);

    // ---- Raising operations ----

    // The owner's default paragraph style; null when the owner gives none.
    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle();
    // The owner's tag text for object; "" when unhandled.
    QString callXmlEncodeTag(FTBase* object);
    // When text is not empty and XmlDecodeTag is handled, raises it with the Base64
    // decoding of text (the bytes, no encoding declared) and object.
    void callXmlDecodeTag(const QString& text, FTBase* object);

    // ---- Style binding ----

    // For a text run, styleBinding becomes a new character style made from the run; for
    // null it is cleared; any other item leaves it as it is.
    void setStyleBinding(FTObject* item);
    // The formatting new text takes (null when none).
    std::shared_ptr<FTCharacterStyle> styleBinding;
    // The typing style binding itself (null when none).
    std::shared_ptr<FTCharacterStyle> getCurrentStyleBinding() const { return styleBinding; }

    // ---- Caret and selection reports (the document's caret and selection call these) ----

    // Raises InsertionPointChanged with the caret's previous and new places (the caret's
    // own objects, valid during the call).
    void callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& current) {
        InsertionPointChanged(previous, current);
    }
    Event<void(const FTInsertionOffset& previous, const FTInsertionOffset& current)> InsertionPointChanged;
    // Raises SelectionChanged after the document recorded a new selection range.
    void callSelectionChangedEvent() { SelectionChanged(); }
    Event<void()> SelectionChanged;

    // ==== What composition asks of the control (FTDocumentCompose.cpp uses these) ====

    // Sets the zoom and the display scale (the zoom, but 1 below 1); nothing in edit or single
    // view or for scale <= 0. With update it also refits the page picture, rescales the
    // document and asks for a redraw; without, it only stores the two values.
    void setScale(double scale, bool update);
    // The next draw repaints the whole page area, not only the changed text.
    void invalidateBackground() { backgroundInvalid = true; }
    bool backgroundInvalid = false;
    // The owner's page object for a new page; null when the owner gives none.
    Event<std::shared_ptr<FTPage>()> NewPage;
    std::shared_ptr<FTPage> callNewPage() { return NewPage(); }

    // ==== end of composition block ====

    // ==== Display, printing and picture hooks the document's drawing uses ====
    // (FormattedTextDisplay.cpp)

    // The scroll bar as the document sees it: value and maximum in display pixels.
    struct ScrollBar {
        int Value = 0;
        int Maximum = 0;
    };
    ScrollBar& getVScrollbar() { return vScrollbar; }
    ScrollBar vScrollbar;
    // The display picture (getDisplayWidth() x getDisplayHeight(), made anew when that size
    // changed) and a drawing context on it; both owned by the control.
    Picture& getDisplayPicture();
    Graphics& getDisplay();
    // Whether the display position changed since the last completed draw; drawing code
    // clears it with setDisplayMoved(false) when a draw is done.
    bool displayMoved() const { return displayMovedFlag; }
    void setDisplayMoved(bool moved) { displayMovedFlag = moved; }
    bool displayMovedFlag = true;
    // x at which the page's left edge is drawn on the display, pixels.
    int xDisplayAlignmentOffset = 0;
    // Suspends (true) or resumes redrawing; returns the previous state.
    bool setInhibitUpdates(bool inhibit) {
        const bool previous = inhibitUpdates;
        inhibitUpdates = inhibit;
        return previous;
    }
    bool inhibitUpdates = false;
    // Read-only controls show no caret and never enter picture resize mode.
    bool ReadOnly = false;
    Color CaretColor = Color::black();
    // The page holding picture (null when none) and the picture's top-left corner as drawn;
    // false with (0, 0) when no page holds it.
    bool findPictureCoordinates(FTPicture* picture, std::shared_ptr<FTPage>& page, int& x, int& y);
    // Raises InsertImage; true when the owner took care of the picture.
    bool checkPicture(FTPicture* picture) { return InsertImage(picture); }
    Event<bool(FTPicture* picture)> InsertImage;
    // Raised around the slices of every page drawn (printing: the printer's graphics).
    void callPrePageDraw(Graphics& g, FTPage* page, bool printing, double scale) {
        PrePageDraw(g, page, printing, scale);
    }
    void callPostPageDraw(Graphics& g, FTPage* page, bool printing, double scale) {
        PostPageDraw(g, page, printing, scale);
    }
    Event<void(Graphics& g, FTPage* page, bool printing, double scale)> PrePageDraw;
    Event<void(Graphics& g, FTPage* page, bool printing, double scale)> PostPageDraw;

    // ==== end of display block ====

    // ---- Events to the owner ----

    Event<std::shared_ptr<FTParagraphStyle>()> DefaultParagraphStyle;
    Event<void(const QByteArray& data, FTBase* object)> XmlDecodeTag;
    Event<QString(FTBase* object)> XmlEncodeTag;

private:
    std::unique_ptr<FTDocument> doc;
    std::shared_ptr<Picture> displayPicture;
    std::unique_ptr<Graphics> displayGraphics;
    QString mDefaultFont;
    int mDefaultFontSize = 0;
    double displayScale = 1.0;
    bool focusState = false;
};
