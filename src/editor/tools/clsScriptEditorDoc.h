#pragma once
// The script editor's document: plain text set or inserted loses the characters XML 1.0
// does not allow, so a script can always be written as engine XML. Content that arrives as
// engine XML or RTF does not pass this filter.
#include "textengine/document/FTDocument.h"

class clsScriptEditorDoc : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::insertString;
    using FTDocument::setText;

    void setText(const Text& text) override;
    void insertString(const Text& text, const FTCharacterStyle* characterStyle) override;

    // Keeps exactly the characters of XML 1.0's Char: tab, line feed, carriage return,
    // U+0020-U+D7FF, U+E000-U+FFFD and U+10000-U+10FFFF.
    static Text StripIllegalChars(const Text& text);
};
