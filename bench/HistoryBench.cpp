// The history index (load, search), adding a 4K screenshot record, and
// rendering a 4K selection with annotations.

#include "DesktopScene.h"
#include "HistoryFixture.h"
#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "history/CaptureHistory.h"
#include "history/HistoryQuery.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

using namespace kivrel;
using kivrel::bench::desktop4k;
using kivrel::bench::realisticRecords;
using kivrel::bench::sceneAnnotations;
using kivrel::bench::touch;

// Reads the index from disk every round: its file is touched in between, so
// the cache does not answer.
static void readEveryRound(benchmark::State& state, const CaptureHistory& history)
{
    qint64 stamp = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        touch(history.indexPath(), ++stamp);
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.readIndex());
    }
}

// Parsing the whole index from disk (the cache is bypassed every round).
static void BM_IndexLoad(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    history.writeIndex(realisticRecords(int(state.range(0))));
    readEveryRound(state, history);
    state.counters["MB"] = double(QFileInfo(history.indexPath()).size()) / 1e6;
}
BENCHMARK(BM_IndexLoad)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

static void BM_IndexCachedRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    history.writeIndex(realisticRecords(int(state.range(0))));
    history.readIndex();
    for (auto _ : state)
        benchmark::DoNotOptimize(history.readIndex());
}
BENCHMARK(BM_IndexCachedRead)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One record carrying a hostile number of distinct tags.
static void BM_IndexLoadManyTags(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    HistoryRecord record;
    record.id = 1;
    record.uuid = QStringLiteral("tags");
    record.modifiedAt = 1;
    for (int i = 0; i < state.range(0); ++i)
        record.tags.append(QStringLiteral("tag%1").arg(i));
    history.writeIndex({ record });
    readEveryRound(state, history);
}
BENCHMARK(BM_IndexLoadManyTags)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke in the search field: parse the text, test every record.
static void BM_SearchKeystroke(benchmark::State& state)
{
    const QList<HistoryRecord> records = realisticRecords(int(state.range(0)));
    const QStringList texts = { QStringLiteral("revenue"), QStringLiteral("报告 dash"), QStringLiteral("zzz"),
        QStringLiteral("#work app:fire invoice") };
    int which = 0;
    for (auto _ : state) {
        const HistoryQuery query = HistoryQuery::parse(texts.at(which++ % texts.size()));
        int hits = 0;
        for (const HistoryRecord& record : records)
            hits += query.matches(record) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SearchKeystroke)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Adding one 4K screenshot record to a history of 1,000: PNG encode of the
// captured image, thumbnail of the output, index write.
static void BM_AddScreenshot4K(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    history.writeIndex(realisticRecords(1000));
    const QImage image = desktop4k();
    const QImage output = image.copy(200, 160, 1920, 1080);
    HistoryRecord record;
    record.rect = QRectF(100, 80, 960, 540);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.add(record, image, output));
}
BENCHMARK(BM_AddScreenshot4K)->Unit(benchmark::kMillisecond)->Iterations(8);

// Rendering the whole 4K display at ratio 2 with 20 annotations, of which
// `range(0)` are smart-erase regions.
static void BM_RenderSelection4K(benchmark::State& state)
{
    const QImage image = desktop4k();
    const std::unique_ptr<AnnotationManager> document = sceneAnnotations(int(state.range(0)));
    const QRectF selection(0, 0, 1920, 1080);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportService::renderSelection(image, selection, document.get()));
}
BENCHMARK(BM_RenderSelection4K)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
