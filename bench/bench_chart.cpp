// Chart painting: a bar chart of 12 labelled bars and 5 labelled grid lines painted into its
// shown picture from the cache (every redraw of its line) and rendered anew (a new size or
// after printing).
#include "textengine/control/FormattedText.h"
#include "textengine/custom/FTBaseChart.h"
#include "textengine/custom/FTChartLabel.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/custom/FTGridLine.h"
#include "textengine/custom/FTVerticalBarChart.h"
#include "textengine/objects/FTUtilities.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include "BenchMain.h"
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds the one chart both benchmarks paint, so their times differ only by the cache. The model
// and the chart are handed the address of control, so the caller keeps control alive longer than
// the result.
std::shared_ptr<FTCustomChart> makeChart(FormattedText& control) {
    auto model = std::make_shared<FTVerticalBarChart>(&control);
    model->title->setLabel(QStringLiteral("Audience by month"));
    for (int i = 0; i <= 4; ++i)
        model->grid->addLine(FTGridLine::Horizontal, i * 25, QString::number(i * 25), QString());
    // Bars run from 10 (M1) to 10 + 11 * 7 = 87 (M12), inside the grid's 0 to 100.
    for (int i = 0; i < 12; ++i)
        model->addBar(10 + i * 7, QString::number(10 + i * 7), QStringLiteral("M%1").arg(i + 1));
    auto chart = std::make_shared<FTCustomChart>(&control, 400, 250, model, true);
    chart->open();
    return chart;
}

void BM_ChartPaintFromCache(benchmark::State& state) {
    FTUtilities::initialize();
    FormattedText control;
    auto chart = makeChart(control);
    auto target = std::make_shared<Picture>(400, 250);
    // Nothing clears the cache between rounds, so any rendering the first paint still needs is
    // spread over all of them.
    for (auto _ : state)
        chart->callPaint(*target->graphics(), false, 1);
}
BENCHMARK(BM_ChartPaintFromCache)->Unit(benchmark::kMicrosecond);

void BM_ChartRender(benchmark::State& state) {
    FTUtilities::initialize();
    FormattedText control;
    auto chart = makeChart(control);
    auto target = std::make_shared<Picture>(400, 250);
    for (auto _ : state) {
        // Inside the timing, so its cost counts too; without it, later rounds could reuse the
        // cached picture.
        chart->chart->clearCache();
        chart->callPaint(*target->graphics(), false, 1);
    }
}
BENCHMARK(BM_ChartRender)->Unit(benchmark::kMicrosecond);

} // namespace

// The application exists before either function builds its chart and picture.
ORLENTA_BENCHMARK_MAIN()
