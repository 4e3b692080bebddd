#pragma once
// A control with its document and paragraphs built through the store itself, each holding
// the text given, so that indexes, ids and lengths come from the code under test.
#include "platform/Text.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class DocumentCoreFixture : public ::testing::Test {
protected:
    FTDocument& doc() { return *control.getDoc(); }

    // Appends one paragraph per text through addNewParagraph(null).
    void fill(std::initializer_list<const char*> texts) {
        for (const char* t : texts) {
            auto p = doc().addNewParagraph(nullptr);
            p->insertString(0, toText(QString::fromUtf8(t)));
        }
    }

    static std::string text(const FTParagraph& p) { return toQString(p.getText(false)).toStdString(); }

    // "index:text" of every paragraph, e.g. "0:ab 1:cde".
    std::string store() {
        std::string out;
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            const auto p = doc().getParagraph(i);
            out += (out.empty() ? "" : " ") + std::to_string(p->getAbsoluteIndex()) + ":" + text(*p);
        }
        return out;
    }

    std::vector<int> ids() {
        std::vector<int> out;
        for (const auto& p : doc().paragraphs)
            out.push_back(p->getId());
        return out;
    }

    std::vector<int> dirtyKeys() { return doc().getDirtyIndexes(); }

    FormattedText control;
};
