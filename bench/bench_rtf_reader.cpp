// RTF reading speed: a script of about 10,000 paragraphs (some 300 pages) with a bold run and
// a tab in every paragraph, exported as this project's RTF, read whole with every event
// answered as an importer would (text decoded, state read). A second case reads the same
// text in the denser form LibreOffice writes (a group and locale words per run, line ends).
// Reports the time per read and the size of the RTF ("bytes").
#include "BenchMain.h"
#include "BenchScript.h"
#include "rtf/RTFReader.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kParagraphs = 10000;

QByteArray ownRtf() {
    BenchScript script;
    script.fillMixed(kParagraphs);
    return script.doc.getRTF().toLatin1();
}

QByteArray libreOfficeLikeRtf() {
    QByteArray rtf = "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
                     "{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif;}}\n{\\colortbl;\\red0\\green0\\blue0;}\n"
                     "{\\stylesheet{\\s0\\snext0\\rtlch\\af5\\afs24 \\ltrch\\hich\\af3\\loch\\fs24\\f3 Normal;}}\n";
    const QByteArray words = kBenchWords.toLatin1();
    for (int i = 0; i < kParagraphs; ++i) {
        rtf += "\\pard\\plain \\s0\\rtlch\\af5\\afs24\\alang1081 \\ltrch\\lang1033\\hich\\af3\\loch\\fs24\\f3\\ql\\ltrpar";
        for (int k = 0; k <= i % 5; ++k)
            rtf += "{\\loch\n" + words + "}";
        rtf += "{\\loch\\tab\\b\\loch\nCUE caf\\u233\\'e9}\n\\par ";
    }
    rtf += "}";
    return rtf;
}

void readAll(benchmark::State& state, const QByteArray& rtf) {
    qint64 characters = 0;
    for (auto _ : state) {
        RTFReader reader(false);
        characters = 0;
        reader.TextSegment = [&](const QString& t) {
            if (!reader.getPictureFlag())
                characters += t.size() + (reader.getCurrentStyle().bold ? 1 : 0);
        };
        reader.EscapedCharacter = [&](const QString& t) { characters += t.size(); };
        reader.NewParagraph = [&] { characters += reader.getCurrentParagraphAttributes().tabStops.size(); };
        reader.parse(rtf);
        benchmark::DoNotOptimize(characters);
    }
    state.counters["bytes"] = static_cast<double>(rtf.size());
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_ReadOwnRtf(benchmark::State& state) {
    FTUtilities::initialize();
    readAll(state, ownRtf());
}
BENCHMARK(BM_ReadOwnRtf)->Unit(benchmark::kMillisecond);

void BM_ReadLibreOfficeLikeRtf(benchmark::State& state) { readAll(state, libreOfficeLikeRtf()); }
BENCHMARK(BM_ReadLibreOfficeLikeRtf)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
