// One paragraph of one run in Latin, Chinese, Hangul with emoji and Arabic, from 1,000 to
// 300,000 characters, broken into lines: the cost per character of each script beside Latin's,
// and from the smallest to the largest paragraph. Two cases each:
// - BM_Layout: laid out again (the paragraph made dirty, as an edit elsewhere in it makes it);
//   the run keeps its shaping, so this is line breaking alone;
// - BM_FirstLayout: a new run every round, so its one shaping pass is part of the figure.
// Each script comes twice: a sample repeated, and text whose words do not repeat (BenchTexts;
// for BM_FirstLayout a new text every round, so no word shaped in an earlier round comes back),
// compared with Latin of its own kind.
// Also the damaged scripts of the findings: one run of 1,000 and 4,000 U+FFFD at size 1000, and
// a run whose Base64 has one bad character, loaded and laid out.
#include "BenchScript.h"
#include "BenchTexts.h"

#include "BenchCpuTimes.h"
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdio>
#include <string>

namespace {

enum Script { Latin, Chinese, HangulEmoji, Arabic, LatinDistinct, ChineseDistinct, ArabicDistinct, HangulDistinct };
constexpr int kScripts = HangulDistinct + 1;
const char* const kScriptNames[] = {"latin",          "chinese",          "hangul+emoji",    "arabic",
                                    "latin-distinct", "chinese-distinct", "arabic-distinct", "hangul-distinct"};

// The Latin of a script's own kind.
Script latinOf(int script) { return script >= LatinDistinct ? LatinDistinct : Latin; }

QString sample(Script script) {
    switch (script) {
    case Latin:
        return kBenchWords;
    case Chinese:
        return QStringLiteral("今天的新闻由演播室为您播报。市议会今晚再次开会，讨论新桥的计划；记者采访了两岸的居民。");
    case HangulEmoji:
        return QStringLiteral("안녕하세요 😀 오늘 저녁 뉴스입니다 👍🏽 시의회가 새 다리를 논의합니다 🎉 ");
    case Arabic:
        return QStringLiteral("مساء الخير، ومرحبا بكم في نشرة الأخبار من الاستوديو. يجتمع المجلس الليلة لمناقشة الجسر الجديد. ");
    default:
        break;
    }
    return {};
}

// seed: where text that does not repeat is drawn from.
QString textOf(Script script, int characters, unsigned seed = 0) {
    if (script >= LatinDistinct) {
        static const BenchTexts::Kind kinds[] = {BenchTexts::Latin, BenchTexts::Chinese, BenchTexts::Arabic,
                                                 BenchTexts::Hangul};
        BenchTexts::Lcg rng(seed);
        Text text = toText(BenchTexts::sentences(kinds[script - LatinDistinct], rng, characters));
        text.resize(static_cast<size_t>(characters));
        return toQString(text);
    }
    const Text piece = toText(sample(script));
    Text text;
    text.reserve(static_cast<size_t>(characters) + piece.size());
    while (text.size() < static_cast<size_t>(characters))
        text += piece;
    text.resize(static_cast<size_t>(characters));
    return toQString(text);
}

void perCharacter(benchmark::State& state, int characters) {
    // Seconds a character, shown with a unit prefix (525n: 525 ns).
    state.counters["s/char"] =
        benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Layout(benchmark::State& state) {
    const auto script = static_cast<Script>(state.range(0));
    const int characters = static_cast<int>(state.range(1));
    BenchScript s;
    auto p = s.newParagraph();
    p->addObject(s.run(textOf(script, characters)));
    p->updatePositions(true);
    p->composeLines(0);
    for (auto _ : state) {
        p->makeDirty();
        p->composeLines(0);
    }
    state.SetLabel(kScriptNames[script]);
    state.counters["lines"] = p->getLineCount();
    perCharacter(state, characters);
}

void BM_FirstLayout(benchmark::State& state) {
    const auto script = static_cast<Script>(state.range(0));
    const int characters = static_cast<int>(state.range(1));
    QString text = textOf(script, characters);
    BenchScript s;
    auto p = s.newParagraph();
    int lines = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        if (script >= LatinDistinct) {
            state.PauseTiming();
            text = textOf(script, characters, seed++);
            state.ResumeTiming();
        }
        p->clearItems(-1);
        p->addObject(s.run(text));
        p->updatePositions(true);
        p->makeDirty();
        p->composeLines(0);
        lines = p->getLineCount();
    }
    state.SetLabel(kScriptNames[script]);
    state.counters["lines"] = lines;
    perCharacter(state, characters);
}

void scriptsAndSizes(benchmark::internal::Benchmark* b) {
    for (int script = Latin; script < kScripts; ++script)
        for (int characters : {1000, 10000, 100000, 300000})
            b->Args({script, characters});
}
BENCHMARK(BM_Layout)->Apply(scriptsAndSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLayout)->Apply(scriptsAndSizes)->Unit(benchmark::kMillisecond);

// The findings' damaged scripts: one run of n U+FFFD in Arial 1000, and one run of 36,000 "W"
// in Arial 1000 whose Base64 has a "$" in the middle (decoded leniently to U+FFFD).
QString replacementScript(int n) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><Paragraphs><FTParagraph>"
                          "<FTStyleRun t=\"%1\" f=\"Arial\" s=\"1000\"/></FTParagraph></Paragraphs></root>")
        .arg(QString(n, QChar(0xFFFD)));
}

QString damagedBase64Script() {
    QByteArray base64 = QByteArray(36000, 'W').toBase64();
    base64[35917] = '$';
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><FTDocument bm=\"0\" lm=\"0\" ph=\"11\" "
                          "pw=\"8.5\" rm=\"0\" tm=\"0\"/><Paragraphs><FTParagraph ls=\"1\" a=\"1\" ps=\"\">"
                          "<FTStyleRun f=\"Arial\" s=\"1000\" os=\"0\" te=\"true\" t=\"%1\"/></FTParagraph>"
                          "</Paragraphs></root>")
        .arg(QString::fromLatin1(base64));
}

void loadAndCompose(benchmark::State& state, const QString& xml) {
    int lines = 0;
    for (auto _ : state) {
        BenchScript s;
        s.control.Mode = 0;
        s.doc.setXML(xml);
        s.doc.markAllParagraphsDirty();
        s.doc.compose(0);
        lines = s.doc.getParagraph(0)->getLineCount();
    }
    state.counters["lines"] = lines;
}

void BM_ReplacementCharacters(benchmark::State& state) {
    loadAndCompose(state, replacementScript(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReplacementCharacters)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_DamagedBase64Run(benchmark::State& state) { loadAndCompose(state, damagedBase64Script()); }
BENCHMARK(BM_DamagedBase64Run)->Unit(benchmark::kMillisecond);

// The console's report, then each script's cost per character over Latin's at the same size,
// and each script's cost per character at 300,000 over that at 1,000.
class RatioReporter : public CpuTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU per character, ns (ratio to Latin of the same kind at the same size):\n");
        for (const char* kind : {"BM_Layout", "BM_FirstLayout"}) {
            for (int script = Latin; script < kScripts; ++script) {
                std::printf("%-15s %-13s", kind, kScriptNames[script]);
                for (int characters : {1000, 10000, 100000, 300000}) {
                    const double mine = perChar(kind, script, characters);
                    const double latin = perChar(kind, latinOf(script), characters);
                    if (mine < 0 || latin <= 0)
                        continue;
                    std::printf("  %7d: %7.1f (%.2f)", characters, mine, mine / latin);
                }
                const double small = perChar(kind, script, 1000);
                const double large = perChar(kind, script, 300000);
                if (small > 0 && large > 0)
                    std::printf("   300,000/1,000: %.2f", large / small);
                std::printf("\n");
            }
        }
    }

private:
    // ns of CPU a character; -1 when the case did not run.
    double perChar(const char* kind, int script, int characters) const {
        const double ms = cpu(std::string(kind) + "/" + std::to_string(script) + "/" + std::to_string(characters));
        return ms < 0 ? -1 : ms * 1e6 / characters;
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter);
}
