// Engine XML loading speed against the floor of any XML loading: a script of about 10,000
// paragraphs (some 300 pages) with a bold run and a tab in every paragraph, loaded whole as
// opening a script file does, and freed again, beside a bare QXmlStreamReader pass over the same
// text that reads every token and attribute and builds nothing. Both forms of the text are
// measured: the UTF-8 bytes of a file (the editor's open) and the decoded text (paste, undo and
// the prompter's copy). The reporter prints the CPU time of each load over its bare pass.
// Counters: the UTF-8 size of the text ("bytes") and the peak resident memory of the process
// after the runs ("peak_rss_mb", from the kernel's VmHWM).

#include <QFile>
#include "BenchMain.h"
#include "BenchScript.h"
#include "BenchXmlPass.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParagraphs = 10000;

// The script text, written once through a scratch document.
const QString& scriptXml() {
    static const QString xml = [] {
        BenchScript script;
        script.fillMixed(kParagraphs);
        return script.doc.getXML();
    }();
    return xml;
}

const QByteArray& scriptBytes() {
    static const QByteArray bytes = scriptXml().toUtf8();
    return bytes;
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

// A control as an editor makes one; loaded, then freed with its document inside the timing.
template <typename Load> void loadAndFree(benchmark::State& state, Load&& load) {
    FTUtilities::initialize();
    // The script is written before the timing: the first round would otherwise pay for it.
    scriptBytes();
    int paragraphs = 0;
    for (auto _ : state) {
        auto control = std::make_unique<FormattedText>();
        control->setDefaultFont(QStringLiteral("Arial"));
        control->setDefaultFontSize(12);
        load(*control->getDoc());
        paragraphs = control->getDoc()->getParagraphCount();
        control.reset();
    }
    state.counters["bytes"] = static_cast<double>(scriptBytes().size());
    state.counters["paragraphs"] = paragraphs;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

void BM_LoadScriptBytes(benchmark::State& state) {
    loadAndFree(state, [](FTDocument& doc) { doc.setXMLData(scriptBytes()); });
}
BENCHMARK(BM_LoadScriptBytes)->Unit(benchmark::kMillisecond);

void BM_LoadScriptText(benchmark::State& state) {
    loadAndFree(state, [](FTDocument& doc) { doc.setXML(scriptXml()); });
}
BENCHMARK(BM_LoadScriptText)->Unit(benchmark::kMillisecond);

void BM_BarePassBytes(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareXmlPass(scriptBytes()));
}
BENCHMARK(BM_BarePassBytes)->Unit(benchmark::kMillisecond);

void BM_BarePassText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareXmlPass(scriptXml()));
}
BENCHMARK(BM_BarePassText)->Unit(benchmark::kMillisecond);

// The console's report, then each load's CPU time over its bare pass (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("file bytes", "BM_LoadScriptBytes", "BM_BarePassBytes");
        ratio("decoded text", "BM_LoadScriptText", "BM_BarePassText");
    }

private:
    void ratio(const char* what, const std::string& load, const std::string& bare) {
        const auto l = cpu_.find(load);
        const auto b = cpu_.find(bare);
        if (l == cpu_.end() || b == cpu_.end() || b->second <= 0)
            return;
        std::printf("%-13s load and free %8.2f ms   bare pass %8.2f ms   ratio %.2f\n", what, l->second,
                    b->second, l->second / b->second);
    }
    std::map<std::string, double> cpu_;
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter);
}
