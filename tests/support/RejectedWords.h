#pragma once
// A spelling owner's answer for a paragraph: the words of text (letters A to Z) that rejected
// names, in any case, as 1-based start and end offsets.
#include "textengine/paragraph/FTSpellCheckWord.h"

#include <QRegularExpression>
#include <QString>
#include <vector>

namespace testsupport {

// Words: anything with contains(QString), a list or a set of lower-case words.
template <class Words>
std::vector<FTSpellCheckWord> rejectedWords(const QString& text, const Words& rejected) {
    std::vector<FTSpellCheckWord> words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (rejected.contains(m.captured().toLower()))
            words.emplace_back(int(m.capturedStart()) + 1, int(m.capturedEnd()));
    }
    return words;
}

} // namespace testsupport
