// Typing speed: one character typed in the middle of a 300-page script through the control's
// key pipeline, then the redraw tick (the dirty paragraph recomposed, the visible page drawn);
// and the same in the middle of one paragraph of 3,000 characters, in Latin and in Chinese
// (a Chinese character typed), with the ratio of the two.
#include "BenchScript.h"

#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include "BenchCpuTimes.h"
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A control showing xml, its caret in paragraph `paragraph` at `offset`.
struct TypingControl {
    FormattedText control;
    TypingControl(const QString& xml, int paragraph, int offset) {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.Width = 640;
        control.Height = 820;
        control.open();
        control.setXML(xml);
        control.getDoc()->setInsertionPoint(paragraph, offset, true);
        control.scrollToCaret();
        control.updateDraw();
    }
};

void BM_TypeInTheMiddle(benchmark::State& state) {
    QString xml;
    {
        BenchScript script;
        script.fillMixed(3870);
        xml = script.doc.getXML();
    }
    TypingControl typing(xml, 3870 / 2, 10);
    for (auto _ : state) {
        typing.control.callKeyDown(QStringLiteral("a"));
        typing.control.updateDraw();
    }
    state.counters["pages"] = typing.control.getDoc()->getNumberOfPages();
}
BENCHMARK(BM_TypeInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_TypeInALongParagraph(benchmark::State& state) {
    const bool chinese = state.range(0) == 1;
    const QString piece = chinese ? QStringLiteral("今天的新闻由演播室为您播报。市议会今晚再次开会，讨论新桥的计划。")
                                  : kBenchWords;
    QString xml;
    {
        BenchScript script;
        QString text;
        while (text.size() < 3000)
            text += piece;
        text.truncate(3000);
        auto p = script.newParagraph();
        p->addObject(script.run(text));
        p->updatePositions(true);
        xml = script.doc.getXML();
    }
    TypingControl typing(xml, 0, 1500);
    const QString key = chinese ? QStringLiteral("字") : QStringLiteral("a");
    for (auto _ : state) {
        typing.control.callKeyDown(key);
        typing.control.updateDraw();
    }
    state.SetLabel(chinese ? "chinese" : "latin");
}
BENCHMARK(BM_TypeInALongParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The console's report, then the Chinese key over the Latin one.
class RatioReporter : public CpuTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double script = cpu("BM_TypeInTheMiddle");
        if (script >= 0)
            std::printf("a key in the 300-page script, CPU: %.3f ms\n", script);
        const double latin = cpu("BM_TypeInALongParagraph/0");
        const double chinese = cpu("BM_TypeInALongParagraph/1");
        if (latin > 0 && chinese >= 0)
            std::printf("a key in 3,000 characters, CPU: latin %.3f ms, chinese %.3f ms, ratio %.2f\n", latin, chinese,
                        chinese / latin);
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter);
}
