/*
 * Supplies the shared behaviour of the items a paragraph is made of: decoration, positions,
 * selection, measuring, drawing, copying and XML attributes. Measuring and painting go through
 * public calls that hand over to an event handler when one is attached and otherwise to the item's
 * own item... method. Selection is kept as a 1-based inclusive range, with -1 for none and a
 * separate flag for items of length 0, and the highlight is drawn from it. Handlers and the last
 * drawn place sit in side objects made on first use, so an item that needs neither carries only
 * two pointers.
 */
#include "textengine/objects/FTObject.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/SystemInfo.h"
#include "platform/XmlElement.h"
#include "rtf/RTFWriter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

namespace {

// Takes a number from the id counter only when asked; an item built without a new id has id 0.
int drawnId(bool newId) { return newId ? FTUtilities::getNewID() : 0; }

// Darkens by 50 a channel, so (218, 218, 218) becomes (168, 168, 168).
Color lowered(const Color& c) { return Color(c.red - 50, c.green - 50, c.blue - 50); }

// Restores the fore colour when a line helper leaves.
class ForeColorGuard {
public:
    explicit ForeColorGuard(Graphics& g) : g_(g), saved_(g.foreColor()) {}
    // Only the fore colour is put back. Pen width and height stay as the helper left them, which
    // is why the helpers set the pen size they need before drawing.
    ~ForeColorGuard() { g_.setForeColor(saved_); }
    ForeColorGuard(const ForeColorGuard&) = delete;
    ForeColorGuard& operator=(const ForeColorGuard&) = delete;

private:
    Graphics& g_;
    Color saved_;
};

} // namespace

FTObject::FTObject(FormattedText* control, bool newId) : FTBase(control) { id = drawnId(newId); }

// The id is settled by the delegated constructor before the element is read, and readBaseXML does
// not touch it.
FTObject::FTObject(FormattedText* control, XmlElement* element, bool newId) : FTObject(control, newId) {
    readBaseXML(*requireObject(element, "XML element"));
}

// The defaults here must match what writeBaseAttributes leaves out: no "tc" means black, and a
// missing flag is taken as not set. Changing one side alone would alter documents on a save and
// reload.
void FTObject::readBaseXML(const XmlElement& element) {
    useBackgroundColorFlag = FTUtilities::stringToBoolean(element.attribute(QStringLiteral("bcd")));
    // Only a colour in use is written, so only one in use is read: an unused one would set
    // apart runs that the saved file shows alike.
    backgroundColor = useBackgroundColorFlag
                          ? FTUtilities::stringToColor(element.attribute(QStringLiteral("bc")), Color::white())
                          : Color::white();
    markColor = FTUtilities::stringToColor(element.attribute(QStringLiteral("mc")), Color::white());
    marked = FTUtilities::stringToBoolean(element.attribute(QStringLiteral("m")));
    strikeThrough = FTUtilities::stringToBoolean(element.attribute(QStringLiteral("st")));
    textColor = FTUtilities::stringToColor(element.attribute(QStringLiteral("tc")), Color::black());
    underline = FTUtilities::stringToBoolean(element.attribute(QStringLiteral("u")));
}

FTObject::~FTObject() = default;

// For writers: creates the record on first use. Readers go through drawnOrDefault, which allocates
// nothing.
FTObject::DrawnPlace& FTObject::drawnPlace() {
    if (!drawn_)
        drawn_ = std::make_unique<DrawnPlace>();
    return *drawn_;
}

// An item never drawn answers with one shared default record, so asking for its coordinates costs
// no memory.
const FTObject::DrawnPlace& FTObject::drawnOrDefault() const {
    static const DrawnPlace never;
    return drawn_ ? *drawn_ : never;
}

// Creates the events object, so it is meant for attaching handlers. The calls below test hooks_
// directly instead, to avoid allocating one for an item that has no handlers.
FTObject::Hooks& FTObject::hooks() {
    if (!hooks_)
        hooks_ = std::make_unique<Hooks>();
    return *hooks_;
}

void FTObject::readXmlTag(XmlElement* element) {
    // The control is required even when element is null, because this check comes first.
    requireObject(parentControl, "control");
    if (!element)
        return;
    parentControl->callXmlDecodeTag(element->attribute(QStringLiteral("tg")), this);
}

// ---- Events ----

bool FTObject::callConstructContextualMenu(MenuItem* base, int x, int y) {
    return hooks_ && hooks_->ConstructContextualMenu(base, x, y);
}

bool FTObject::callContextualMenuAction(MenuItem* item) {
    return hooks_ && hooks_->ContextualMenuAction(item);
}

void FTObject::callScaleChanged() {
    // A handler replaces the item's own reaction to the scale change; the two do not both run.
    if (hooks_ && hooks_->ScaleChanged.isHandled())
        hooks_->ScaleChanged();
    else
        itemScaleChanged();
}

// ---- Decoration ----

void FTObject::changeBackgroundColor() { useBackgroundColorFlag = false; }

// Setting a colour also switches its use on. The overload without a colour only clears the flag
// and leaves the stored colour behind, so the flag must be consulted before backgroundColor is
// relied on.
void FTObject::changeBackgroundColor(const Color& colour) {
    backgroundColor = colour;
    useBackgroundColorFlag = true;
}

void FTObject::changeColor(const Color& colour) { textColor = colour; }

// markColor keeps its old value, but writeMarkAttributes skips it while marked is false, so it
// comes back as white after a save and reload.
void FTObject::changeMark() { marked = false; }

void FTObject::changeMark(const Color& colour) {
    marked = true;
    markColor = colour;
}

// Code 0 resets lines and text colour whatever the value of on, and leaves background and mark
// alone. Codes other than 0, 3 and 4 have no effect here.
void FTObject::changeStyle(int code, bool on) {
    switch (code) {
    case 0:
        underline = false;
        strikeThrough = false;
        textColor = Color::black();
        break;
    case 3:
        underline = on;
        break;
    case 4:
        strikeThrough = on;
        break;
    default:
        break;
    }
}

void FTObject::clearLines() {
    underline = false;
    strikeThrough = false;
    marked = false;
}

// Tests the same three flags that clearLines clears; a new kind of line has to be added to both.
bool FTObject::hasLines() const { return underline || strikeThrough || marked; }

// Of the whole style only the background is applied here, and only if the style defines it;
// otherwise the item keeps its own.
void FTObject::updateWithStyle(const FTCharacterStyle* style) {
    if (style && style->isBackgroundColorDefined())
        changeBackgroundColor(style->getBackgroundColor());
}

bool FTObject::useBackgroundColor() const { return useBackgroundColorFlag; }

Color FTObject::getBackgroundColor() const { return backgroundColor; }

Color FTObject::getObjectColor() const {
    // An item without a control counts as unfocused and gets the grey highlight. Over a background
    // colour of its own the highlight is darkened.
    const bool focused = parentControl && parentControl->getFocusState();
    const Color base = focused ? highlightColor() : Color(218, 218, 218);
    return useBackgroundColorFlag ? lowered(base) : base;
}

// ---- Positions ----

void FTObject::setPosition(int position) {
    startPosition = position;
    // The end is inclusive: at position 5 a length of 1 gives 5..5, and a length of 0 gives 5..4.
    // It is computed once, so a later change of length calls for setting the position again.
    endPosition = position + getLength() - 1;
}

void FTObject::setLinePosition(int position) {
    lineStartPosition = position;
    lineEndPosition = position + getLength() - 1;
}

int FTObject::getStartLinePosition() const { return lineStartPosition; }

int FTObject::getEndLinePosition() const { return lineEndPosition; }

int FTObject::getLength() const { return 1; }

int FTObject::seekEndPosition(int, double) { return 0; }

void FTObject::setTrimSide(int side) {
    // Clamped before narrowing to eight bits, so 200 is stored as 127 rather than wrapping to a
    // negative side. The reset follows the store so that it runs with the new side in place.
    trimSide = static_cast<std::int8_t>(std::clamp(side, -128, 127));
    reset();
}

int FTObject::getTrimSide() const { return trimSide; }

// ---- Selection ----

void FTObject::selectAll() {
    // For an item of length 0 this gives the range 1..0, and the empty flag is what marks it as
    // selected.
    selectStart = 1;
    selectEnd = getLength();
    setEmptySelect(getLength() == 0);
}

void FTObject::selectSegment(int first, int last) {
    // A range that is reversed or lies wholly outside the item selects nothing. One that overlaps
    // is stored unclamped: 1..3 on an item of length 1 keeps its end of 3. An item of length 0
    // ends up with the empty flag set whatever the range.
    if (last < first || last <= 0 || first > getLength()) {
        selectStart = -1;
        selectEnd = -1;
    } else {
        selectStart = first;
        selectEnd = last;
    }
    setEmptySelect(getLength() == 0);
}

void FTObject::deselectAll() {
    selectStart = -1;
    selectEnd = -1;
    emptySelect = false;
}

void FTObject::clearSelection() {
    selectStart = -1;
    selectEnd = -1;
    setEmptySelect(false);
}

void FTObject::setEmptySelect(bool flag) { emptySelect = flag; }

// Both tests are needed: selectSegment leaves an item of length 0 with an end of -1 and only the
// flag set.
bool FTObject::isSelected() const { return selectEnd != -1 || emptySelect; }

bool FTObject::isFirstPositionSelected() const { return selectStart == 1; }

// At least, not equal, because selectSegment may store an end beyond the length.
bool FTObject::isLastPositionSelected() const { return selectEnd >= getLength(); }

void FTObject::getSelection(int& start, int& end) const {
    start = selectStart;
    end = selectEnd;
}

void FTObject::saveSelectDimensions(int x, int y, int width, int height) {
    DrawnPlace& place = drawnPlace();
    place.selectX = x;
    place.selectY = y;
    place.selectWidth = width;
    place.selectHeight = height;
}

void FTObject::getSelectionDimensions(int& x, int& y, int& width, int& height) const {
    const DrawnPlace& place = drawnOrDefault();
    x = place.selectX;
    y = place.selectY;
    width = place.selectWidth;
    height = place.selectHeight;
}

// ---- Removing characters ----

void FTObject::adjustSelectionForRemoval(int r1, int r2, bool toEnd) {
    // Moves the selection to follow the removal of characters r1..r2, both inclusive. With 3..8
    // selected, removing 5..6 leaves 3..6, removing 2..4 leaves 2..5, and removing 5..9 leaves
    // 3..4.
    const int n = r2 - r1 + 1;
    if (n <= 0 || selectEnd < 0 || selectEnd < r1)
        return;
    // With toEnd, everything from r1 on goes, so an end stored beyond the length counts as removed
    // too. For 2..9 on a length of 5, deleteRight(3) then gives 2..3; plain subtraction would
    // leave 2..7.
    const bool endInside = selectEnd <= r2 || toEnd;
    if (selectStart >= r1 && endInside) {
        clearSelection();
        return;
    }
    // A start behind the removed part shifts left by n; one inside it moves to r1, where the first
    // surviving character after the gap now stands.
    if (selectStart > r2)
        selectStart -= n;
    else if (selectStart >= r1)
        selectStart = r1;
    if (endInside)
        selectEnd = r1 - 1;
    else
        selectEnd -= n;
    if (selectEnd < selectStart)
        clearSelection();
}

// position is the first character kept: 4 removes 1..3, and 1 removes nothing.
void FTObject::deleteLeft(int position) {
    if (position > 1)
        adjustSelectionForRemoval(1, position - 1, false);
}

void FTObject::deleteMid(int first, int last) { adjustSelectionForRemoval(first, last, false); }

// position is the last character kept. getLength() must still be the length before the removal;
// with the shortened length the range would be empty and the selection left unadjusted.
void FTObject::deleteRight(int position) { adjustSelectionForRemoval(position + 1, getLength(), true); }

void FTObject::deleteText(int) {}

void FTObject::insertText(int, const Text&) {}

// ---- Text ----

Text FTObject::getText(bool flag) const { return flag ? Text(1, U'\0') : Text(U" "); }

// The base item has no characters of its own and stands for one position, so it reads as a single
// space whatever range is asked.
Text FTObject::getText(int, int) const { return Text(U" "); }

Text FTObject::getCharacter(int) const { return Text(U"@"); }

bool FTObject::isEmpty(bool) const { return false; }

bool FTObject::isMonolithic() const { return true; }

bool FTObject::isResizable() const { return false; }

// The base compares nothing and answers true even for null; a kind of item with distinguishing
// content has to override this.
bool FTObject::isSame(const FTObject*) const { return true; }

// ---- Metrics ----

double FTObject::getAscent(double scale) {
    return hooks_ && hooks_->Ascent.isHandled() ? hooks_->Ascent(scale) : itemAscent(scale);
}

double FTObject::getHeight(double scale) {
    return hooks_ && hooks_->Height.isHandled() ? hooks_->Height(scale) : itemHeight(scale);
}

// Derived from the two public calls, so a handler for height or ascent alone changes the descent
// as well: height 12 and ascent 9 give 3.
double FTObject::getDescent(double scale) { return getHeight(scale) - getAscent(scale); }

double FTObject::getWidth(double scale, double x) {
    return hooks_ && hooks_->Width.isHandled() ? hooks_->Width(scale, x) : itemWidth(scale, x);
}

double FTObject::getWidth(int first, int last, double scale, double x) {
    // Partial widths have an event of their own; a handler for the full width does not affect
    // them.
    return hooks_ && hooks_->PartialWidth.isHandled() ? hooks_->PartialWidth(first, last, scale, x)
                                                      : itemPartialWidth(first, last, scale, x);
}

double FTObject::getObjectScale(bool printing, double scale) const {
    // The scale argument counts only when printing. On screen the control's display scale is used
    // instead, so a control is needed there.
    if (printing)
        return scale;
    return requireObject(parentControl, "control")->getDisplayScale();
}

// ---- Drawing ----

void FTObject::drawBackground(Graphics& g, int x, int y, int lineLeft, int rightEdge, double top,
                              double height, bool printing, double scale) {
    // An item of length 0 paints no background, and its handler is not called either.
    if (getLength() == 0)
        return;
    if (hooks_ && hooks_->PaintBackground.isHandled())
        hooks_->PaintBackground(g, x, y, lineLeft, rightEdge, top, height, printing, scale);
    else
        itemPaintBackground(g, x, y, lineLeft, rightEdge, top, height, printing, scale);
}

void FTObject::drawForeground(Graphics& g, int page, int x, int y, int lineLeft, int rightEdge,
                              double spaceBefore, double spaceAfter, bool printing, double scale) {
    if (hooks_ && hooks_->PaintForeground.isHandled())
        hooks_->PaintForeground(g, x, y, lineLeft, rightEdge, spaceBefore, spaceAfter, printing, scale);
    else
        itemPaintForeground(g, x, y, lineLeft, rightEdge, spaceBefore, spaceAfter, printing, scale);
    // Recorded after painting, whether the item or a handler painted and also when printing, for
    // getLastDrawnCoordinates. The record is separate from the selection rectangle held in the
    // same object.
    DrawnPlace& place = drawnPlace();
    place.page = page;
    place.x = x;
    place.y = y;
}

void FTObject::takeLinePlace(const FTObject& other) {
    lineStartPosition = other.lineStartPosition;
    lineEndPosition = other.lineEndPosition;
    // Copies the whole record, selection rectangle included, into this item's own. If the other
    // was never drawn, the record is dropped so that no stale place remains.
    if (other.drawn_)
        drawnPlace() = *other.drawn_;
    else
        drawn_.reset();
}

void FTObject::getLastDrawnCoordinates(int& page, int& x, int& y) const {
    const DrawnPlace& place = drawnOrDefault();
    page = place.page;
    x = place.x;
    y = place.y;
}

void FTObject::drawObjectBackground(Graphics& g, int x, int rightEdge, double top, double height,
                                    bool printing, double scale) {
    if (!useBackgroundColorFlag)
        return;
    // The width is cut to whole pixels and clipped at the right edge; a result of exactly 0
    // becomes 5 so that a strip of colour still shows.
    int width = truncateToInt(getWidth(getObjectScale(printing, scale), 0));
    if (x + width > rightEdge)
        width = rightEdge - x;
    if (width == 0)
        width = 5;
    // Unlike the line helpers, this leaves the graphics' fore colour changed on return.
    g.setForeColor(backgroundColor);
    g.fillRect(x, truncateToInt(top), width, truncateToInt(height));
}

void FTObject::drawSelectedBackground(Graphics& g, int x, int rightEdge, double top, double height,
                                      bool printing) {
    // Highlights belong to the screen only. Returning here also leaves the saved rectangle as it
    // was when a highlight was last drawn.
    if (printing || !isSelected())
        return;
    const double scale = requireObject(parentControl, "control")->getDisplayScale();
    int s = 0;
    int e = 0;
    getSelection(s, e);
    // The highlight begins after the characters before the selection: for a start of 4, the width
    // of 1..3 is added to x.
    const int selectionX = x + truncateToInt(getWidth(1, s - 1, scale, 0));
    int width = 5;
    if (!emptySelect) {
        // A fully selected item is measured as a whole, so a handler for the full width also sizes
        // its highlight.
        const double selected = (s == 1 && e == getLength()) ? getWidth(scale, 0) : getWidth(s, e, scale, 0);
        width = truncateToInt(selected) + 1;
    }
    // Clipped from where the highlight starts, so it never passes the line's right edge.
    if (selectionX + width > rightEdge)
        width = rightEdge - selectionX;
    Color colour = parentControl->getFocusState() ? highlightColor() : Color(218, 218, 218);
    if (useBackgroundColorFlag)
        colour = lowered(colour);
    if (!emptySelect) {
        // Caps the extra pixel added above. In an item 40.6 wide with the highlight starting 10
        // in, the selected 30.6 gives 31, remaining is 30, and 30 is used.
        const int remaining = truncateToInt(getWidth(scale, 0) - (selectionX - x));
        width = std::min(remaining, width);
        // A highlight one pixel short of the item's end reaches the end.
        if (width == remaining - 1)
            width = remaining;
    }
    // Saved after all clipping, so getSelectionDimensions reports exactly the rectangle filled
    // below.
    saveSelectDimensions(selectionX, truncateToInt(top), width, truncateToInt(height));
    g.setForeColor(colour);
    g.fillRect(selectionX, truncateToInt(top), width, truncateToInt(height));
}

int FTObject::wholePen(double value) { return truncateToInt(value); }

void FTObject::drawUnderline(Graphics& g, int width, int x, int y, bool printing, double scale) {
    if (getLength() == 0 || !underline || width <= 0)
        return;
    ForeColorGuard guard(g);
    int lineY = y + 1;
    if (printing) {
        // Printed lines grow with the scale: at 4 the pen is 3 and the line lies 8 below y. On
        // screen it is one pixel thick, 1 below y.
        const int pen = wholePen(scale * 0.75);
        g.setPenWidth(pen);
        g.setPenHeight(pen);
        lineY = y + wholePen(scale * 2);
    } else {
        g.setPenWidth(1);
        g.setPenHeight(1);
    }
    g.setForeColor(textColor);
    g.drawLine(x, lineY, x + width, lineY);
}

void FTObject::drawMark(Graphics& g, int width, int x, int y, bool printing, double scale) {
    if (getLength() == 0 || !marked)
        return;
    ForeColorGuard guard(g);
    int lineY = y + 1;
    if (printing) {
        // At a printing scale of 4 the pen is 8 and the line lies 4 below y. The mark has its own
        // colour, where underline and strike-through take the text's.
        const int pen = wholePen(scale * 2);
        g.setPenWidth(pen);
        g.setPenHeight(pen);
        lineY = y + wholePen(scale);
    } else {
        g.setPenHeight(2);
    }
    g.setForeColor(markColor);
    g.drawLine(x, lineY, x + width, lineY);
}

void FTObject::drawStrikethrough(Graphics& g, int width, int x, int y, bool printing, double scale) {
    if (getLength() == 0 || !strikeThrough)
        return;
    ForeColorGuard guard(g);
    const int pen = printing ? wholePen(scale) : 1;
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    // A third of the ascent above y, so an ascent of 12 puts the line at y - 4. getAscent is the
    // public call, so an ascent handler moves the line too.
    const int lineY = y - truncateToInt(getAscent(scale) / 3);
    g.setForeColor(textColor);
    g.drawLine(x, lineY, x + width, lineY);
}

// ---- Identity, copies and output ----

int FTObject::getId() const { return id; }

void FTObject::copy(FTBase* target) const {
    FTBase::copy(target);
    // A target that is not an FTObject receives only the FTBase part.
    if (auto* item = dynamic_cast<FTObject*>(target))
        copyItemFields(item);
}

// The copy takes over the source's id rather than a new one. Line positions and event handlers are
// not carried; takeLinePlace transfers the line positions.
void FTObject::copyItemFields(FTObject* item) const {
    item->endPosition = endPosition;
    item->startPosition = startPosition;
    item->selectStart = selectStart;
    item->selectEnd = selectEnd;
    item->backgroundColor = backgroundColor;
    item->useBackgroundColorFlag = useBackgroundColorFlag;
    item->id = id;
    item->trimSide = trimSide;
    item->emptySelect = emptySelect;
    item->markColor = markColor;
    item->marked = marked;
    item->strikeThrough = strikeThrough;
    item->textColor = textColor;
    item->underline = underline;
    // The selection rectangle goes along; the target keeps its own last drawn place.
    const DrawnPlace& place = drawnOrDefault();
    // Nothing is allocated when neither item has a record. If only the target has one, its
    // rectangle is overwritten with the defaults.
    if (drawn_ || item->drawn_) {
        DrawnPlace& to = item->drawnPlace();
        to.selectX = place.selectX;
        to.selectY = place.selectY;
        to.selectWidth = place.selectWidth;
        to.selectHeight = place.selectHeight;
    }
}

std::shared_ptr<FTBase> FTObject::clone() const {
    // The base returns this same object, not a copy, so changes made through the result show in
    // the original. The result is null if no shared_ptr owns the item.
    return std::const_pointer_cast<FTObject>(weak_from_this().lock());
}

void FTObject::getBaseXML(XmlElement* element) {
    writeBaseAttributes(*requireObject(element, "XML element"));
    getXMLTagData(element);
}

void FTObject::writeBaseAttributes(XmlElement& element) const {
    const QString yes = QStringLiteral("true");
    // Attributes are written only where they differ from what readBaseXML assumes when they are
    // absent, which keeps plain items short in the file.
    if (useBackgroundColorFlag) {
        element.setAttribute(QStringLiteral("bc"), FTUtilities::colorToString(backgroundColor));
        element.setAttribute(QStringLiteral("bcd"), yes);
    }
    writeMarkAttributes(element);
    if (strikeThrough)
        element.setAttribute(QStringLiteral("st"), yes);
    if (textColor != Color::black())
        element.setAttribute(QStringLiteral("tc"), FTUtilities::colorToString(textColor));
    if (underline)
        element.setAttribute(QStringLiteral("u"), yes);
}

void FTObject::getXML(XmlElement*) {}

void FTObject::getRTF(RTFWriter& writer) {
    if (useBackgroundColorFlag)
        writer.setBackgroundColor(backgroundColor);
}

void FTObject::writeMarkAttributes(XmlElement& element) const {
    if (marked) {
        element.setAttribute(QStringLiteral("m"), QStringLiteral("true"));
        element.setAttribute(QStringLiteral("mc"), FTUtilities::colorToString(markColor));
    }
}

QString FTObject::getRTF(int, int) { return QString(); }

void FTObject::dump(QStringList& lines) const {
    // Appends to lines without clearing it; a selection shown as -1 and -1 means no range is
    // selected.
    lines << QStringLiteral("Start Position: %1").arg(startPosition)
          << QStringLiteral("End Position: %1").arg(endPosition)
          << QStringLiteral("Select Start: %1").arg(selectStart)
          << QStringLiteral("Select End: %1").arg(selectEnd);
}
