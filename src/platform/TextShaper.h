#pragma once
// One shaping pass over a text (HarfBuzz through Qt's text engine) read back as the advance of
// every code point: kerning as the font asks for it, ligatures, fallback fonts and every script
// (CJK, Hangul, Arabic, Hebrew, emoji, combining marks) included. Layout adds and subtracts
// these advances and never shapes a stretch of the text again.
#include "platform/Text.h"

#include <QByteArrayView>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QtGlobal>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class TextShaper {
public:
    // A font kept for many passes, with what a pass learns about it: for each character, which
    // of its fonts (itself or a fallback) has the glyph. A pass over one script in one
    // direction is then shaped as Qt shapes it without Qt's itemizing, font look-ups and
    // set-up; any other text goes through Qt's own pass.
    class Font {
    public:
        explicit Font(QFont font);
        const QFont& font() const { return font_; }

    private:
        friend class TextShaper;
        // One of the fonts, shaped through with its glyph look-ups and advances kept.
        struct Face;
        // The fonts' choices of one script's font engine (a fallback list of its own).
        struct Choices {
            int script = -1;
            const void* engine = nullptr; // the engine they were read from
            std::vector<quint8> low; // below kLow: 0 not asked yet, else 1 + the font's index
            std::unordered_map<char32_t, quint8> high;
            std::vector<std::shared_ptr<Face>> faces; // by the font's index
        };
        static constexpr char32_t kLow = 0x3000;
        QFont font_;
        bool plain_; // no spacing, case change or shaping choice that Qt's pass would apply
        std::vector<Choices> choices_;
    };

    // As the other advances(), through font's kept state: the same advances, found quicker.
    static void advances(Font& font, std::u32string_view text, std::vector<qint32>& out,
                         qsizetype counted = -1);

    // Appends one advance per code point of text, in 1/64 pixel, as the whole text shaped in
    // font gives them; they add up exactly to Qt's own width of the text. A cluster of several
    // code points (a ligature, a letter and its marks, an emoji sequence) shares its width out
    // over the code points that begin a character, the first taking what does not divide; a
    // code point that continues a character (a mark, a joiner, a modifier) gets 0.
    // counted: the code points it adds to shapedCount(), when not all of the text's (a pass over
    // several pieces with blanks put between them counts the pieces alone).
    static void advances(const QFont& font, std::u32string_view text, std::vector<qint32>& out,
                         qsizetype counted = -1);

    // The glyphs of a left-to-right text as Qt's own pass gives them to a painter (the same
    // fonts, glyphs and places: one run for each of its fonts, from 0 on the baseline),
    // shaped as advances() shapes it through font's kept state. False, and runs left empty, for
    // a text that goes through Qt's own pass.
    static bool glyphRuns(Font& font, std::u32string_view text, QList<QGlyphRun>& runs);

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
    // Passes shaped without Qt's itemizing so far, measured or drawn (so that tests can tell
    // which way went).
    static quint64 directPasses();

    // Whether every lookup of the GPOS table gpos named in lookups attaches marks (to a base, a
    // ligature or another mark), extensions read through: such lookups move marks and leave
    // every advance as it is. False for a table cut short or a lookup it lacks.
    static bool attachesMarksOnly(QByteArrayView gpos, const std::vector<unsigned>& lookups);

private:
    // runs: also the glyphs for drawing (left to right only).
    static bool shapeDirectly(Font& font, std::u32string_view text, qint32* out, QList<QGlyphRun>* runs = nullptr);
};
