#pragma once
// One entry of an RTF font table: a font name and its "\fcharset" number.
#include <QString>
#include <memory>

class RTFFont {
public:
    // -1 when the entry gave no "\fcharset".
    int characterSet = -1;
    // The font name; empty when none.
    QString font;

    // Returns a new font with the same name and character set.
    std::shared_ptr<RTFFont> clone() const;
    // True when characterSet is 0 or more.
    bool hasCharSet() const;
    // Empties the name and sets characterSet to -1.
    void reset();
};
