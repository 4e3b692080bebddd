/*
 * Copies and resets a font entry, in which a negative character set means none was given.
 */
#include "rtf/RTFFont.h"

std::shared_ptr<RTFFont> RTFFont::clone() const {
    auto copy = std::make_shared<RTFFont>();
    copy->characterSet = characterSet;
    copy->font = font;
    return copy;
}

bool RTFFont::hasCharSet() const { return characterSet >= 0; }

void RTFFont::reset() {
    font.clear();
    characterSet = -1;
}
