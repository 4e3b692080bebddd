#pragma once
// A named set of character attributes. Each attribute has a defined flag that says whether
// the style sets it at all; items consult the flags when the style is applied to them.
#include "platform/Color.h"
#include "textengine/objects/FTBase.h"

#include <QString>

class FTStyleRun;
class RTFCharacterStyle;
class RTFParagraphStyle;
class RTFWriter;

class FTCharacterStyle : public FTBase {
public:
    // The run's current formatting, every attribute defined (the background only when the
    // run uses it, the mark as the run's); id 0, no name.
    FTCharacterStyle(FormattedText* control, const FTStyleRun& run);
    // A style of an RTF style sheet: its number, name and attributes with their flags;
    // strike-through always defined, the mark never.
    FTCharacterStyle(FormattedText* control, const RTFCharacterStyle& rtfStyle);
    // A named style with a new id and nothing defined.
    FTCharacterStyle(FormattedText* control, const QString& name);
    // Read from an "FTCharacterStyle" element. Bold, font name, size, italic, strike-through
    // and underline always come out defined. The id counter moves past the id read.
    FTCharacterStyle(FormattedText* control, XmlElement* element);

    // A new style (new id) of the same name and control with every attribute, flag and the
    // mark copied. Always an FTCharacterStyle.
    std::shared_ptr<FTBase> clone() const override;

    Color getBackgroundColor() const { return backgroundColor; }
    bool getBold() const { return bold; }
    QString getFontName() const { return fontName; }
    // Points.
    int getFontSize() const { return fontSize; }
    int getId() const { return id; }
    bool getItalic() const { return italic; }
    Color getMarkColor() const { return markColor; }
    // 0 normal, above 0 superscript, below 0 subscript.
    int getScriptLevel() const { return scriptLevel; }
    bool getStrikeThrough() const { return strikeThrough; }
    QString getStyleName() const { return styleName; }
    Color getTextColor() const { return textColor; }
    bool getUnderline() const { return underline; }

    // Fills target (or, when null, a new RTF character style named after this one, which is
    // then added to writer) with bold, font, size, italic, strike-through and underline, and
    // the colours that are defined. Script level and mark are not carried.
    virtual void getRTF(RTFWriter& writer, RTFParagraphStyle* target);
    // Writes "n" through "u" onto element, every attribute, in a fixed order ("tg" is the
    // caller's). Throws NilObjectException for a null element.
    virtual void getXML(XmlElement* element);
    void getXML(const std::shared_ptr<XmlElement>& element) { getXML(element.get()); }

    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    bool isBoldDefined() const { return boldDefined; }
    bool isFontNameDefined() const { return fontNameDefined; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    bool isItalicDefined() const { return italicDefined; }
    // Whether the style sets the mark; markOn tells whether it marks (true) or unmarks.
    bool isMarkDefined(bool& markOn) const;
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    bool isTextColorDefined() const { return textColorDefined; }
    bool isUnderlineDefined() const { return underlineDefined; }

    // White, and the style no longer sets a background.
    void setBackgroundColor();
    void setBackgroundColor(const Color& colour);
    void setBold(bool value);
    void setFontName(const QString& value);
    void setFontSize(int points);
    void setId(int value);
    void setItalic(bool value);
    // White, mark defined as off: the style removes marks.
    void setMarkColor();
    // Mark defined as on in colour.
    void setMarkColor(const Color& colour);
    // Defines the plain look (white background, black text, no bold, italic, underline,
    // strike-through or script level); font, size, mark, name and id are untouched.
    void setPlain();
    void setScriptLevel(int level);
    void setStrikeThrough(bool value);
    void setTextColor(const Color& colour);
    void setUnderline(bool value);

protected:
    // Unbound and empty; only for subclasses built from something other than a control.
    FTCharacterStyle() = default;

    Color backgroundColor;
    bool backgroundColorDefined = false;
    bool bold = false;
    bool boldDefined = false;
    QString fontName;
    bool fontNameDefined = false;
    int fontSize = 0;
    bool fontSizeDefined = false;
    int id = 0;
    bool italic = false;
    bool italicDefined = false;
    Color markColor;
    bool markColorDefined = false;
    bool markOn = false;
    int scriptLevel = 0;
    bool scriptLevelDefined = false;
    bool strikeThrough = false;
    bool strikeThroughDefined = false;
    QString styleName;
    Color textColor;
    bool textColorDefined = false;
    bool underline = false;
    bool underlineDefined = false;
};
