// Engine XML writing speed: a document of about 10,000 paragraphs (some 300 pages) of
// script text with a bold run and a tab in every paragraph, written whole as saving does.
// Reports the time per write and, as the counter "bytes", the UTF-8 size of the text.
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QGuiApplication>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 10000;

struct Setup {
    FormattedText control;
    FTDocument& doc;

    Setup() : doc(*control.getDoc()) {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        doc.addDefaultTabStops(1, 0.5);
        const QString words = QStringLiteral("Good evening, and welcome to the late news from the studios. ");
        for (int i = 0; i < kParagraphs; ++i) {
            auto p = doc.addNewParagraph(nullptr);
            p->clearItems(-1);
            QString text;
            for (int k = 0; k <= i % 5; ++k)
                text += words;
            auto plain = std::make_shared<FTStyleRun>(&control, toText(text), true, -1);
            plain->setFont(QStringLiteral("Arial"));
            plain->setFontSize(12);
            auto bold = std::make_shared<FTStyleRun>(&control, toText(QStringLiteral("CUE")), true, -1);
            bold->setFont(QStringLiteral("Arial"));
            bold->setFontSize(12);
            bold->changeStyle(1, true);
            p->addObject(plain);
            p->addObject(std::make_shared<FTTab>(&control, true));
            p->addObject(bold);
            p->updatePositions(true);
        }
    }
};

void BM_WriteDocumentXml(benchmark::State& state) {
    Setup s;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString xml = s.doc.getXML();
        bytes = xml.toUtf8().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["paragraphs"] = s.doc.getParagraphCount();
}
BENCHMARK(BM_WriteDocumentXml)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
