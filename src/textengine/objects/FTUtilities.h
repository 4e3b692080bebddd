#pragma once
// Helpers the whole text engine shares: identifiers, text preparation, word bounds,
// measuring on one scratch graphics context, and the text forms of the engine XML.
#include "platform/Color.h"
#include "platform/Text.h"

#include <QByteArray>
#include <QString>

#include <vector>

class FTStyleRun;
class Graphics;

namespace FTUtilities {

// ---- Set-up and identifiers ----

// Creates the scratch picture and its graphics once; later calls do nothing. Measuring
// before it throws NilObjectException.
void initialize();

// The next process-wide id: 1, 2, ... 2147483647, then 1 again; never 0.
int getNewID();
// Moves the id counter to at least id, so ids read back from a file are not handed out
// again by getNewID (ids at or below the counter change nothing).
void reserveID(int id);
// The step of getNewID on a given counter, for the module's own counter and for tests.
int advanceID(int& counter);

// ---- Text preparation and words ----

// Text entering a document as plain text: bytes are kept when valid UTF-8, else read as
// Windows-1252; every line end (CR LF, LF, CR) becomes CR; control characters other than
// tab and CR are removed.
Text prepareText(const QByteArray& text);
Text prepareText(const QString& text);
Text prepareText(const Text& text);
// Plain text from outside (the clipboard, a drop): a U+FEFF at its very start is the mark of
// the encoding it came in, not text, and is left out. A U+FEFF anywhere else stays.
QString withoutEncodingMark(const QString& text);

// True when the first character divides words: codes up to 127 that are not letters,
// digits or the apostrophe. The empty text is not a divider.
bool isWordDivider(const Text& character);
bool isWordDivider(char32_t character);

// From the 1-based position, the last character of its word going forward or the first
// going backward; position - 1 (forward) or + 1 (backward) when position is a divider;
// the length (forward) or 1 (backward) when position is past that limit.
int findEndOfWord(const Text& text, int position, bool forward);

// ---- Measuring (pixels; size in points; scale the display or print scale) ----

// scale x ascent of the run's font, size, bold and italic, truncated.
int getStringAscent(const FTStyleRun& run, double scale);
// Ascent of fontName at round(scale x size) points, plain.
int getStringAscent(const QString& fontName, int size, double scale);
// scale x line height of the run's font, size, bold and italic.
double getStringHeight(const FTStyleRun& run, double scale);
// scale x line height of fontName at size points, plain, truncated.
int getStringHeight(const QString& fontName, int size, double scale);
// Width of the run's characters first to last (1-based, inclusive) in its font at
// round(scale x size) points, rounded down.
double getStringWidth(const FTStyleRun& run, int first, int last, double scale);
// Width of text in fontName at size points with the given style, rounded down.
double getStringWidth(const Text& text, const QString& fontName, int size, bool bold, bool italic);
// Prefix widths of the run's text at scale in 1/64 pixel: prefix[k] is the unrounded width of
// the first k characters, so any stretch is measured by a subtraction. They are what one shaping
// of the whole run (TextShaper) gives, without shaping it each time: characters that shape alone
// (Latin, Greek, Cyrillic and punctuation; ideographs, kana and Hangul syllables) take the
// font's advance of each, measured once; neighbours that do not add up to their two advances (a
// ligature) and the words around characters that shape with their neighbours (joining scripts,
// marks, emoji sequences) are shaped once per font and kept.
void getPrefixAdvances(const FTStyleRun& run, double scale, std::vector<qint64>& prefix);

// scale x (length x resolution): inches to pixels when resolution is 72.
double getScaledLength(double length, double scale, double resolution);

// ---- Text forms of the engine XML ----

// "r g b" in decimal, e.g. "0 255 0".
QString colorToString(const Color& colour);
// Fields split at single blanks; an empty first field gives defaultColour, otherwise the
// first three fields as whole numbers (missing or non-numeric fields 0, clamped 0-255).
Color stringToColor(const QString& text, const Color& defaultColour);
// "true" or "false".
QString booleanToString(bool flag);
// True only for "true", any letter case.
bool stringToBoolean(const QString& text);

// ---- Files ----

// The part of name after its last "."; "" without a dot.
QString getSuffix(const QString& name);
// Reads the whole file at path (empty path: no file) into text as undecoded bytes. False,
// text unchanged, when there is no file or it cannot be opened.
bool readTextFile(const QString& path, QByteArray& text);

// ---- Drawing and input ----

// Sets pen width and height to trunc(penSize x scale) and the fore colour, then frames the
// rectangle at x, y of width + 1 by height + 1. The settings stay on g.
void drawBorder(Graphics& g, int x, int y, int width, int height, int penSize, const Color& colour,
                double scale);
// Toggles a script level (positive superscript, negative subscript, 0 normal).
int flipScriptLevel(int level, bool subscript);
// The system double-click interval in ticks (1/60 s).
int getDoubleClickTime();

} // namespace FTUtilities
