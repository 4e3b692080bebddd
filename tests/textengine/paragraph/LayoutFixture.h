#pragma once
// A control and document for layout tests. Text is set in "Courier New" at 20 points, in which
// every character is exactly 12 pixels wide at scale 1 (the fixed-width measurer of the
// breaking examples; FixedFont.TwelvePixelsACharacter checks that premise). The document's
// text is 2.5 inches (180 pixels) wide and has default tab stops every half inch.
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

class LayoutFixture : public ::testing::Test {
protected:
    static constexpr const char* kFixedFont = "Courier New";
    static constexpr int kFixedSize = 20;

    void SetUp() override {
        FTUtilities::initialize();
        control.setDefaultFont(QString::fromLatin1(kFixedFont));
        control.setDefaultFontSize(kFixedSize);
        doc().setPageWidth(4.5);
        doc().addDefaultTabStops(1, 0.5);
    }

    FTDocument& doc() { return *control.getDoc(); }

    // A left-aligned paragraph without spaces or indents, holding exactly items, in the
    // document's list at the next index.
    std::shared_ptr<FTParagraph> paragraph(const std::vector<std::shared_ptr<FTObject>>& items) {
        auto p = std::make_shared<FTParagraph>(&control, doc().getParagraphCount(), 0);
        doc().paragraphs.push_back(p);
        p->setAfterSpace(0);
        p->setBeforeSpace(0);
        p->clearItems(-1);
        for (const auto& item : items)
            p->addObject(item);
        p->updatePositions(true);
        return p;
    }

    std::shared_ptr<FTStyleRun> run(const std::string& text, const QString& font = QString::fromLatin1(kFixedFont),
                                    int size = kFixedSize) {
        auto r = std::make_shared<FTStyleRun>(&control, toText(QString::fromStdString(text)), true, -1);
        r->setFont(font);
        r->setFontSize(size);
        return r;
    }
    std::shared_ptr<FTStyleRun> underlined(const std::string& text) {
        auto r = run(text);
        r->changeStyle(3, true);
        return r;
    }
    std::shared_ptr<FTTab> tab() { return std::make_shared<FTTab>(&control, true); }
    std::shared_ptr<FTPicture> picture(int width, int height) {
        return std::make_shared<FTPicture>(&control, std::make_shared<Picture>(width, height), true, false);
    }

    // One row per line: `line 1 | "Hi\tnow " | w=84 | type=1 | start=0`.
    static std::vector<std::string> dump(const FTParagraph& p) {
        std::vector<std::string> rows;
        for (int i = 0; i < p.getLineCount(); ++i) {
            FTLine& line = *p.getLine(i);
            std::string text = toQString(line.getText()).toStdString();
            std::string shown;
            for (char c : text)
                shown += c == '\t' ? std::string("\\t") : std::string(1, c);
            rows.push_back("line " + std::to_string(i) + " | \"" + shown + "\" | w=" +
                           QString::number(line.getWidth(1)).toStdString() +
                           " | type=" + std::to_string(line.getLineType()) +
                           " | start=" + std::to_string(line.getLineStart()));
        }
        return rows;
    }

    // The lines' texts only.
    static std::vector<std::string> texts(const FTParagraph& p) {
        std::vector<std::string> rows;
        for (int i = 0; i < p.getLineCount(); ++i)
            rows.push_back(toQString(p.getLine(i)->getText()).toStdString());
        return rows;
    }

    FormattedText control;
};
