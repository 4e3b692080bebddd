// Engine XML loading speed: a script of about 10,000 paragraphs (some 300 pages) with a bold
// run and a tab in every paragraph, loaded whole as opening a script file does. Reports the
// time per load, the UTF-8 size of the text ("bytes") and the peak resident memory of the
// process after the runs ("peak_rss_mb", from the kernel's VmHWM).
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QFile>
#include <QGuiApplication>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kParagraphs = 10000;

// The script text, written once through a scratch document.
QString scriptXml() {
    FormattedText control;
    FTDocument& doc = *control.getDoc();
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    const QString words = QStringLiteral("Good evening, and welcome to the late news from the studios. ");
    for (int i = 0; i < kParagraphs; ++i) {
        auto p = doc.addNewParagraph(nullptr);
        p->clearItems(-1);
        QString text;
        for (int k = 0; k <= i % 5; ++k)
            text += words;
        auto plain = std::make_shared<FTStyleRun>(&control, toText(text), true, -1);
        auto bold = std::make_shared<FTStyleRun>(&control, toText(QStringLiteral("CUE")), true, -1);
        bold->changeStyle(1, true);
        p->addObject(plain);
        p->addObject(std::make_shared<FTTab>(&control, true));
        p->addObject(bold);
    }
    return doc.getXML();
}

double peakResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void BM_LoadDocumentXml(benchmark::State& state) {
    FTUtilities::initialize();
    const QString xml = scriptXml();
    FormattedText control;
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    for (auto _ : state) {
        control.getDoc()->setXML(xml);
        benchmark::DoNotOptimize(control.getDoc()->getParagraphCount());
    }
    state.counters["bytes"] = static_cast<double>(xml.toUtf8().size());
    state.counters["paragraphs"] = control.getDoc()->getParagraphCount();
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_LoadDocumentXml)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
