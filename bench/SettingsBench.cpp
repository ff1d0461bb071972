#include "config/SettingsConfig.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

// Reading the stored configuration is on the start-up path.
static void BM_SettingsFromJsonText(benchmark::State& state)
{
    const QByteArray text
        = QJsonDocument(kivrel::SettingsConfig::defaults().toJson()).toJson(QJsonDocument::Compact);
    for (auto _ : state) {
        bool changed = false;
        auto config = kivrel::SettingsConfig::fromJson(QJsonDocument::fromJson(text).object(), &changed);
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_SettingsFromJsonText);

BENCHMARK_MAIN();
