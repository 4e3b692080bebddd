#include "rtf/RTFStyleAttributes.h"

#include "platform/XmlElement.h"

void RTFStyleAttributes::reset() {
    backgroundColor = Color::white();
    bold = false;
    engineItem.reset();
    characterStyle = 0;
    // Only this state's own copy: the font table entry it came from stays intact.
    font.reset();
    fontGiven = false;
    fontSize = 0;
    hidden = false;
    associatedFont = -1;
    italic = false;
    scriptLevel = 0;
    strikeThrough = false;
    textColor = Color::black();
    underline = false;
    useBackgroundColor = false;
    useForegroundColor = false;
    unicodeSkipCount = 1;
}

void RTFStyleAttributes::setStyle(const RTFStyleAttributes& other) {
    if (&other != this)
        *this = other;
}
