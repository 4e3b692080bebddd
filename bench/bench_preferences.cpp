// Reading a setting: one BooleanValue call on a store of 60 keys, as the prompter and the
// editor's interface update do many times a second.
#include "BenchMain.h"

#include "common/FLM_Preferences.h"

#include <QString>
#include <vector>

namespace {

void fillStore() {
    FLM_Preferences::Clear();
    for (int i = 0; i < 15; ++i) {
        FLM_Preferences::SetBooleanValue(QStringLiteral("BoolKey%1").arg(i), i % 2 == 0);
        FLM_Preferences::SetIntegerValue(QStringLiteral("IntKey%1").arg(i), i);
        FLM_Preferences::SetDoubleValue(QStringLiteral("DoubleKey%1").arg(i), i * 0.5);
        FLM_Preferences::SetStringValue(QStringLiteral("StringKey%1").arg(i), QStringLiteral("value %1").arg(i));
    }
}

void BM_BooleanValueMillion(benchmark::State& state) {
    fillStore();
    const std::vector<QString> keys = {QStringLiteral("BoolKey3"), QStringLiteral("showtimer"),
                                       QStringLiteral("BOOLKEY14"), QStringLiteral("IntKey2")};
    for (auto _ : state) {
        int count = 0;
        for (int i = 0; i < 1000000; ++i)
            count += FLM_Preferences::BooleanValue(keys[static_cast<size_t>(i) & 3], true) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BooleanValueMillion)->Unit(benchmark::kMillisecond);

} // namespace

ORLENTA_BENCHMARK_MAIN()
