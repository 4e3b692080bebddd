/*
 * Holds a set of character attributes, fills it from a style run, an RTF style or XML, and writes
 * it out as RTF or XML. An attribute's setter stores the value and raises its defined flag
 * together, so an explicit false or 0 differs from an attribute that was left open. Where a source
 * carries its own flag, the constructors assign the two fields directly instead.
 */
#include "textengine/objects/FTCharacterStyle.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFWriter.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"

#include <algorithm>

namespace {
// Sizes from files stay in the range the engine lays out; 0 is the style's "no size".
constexpr int kMaxFontSize = 1000;
} // namespace

// Takes the look of one run. What goes through a setter counts as defined even when it is false or
// 0, and neither id nor styleName is taken from the run.
FTCharacterStyle::FTCharacterStyle(FormattedText* control, const FTStyleRun& run) : FTBase(control) {
    backgroundColor = run.getBackgroundColor();
    // The colour overload of setBackgroundColor would mark the background as defined even when the
    // run does not use one.
    backgroundColorDefined = run.useBackgroundColor();
    setBold(run.bold);
    setFontName(run.font());
    setFontSize(run.fontSize());
    setItalic(run.italic);
    setStrikeThrough(run.strikeThrough);
    setScriptLevel(run.scriptLevel);
    setTextColor(run.textColor);
    setUnderline(run.underline);
    markColor = run.markColor;
    markOn = run.marked;
    // An unmarked run leaves marking undefined, whereas setMarkColor() without a colour defines it
    // as off.
    markColorDefined = run.marked;
}

FTCharacterStyle::FTCharacterStyle(FormattedText* control, const RTFCharacterStyle& rtfStyle)
    : FTBase(control) {
    id = rtfStyle.getStyleNumber();
    styleName = rtfStyle.getStyleName();
    backgroundColor = rtfStyle.getBackgroundColor();
    backgroundColorDefined = rtfStyle.isBackgroundColorDefined();
    // Value and flag are copied side by side, because a setter would turn an attribute the RTF
    // style left open into a defined one.
    bold = rtfStyle.getBold();
    boldDefined = rtfStyle.isBoldDefined();
    fontName = rtfStyle.getFontName();
    fontNameDefined = rtfStyle.isFontNameDefined();
    fontSize = rtfStyle.getFontSize();
    fontSizeDefined = rtfStyle.isFontSizeDefined();
    italic = rtfStyle.getItalic();
    italicDefined = rtfStyle.isItalicDefined();
    scriptLevel = rtfStyle.getScriptLevel();
    scriptLevelDefined = rtfStyle.isScriptLevelDefined();
    // This one goes through its setter, so strike-through ends up defined whatever its value.
    setStrikeThrough(rtfStyle.getStrikeThrough());
    textColor = rtfStyle.getTextColor();
    textColorDefined = rtfStyle.isTextColorDefined();
    underline = rtfStyle.getUnderline();
    underlineDefined = rtfStyle.isUnderlineDefined();
}

FTCharacterStyle::FTCharacterStyle(FormattedText* control, const QString& name) : FTBase(control) {
    styleName = name;
    // clone relies on this constructor to give the duplicate an id of its own.
    id = FTUtilities::getNewID();
}

FTCharacterStyle::FTCharacterStyle(FormattedText* control, XmlElement* element) : FTBase(control) {
    requireObject(element, "element");
    auto text = [element](const char* name) { return element->attribute(QLatin1String(name)); };
    auto flag = [&text](const char* name) { return FTUtilities::stringToBoolean(text(name)); };
    auto colour = [&text](const char* name) { return FTUtilities::stringToColor(text(name), Color::white()); };

    styleName = text("n");
    id = toInt(text("sid"));
    // Later styles must not be handed an id this file already uses.
    FTUtilities::reserveID(id);
    backgroundColor = colour("bc");
    backgroundColorDefined = flag("bcd");
    // Bold, font, size, italic, strike-through and underline have no flag in the XML, so loading
    // makes them defined. Background, mark, script level and text colour bring their own flags.
    setBold(flag("b"));
    setFontName(text("f"));
    // A size of 5000 loads as 1000, and -3 loads as 0.
    setFontSize(std::clamp(toInt(text("s")), 0, kMaxFontSize));
    setItalic(flag("i"));
    markColor = colour("mc");
    markOn = flag("mo");
    markColorDefined = flag("md");
    scriptLevel = toInt(text("sl"));
    scriptLevelDefined = flag("sld");
    setStrikeThrough(flag("st"));
    textColor = colour("tc");
    textColorDefined = flag("tcd");
    setUnderline(flag("u"));
}

std::shared_ptr<FTBase> FTCharacterStyle::clone() const {
    // The name constructor binds the duplicate and draws a new id, but the whole-object assignment
    // below overwrites both, so they are saved first. A style without a control cannot be cloned:
    // the constructor throws.
    auto copy = std::make_shared<FTCharacterStyle>(parentControl, styleName);
    FTDocument* const boundDoc = copy->doc;
    const int newId = copy->id;
    *copy = *this;
    // Keep the binding and id the name constructor gave; the tag is the owner's, not a style
    // attribute.
    copy->doc = boundDoc;
    // Original and duplicate share a name, so the id is what tells them apart.
    copy->id = newId;
    copy->tag.reset();
    return copy;
}

// With a target, the attributes go onto that paragraph style and nothing is registered. Without
// one, a character style is made, numbered with id and handed to the writer.
void FTCharacterStyle::getRTF(RTFWriter& writer, RTFParagraphStyle* target) {
    std::shared_ptr<RTFCharacterStyle> made;
    RTFCharacterStyle* style = target;
    if (!style) {
        made = std::make_shared<RTFCharacterStyle>(styleName);
        made->setStyleNumber(id);
        auto element = XmlElement::create(QStringLiteral("FTCharacterStyle"));
        // The qualified call bypasses any subclass override, so the element holds exactly the
        // attributes written by this class. It also carries the script level and mark, which are
        // not set on the RTF style below.
        FTCharacterStyle::getXML(element.get());
        made->setEngineElement(element);
        style = made.get();
    }
    // These six are written whether defined or not; the two colours are written only when defined,
    // so otherwise a target keeps the colours it had.
    style->setBold(bold);
    style->setFontName(fontName);
    style->setFontSize(fontSize);
    style->setItalic(italic);
    style->setStrikeThrough(strikeThrough);
    style->setUnderline(underline);
    if (backgroundColorDefined)
        style->setBackgroundColor(backgroundColor);
    if (textColorDefined)
        style->setTextColor(textColor);
    // Added last, so the writer receives the style with its attributes already filled in.
    if (made)
        writer.addCharacterStyle(made);
}

// The attribute names must match those the XML constructor reads, or a saved style loses values
// when loaded.
void FTCharacterStyle::getXML(XmlElement* element) {
    requireObject(element, "element");
    using FTUtilities::booleanToString;
    using FTUtilities::colorToString;
    auto set = [element](const char* name, const QString& value) {
        element->setAttribute(QLatin1String(name), value);
    };
    set("n", styleName);
    set("sid", formatNumber(id));
    set("bc", colorToString(backgroundColor));
    set("bcd", booleanToString(backgroundColorDefined));
    set("b", booleanToString(bold));
    set("f", fontName);
    set("s", formatNumber(fontSize));
    set("i", booleanToString(italic));
    set("mc", colorToString(markColor));
    set("mo", booleanToString(markOn));
    set("md", booleanToString(markColorDefined));
    set("sl", formatNumber(scriptLevel));
    set("sld", booleanToString(scriptLevelDefined));
    set("st", booleanToString(strikeThrough));
    set("tc", colorToString(textColor));
    set("tcd", booleanToString(textColorDefined));
    set("u", booleanToString(underline));
}

// The result tells whether the style says anything about marking, and on tells what it says: true
// with on false means marking is explicitly off.
bool FTCharacterStyle::isMarkDefined(bool& on) const {
    on = markOn;
    return markColorDefined;
}

// Returns the background to undefined; white is only a resting value, and getRTF then skips it.
void FTCharacterStyle::setBackgroundColor() {
    backgroundColor = Color::white();
    backgroundColorDefined = false;
}

void FTCharacterStyle::setBackgroundColor(const Color& colour) {
    backgroundColor = colour;
    backgroundColorDefined = true;
}

void FTCharacterStyle::setBold(bool value) {
    bold = value;
    boldDefined = true;
}

void FTCharacterStyle::setFontName(const QString& value) {
    fontName = value;
    fontNameDefined = true;
}

void FTCharacterStyle::setFontSize(int points) {
    fontSize = points;
    fontSizeDefined = true;
}

// Changes the number only; nothing is reserved with FTUtilities here.
void FTCharacterStyle::setId(int value) { id = value; }

void FTCharacterStyle::setItalic(bool value) {
    italic = value;
    italicDefined = true;
}

// Marking stays defined here, so the style states that text is unmarked instead of leaving the
// matter open.
void FTCharacterStyle::setMarkColor() {
    markColor = Color::white();
    markOn = false;
    markColorDefined = true;
}

void FTCharacterStyle::setMarkColor(const Color& colour) {
    markColor = colour;
    markOn = true;
    markColorDefined = true;
}

// Plain is an explicit state: white background, black text and the switched-off attributes all
// become defined. Font name, size and mark are left as they were.
void FTCharacterStyle::setPlain() {
    setBackgroundColor(Color::white());
    setBold(false);
    setItalic(false);
    setStrikeThrough(false);
    setScriptLevel(0);
    setTextColor(Color::black());
    setUnderline(false);
}

// Level 0 is what setPlain uses, and it still counts as defined.
void FTCharacterStyle::setScriptLevel(int level) {
    scriptLevel = level;
    scriptLevelDefined = true;
}

void FTCharacterStyle::setStrikeThrough(bool value) {
    strikeThrough = value;
    strikeThroughDefined = true;
}

void FTCharacterStyle::setTextColor(const Color& colour) {
    textColor = colour;
    textColorDefined = true;
}

void FTCharacterStyle::setUnderline(bool value) {
    underline = value;
    underlineDefined = true;
}
