#pragma once
// A script document built in memory for the benchmarks: "Arial" 12 (or the font asked for),
// half-inch default tabs.
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QString>
#include <algorithm>
#include <memory>

inline const QString kBenchWords = QStringLiteral("Good evening, and welcome to the late news from the studios. ");

struct BenchScript {
    FormattedText control;
    FTDocument& doc;
    // The font of the runs run() makes.
    QString font = QStringLiteral("Arial");

    BenchScript() : doc(*control.getDoc()) {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        doc.addDefaultTabStops(1, 0.5);
    }

    // A new paragraph at the end, without items.
    std::shared_ptr<FTParagraph> newParagraph() {
        auto p = doc.addNewParagraph(nullptr);
        p->clearItems(-1);
        return p;
    }

    // A run of text in the font at 12, bold or italic when asked.
    std::shared_ptr<FTStyleRun> run(const QString& text, bool bold = false, bool italic = false) {
        auto r = std::make_shared<FTStyleRun>(&control, toText(text), true, -1);
        r->setFont(font);
        r->setFontSize(12);
        if (bold)
            r->changeStyle(1, true);
        if (italic)
            r->changeStyle(2, true);
        return r;
    }

    // Paragraphs of one to five sentences, a tab and a bold cue word: a mixed script.
    void fillMixed(int paragraphs) {
        for (int i = 0; i < paragraphs; ++i) {
            auto p = newParagraph();
            QString text;
            for (int k = 0; k <= i % 5; ++k)
                text += kBenchWords;
            p->addObject(run(text));
            p->addObject(std::make_shared<FTTab>(&control, true));
            p->addObject(run(QStringLiteral("CUE"), true));
            p->updatePositions(true);
        }
    }
};

// The page of the benchmarks that set the engine's layout beside QTextDocument's: Letter at 72
// pixels an inch, one-inch margins.
namespace BenchPage {
constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr double kTextWidth = 6.5 * 72;
constexpr double kTextHeight = 9 * 72;

// The whole document laid out in the page view at scale 1, on a display one page tall. No page
// picture: the program makes it at the first drawing, and it is no part of layout.
inline void composePageView(FormattedText& control) {
    FTDocument& doc = *control.getDoc();
    control.Mode = 0;
    control.setScale(1.0, false);
    control.displayWidth = kPageWidth + 40;
    control.displayHeight = kPageHeight;
    doc.markAllParagraphsDirty();
    doc.compose(0);
}

// Tries paragraph counts from `paragraphs` on (at most three) until layOut(count), which lays
// out that many and gives its page count, lands within ten pages above `pages`.
template <typename LayOut>
void sizeToPages(int paragraphs, int pages, LayOut layOut) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int made = layOut(paragraphs);
        if (made >= pages && made < pages + 10)
            return;
        paragraphs = paragraphs * pages / std::max(1, made) + 5;
    }
}
} // namespace BenchPage
