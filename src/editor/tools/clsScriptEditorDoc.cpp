/*
 * Passes plain text through one filter before the base document stores it.
 */
#include "editor/tools/clsScriptEditorDoc.h"

Text clsScriptEditorDoc::StripIllegalChars(const Text& text) {
    Text kept;
    kept.reserve(text.size());
    // Tests whole code points, so a character above U+FFFF stays in one piece; surrogates, U+FFFE
    // and U+FFFF fall between the ranges.
    for (char32_t c : text)
        if (c == 9 || c == 10 || c == 13 || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
            (c >= 0x10000 && c <= 0x10FFFF))
            kept.push_back(c);
    return kept;
}

void clsScriptEditorDoc::setText(const Text& text) { FTDocument::setText(StripIllegalChars(text)); }

void clsScriptEditorDoc::insertString(const Text& text, const FTCharacterStyle* characterStyle) {
    FTDocument::insertString(StripIllegalChars(text), characterStyle);
}
