#pragma once
// A small script with every kind of content the engine XML carries: a registered paragraph
// and character style with fixed ids, centred and indented paragraphs with their own tab
// stops, a page break, styled runs (bold, italic, colour, size, highlight, mark,
// strike-through, superscript, character style), a tab and a 2 x 2 picture. Ids are set by
// hand so that the written text does not depend on which tests ran before.
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Text.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTCharacterStyle.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

class ScriptFixture : public ::testing::Test {
protected:
    static constexpr int kHeadingId = 101;
    static constexpr int kEmphasisId = 201;

    void SetUp() override {
        FTUtilities::initialize();
        prepare(control);
    }

    // Default font, size and default paragraph style as a configured control has them.
    static void prepare(FormattedText& c) {
        c.setDefaultFont(QStringLiteral("Arial"));
        c.setDefaultFontSize(12);
        FTDocument& d = *c.getDoc();
        d.setDefaultParagraphStyle(d.createDefaultParagraphStyle());
    }

    FTDocument& doc() { return *control.getDoc(); }

    // A new paragraph at the end of the document holding exactly items.
    std::shared_ptr<FTParagraph> paragraph(const std::vector<std::shared_ptr<FTObject>>& items) {
        auto p = doc().addNewParagraph(nullptr);
        p->clearItems(-1);
        for (const auto& item : items)
            p->addObject(item);
        p->updatePositions(true);
        return p;
    }

    std::shared_ptr<FTStyleRun> run(const QString& text) {
        auto r = std::make_shared<FTStyleRun>(&control, toText(text), true, -1);
        r->setFont(QStringLiteral("Arial"));
        r->setFontSize(12);
        return r;
    }
    std::shared_ptr<FTStyleRun> run(const char* text) { return run(QString::fromUtf8(text)); }
    std::shared_ptr<FTTab> tab() { return std::make_shared<FTTab>(&control, true); }
    std::shared_ptr<FTPicture> picture() {
        auto pixels = std::make_shared<Picture>(2, 2);
        pixels->setPixel(0, 0, Color(255, 0, 0));
        pixels->setPixel(1, 0, Color(0, 255, 0));
        pixels->setPixel(0, 1, Color(0, 0, 255));
        pixels->setPixel(1, 1, Color(255, 255, 255));
        return std::make_shared<FTPicture>(&control, pixels, true, false);
    }

    // The script: four paragraphs, see the header comment.
    void buildScript() {
        FTDocument& d = doc();
        d.xmlCreator = QStringLiteral("Orlenta");
        d.xmlFileType = QStringLiteral("script");
        d.xmlFileVersion = QStringLiteral("5");
        d.setLeftMargin(1.25);
        d.setTopMargin(0.75);

        auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Heading"));
        heading->setId(kHeadingId);
        heading->setBold(true);
        heading->setFontName(QStringLiteral("Times New Roman"));
        heading->setFontSize(18);
        heading->setAlignment(2);
        heading->setBeforeSpace(0.1);
        heading->setAfterSpace(0.2);
        heading->setLineSpacing(1.5);
        d.addParagraphStyle(heading);

        auto emphasis = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("Emphasis"));
        emphasis->setId(kEmphasisId);
        emphasis->setItalic(true);
        emphasis->setTextColor(Color(200, 0, 0));
        d.addCharacterStyle(emphasis);

        auto bold = run("bold");
        bold->changeStyle(1, true);
        auto first = paragraph({run("Hello, world "), bold, tab(), run("x")});
        first->setAlignment(2);
        first->setFirstIndent(0.25);
        first->addTabStop(1, 1.5);
        first->addTabStop(2, 3.125);

        auto broken = paragraph({run("")});
        broken->setPageBreak(true);

        auto big = run("Big");
        big->changeSize(18);
        big->changeStyle(2, true);
        big->changeStyle(3, true);
        big->changeColor(Color(0, 0, 255));
        auto marked = run("marked");
        marked->changeBackgroundColor(Color(255, 255, 0));
        marked->changeMark(Color(0, 255, 0));
        marked->changeStyle(4, true);
        auto up = run("2");
        up->changeStyle(5, true);
        auto styled = run("styled");
        styled->changeCharacterStyle(kEmphasisId);
        paragraph({big, marked, up, picture(), styled});

        auto last = paragraph({run("Grüße ✓ 😀 <&\">")});
        last->setParagraphStyle(kHeadingId, false);
        last->setLeftMargin(0.5);
        last->setRightMargin(0.75);
        last->setBackgroundColor(Color(230, 230, 250));
    }

    FormattedText control;
};
