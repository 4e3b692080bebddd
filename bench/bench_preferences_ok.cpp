// The preferences window's OK with five open editor windows of about 50 pages each and a
// 3840 × 2160 standby picture: writing every setting, encoding the picture as PNG in Base64,
// reloading the standby windows and the change broadcast. The window is made and filled
// outside the timing.
#include "BenchMain.h"
#include "BenchScript.h"

#include "common/FLM_ccOKCancel.h"
#include "common/FLM_Preferences.h"
#include "editor/window/winScriptEditor.h"
#include "platform/Picture.h"
#include "preferences/ccStandbyImage.h"
#include "preferences/winPreferences.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds 1750 paragraphs, every third of which (i = 2, 5, 8 and so on, 583 in all) holds the
// sample words twice, so line counts vary. Returns the engine XML and hands the page count back
// through pages, read after compose(0) has laid the text out.
QString fiftyPageScript(int& pages) {
    BenchScript s;
    for (int i = 0; i < 1750; ++i) {
        auto p = s.newParagraph();
        p->setAfterSpace(0);
        p->addObject(s.run(i % 3 == 2 ? kBenchWords + kBenchWords : kBenchWords));
        p->updatePositions(true);
    }
    s.doc.compose(0);
    pages = s.doc.getNumberOfPages();
    return s.doc.getXML();
}

std::shared_ptr<Picture> standbyPicture() {
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 3840, 2160);
    g.setColorAt(0, QColor(30, 40, 90));
    g.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    // 54 lines, from y = 0 to y = 2120; each runs to the mirrored height on the right edge, so
    // they all cross at the centre (1920, 1080).
    for (int y = 0; y < 2160; y += 40)
        p.drawLine(0, y, 3840, 2160 - y);
    // The painter must let go of the image before it is handed to the Picture.
    p.end();
    return std::make_shared<Picture>(image);
}

void BM_PreferencesOK(benchmark::State& state) {
    FLM_Preferences::Clear();
    int pages = 0;
    const QString xml = fiftyPageScript(pages);
    // Owned here and kept open across all rounds, so each OK meets the same five windows; deleted
    // after the loop.
    std::vector<winScriptEditor*> editors;
    for (int i = 0; i < 5; ++i) {
        auto* editor = new winScriptEditor;
        editor->setXML(xml);
        editor->show();
        editors.push_back(editor);
    }
    const auto picture = standbyPicture();
    qint64 stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = new winPreferences;
        window->Display();
        // Set after Display(), so nothing that call fills in can replace it.
        window->oStandbyImage->picStandby = picture;
        window->show();
        state.ResumeTiming();
        // click() emits its signal synchronously: directly connected handlers finish inside the
        // timed span, while work left to the event loop is not counted.
        window->FLM_ccOKCancel1->OkButton()->click();
        state.PauseTiming();
        // Zero if the key is missing; the last round's length is reported.
        stored = FLM_Preferences::StringValue(QStringLiteral("CustomStandbyImageData"), QString()).size();
        delete window;
        state.ResumeTiming();
    }
    for (winScriptEditor* editor : editors)
        delete editor;
    state.counters["pages_per_script"] = pages;
    state.counters["stored_chars"] = double(stored);
}
BENCHMARK(BM_PreferencesOK)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_WIDGET_BENCHMARK_MAIN()
