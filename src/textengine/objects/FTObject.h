#pragma once
// Base of every inline item of a paragraph (text runs, tabs, pictures and the custom objects
// below pictures). It keeps the item's place in its paragraph and its laid-out line, its
// selection, its decoration and id, writes the attributes all items share, and raises the
// item events through which each kind supplies its metrics and painting.
//
// Positions inside an item are 1-based; an item of length 0 ends one before it starts.
// Widths and heights are pixels at the given scale (1 = 72 per inch).
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Text.h"
#include "textengine/objects/FTBase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class FTCharacterStyle;
class Graphics;
class MenuItem;
class RTFWriter;
class XmlElement;

class FTObject : public FTBase, public std::enable_shared_from_this<FTObject> {
public:
    // Draws an id from FTUtilities::getNewID when newId holds (else id 0, as for clones that
    // receive their id through copy), then binds to control. Throws NilObjectException for a
    // null control.
    FTObject(FormattedText* control, bool newId);
    // As above, then reads the base attributes ("bc", "bcd", "mc", "m", "st", "tc", "u") from
    // element. The "tg" attribute is not decoded here (constructors raise no owner event):
    // call readXmlTag(element) right after construction; the fromXml factories of the item
    // kinds do. Throws NilObjectException for a null element.
    FTObject(FormattedText* control, XmlElement* element, bool newId);
    // Items are shared by pointer; the event handlers capture this, so no copies.
    FTObject(const FTObject&) = delete;
    FTObject& operator=(const FTObject&) = delete;
    ~FTObject() override;

    // Passes element's "tg" with this item to the control's callXmlDecodeTag (nothing when
    // absent). Throws NilObjectException without a control.
    void readXmlTag(XmlElement* element);

    // ---- Item events: the item kind fills them in; unhandled ones give 0, False, nothing ----

    // The two drawing events, which picture items raise too.
    using PaintBackgroundEvent = Event<void(Graphics& g, int x, int topY, int lineLeft, int rightEdge, double top,
                                            double height, bool printing, double scale)>;
    using PaintForegroundEvent = Event<void(Graphics& g, int x, int baselineY, int lineLeft, int rightEdge,
                                            double spaceBefore, double spaceAfter, bool printing, double scale)>;

    struct Hooks {
        Event<double(double scale)> Ascent;
        Event<bool(MenuItem* base, int x, int y)> ConstructContextualMenu;
        Event<bool(MenuItem* item)> ContextualMenuAction;
        Event<double(double scale)> Height;
        PaintBackgroundEvent PaintBackground;
        PaintForegroundEvent PaintForeground;
        // x: distance from the line's start at which the item begins, pixels at scale.
        Event<double(int first, int last, double scale, double x)> PartialWidth;
        Event<void()> ScaleChanged;
        Event<double(double scale, double x)> Width;
    };
    // The events, made when first asked for: most items never have one set, and a long
    // script holds many thousands of items.
    Hooks& hooks();
    // The events when they were ever asked for; null otherwise.
    const Hooks* existingHooks() const { return hooks_.get(); }

protected:
    // The fields are grouped by size, pointers first and 4-byte ones last: a long script holds
    // many thousands of items, and a kind's own small fields fill the space after the last.
    std::unique_ptr<Hooks> hooks_;
    // Where the item was last drawn and its selection rectangle last painted; made at the
    // first drawing, as most items of a long script are never on the screen.
    struct DrawnPlace {
        int page = 0;
        int x = -11;
        int y = 0;
        int selectX = 0;
        int selectY = 0;
        int selectWidth = 0;
        int selectHeight = 0;
    };
    std::unique_ptr<DrawnPlace> drawn_;

public:
    // ---- Raising the events ----

    virtual bool callConstructContextualMenu(MenuItem* base, int x, int y);
    virtual bool callContextualMenuAction(MenuItem* item);
    virtual void callScaleChanged();

    // ---- Decoration ----

    // The background is no longer painted; the colour stays stored.
    virtual void changeBackgroundColor();
    // Paints colour behind the item.
    virtual void changeBackgroundColor(const Color& colour);
    virtual void changeColor(const Color& colour);
    // Removes the markup line.
    virtual void changeMark();
    // A markup line in colour.
    virtual void changeMark(const Color& colour);
    // Style codes: 0 plain (underline, strikethrough off, black text; mark and background
    // kept), 3 underline, 4 strikethrough; 1, 2, 5, 6 belong to text runs.
    virtual void changeStyle(int code, bool on);
    // Underline, strikethrough and mark off.
    virtual void clearLines();
    virtual bool hasLines() const;
    // Takes the style's background colour when the style defines one; nothing for null.
    virtual void updateWithStyle(const FTCharacterStyle* style);
    virtual bool useBackgroundColor() const;
    virtual Color getBackgroundColor() const;
    // Fill of a selected non-text item: the highlight colour with the focus, else light grey
    // (218, 218, 218); each channel lowered by 50 (not below 0) over an own background.
    virtual Color getObjectColor() const;

    // ---- Positions ----

    // Paragraph position of the first character; the end follows from getLength.
    virtual void setPosition(int position);
    // setPosition for an item of length characters (its getLength), as a paragraph's walk
    // over its items places them.
    void placeAt(int position, int length) {
        startPosition = position;
        endPosition = position + length - 1;
    }
    // Read where they lie, without a call through the item's table: a walk over a long
    // paragraph touches no more of each item than these.
    int getStartPosition() const { return startPosition; }
    int getEndPosition() const { return endPosition; }
    // Position in the laid-out line, from 0.
    virtual void setLinePosition(int position);
    virtual int getStartLinePosition() const;
    virtual int getEndLinePosition() const;
    // Characters; 1 in the base (a non-text item is one character).
    virtual int getLength() const;
    // The last character, counted from first, that fits in width pixels at scale 1; 0 in the
    // base: nothing fits.
    virtual int seekEndPosition(int first, double width);
    virtual void setTrimSide(int side);
    virtual int getTrimSide() const;
    // Clears cached metrics; nothing in the base.
    virtual void reset() {}

    // ---- Selection (1-based within the item, both ends included; -1 none) ----

    virtual void selectAll();
    // An impossible range (last < first, last <= 0, first > length) clears the selection;
    // last is not limited to the length.
    virtual void selectSegment(int first, int last);
    virtual void deselectAll();
    virtual void clearSelection();
    virtual void setEmptySelect(bool flag);
    virtual bool isSelected() const;
    // The empty-selection mark alone (an item of length 0 marked as selected).
    bool isEmptySelected() const { return emptySelect; }
    virtual bool isFirstPositionSelected() const;
    virtual bool isLastPositionSelected() const;
    virtual void getSelection(int& start, int& end) const;
    // The selection rectangle last painted.
    virtual void saveSelectDimensions(int x, int y, int width, int height);
    virtual void getSelectionDimensions(int& x, int& y, int& width, int& height) const;

    // ---- Removing and inserting characters (the base adjusts only the selection) ----

    // Removes characters 1 to position - 1.
    virtual void deleteLeft(int position);
    // Removes characters first to last.
    virtual void deleteMid(int first, int last);
    // Keeps characters 1 to position.
    virtual void deleteRight(int position);
    // Removes the character at a paragraph position; nothing in the base.
    virtual void deleteText(int position);
    // Inserts text at a paragraph offset; nothing in the base.
    virtual void insertText(int offset, const Text& text);

    // ---- Text of the item (a non-text item in the base) ----

    // With flag one U+0000 (keeps an object apart from text), else one blank.
    virtual Text getText(bool flag) const;
    // One blank in the base.
    virtual Text getText(int first, int last) const;
    // "@" in the base.
    virtual Text getCharacter(int position) const;
    virtual bool isEmpty(bool strict) const;
    // True: the item cannot be split between lines.
    virtual bool isMonolithic() const;
    virtual bool isResizable() const;
    virtual bool isSame(const FTObject* other) const;

    // ---- Metrics (raise the events) ----

    virtual double getAscent(double scale);
    virtual double getHeight(double scale);
    // getHeight - getAscent.
    virtual double getDescent(double scale);
    virtual double getWidth(double scale, double x);
    virtual double getWidth(int first, int last, double scale, double x);
    // scale when printing, else the control's display scale.
    virtual double getObjectScale(bool printing, double scale) const;

    // ---- Drawing ----

    // Raises PaintBackground, only for an item of non-zero length.
    virtual void drawBackground(Graphics& g, int x, int y, int lineLeft, int rightEdge, double top,
                                double height, bool printing, double scale);
    // Raises PaintForeground, then records page, x and y as the last drawn place.
    virtual void drawForeground(Graphics& g, int page, int x, int y, int lineLeft, int rightEdge,
                                double spaceBefore, double spaceAfter, bool printing, double scale);
    virtual void getLastDrawnCoordinates(int& page, int& x, int& y) const;
    // Forgets where the item was drawn and its selection rectangle, as if never drawn.
    void forgetDrawnPlace() { drawn_.reset(); }
    // Takes other's line positions and last drawn place: for a copy that takes other's place
    // on a laid-out line.
    void takeLinePlace(const FTObject& other);
    // Fills the own background colour behind the item, clipped at rightEdge (a width of 0
    // paints 5).
    virtual void drawObjectBackground(Graphics& g, int x, int rightEdge, double top, double height,
                                      bool printing, double scale);
    // The selection highlight of a text item, on the screen only; stores its rectangle.
    virtual void drawSelectedBackground(Graphics& g, int x, int rightEdge, double top, double height,
                                        bool printing);
    // Lines from x to x + width at the baseline; each restores the fore colour and does
    // nothing for an item of length 0.
    virtual void drawUnderline(Graphics& g, int width, int x, int y, bool printing, double scale);
    virtual void drawMark(Graphics& g, int width, int x, int y, bool printing, double scale);
    virtual void drawStrikethrough(Graphics& g, int width, int x, int y, bool printing, double scale);

    // ---- Identity, copies and output ----

    virtual int getId() const;
    // Gives target (an item) the tag, positions, selection, decoration and id of this item;
    // target keeps its binding, line positions and last drawn place. Throws
    // NilObjectException for a null target.
    void copy(FTBase* target) const override;
    // copy's share for an item known to be one, without the cast search.
    void copyItemFields(FTObject* item) const;
    // The item itself (null when it is not held by a shared_ptr); kinds that can be
    // duplicated return a copy.
    std::shared_ptr<FTBase> clone() const override;
    // Writes the base attributes onto element, "tg" last. Throws NilObjectException for null.
    virtual void getBaseXML(XmlElement* element);
    // The base attributes without "tg", as getBaseXML writes them.
    void writeBaseAttributes(XmlElement& element) const;
    // "m" and "mc" when the item is marked.
    void writeMarkAttributes(XmlElement& element) const;
    // Takes the base attributes from element, as the XML constructor reads them.
    void readBaseXML(const XmlElement& element);
    // Appends the item's element to parent; nothing in the base.
    virtual void getXML(XmlElement* parent);
    // The background colour when one is used; kinds call it inside their own group.
    virtual void getRTF(RTFWriter& writer);
    // "" in the base.
    virtual QString getRTF(int first, int last);
    // Appends the four position and selection lines.
    virtual void dump(QStringList& lines) const;

    // What the item is, for the checks that layout and editing make on every item (a cast
    // search costs far more). Custom objects are pictures; set once by each kind's constructors.
    enum class Kind : std::uint8_t { Other, Run, Tab, Picture };
    Kind kind() const { return kind_; }

    // Public decoration, as the owner and the paragraph read them.
    Color markColor = Color::black();
    Color textColor = Color::black();
    bool marked = false;
    bool strikeThrough = false;
    bool underline = false;

protected:
    // What an item kind answers where its owner left the event unhandled; the base answers 0
    // and draws nothing. A kind that overrides these needs no hooks of its own.
    virtual double itemAscent(double) { return 0; }
    virtual double itemHeight(double) { return 0; }
    virtual double itemWidth(double, double) { return 0; }
    virtual double itemPartialWidth(int, int, double, double) { return 0; }
    virtual void itemScaleChanged() {}
    virtual void itemPaintBackground(Graphics&, int, int, int, int, double, double, bool, double) {}
    virtual void itemPaintForeground(Graphics&, int, int, int, int, double, double, bool, double) {}

    // Removes characters r1..r2 from the selection bookkeeping. toEnd: the range runs to the
    // item's end, so a selection end beyond the length counts as inside it.
    void adjustSelectionForRemoval(int r1, int r2, bool toEnd);
    // Pixel width of a line helper's pen when printing.
    static int wholePen(double value);

    // The small fields, after the pointers above and the public decoration. The positions
    // come last, beside a run's length: the walks over a long paragraph's items read the kind,
    // these and little else, so they share as few cache lines as can be.
    bool emptySelect = false;
    bool useBackgroundColorFlag = false;
    Color backgroundColor = Color::white();
    // Nothing reads it but copies; one byte keeps the kind in the space it had.
    std::int8_t trimSide = 0;
    Kind kind_ = Kind::Other;
    int id = 0;
    int lineEndPosition = 0;
    int lineStartPosition = 0;
    int selectEnd = -1;
    int selectStart = -1;
    int startPosition = 0;
    int endPosition = 0;
    DrawnPlace& drawnPlace();
    // The place of an item never drawn.
    const DrawnPlace& drawnOrDefault() const;
};
