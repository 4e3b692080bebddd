// The same 300-page script loaded and laid out by the engine (its XML read, every page
// composed) and by QTextDocument (the same paragraphs and character formats set, laid out
// at the same text width), then one page drawn by each. Also: the layout of one paragraph of
// 500 to 20,000 characters (cost per character), loading alone against a bare
// QXmlStreamReader pass over the same XML, deleting a paragraph of a 3,000-page script and a
// character typed into a 300- and a 3,000-page one. Prints the CPU times and their ratios.
//
// --font=FAMILY sets both sides in that family (Arial when not given), e.g. --font="DejaVu Serif"
// or --font="WenQuanYi Zen Hei"; QTextDocument keeps its own defaults otherwise (kerning on).
#include "BenchScript.h"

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

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTargetPages = 300;
// Letter with one-inch margins at 72 pixels an inch: the text area of both layouts.
constexpr double kTextWidth = 6.5 * 72;
constexpr double kTextHeight = 9 * 72;
constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;

// The family of every run on both sides.
QString benchFont = QStringLiteral("Arial");

struct Span {
    QString text;
    bool bold = false;
    bool italic = false;
};
using Paragraph = std::vector<Span>;

// Paragraphs of one to seven sentences; every third sentence bold or italic.
std::vector<Paragraph> makeScript(int paragraphs) {
    static const QString sentences[] = {
        QStringLiteral("Good evening, and welcome to the late news from the studios. "),
        QStringLiteral("Tonight the council meets again to decide on the new bridge. "),
        QStringLiteral("Our reporter spoke to residents on both banks of the river. "),
        QStringLiteral("Weather: rain spreading from the west, clearing by the morning. "),
        QStringLiteral("And finally, a dog that rode the tram to the seaside alone. "),
    };
    std::vector<Paragraph> script;
    unsigned seed = 7;
    for (int i = 0; i < paragraphs; ++i) {
        Paragraph p;
        seed = seed * 1103515245u + 12345u;
        const int count = 1 + static_cast<int>((seed >> 16) % 7);
        for (int k = 0; k < count; ++k) {
            const int pick = (i + k) % 5;
            p.push_back({sentences[pick], pick == 1 && k % 3 == 0, pick == 3 && k % 3 == 1});
        }
        script.push_back(std::move(p));
    }
    return script;
}

void fillEngine(BenchScript& s, const std::vector<Paragraph>& script) {
    s.font = benchFont;
    for (const Paragraph& paragraph : script) {
        auto p = s.newParagraph();
        for (const Span& span : paragraph)
            p->addObject(s.run(span.text, span.bold, span.italic));
        p->updatePositions(true);
    }
}

// Page view at scale 1 with a display one page tall.
void composeEngine(FormattedText& control) {
    FTDocument& doc = *control.getDoc();
    control.Mode = 0;
    control.setScale(1.0, false);
    control.displayWidth = kPageWidth + 40;
    control.displayHeight = kPageHeight;
    doc.adjustClippingPage();
    doc.markAllParagraphsDirty();
    doc.compose(0);
}

// before / after: the engine's paragraph spacing in pixels, so both stack paragraphs alike.
void fillQt(QTextDocument& doc, const std::vector<Paragraph>& script, double before, double after) {
    QFont font(benchFont);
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

// The fixture: the script and its engine XML, sized once to about 300 engine pages.
struct Fixture {
    std::vector<Paragraph> script;
    QString xml;
    int pages = 0;
    double before = 0;
    double after = 0;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture made;
        int paragraphs = 1000;
        for (int attempt = 0; attempt < 3; ++attempt) {
            BenchScript s;
            made.script = makeScript(paragraphs);
            fillEngine(s, made.script);
            composeEngine(s.control);
            made.pages = s.doc.getNumberOfPages();
            made.xml = s.doc.getXML();
            made.before = s.doc.getParagraph(0)->getBeforeParagraphSpaceLength();
            made.after = s.doc.getParagraph(0)->getAfterParagraphSpaceLength();
            if (made.pages >= kTargetPages && made.pages < kTargetPages + 10)
                break;
            paragraphs = paragraphs * kTargetPages / std::max(1, made.pages) + 5;
        }
        return made;
    }();
    return f;
}

void BM_EngineLoadAndCompose(benchmark::State& state) {
    const Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        BenchScript s;
        s.doc.setXML(f.xml);
        composeEngine(s.control);
        pages = s.doc.getNumberOfPages();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_EngineLoadAndCompose)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QTextDocumentSetAndLayout(benchmark::State& state) {
    const Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        fillQt(doc, f.script, f.before, f.after);
        pages = doc.pageCount(); // lays the whole document out
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_QTextDocumentSetAndLayout)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EngineDrawPage(benchmark::State& state) {
    BenchScript s;
    s.doc.setXML(fixture().xml);
    composeEngine(s.control);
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
        QTextDocument doc;
        QFont font(benchFont);
        font.setPixelSize(12);
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setPageSize(QSizeF(kTextWidth, kTextHeight));
        doc.setPlainText(text);
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_QTextDocumentLongParagraph)->Arg(20000)->Unit(benchmark::kMillisecond);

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
        composeEngine(s.control);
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
        std::printf("CPU times in %s:\n", benchFont.toUtf8().constData());
        ratio("load and lay out", "BM_EngineLoadAndCompose", "BM_QTextDocumentSetAndLayout");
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
        if (i > 0 && arg.startsWith("--font="))
            benchFont = QString::fromUtf8(arg.mid(7));
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    RatioReporter reporter;
    return runOrlentaBenchmarks(kept, argv, &reporter);
}
