/*
 * Holds the character formatting of a style and turns it into RTF control words. Values enter
 * through the setters, also in the constructor that takes attributes, so that value and
 * defined-flag change together. findColors has to run before getAttributes, which asks the writer
 * for the number of each defined colour. When the words are written, the two colours go by their
 * flags, while font, size and the on/off attributes go by their values.
 */
#include "rtf/RTFCharacterStyle.h"

#include "rtf/RTFDictionary.h"
#include "rtf/RTFStyleAttributes.h"
#include "rtf/RTFUtilities.h"
#include "rtf/RTFWriter.h"

RTFCharacterStyle::RTFCharacterStyle(const RTFStyleAttributes& attributes) {
    // The colours count only when the reader's state used them.
    if (attributes.useBackgroundColor)
        setBackgroundColor(attributes.backgroundColor);
    setBold(attributes.bold);
    setFontName(attributes.font.font);
    setFontSize(attributes.fontSize);
    setItalic(attributes.italic);
    setScriptLevel(attributes.scriptLevel);
    setStrikeThrough(attributes.strikeThrough);
    if (attributes.useForegroundColor)
        setTextColor(attributes.textColor);
    setUnderline(attributes.underline);
}

RTFCharacterStyle::RTFCharacterStyle(const QString& name) : styleName(name) {}

void RTFCharacterStyle::findColors(RTFDictionary& colours) const {
    if (backgroundColorDefined)
        colours.enter(RTFUtilities::colorToString(backgroundColor));
    if (textColorDefined)
        colours.enter(RTFUtilities::colorToString(textColor));
}

QString RTFCharacterStyle::getAttributes(const RTFWriter& writer) const {
    QString words;
    if (!fontName.isEmpty())
        words += writer.getFontNumber(fontName) + QLatin1Char(' ');
    // RTF counts font sizes in half-points, so 12 points become \fs24; the product is taken in 64
    // bits because doubling a large int could overflow.
    if (fontSize > 0)
        words += QStringLiteral("\\fs%1 ").arg(2 * static_cast<qint64>(fontSize));
    // An attribute that is defined but off writes nothing here, so a style with bold set to false
    // gives the same words as one that never set bold.
    if (bold)
        words += QLatin1String("\\b ");
    if (italic)
        words += QLatin1String("\\i ");
    if (underline)
        words += QLatin1String("\\ul ");
    if (strikeThrough)
        words += QLatin1String("\\strike ");
    // No colour value is set aside to mean unset, so the flag decides.
    if (textColorDefined)
        words += QStringLiteral("\\cf%1 ").arg(writer.getColorNumber(textColor));
    if (backgroundColorDefined)
        words += QStringLiteral("\\cb%1 ").arg(writer.getColorNumber(backgroundColor));
    return words;
}

void RTFCharacterStyle::setBackgroundColor(const Color& value) {
    backgroundColor = value;
    backgroundColorDefined = true;
}

void RTFCharacterStyle::setBold(bool value) {
    bold = value;
    boldDefined = true;
}

void RTFCharacterStyle::setFontName(const QString& value) {
    fontName = value;
    fontNameDefined = true;
}

void RTFCharacterStyle::setFontSize(int value) {
    fontSize = value;
    fontSizeDefined = true;
}

void RTFCharacterStyle::setItalic(bool value) {
    italic = value;
    italicDefined = true;
}

void RTFCharacterStyle::setScriptLevel(int value) {
    scriptLevel = value;
    scriptLevelDefined = true;
}

void RTFCharacterStyle::setStrikeThrough(bool value) {
    strikeThrough = value;
    strikeThroughDefined = true;
}

void RTFCharacterStyle::setStyleNumber(int value) { styleNumber = value; }

void RTFCharacterStyle::setTextColor(const Color& value) {
    textColor = value;
    textColorDefined = true;
}

void RTFCharacterStyle::setUnderline(bool value) {
    underline = value;
    underlineDefined = true;
}
