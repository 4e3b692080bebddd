// Heap a laid-out script holds: about 300 pages of text whose words do not repeat, in Latin
// (Arial), Chinese (WenQuanYi Zen Hei, thousands of distinct ideographs) and Arabic (DejaVu
// Sans), loaded from the engine's XML and laid out in the page view; beside it the heap of a
// QTextDocument holding the same paragraphs laid out at the same width. Both are measured on
// a second load, once the process-wide font caches are filled. Prints the heap of each, its
// ratio, and the engine's bytes a line; and the engine's heap once every line holds copies of
// the pieces of runs it shows (what a line held before it read them from its runs, and what
// lines hold once drawn).
#include "BenchScript.h"
#include "BenchTexts.h"

#include "textengine/paragraph/FTLine.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTargetPages = 300;
using BenchPage::kPageHeight;
using BenchPage::kPageWidth;
using BenchPage::kTextHeight;
using BenchPage::kTextWidth;

using BenchTexts::Kind;
using Script = Kind;
using BenchTexts::Latin;
using BenchTexts::Chinese;
using BenchTexts::Arabic;
const char* const* const kNames = BenchTexts::kKindNames;
const char* const kFonts[] = {"Arial", "WenQuanYi Zen Hei", "DejaVu Sans"};

// Paragraphs of 100 to 1,000 code points whose words do not repeat.
std::vector<QString> makeScript(Script script, int paragraphs) {
    BenchTexts::Lcg random(12345);
    std::vector<QString> out;
    for (int i = 0; i < paragraphs; ++i)
        out.push_back(BenchTexts::sentences(script, random, 100 + random.below(900)));
    return out;
}

struct Fixture {
    std::vector<QString> script;
    QString xml;
    int pages = 0;
    double before = 0;
    double after = 0;
};

Fixture makeFixture(Script script) {
    Fixture made;
    BenchPage::sizeToPages(600, kTargetPages, [&](int paragraphs) {
        BenchScript s;
        s.font = QString::fromLatin1(kFonts[script]);
        made.script = makeScript(script, paragraphs);
        for (const QString& text : made.script) {
            auto p = s.newParagraph();
            p->addObject(s.run(text));
            p->updatePositions(true);
        }
        BenchPage::composePageView(s.control);
        made.pages = s.doc.getNumberOfPages();
        made.xml = s.doc.getXML();
        made.before = s.doc.getParagraph(0)->getBeforeParagraphSpaceLength();
        made.after = s.doc.getParagraph(0)->getAfterParagraphSpaceLength();
        return made.pages;
    });
    return made;
}

double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

struct Figures {
    double engine = 0;
    double copied = 0;
    double qt = 0;
    int pages = 0;
    long lines = 0;
};
Figures figures[3];

void BM_EngineHeapAfterLayout(benchmark::State& state) {
    const auto script = static_cast<Script>(state.range(0));
    const Fixture f = makeFixture(script);
    Figures& out = figures[script];
    for (auto _ : state) {
        // A first load fills the process-wide caches; the second is the one measured.
        for (int round = 0; round < 2; ++round) {
            malloc_trim(0);
            const double before = heapInUse();
            {
                BenchScript s;
                s.doc.setXML(f.xml);
                BenchPage::composePageView(s.control);
                out.engine = heapInUse() - before;
                out.pages = s.doc.getNumberOfPages();
                out.lines = 0;
                for (int i = 0; i < s.doc.getParagraphCount(); ++i)
                    out.lines += s.doc.getParagraph(i)->getLineCount();
                // Handing out an item makes the line's copies.
                for (int i = 0; i < s.doc.getParagraphCount(); ++i) {
                    const auto p = s.doc.getParagraph(i);
                    for (int k = 0; k < p->getLineCount(); ++k)
                        benchmark::DoNotOptimize(p->getLine(k)->getItem(0));
                }
                out.copied = heapInUse() - before;
            }
        }
        for (int round = 0; round < 2; ++round) {
            malloc_trim(0);
            const double before = heapInUse();
            QTextDocument doc;
            QFont font(QString::fromLatin1(kFonts[script]));
            font.setPixelSize(12);
            doc.setDefaultFont(font);
            doc.setDocumentMargin(0);
            doc.setPageSize(QSizeF(kTextWidth, kTextHeight));
            QTextBlockFormat spacing;
            spacing.setTopMargin(f.before);
            spacing.setBottomMargin(f.after);
            QTextCursor cursor(&doc);
            cursor.setBlockFormat(spacing);
            bool first = true;
            QTextCharFormat format;
            format.setFont(font);
            for (const QString& text : f.script) {
                if (!first)
                    cursor.insertBlock(spacing);
                first = false;
                cursor.insertText(text, format);
            }
            benchmark::DoNotOptimize(doc.pageCount());
            out.qt = heapInUse() - before;
        }
    }
    state.counters["pages"] = out.pages;
    state.counters["engine_MB"] = out.engine / 1e6;
    state.counters["qt_MB"] = out.qt / 1e6;
    state.counters["copied_MB"] = out.copied / 1e6;
    state.SetLabel(kNames[script]);
}
BENCHMARK(BM_EngineHeapAfterLayout)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

class HeapReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (int i = 0; i < 3; ++i) {
            const Figures& f = figures[i];
            if (f.pages == 0)
                continue;
            std::printf("heap after layout, %-7s %3d pages, %6ld lines: engine %6.2f MB, QTextDocument %5.2f MB, "
                        "ratio %.2f, engine %.0f bytes a line; with the pieces copied %.2f MB, ratio %.2f\n",
                        kNames[i], f.pages, f.lines, f.engine / 1e6, f.qt / 1e6, f.qt > 0 ? f.engine / f.qt : 0.0,
                        f.lines > 0 ? f.engine / static_cast<double>(f.lines) : 0.0, f.copied / 1e6,
                        f.qt > 0 ? f.copied / f.qt : 0.0);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    HeapReporter reporter;
    return runOrlentaBenchmarks(argc, argv, &reporter);
}
