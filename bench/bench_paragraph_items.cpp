// Many items in one paragraph against the same words in one run: a plain-text line of words
// separated by tabs or by spaces, an RTF table row of cells or the same words in one RTF
// paragraph, and a script paragraph of words each in its own colour or all in one. Each is
// imported or loaded into an editor's control as the program does it and laid out in the page
// view, then freed. The reporter prints, for every size, the CPU time of the items' side over the
// words' side and the median page faults of a round of each; "s/word" shows whether the cost
// per word stays flat as the line grows.
#include "BenchMain.h"
#include "BenchScript.h"

#include "platform/Text.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

enum Kind { Words = 0, Items = 1 };

// Letter pages in the page view, as the editor shows a script.
void prepare(FormattedText& control) {
    control.setDefaultFont(QStringLiteral("Arial"));
    control.setDefaultFontSize(12);
    control.open();
    FTDocument& doc = *control.getDoc();
    control.Mode = 0;
    control.Width = std::max(1, int(std::ceil(doc.getPageWidthLength()))) + 2;
    control.Height = std::max(1, int(std::ceil(doc.getPageHeightLength()))) + 2;
    control.resize();
}

// Loaded with updates held, then laid out once as the editor does with a file (the drawing
// of the first page left out), and freed. Out of line, so that a profiler can count one round.
template <typename Load> [[gnu::noinline]] int loadAndLayOut(Load&& load) {
    FormattedText control;
    prepare(control);
    const bool held = control.setInhibitUpdates(true);
    load(control);
    control.setInhibitUpdates(held);
    control.getDoc()->markAllParagraphsDirty();
    control.update(true, false, 0);
    return control.getDoc()->getNumberOfPages();
}

QByteArray textLine(int words, Kind kind) {
    QByteArray line;
    line.reserve(words * 5);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            line += kind == Items ? '\t' : ' ';
        line += "word";
    }
    return line;
}

QByteArray rtfRow(int cells, Kind kind) {
    QByteArray rtf = kind == Items ? "{\\rtf1\\ansi\\trowd\\cellx1000\\cellx2000 " : "{\\rtf1\\ansi ";
    rtf.reserve(rtf.size() + cells * 12);
    for (int i = 0; i < cells; ++i)
        rtf += kind == Items ? "word\\cell " : "word ";
    rtf += kind == Items ? "\\row}" : "\\par}";
    return rtf;
}

// The engine XML of one paragraph of words: one run, or a run per word in one of eight
// colours (no two neighbours alike, so nothing merges).
QByteArray colouredParagraph(int words, Kind kind) {
    BenchScript s;
    auto p = s.newParagraph();
    if (kind == Words) {
        QString text;
        for (int i = 0; i < words; ++i)
            text += QStringLiteral("word ");
        p->addObject(s.run(text));
    } else {
        for (int i = 0; i < words; ++i) {
            auto r = s.run(QStringLiteral("word "));
            r->changeColor(Color(32 * (i % 8), 0, 255 - 32 * (i % 8)));
            p->addObject(r);
        }
    }
    p->updatePositions(true);
    return s.doc.getXML().toUtf8();
}

void report(benchmark::State& state, int words, int pages) {
    state.counters["pages"] = pages;
    // Seconds a word, shown with a unit prefix (7.5u: 7.5 us).
    state.counters["s/word"] =
        benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// args: words (cells for the table row), kind. The file is made outside the timing and read
// into a control by load. "faults": the minor page faults of a round (memory touched first).
template <typename Load>
void measure(benchmark::State& state, QByteArray (*make)(int, Kind), Load load) {
    const int words = static_cast<int>(state.range(0));
    const QByteArray file = make(words, Kind(state.range(1)));
    int pages = 0;
    const long faults = minorFaults();
    for (auto _ : state)
        pages = loadAndLayOut([&](FormattedText& c) { load(c, file); });
    state.counters["faults"] = double(minorFaults() - faults) / double(state.iterations());
    report(state, words, pages);
}

// One round a run (the largest take seconds), three runs.
void threeRounds(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

void BM_TextLine(benchmark::State& state) {
    measure(state, textLine, [](FormattedText& c, const QByteArray& f) { c.importContent(f, QStringLiteral("txt")); });
}
BENCHMARK(BM_TextLine)->ArgsProduct({{10000, 100000}, {Words, Items}})->Apply(threeRounds);

void BM_RtfRow(benchmark::State& state) {
    measure(state, rtfRow, [](FormattedText& c, const QByteArray& f) { c.importContent(f, QStringLiteral("rtf")); });
}
BENCHMARK(BM_RtfRow)->ArgsProduct({{12500, 50000}, {Words, Items}})->Apply(threeRounds);

void BM_ColouredWords(benchmark::State& state) {
    measure(state, colouredParagraph, [](FormattedText& c, const QByteArray& f) { c.setXMLData(f); });
}
BENCHMARK(BM_ColouredWords)->ArgsProduct({{10000, 50000}, {Words, Items}})->Apply(threeRounds);

// The console's report, then for each case and size the items' CPU time over the words'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.str()] = run.GetAdjustedCPUTime();
                const auto faults = run.counters.find("faults");
                if (faults != run.counters.end())
                    faults_[run.run_name.str()] = faults->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU medians, items over words:\n");
        for (const auto& [name, items] : medians_) {
            const std::string suffix = "/1/iterations:1/repeats:3";
            const std::size_t at = name.find(suffix);
            if (at == std::string::npos)
                continue;
            const std::string words = name.substr(0, at) + "/0/iterations:1/repeats:3";
            const auto found = medians_.find(words);
            if (found == medians_.end() || found->second <= 0)
                continue;
            std::printf("%-24s items %10.1f ms   words %10.1f ms   ratio %.2f   faults %.0f / %.0f\n",
                        name.substr(0, at).c_str(), items, found->second, items / found->second,
                        faults_[name], faults_[words]);
        }
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> faults_;
};

// Every kind once at a small size before the first timing: the fonts, the shaping of "word"
// and the heap are then ready for both sides alike, not only for the case that runs first.
void warmUp() {
    for (const Kind kind : {Words, Items}) {
        const QByteArray line = textLine(1000, kind);
        loadAndLayOut([&](FormattedText& c) { c.importContent(line, QStringLiteral("txt")); });
        const QByteArray row = rtfRow(1000, kind);
        loadAndLayOut([&](FormattedText& c) { c.importContent(row, QStringLiteral("rtf")); });
        const QByteArray coloured = colouredParagraph(1000, kind);
        loadAndLayOut([&](FormattedText& c) { c.setXMLData(coloured); });
    }
}

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter, warmUp);
}
