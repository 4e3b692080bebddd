#pragma once
// A named RTF character style. Every attribute has a defined-flag that its setter raises
// (whatever the value) and nothing else sets or clears.
#include "platform/Color.h"

#include <QString>
#include <memory>

class RTFDictionary;
class RTFStyleAttributes;
class RTFWriter;
class XmlElement;

class RTFCharacterStyle {
public:
    // A style from the reader's character state: every attribute defined but the two
    // colours, each of which is defined only when the state used it; no name, number 0.
    explicit RTFCharacterStyle(const RTFStyleAttributes& attributes);
    // A style with only its name set.
    explicit RTFCharacterStyle(const QString& name);
    virtual ~RTFCharacterStyle() = default;

    // Enters the defined background and text colours (colorToString keys) into colours.
    void findColors(RTFDictionary& colours) const;
    // The style's formatting words ("\f0 \fs24 \b ..."), resolved through the writer's
    // font and colour tables; valid while the writer writes its output.
    virtual QString getAttributes(const RTFWriter& writer) const;

    Color getBackgroundColor() const { return backgroundColor; }
    bool getBold() const { return bold; }
    QString getFontName() const { return fontName; }
    // Points.
    int getFontSize() const { return fontSize; }
    bool getItalic() const { return italic; }
    // 0 normal, positive superscript, negative subscript.
    int getScriptLevel() const { return scriptLevel; }
    bool getStrikeThrough() const { return strikeThrough; }
    QString getStyleName() const { return styleName; }
    int getStyleNumber() const { return styleNumber; }
    Color getTextColor() const { return textColor; }
    bool getUnderline() const { return underline; }

    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    bool isBoldDefined() const { return boldDefined; }
    bool isFontNameDefined() const { return fontNameDefined; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    bool isItalicDefined() const { return italicDefined; }
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    bool isTextColorDefined() const { return textColorDefined; }
    bool isUnderlineDefined() const { return underlineDefined; }

    void setBackgroundColor(const Color& value);
    void setBold(bool value);
    void setFontName(const QString& value);
    void setFontSize(int value);
    void setItalic(bool value);
    void setScriptLevel(int value);
    void setStrikeThrough(bool value);
    // Stores the number; raises no flag.
    void setStyleNumber(int value);
    // The engine's own form of the style (its XML element), which the writer carries beside
    // the stylesheet so that the engine reads the style back as it was; null for none.
    const std::shared_ptr<const XmlElement>& getEngineElement() const { return engineElement; }
    void setEngineElement(std::shared_ptr<const XmlElement> element) { engineElement = std::move(element); }
    void setTextColor(const Color& value);
    void setUnderline(bool value);

private:
    Color backgroundColor;
    bool backgroundColorDefined = false;
    bool bold = false;
    bool boldDefined = false;
    QString fontName;
    bool fontNameDefined = false;
    int fontSize = 0;
    bool fontSizeDefined = false;
    bool italic = false;
    bool italicDefined = false;
    int scriptLevel = 0;
    bool scriptLevelDefined = false;
    bool strikeThrough = false;
    bool strikeThroughDefined = false;
    std::shared_ptr<const XmlElement> engineElement;
    QString styleName;
    int styleNumber = 0;
    Color textColor;
    bool textColorDefined = false;
    bool underline = false;
    bool underlineDefined = false;
};
