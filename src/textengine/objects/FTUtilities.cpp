// Identifiers, text preparation, word bounds, the engine XML text forms and file helpers.
// Measuring lives in FTUtilitiesMeasure.cpp.
#include "textengine/objects/FTUtilities.h"

#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/SystemInfo.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace FTUtilities {

namespace {
// The last id handed out, or a larger one reserved since; the first id is 1.
int idCounter = 0;

// Tab (9) and carriage return (13) are the control characters below 32 that survive. Line feed
// falls in the stripped range, so prepareText has to convert it before asking here.
bool isStrippedControl(char32_t c) { return c <= 8 || (c >= 10 && c <= 12) || (c >= 14 && c <= 31); }
} // namespace

// The wrap is tested before the increment, so the counter cannot overflow: after INT_MAX comes 1,
// and 0 is skipped.
int advanceID(int& counter) {
    if (counter >= INT_MAX)
        counter = 0;
    return ++counter;
}

int getNewID() { return advanceID(idCounter); }

// Only ever raises the counter. With the counter at 12, reserving 50 makes the next id 51, while
// reserving 8 changes nothing.
void reserveID(int id) {
    if (id > idCounter)
        idCounter = id;
}

namespace {
// prepareText of a text just made, without a second copy where it changes nothing.
Text prepared(Text text) {
    // Line breaks are below 32 too, so text containing one takes the full pass.
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= 32 || c == U'\t'; }))
        return text;
    return prepareText(text);
}
} // namespace

Text prepareText(const QByteArray& text) { return prepared(toText(decodeUnknownText(text))); }

Text prepareText(const QString& text) { return prepared(toText(text)); }

// Each CR LF pair, lone LF or lone CR becomes a single CR, so the result is never longer than the
// input and the reserve suffices.
Text prepareText(const Text& text) {
    Text result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r') {
            result.push_back(U'\r');
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else if (c == U'\n') {
            result.push_back(U'\r');
        } else if (!isStrippedControl(c)) {
            result.push_back(c);
        }
    }
    return result;
}

QString withoutEncodingMark(const QString& text) {
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
}

// Code points from 128 up are never dividers, so accented letters stay inside words. The
// apostrophe is exempted first, which keeps "don't" whole.
bool isWordDivider(char32_t c) {
    if (c == U'\'')
        return false;
    return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 127);
}

bool isWordDivider(const Text& character) { return !character.empty() && isWordDivider(character.front()); }

// Positions count from 1. In "one two", going forward from 2 meets the space at 4 and returns 3;
// going backward from 6 meets it too and returns 5. Without a divider the result is the text
// length going forward, or 1 going backward.
int findEndOfWord(const Text& text, int position, bool forward) {
    const int length = static_cast<int>(text.size());
    const int limit = forward ? length : 1;
    const int step = forward ? 1 : -1;
    for (int pos = position;; pos += step) {
        if (forward ? pos > limit : pos < limit)
            return limit;
        // A position outside the text has no character and so is no divider.
        if (pos >= 1 && pos <= length && isWordDivider(text[static_cast<std::size_t>(pos - 1)]))
            return pos - step;
    }
}

double getScaledLength(double length, double scale, double resolution) { return scale * (length * resolution); }

QString colorToString(const Color& colour) {
    return QStringLiteral("%1 %2 %3").arg(int(colour.red)).arg(int(colour.green)).arg(int(colour.blue));
}

Color stringToColor(const QString& text, const Color& defaultColour) {
    // Fields split at each space; an empty first field gives the default. Read without making
    // a list: every item of a script passes here.
    if (text.isEmpty() || text.front() == QLatin1Char(' '))
        return defaultColour;
    // Missing fields stay 0, so "255" gives 255, 0, 0. Two spaces in a row make an empty field
    // that still takes up a slot.
    int fields[3] = {0, 0, 0};
    int i = 0;
    for (const QStringView field : QStringView(text).tokenize(u' ')) {
        fields[i] = toInt(field, 0);
        // Stopping at three ignores further fields and keeps i inside the array.
        if (++i == 3)
            break;
    }
    return Color(fields[0], fields[1], fields[2]);
}

QString booleanToString(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

bool stringToBoolean(const QString& text) { return textEquals(text, QStringLiteral("true")); }

QString getSuffix(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// On false, text is left as it was. An empty file still returns true, with empty text.
bool readTextFile(const QString& path, QByteArray& text) {
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = file.readAll();
    file.close();
    return true;
}

void drawBorder(Graphics& g, int x, int y, int width, int height, int penSize, const Color& colour,
                double scale) {
    // The scaled pen is cut to whole pixels: size 3 at scale 1.5 gives 4.
    const int pen = truncateToInt(penSize * scale);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    g.setForeColor(colour);
    g.drawRect(x, y, width + 1, height + 1);
}

// Negative is subscript, positive superscript, 0 neither. Asking for the kind already in force
// returns to 0 from any depth; asking for the other switches directly, so level 1 with subscript
// gives -1.
int flipScriptLevel(int level, bool subscript) {
    if (subscript)
        return level < 0 ? 0 : -1;
    return level > 0 ? 0 : 1;
}

int getDoubleClickTime() { return doubleClickTicks(); }

} // namespace FTUtilities
