#pragma once
// A bare QXmlStreamReader pass over XML: every token and attribute read, nothing built, the
// floor of any XML loading. Returns the attribute characters seen, so that nothing is skipped.
#include <QXmlStreamReader>

template <typename Input> qsizetype bareXmlPass(const Input& input) {
    QXmlStreamReader reader(input);
    qsizetype seen = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            for (const QXmlStreamAttribute& a : reader.attributes())
                seen += a.value().size();
    }
    return seen;
}
