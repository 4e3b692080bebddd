// Typing speed: one character typed in the middle of a 300-page script through the control's
// key pipeline, then the redraw tick (the dirty paragraph recomposed, the rows of the visible
// page that changed drawn); and the same in the middle of one paragraph of 3,000 characters,
// in Latin and in Chinese (a Chinese character typed), with the ratio of the two. Each also
// reports its parts: the key pipeline and the tick (thread CPU, ms a key), and the display
// rows a tick drew.
#include "BenchScript.h"

#include "platform/FTScrollbar.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include "BenchCpuTimes.h"
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Each run types the same number of keys, one after another from the same start: how much a
// key redraws depends on where the caret stands on the display, which moves as it types, so a
// run of a count chosen by the timer would weigh those places differently each time. The
// figures are medians of five runs.
void typingRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1024)->Repetitions(5)->DisplayAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// A control showing xml, its caret in paragraph `paragraph` at `offset` and on the display:
// the control scrolls to the caret through its scroll bar, as the editor's does after a key.
struct TypingControl {
    FTScrollbar vBar{Qt::Vertical, false};
    FormattedText control;
    TypingControl(const QString& xml, int paragraph, int offset) {
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        control.GetVerticalScrollbar = [this] { return &vBar; };
        control.Width = 640;
        control.Height = 820;
        control.open();
        control.setXML(xml);
        control.getDoc()->setInsertionPoint(paragraph, offset, true);
        control.scrollToCaret();
        control.updateDraw();
    }

    // Types key state's iterations times, each followed by the redraw tick, and counts the
    // parts.
    void type(benchmark::State& state, const QString& key) {
        double keyMs = 0, tickMs = 0, rows = 0;
        for (auto _ : state) {
            const double start = threadCpuMs();
            control.callKeyDown(key);
            const double typed = threadCpuMs();
            control.updateDraw();
            keyMs += typed - start;
            tickMs += threadCpuMs() - typed;
            rows += control.lastDrawnArea().height();
        }
        state.counters["key_ms"] = benchmark::Counter(keyMs, benchmark::Counter::kAvgIterations);
        state.counters["tick_ms"] = benchmark::Counter(tickMs, benchmark::Counter::kAvgIterations);
        state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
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
    typing.type(state, QStringLiteral("a"));
    state.counters["pages"] = typing.control.getDoc()->getNumberOfPages();
}
BENCHMARK(BM_TypeInTheMiddle)->Apply(typingRuns);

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
    typing.type(state, chinese ? QStringLiteral("字") : QStringLiteral("a"));
    state.SetLabel(chinese ? "chinese" : "latin");
}
BENCHMARK(BM_TypeInALongParagraph)->Arg(0)->Arg(1)->Apply(typingRuns);

// The console's report, the parts of a key, then the Chinese key over the Latin one.
class RatioReporter : public CpuTimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median")
                continue;
            const auto counter = [&](const char* name) {
                const auto found = run.counters.find(name);
                return found == run.counters.end() ? -1.0 : double(found->second);
            };
            parts_[run.run_name.str()] = {counter("key_ms"), counter("tick_ms"), counter("rows")};
        }
        CpuTimesReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double script = cpuOfFirst("BM_TypeInTheMiddle");
        if (script >= 0)
            std::printf("a key in the 300-page script, CPU: %.3f ms\n", script);
        for (const auto& [name, p] : parts_)
            std::printf("%s: key pipeline %.3f ms, redraw tick %.3f ms, %.0f display rows drawn\n", name.c_str(),
                        p.key, p.tick, p.rows);
        const double latin = cpuOfFirst("BM_TypeInALongParagraph/0/");
        const double chinese = cpuOfFirst("BM_TypeInALongParagraph/1/");
        if (latin > 0 && chinese >= 0)
            std::printf("a key in 3,000 characters, CPU: latin %.3f ms, chinese %.3f ms, ratio %.2f\n", latin, chinese,
                        chinese / latin);
    }

private:
    struct Parts {
        double key, tick, rows;
    };
    std::map<std::string, Parts> parts_;
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter);
}
