#include "platform/TextBidi.h"

#include "platform/Text.h"

// Qt 6.4 offers the bidirectional algorithm only through its text engine (a QTextLayout
// would lay the text out too): the levels come from its itemization, the order from its
// reordering.
#include <QtGui/private/qtextengine_p.h>

namespace {

bool isStrongRightToLeft(QChar::Direction d) { return d == QChar::DirR || d == QChar::DirAL; }

// Characters that the line rule gives the paragraph's level when they end a line or stand
// before a tab: blanks, tabs, isolates and the like.
bool takesParagraphLevel(char32_t c) {
    switch (QChar::direction(c)) {
    case QChar::DirWS:
    case QChar::DirS:
    case QChar::DirBN:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

} // namespace

namespace TextBidi {

std::optional<bool> firstStrongIsRightToLeft(std::u32string_view text) {
    for (const char32_t c : text) {
        const QChar::Direction d = QChar::direction(c);
        if (d == QChar::DirL)
            return false;
        if (isStrongRightToLeft(d))
            return true;
    }
    return std::nullopt;
}

bool mayReorder(char32_t c) {
    if (c < 0x0590)
        return false;
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}

std::vector<std::uint8_t> lineLevels(std::u32string_view line, bool rightToLeft) {
    const std::uint8_t base = rightToLeft ? 1 : 0;
    std::vector<std::uint8_t> levels(line.size(), base);
    if (line.empty())
        return levels;
    const QString units = toQString(line);
    QStackTextEngine engine(units, QFont());
    engine.option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    engine.itemize();
    // The level of each UTF-16 unit, read back per code point.
    std::vector<std::uint8_t> unitLevels(static_cast<size_t>(units.size()), base);
    const auto& items = engine.layoutData->items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const int from = items[i].position;
        const int to = i + 1 < items.size() ? items[i + 1].position : static_cast<int>(units.size());
        for (int u = from; u < to && u < units.size(); ++u)
            unitLevels[static_cast<size_t>(u)] = static_cast<std::uint8_t>(items[i].analysis.bidiLevel);
    }
    size_t u = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        levels[k] = unitLevels[std::min(u, unitLevels.size() - 1)];
        u += line[k] > 0xFFFF ? 2 : 1;
    }
    // The line rule: trailing blanks, and blanks before each tab, at the paragraph's level.
    bool trailing = true;
    for (size_t k = line.size(); k-- > 0;) {
        const char32_t c = line[k];
        if (c == U'\t')
            trailing = true;
        if (trailing && takesParagraphLevel(c))
            levels[k] = base;
        else
            trailing = false;
    }
    return levels;
}

std::vector<int> visualOrder(const std::vector<std::uint8_t>& runLevels) {
    const int n = static_cast<int>(runLevels.size());
    std::vector<int> order(static_cast<size_t>(n));
    if (n > 0)
        QTextEngine::bidiReorder(n, runLevels.data(), order.data());
    return order;
}

} // namespace TextBidi
