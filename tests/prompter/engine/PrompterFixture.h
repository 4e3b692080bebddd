#pragma once
// An engine over a prompting document laid out as the container lays it out: continuous
// view, page margins 0, the text column's width, every paragraph 0 before and 10 pixels
// (0.1388888888888889 inch) after. The frame is 600 x 400 with the cue line at row 200 and a
// margin of 30, so the text column runs from column 50 to 570 (520 pixels). Text is set in
// "Courier New", 12 pixels a character at size 20.
#include "platform/Color.h"
#include "prompter/engine/clsPrompter.h"
#include "prompter/engine/clsPrompterDoc.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTLine.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <memory>
#include <string>

class PrompterFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;
    static constexpr int kCue = 200;
    static constexpr int kMargin = 30;
    static constexpr double kAfter = 0.1388888888888889;

    void SetUp() override {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Courier New"));
        control.setDefaultFontSize(20);
        control.Mode = 2;
        control.NewDocument = [this] {
            return std::make_unique<clsPrompterDoc>(&control, Color::black());
        };
        control.callNewDocument();
        doc = static_cast<clsPrompterDoc*>(control.getDoc());
        doc->setMargins(0, 0, 0, 0);
        doc->addDefaultTabStops(1, 0.5);
        engine.OverallSpeed = 0.15;
        engine.Acceleration = 0.08;
        engine.Width = kWidth;
        engine.Height = kHeight;
        engine.Margin = kMargin;
        engine.SetDocument(doc);
        engine.setCuePosition(kCue);
        doc->setPageWidth(engine.AvailableWidth() / 72.0);
    }

    // A paragraph of text in font at size, with the prompting spaces.
    std::shared_ptr<FTParagraph> add(const std::string& text, int alignment = 1, int size = 20,
                                     const QString& font = QStringLiteral("Courier New")) {
        auto p = std::make_shared<FTParagraph>(&control, doc->getParagraphCount(), 0);
        doc->paragraphs.push_back(p);
        p->setAfterSpace(kAfter);
        p->setBeforeSpace(0);
        p->setAlignment(alignment);
        p->clearItems(-1);
        auto r = std::make_shared<FTStyleRun>(&control, toText(QString::fromStdString(text)), true, -1);
        r->setFont(font);
        r->setFontSize(size);
        p->addObject(r);
        p->updatePositions(true);
        return p;
    }

    // Lays the document out and lets the engine see it.
    void compose() {
        doc->markAllParagraphsDirty();
        doc->compose(0);
        engine.AdvancePrompter(0);
    }

    FTPage& page() { return *doc->getPage(0); }
    // The document row of the top of slice i.
    int row(int i) { return page().findParagraphPosition(i); }
    double height() { return page().computePositions(); }
    // The line's height in the prompter's geometry.
    static double lineHeight(FTParagraph& p, int k) { return clsPrompterDoc::lineHeight(*p.getLine(k)); }

    // The engine's line under the cue line, as a document row.
    int lineTopRow() { return engine.LineTop() - kCue + static_cast<int>(std::lround(engine.Position())); }

    FormattedText control;
    clsPrompterDoc* doc = nullptr;
    clsPrompter engine;
};
