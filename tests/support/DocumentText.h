#pragma once
// A document's text as one line for comparisons: paragraphs joined by "|", a tab as ">", an
// object (a picture) as "#".
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QString>
#include <string>

namespace testsupport {

inline std::string documentText(const FTDocument& doc) {
    std::string out;
    for (int i = 0; i < doc.getParagraphCount(); ++i) {
        QString t = toQString(doc.getParagraph(i)->getText(true));
        t.replace(QLatin1Char('\t'), QLatin1Char('>'));
        t.replace(QChar(0), QLatin1Char('#'));
        out += (i ? "|" : "") + t.toStdString();
    }
    return out;
}

} // namespace testsupport
