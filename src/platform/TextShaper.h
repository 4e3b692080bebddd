#pragma once
// One shaping pass over a text (HarfBuzz through Qt's text engine) read back as the advance of
// every code point: kerning as the font asks for it, ligatures, fallback fonts and every script
// (CJK, Hangul, Arabic, Hebrew, emoji, combining marks) included. Layout adds and subtracts
// these advances and never shapes a stretch of the text again.
#include "platform/Text.h"

#include <QFont>
#include <QtGlobal>
#include <string_view>
#include <vector>

class TextShaper {
public:
    // Appends one advance per code point of text, in 1/64 pixel, as the whole text shaped in
    // font gives them; they add up exactly to Qt's own width of the text. A cluster of several
    // code points (a ligature, a letter and its marks, an emoji sequence) shares its width out
    // over the code points that begin a character, the first taking what does not divide; a
    // code point that continues a character (a mark, a joiner, a modifier) gets 0.
    // counted: the code points it adds to shapedCount(), when not all of the text's (a pass over
    // several pieces with blanks put between them counts the pieces alone).
    static void advances(const QFont& font, std::u32string_view text, std::vector<qint32>& out,
                         qsizetype counted = -1);

    // Whether c may make one character with the code point before it (a mark, a joiner, a
    // modifier, a Hangul vowel or final, a flag's second half): a text is never cut between
    // them to be shaped in pieces.
    static bool joinsPrevious(char32_t previous, char32_t c);

    // A tab character inside a text (pasted text keeps its tabs in its run) is a blank to the
    // shaper: Qt would give it no width when shaping and a tab stop of its own when laying out
    // or drawing a line. Measured and drawn as a blank, it stands where it is measured.
    static QString tabsAsBlanks(QString text) { return text.replace(QLatin1Char('\t'), QLatin1Char(' ')); }

    // Code points shaped in this process so far: by advances() and by every string measured or
    // drawn through Graphics (so that tests can tell a shaping pass from none).
    static quint64 shapedCount();
    // Adds n to shapedCount().
    static void countShaped(qsizetype n);
};
