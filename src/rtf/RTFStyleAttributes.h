#pragma once
// The RTF reader's character state of one group. Copies are total and deep: the font is
// held by value, so a state never shares its font with the font table or another state.
#include "platform/Color.h"
#include "rtf/RTFFont.h"

#include <memory>

class XmlElement;

class RTFStyleAttributes {
public:
    // The engine's own data of the group's run, tab or picture (its XML element with what RTF
    // has no words for, as the engine's writer gives it); null when the group has none.
    std::shared_ptr<const XmlElement> engineItem;
    // Character background from "\cb"; counts only while useBackgroundColor holds.
    Color backgroundColor;
    bool bold = false;
    // Number of the last "\cs" word.
    int characterStyle = 0;
    // The current font (own copy, never absent).
    RTFFont font;
    // A "\\f" word set the font; otherwise the paragraph style's or the document's default
    // font is the text's.
    bool fontGiven = false;
    // Whole points; 0 means none given.
    int fontSize = 0;
    bool italic = false;
    // 0 normal, positive superscript, negative subscript.
    int scriptLevel = 0;
    bool strikeThrough = false;
    // Text colour from "\cf"; counts only while useForegroundColor holds.
    Color textColor;
    bool underline = false;
    // Hidden text ("\v"): not read into the script.
    bool hidden = false;
    // The associated font ("\afN") of the run, which names the font of its symbols when
    // "\f" names another; -1 when none.
    int associatedFont = -1;
    // The "\uc" value: substitute characters after a Unicode character word.
    int unicodeSkipCount = 1;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;

    // A new state: skip count 1, an empty font, everything else zero (both colours black).
    RTFStyleAttributes() = default;
    // A copy of other (as setStyle).
    RTFStyleAttributes(const RTFStyleAttributes& other) = default;
    RTFStyleAttributes& operator=(const RTFStyleAttributes& other) = default;

    // The "\plain" state: background white, text black, no font, flags off, skip count 1, no
    // engine data.
    void reset();
    // Copies every field of other; the font is copied, never shared.
    void setStyle(const RTFStyleAttributes& other);
};
