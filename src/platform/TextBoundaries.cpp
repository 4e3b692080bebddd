#include "platform/TextBoundaries.h"

#include "platform/Text.h"

#include <QTextBoundaryFinder>
#include <QtCore/private/qunicodetables_p.h>

#include <vector>

namespace {

// The code point index of each UTF-16 unit of units, and one entry past the end.
std::vector<int> pointsOfUnits(std::u32string_view text, const QString& units) {
    std::vector<int> points(static_cast<size_t>(units.size()) + 1, static_cast<int>(text.size()));
    size_t u = 0;
    for (size_t k = 0; k < text.size() && u < points.size(); ++k) {
        points[u++] = static_cast<int>(k);
        if (text[k] > 0xFFFF && u < points.size())
            points[u++] = static_cast<int>(k);
    }
    return points;
}

// Whether Unicode's rules always let a line end between a and b, whatever comes before a or
// after b: both are ideographs (class ID), and so neither a space, a mark nor a joiner, that
// rules looking back or ahead would reach past. Hangul's compatibility letters are left out,
// being ideographs that Korean breaking may treat as letters.
bool breaksBetweenIdeographs(char32_t a, char32_t b) {
    const auto ideograph = [](char32_t c) {
        return c >= 0x2E80 && !(c >= 0x3130 && c <= 0x318F) &&
               QUnicodeTables::lineBreakClass(c) == QUnicodeTables::LineBreak_ID;
    };
    return ideograph(a) && ideograph(b);
}

} // namespace

namespace TextBoundaries {

bool breaksWithoutBlanks(char32_t c) {
    if (c < 0x0E00)
        return false;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3200 && c <= 0x33FF))
        return true;
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return false;
    }
}

std::optional<int> lastLineBreak(std::u32string_view text, int from, int to) {
    const int n = static_cast<int>(text.size());
    from = std::max(from, 1);
    to = std::min(to, n);
    if (to < from)
        return std::nullopt;
    // Most lines of Chinese or Japanese end between two ideographs: no need to run the rules.
    if (to < n && breaksBetweenIdeographs(text[static_cast<size_t>(to - 1)], text[static_cast<size_t>(to)]))
        return to;
    // What follows the last candidate decides whether a line may end there.
    const int end = std::min(n, to + 1);
    const std::u32string_view window = text.substr(0, static_cast<size_t>(end));
    const QString units = toQString(window);
    const std::vector<int> points = pointsOfUnits(window, units);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, units);
    std::optional<int> best;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        const int k = points[static_cast<size_t>(at)];
        // The window's own end is a break only where the text ends.
        if (k == end && end < n)
            break;
        if (k > to)
            break;
        if (k >= from && (finder.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
            best = k;
    }
    return best;
}

std::optional<std::pair<int, int>> wordAround(std::u32string_view text, int index) {
    if (index < 0 || index >= static_cast<int>(text.size()))
        return std::nullopt;
    const QString units = toQString(text);
    const std::vector<int> points = pointsOfUnits(text, units);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, units);
    int start = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        const int k = points[static_cast<size_t>(at)];
        // Without a dictionary of Chinese words each ideograph is a word of its own.
        if (k > index)
            return std::make_pair(start, k);
        start = k;
    }
    return std::nullopt;
}

} // namespace TextBoundaries
