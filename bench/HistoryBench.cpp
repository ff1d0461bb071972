// The history index (load, search), adding a 4K screenshot record and a
// scrolling capture's record, and rendering a 4K selection with annotations.

#include "CpuTime.h"
#include "DesktopScene.h"
#include "HistoryFixture.h"
#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "config/AtomicFile.h"
#include "history/BandedPng.h"
#include "history/CaptureHistory.h"
#include "history/HistoryQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace kivrel;
using kivrel::bench::desktop4k;
using kivrel::bench::realisticRecords;
using kivrel::bench::sceneAnnotations;
using kivrel::bench::threadCpuMs;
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

// The ids of an index of `count` realistic records written to `history`.
static QList<qint64> writeRecords(const CaptureHistory& history, int count)
{
    history.writeIndex(realisticRecords(count));
    QList<qint64> ids;
    for (const HistoryRecord& record : history.readIndex())
        ids.append(record.id);
    return ids;
}

// A delete of 50 records to the trash and its undo, in an index of N
// records with a trash of N / 10 older ones.
static void BM_TrashAndRestore(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    const int count = int(state.range(0));
    const QList<qint64> ids = writeRecords(history, count);
    history.moveToTrash(ids.mid(0, count / 10), 1000);
    const QList<qint64> batch = ids.mid(count / 10, 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.moveToTrash(batch));
        benchmark::DoNotOptimize(history.restoreLastTrashed());
    }
    state.counters["trashMB"] = double(QFileInfo(history.trashPath()).size()) / 1e6;
}
BENCHMARK(BM_TrashAndRestore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// For scale: two writes of the same index, as a favourite set and cleared
// on 50 records.
static void BM_FavouriteTwice(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    const int count = int(state.range(0));
    const QList<qint64> ids = writeRecords(history, count);
    const QList<qint64> batch = ids.mid(count / 10, 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.updateMany(batch, [](HistoryRecord& r) { r.favorite = true; }));
        benchmark::DoNotOptimize(history.updateMany(batch, [](HistoryRecord& r) { r.favorite = false; }));
    }
}
BENCHMARK(BM_FavouriteTwice)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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

// A picture that no earlier round stored: one pixel tells the rounds
// apart (an identical picture is stored once and costs no file).
static void makeNew(QImage& image, int round)
{
    image.setPixel(0, 0, qRgb(round & 0xff, (round >> 8) & 0xff, 7));
}

// Adding one 4K screenshot record to a history of 1,000: PNG encode of the
// captured image, its hash, thumbnail of the output, index write. Arg 0:
// a new picture each round; arg 1: the same picture again (its file is
// shared, nothing is written but the thumbnail and the index).
static void BM_AddScreenshot4K(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    history.writeIndex(realisticRecords(1000));
    QImage image = desktop4k();
    const QImage output = image.copy(200, 160, 1920, 1080);
    HistoryRecord record;
    record.rect = QRectF(100, 80, 960, 540);
    const bool same = state.range(0) == 1;
    if (same)
        history.add(record, image, output);
    int round = 0;
    for (auto _ : state) {
        if (!same) {
            state.PauseTiming();
            makeNew(image, ++round);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(history.add(record, image, output));
    }
    state.counters["png_files"] = double(QDir(history.root()).entryList({ QStringLiteral("*.png") }).size());
}
BENCHMARK(BM_AddScreenshot4K)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

// A scrolling capture of a web page: 965 x 9737 pixels of text lines,
// headings and pictures on a white page.
static QImage longCapturePage()
{
    QImage page(965, 9737, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    p.setFont(font);
    QRandomGenerator random(87);
    int y = 24;
    int line = 0;
    while (y < page.height() - 24) {
        if (line % 40 == 39) { // a picture
            const int height = 180 + int(random.bounded(160));
            QLinearGradient gradient(0, y, 965, y + height);
            gradient.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 120, 220));
            gradient.setColorAt(1, QColor::fromHsv(int(random.bounded(360)), 160, 120));
            p.fillRect(QRect(40, y, 885, height), gradient);
            y += height + 24;
        } else if (line % 12 == 0) { // a heading
            p.setPen(QColor(20, 20, 20));
            font.setPixelSize(24);
            font.setBold(true);
            p.setFont(font);
            p.drawText(40, y + 24, QStringLiteral("Section %1: what the page says next").arg(line / 12 + 1));
            font.setPixelSize(16);
            font.setBold(false);
            p.setFont(font);
            y += 44;
        } else {
            p.setPen(QColor(50, 50, 60));
            p.drawText(40, y + 16,
                QStringLiteral("Line %1 of the scrolled page, words of varying length %2 and numbers %3")
                    .arg(line)
                    .arg(random.bounded(100000))
                    .arg(random.bounded(1000)));
            y += 26;
        }
        ++line;
    }
    return page;
}

// A record's PNG alone: the banded writer on `range(1)` threads (0: its
// own choice, one fewer than the processors at hand) and, with -1, Qt's
// writer at the records' zlib level; for the 4K desktop (range(0) 0) and
// the scrolling capture's page (1).
//   png_MB  the file's size
static void BM_RecordPng(benchmark::State& state)
{
    const QImage picture
        = state.range(0) == 0 ? desktop4k().convertToFormat(QImage::Format_RGB32) : longCapturePage();
    const int threads = int(state.range(1));
    QByteArray file;
    for (auto _ : state) {
        file = threads < 0 ? kivrel::encodeImage(picture, "png", 80)
                           : kivrel::writeBandedPng(picture, threads);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["png_MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_RecordPng)
    ->ArgNames({ "page", "threads" })
    ->ArgsProduct({ { 0, 1 }, { -1, 1, 0 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The record a scrolling capture leaves: the whole stitched page as the
// record's picture and output (PNG of 965 x 9737, the page-shaped
// thumbnail, the index of 1,000 records written), run as the controller
// runs it, on a history pool thread under the history lock, while this
// (the GUI) thread turns its event loop.
//   write_ms  from queueing the job to its end (median; write_max_ms the
//             longest; write_cpu_ms the job's own processor time, median)
//   stall_ms  the longest the GUI thread went between two turns meanwhile
//   stall_cpu_ms  the most processor time the GUI thread spent between two
//             turns (the stall without the waits for a processor, which a
//             loaded machine adds)
// Goal: write_ms <= 400, stall_ms <= 16.
static void BM_AddLongCaptureRecord(benchmark::State& state)
{
    QTemporaryDir dir;
    const CaptureHistory history(dir.filePath(QStringLiteral("history")));
    history.writeIndex(realisticRecords(1000));
    QImage page = longCapturePage();
    HistoryRecord record;
    record.rect = QRectF(0, 0, page.width(), page.height());
    int round = 0;
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    double worstWrite = 0;
    double worstStall = 0;
    double worstStallCpu = 0;
    std::vector<double> writes;
    std::vector<double> writeCpus;
    for (auto _ : state) {
        makeNew(page, ++round); // each round a page not stored yet
        double writeCpu = 0;
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        qint64 lastTurn = clock.nsecsElapsed();
        double lastTurnCpu = threadCpuMs();
        double stall = 0;
        double stallCpu = 0;
        const auto turn = [&] {
            const qint64 now = clock.nsecsElapsed();
            const double cpu = threadCpuMs();
            stall = std::max(stall, double(now - lastTurn) / 1e6);
            stallCpu = std::max(stallCpu, cpu - lastTurnCpu);
            lastTurn = now;
            lastTurnCpu = cpu;
        };
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, &loop, turn);
        ticker.start();
        pool.start([&] {
            {
                QMutexLocker lock(&historyMutex());
                const double cpu = threadCpuMs();
                benchmark::DoNotOptimize(history.add(record, page, page));
                writeCpu = threadCpuMs() - cpu;
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        turn();
        pool.waitForDone();
        const double write = double(clock.nsecsElapsed()) / 1e6;
        writes.push_back(write);
        writeCpus.push_back(writeCpu);
        worstWrite = std::max(worstWrite, write);
        worstStall = std::max(worstStall, stall);
        worstStallCpu = std::max(worstStallCpu, stallCpu);
    }
    std::sort(writes.begin(), writes.end());
    std::sort(writeCpus.begin(), writeCpus.end());
    state.counters["write_cpu_ms"] = writeCpus.empty() ? 0 : writeCpus[writeCpus.size() / 2];
    state.counters["write_ms"] = writes.empty() ? 0 : writes[writes.size() / 2];
    state.counters["write_max_ms"] = worstWrite;
    state.counters["stall_ms"] = worstStall;
    state.counters["stall_cpu_ms"] = worstStallCpu;
    QDir images(history.root());
    qint64 bytes = 0;
    for (const QFileInfo& png : images.entryInfoList({ QStringLiteral("*.png") }, QDir::Files))
        bytes = std::max(bytes, png.size());
    state.counters["png_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_AddLongCaptureRecord)->Unit(benchmark::kMillisecond)->Iterations(8);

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
