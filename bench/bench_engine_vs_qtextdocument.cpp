// The same 300-page script loaded and laid out by the engine (its XML read, every page
// composed) and by QTextDocument (the same paragraphs and character formats set, laid out
// at the same text width), then one page drawn by each. The script is five sentences repeated
// ("repeated") or text whose words do not repeat in Latin, Chinese, Arabic and Hangul (a new
// text every round, so that nothing shaped in an earlier round is met again); each is laid out
// with the heap already touched and from a heap given back to the system first ("fresh", as in
// a new process). Also: the layout of one paragraph of 500 to 20,000 characters (cost per
// character) and of 20,000 characters of each text, loading alone against a bare
// QXmlStreamReader pass over the same XML, deleting a paragraph of a 3,000-page script and a
// character typed into a 300- and a 3,000-page one. Prints the CPU times and their ratios,
// the minor page faults of each side and the heap each holds after layout.
//
// --font=FAMILY sets both sides in that family (Arial when not given; Arabic text in DejaVu Sans
// then), e.g. --font="DejaVu Serif" or --font="WenQuanYi Zen Hei". Both sides kern as the font
// asks.
#include "BenchScript.h"
#include "BenchTexts.h"

#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTPage.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include "BenchCpuTimes.h"
#include "BenchMain.h"
#include "BenchXmlPass.h"
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTargetPages = 300;
using BenchPage::kPageHeight;
using BenchPage::kPageWidth;
using BenchPage::kTextHeight;
using BenchPage::kTextWidth;

// The family of every run on both sides; fontGiven: named on the command line.
QString benchFont = QStringLiteral("Arial");
bool fontGiven = false;

// The texts: the five sentences, then the kinds of BenchTexts (kind k at k + 1).
constexpr int kRepeated = 0;
constexpr int kTexts = 1 + BenchTexts::kKinds;
const char* textName(int text) { return text == kRepeated ? "repeated" : BenchTexts::kKindNames[text - 1]; }

QString fontOf(int text) {
    if (!fontGiven && text == 1 + BenchTexts::Arabic)
        return QStringLiteral("DejaVu Sans");
    return benchFont;
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double heapBytes() { return static_cast<double>(mallinfo2().uordblks); }

struct Span {
    QString text;
    bool bold = false;
    bool italic = false;
};
using Paragraph = std::vector<Span>;

// Paragraphs of one to seven sentences; every third sentence bold or italic. Text kinds other
// than the repeated one draw every sentence anew from seed.
std::vector<Paragraph> makeScript(int paragraphs, int text = kRepeated, unsigned seed = 0) {
    static const QString sentences[] = {
        QStringLiteral("Good evening, and welcome to the late news from the studios. "),
        QStringLiteral("Tonight the council meets again to decide on the new bridge. "),
        QStringLiteral("Our reporter spoke to residents on both banks of the river. "),
        QStringLiteral("Weather: rain spreading from the west, clearing by the morning. "),
        QStringLiteral("And finally, a dog that rode the tram to the seaside alone. "),
    };
    std::vector<Paragraph> script;
    BenchTexts::Lcg words(seed);
    unsigned counts = 7;
    for (int i = 0; i < paragraphs; ++i) {
        Paragraph p;
        counts = counts * 1103515245u + 12345u;
        const int count = 1 + static_cast<int>((counts >> 16) % 7);
        for (int k = 0; k < count; ++k) {
            const int pick = (i + k) % 5;
            const QString sentence = text == kRepeated
                                         ? sentences[pick]
                                         : BenchTexts::sentences(BenchTexts::Kind(text - 1), words, 1);
            p.push_back({sentence, pick == 1 && k % 3 == 0, pick == 3 && k % 3 == 1});
        }
        script.push_back(std::move(p));
    }
    return script;
}

void fillEngine(BenchScript& s, const std::vector<Paragraph>& script, const QString& font = benchFont) {
    s.font = font;
    for (const Paragraph& paragraph : script) {
        auto p = s.newParagraph();
        for (const Span& span : paragraph)
            p->addObject(s.run(span.text, span.bold, span.italic));
        p->updatePositions(true);
    }
}

// Plain text in family at 12 pixels laid out whole by QTextDocument on the text area: its pages.
int qtPlainTextPages(const QString& family, const QString& text) {
    QTextDocument doc;
    QFont font(family);
    font.setPixelSize(12);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(kTextWidth, kTextHeight));
    doc.setPlainText(text);
    return doc.pageCount();
}

// before / after: the engine's paragraph spacing in pixels, so both stack paragraphs alike.
void fillQt(QTextDocument& doc, const std::vector<Paragraph>& script, double before, double after,
            const QString& family = benchFont) {
    QFont font(family);
    font.setPixelSize(12);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(kTextWidth, kTextHeight));
    QTextBlockFormat spacing;
    spacing.setTopMargin(before);
    spacing.setBottomMargin(after);
    QTextCursor cursor(&doc);
    cursor.setBlockFormat(spacing);
    bool first = true;
    for (const Paragraph& paragraph : script) {
        if (!first)
            cursor.insertBlock(spacing);
        first = false;
        for (const Span& span : paragraph) {
            QTextCharFormat format;
            format.setFont(font);
            format.setFontWeight(span.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(span.italic);
            cursor.insertText(span.text, format);
        }
    }
}

// The fixture of a text: the script and its engine XML, sized once to about 300 engine pages
// (on seed 0; the rounds of a text that does not repeat use other seeds, the same on both sides).
struct Fixture {
    std::vector<Paragraph> script;
    QString xml;
    int paragraphs = 0;
    int pages = 0;
    double before = 0;
    double after = 0;
};

Fixture makeFixture(int text) {
    Fixture made;
    BenchPage::sizeToPages(1000, kTargetPages, [&](int paragraphs) {
        BenchScript s;
        made.script = makeScript(paragraphs, text);
        fillEngine(s, made.script, fontOf(text));
        BenchPage::composePageView(s.control);
        made.paragraphs = paragraphs;
        made.pages = s.doc.getNumberOfPages();
        made.xml = s.doc.getXML();
        made.before = s.doc.getParagraph(0)->getBeforeParagraphSpaceLength();
        made.after = s.doc.getParagraph(0)->getAfterParagraphSpaceLength();
        return made.pages;
    });
    return made;
}

const Fixture& fixture(int text = kRepeated) {
    static std::map<int, Fixture> made;
    auto found = made.find(text);
    if (found == made.end())
        found = made.emplace(text, makeFixture(text)).first;
    return found->second;
}

// The script of one round: the fixture's, or for a text that does not repeat one drawn from
// the round's own seed.
struct Round {
    std::vector<Paragraph> script;
    QString xml;
};

Round roundOf(int text, unsigned seed) {
    const Fixture& f = fixture(text);
    if (text == kRepeated)
        return {f.script, f.xml};
    Round r;
    r.script = makeScript(f.paragraphs, text, seed);
    BenchScript s;
    fillEngine(s, r.script, fontOf(text));
    r.xml = s.doc.getXML();
    return r;
}

// args: text, fresh. Each round is made outside the timing; a fresh round first gives the free
// heap back to the system, so that the layout touches new pages as in a new process. Counters:
// the minor page faults a round and the heap the laid-out document holds (MB).
template <typename Side> void sideBySide(benchmark::State& state, Side&& side) {
    const int text = static_cast<int>(state.range(0));
    const bool fresh = state.range(1) != 0;
    unsigned seed = fresh ? 1000 : 1;
    double faults = 0;
    double heap = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Round round = roundOf(text, seed++);
        if (fresh)
            malloc_trim(0);
        const long faultsBefore = minorFaults();
        const double heapBefore = heapBytes();
        state.ResumeTiming();
        pages = side(text, round, [&] { heap = (heapBytes() - heapBefore) / 1e6; });
        state.PauseTiming();
        faults += static_cast<double>(minorFaults() - faultsBefore);
        state.ResumeTiming();
    }
    state.SetLabel(textName(text));
    state.counters["pages"] = pages;
    state.counters["minflt"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["heap_MB"] = heap;
}

void BM_EngineLoadAndCompose(benchmark::State& state) {
    sideBySide(state, [](int, const Round& round, const auto& laidOut) {
        BenchScript s;
        s.doc.setXML(round.xml);
        BenchPage::composePageView(s.control);
        laidOut();
        return s.doc.getNumberOfPages();
    });
}

void BM_QTextDocumentSetAndLayout(benchmark::State& state) {
    sideBySide(state, [](int text, const Round& round, const auto& laidOut) {
        const Fixture& f = fixture(text);
        QTextDocument doc;
        fillQt(doc, round.script, f.before, f.after, fontOf(text));
        const int pages = doc.pageCount(); // lays the whole document out
        laidOut();
        return pages;
    });
}

void textsWarmAndFresh(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({benchmark::CreateDenseRange(0, kTexts - 1, 1), {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}
BENCHMARK(BM_EngineLoadAndCompose)->Apply(textsWarmAndFresh);
BENCHMARK(BM_QTextDocumentSetAndLayout)->Apply(textsWarmAndFresh);

void BM_EngineDrawPage(benchmark::State& state) {
    BenchScript s;
    s.doc.setXML(fixture().xml);
    BenchPage::composePageView(s.control);
    const int x = 20;
    const int y = kTargetPages / 2 * (kPageHeight + s.doc.getPageSpace()); // a page in the middle
    for (auto _ : state)
        s.doc.draw(x, y, kPageHeight);
}
BENCHMARK(BM_EngineDrawPage)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentDrawPage(benchmark::State& state) {
    const Fixture& f = fixture();
    QTextDocument doc;
    fillQt(doc, f.script, f.before, f.after);
    doc.pageCount();
    QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32_Premultiplied);
    const double top = kTargetPages / 2 * kTextHeight;
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.translate(72, 72 - top);
        doc.drawContents(&painter, QRectF(0, top, kTextWidth, kTextHeight));
    }
}
BENCHMARK(BM_QTextDocumentDrawPage)->Unit(benchmark::kMillisecond);

// One paragraph of state.range(0) characters in one run, composed from scratch.
QString longText(int characters) {
    QString text;
    while (text.size() < characters)
        text += kBenchWords;
    text.truncate(characters);
    return text;
}

void BM_EngineLongParagraph(benchmark::State& state) {
    const int characters = static_cast<int>(state.range(0));
    BenchScript s;
    s.font = benchFont;
    auto p = s.newParagraph();
    p->addObject(s.run(longText(characters)));
    p->updatePositions(true);
    for (auto _ : state) {
        p->makeDirty();
        p->composeLines(0);
    }
    state.counters["lines"] = p->getLineCount();
    // Seconds a character, shown with a unit prefix (525n: 525 ns).
    state.counters["s/char"] =
        benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineLongParagraph)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentLongParagraph(benchmark::State& state) {
    const QString text = longText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(qtPlainTextPages(benchFont, text));
    }
}
BENCHMARK(BM_QTextDocumentLongParagraph)->Arg(20000)->Unit(benchmark::kMillisecond);

// One paragraph of 20,000 characters of each text in one run, a new text every round (made
// outside the timing), laid out by each side.
constexpr int kOneParagraph = 20000;

QString oneParagraph(int text, unsigned seed) {
    if (text == kRepeated)
        return longText(kOneParagraph);
    BenchTexts::Lcg rng(seed);
    return BenchTexts::sentences(BenchTexts::Kind(text - 1), rng, kOneParagraph);
}

void BM_EngineOneParagraph(benchmark::State& state) {
    const int text = static_cast<int>(state.range(0));
    BenchScript s;
    s.font = fontOf(text);
    auto p = s.newParagraph();
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString characters = oneParagraph(text, seed++);
        state.ResumeTiming();
        p->clearItems(-1);
        p->addObject(s.run(characters));
        p->updatePositions(true);
        p->makeDirty();
        p->composeLines(0);
    }
    state.SetLabel(textName(text));
    state.counters["lines"] = p->getLineCount();
}
BENCHMARK(BM_EngineOneParagraph)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentOneParagraph(benchmark::State& state) {
    const int text = static_cast<int>(state.range(0));
    unsigned seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString characters = oneParagraph(text, seed++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(qtPlainTextPages(fontOf(text), characters));
    }
    state.SetLabel(textName(text));
}
BENCHMARK(BM_QTextDocumentOneParagraph)->DenseRange(0, kTexts - 1)->Unit(benchmark::kMillisecond);

void BM_EngineLoad(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        BenchScript s;
        s.doc.setXML(f.xml);
        benchmark::DoNotOptimize(s.doc.getParagraphCount());
    }
}
BENCHMARK(BM_EngineLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every token and attribute read, nothing built: the floor of any XML loading.
void BM_QXmlStreamReaderPass(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareXmlPass(f.xml));
}
BENCHMARK(BM_QXmlStreamReaderPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fixture's script repeated to `pages` pages, composed in the page view.
struct BigScript {
    BenchScript s;
    explicit BigScript(int pages) {
        const int copies = std::max(1, (pages + fixture().pages / 2) / fixture().pages);
        for (int i = 0; i < copies; ++i)
            fillEngine(s, fixture().script);
        BenchPage::composePageView(s.control);
    }
};

BigScript& bigScript(int pages) {
    static std::map<int, std::unique_ptr<BigScript>> made;
    auto& b = made[pages];
    if (!b)
        b = std::make_unique<BigScript>(pages);
    return *b;
}

// A character typed into a paragraph in the middle, composed and its page drawn; taken out
// again outside the timing.
void BM_EngineTypeCharacter(benchmark::State& state) {
    BigScript& big = bigScript(static_cast<int>(state.range(0)));
    FTDocument& doc = big.s.doc;
    const auto p = doc.getParagraph(doc.getParagraphCount() / 2);
    for (auto _ : state) {
        p->insertString(3, Text(1, U'x'));
        p->updatePositions(false);
        p->setComposeLinesHint(3);
        doc.compose(0);
        const int page = p->getFirstProxyPage();
        doc.draw(20, page * (kPageHeight + doc.getPageSpace()), kPageHeight);
        state.PauseTiming();
        p->deleteCharacter(4);
        p->makeDirty();
        p->updatePositions(false);
        doc.compose(0);
        state.ResumeTiming();
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_EngineTypeCharacter)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// The text of a paragraph in the middle deleted with its paragraph end (as selecting it
// whole and deleting does), then composed. Each round deletes another paragraph.
void BM_EngineDeleteParagraph(benchmark::State& state) {
    BigScript& big = bigScript(static_cast<int>(state.range(0)));
    FTDocument& doc = big.s.doc;
    for (auto _ : state) {
        const int target = doc.getParagraphCount() / 2;
        const FTInsertionOffset start(&doc, target - 1, doc.getParagraph(target - 1)->getLength(), true);
        const FTInsertionOffset end(&doc, target, doc.getParagraph(target)->getLength(), true);
        doc.deleteSegment(start, end);
        doc.compose(0);
    }
    state.counters["pages"] = doc.getNumberOfPages();
}
BENCHMARK(BM_EngineDeleteParagraph)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The console's report, then the engine's CPU time over Qt's for each pair.
class RatioReporter : public CpuTimesReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("CPU times in %s (Arabic in %s); minor page faults and heap after layout, engine / Qt:\n",
                    benchFont.toUtf8().constData(), fontOf(1 + BenchTexts::Arabic).toUtf8().constData());
        for (int text = 0; text < kTexts; ++text)
            for (int fresh = 0; fresh < 2; ++fresh) {
                const std::string args = "/" + std::to_string(text) + "/" + std::to_string(fresh) + "/iterations:3";
                const std::string what = std::string(textName(text)) + (fresh ? ", fresh" : "");
                layout(what, "BM_EngineLoadAndCompose" + args, "BM_QTextDocumentSetAndLayout" + args);
            }
        for (int text = 0; text < kTexts; ++text)
            ratio((std::string("20,000 ") + textName(text)).c_str(), "BM_EngineOneParagraph/" + std::to_string(text),
                  "BM_QTextDocumentOneParagraph/" + std::to_string(text));
        ratio("draw one page", "BM_EngineDrawPage", "BM_QTextDocumentDrawPage");
        ratio("load alone", "BM_EngineLoad/", "BM_QXmlStreamReaderPass");
        ratio("20,000 characters", "BM_EngineLongParagraph/20000", "BM_QTextDocumentLongParagraph/20000");
        ratio("a char per char", "BM_EngineLongParagraph/20000", "BM_EngineLongParagraph/500", 500.0 / 20000);
        ratio("typed, 3,000/300", "BM_EngineTypeCharacter/3000", "BM_EngineTypeCharacter/300");
        const double deleted = cpuOfFirst("BM_EngineDeleteParagraph/3000");
        if (deleted >= 0)
            std::printf("%-18s %10.3f ms\n", "delete, 3000 pp", deleted);
    }

private:
    // A layout's CPU times, their ratio, and each side's minor page faults and heap after layout.
    void layout(const std::string& what, const std::string& engine, const std::string& qt) {
        const double e = cpu(engine);
        const double q = cpu(qt);
        if (e < 0 || q <= 0)
            return;
        const double engineHeap = counter(engine, "heap_MB");
        const double qtHeap = counter(qt, "heap_MB");
        std::printf("%-18s engine %9.1f ms  Qt %9.1f ms  ratio %.2f   minflt %8.0f / %8.0f   heap %6.1f / %6.1f MB  "
                    "ratio %.2f\n",
                    what.c_str(), e, q, e / q, counter(engine, "minflt"), counter(qt, "minflt"), engineHeap, qtHeap,
                    qtHeap > 0 ? engineHeap / qtHeap : 0.0);
    }
    // per: scales the first time to the second's unit of work (per character, say).
    void ratio(const char* what, const std::string& engine, const std::string& qt, double per = 1.0) {
        const auto e = cpuOfFirst(engine);
        const auto q = cpuOfFirst(qt);
        if (e < 0 || q <= 0)
            return;
        std::printf("%-18s %-30s %10.3f ms   %-30s %10.3f ms   ratio %.2f\n", what, engine.c_str(), e, qt.c_str(), q,
                    e * per / q);
    }
};

} // namespace

int main(int argc, char** argv) {
    // --font=FAMILY is this program's own; the rest goes to Google Benchmark.
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (i > 0 && arg.startsWith("--font=")) {
            benchFont = QString::fromUtf8(arg.mid(7));
            fontGiven = true;
        }
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    RatioReporter reporter;
    return runOrlentaBenchmarks(kept, argv, &reporter);
}
