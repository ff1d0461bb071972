// Bringing the history's uploads in line with the cloud's item list: a
// history of 10,000 realistic records, 200 of them with an upload that the
// list of 200 items describes exactly, so a sync finds nothing to change.
// Beside it, in the same run, the anchor: CaptureHistory::loadAll of that
// history (the sync itself reads the index in file order, readIndex).
//
// The item list comes from a service that holds it in memory: the timed part
// never touches the network, and a list of 200 items needs no 200 uploads.
//
// The sync reads and compares the history on a worker and queues what
// changes on the GUI thread: the time reported is its longest turn of the
// GUI thread (from the request to the changes queued, as the gaps between
// the ticks of a 1 ms timer; the request's own call is one turn).
//
// Reported counters: sync_ms (from the request to the changes queued),
// writes (history changes queued; must be 0) and records.
// Argument: 0 the index is read as the periodic sync finds it (unchanged
// since the last read), 1 the index file was touched just before (parsed
// from disk again).
#include "app/CloudLinks.h"
#include "history/CaptureHistory.h"
#include "net/cloud/ICloudService.h"

#include "EventWait.h"
#include "HistoryFixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

using kivrel::CaptureHistory;
using kivrel::CloudLinks;
using kivrel::HistoryRecord;
using kivrel::HistoryUpload;
using kivrel::cloud::CloudItem;

constexpr int kRecords = 10000;
constexpr int kItems = 200;

// The account's cloud as a list in memory.
class ListedCloud : public kivrel::cloud::ICloudService {
public:
    QList<CloudItem> list;
    bool isBusy() const override { return false; }
    void uploadImage(const QImage&, const QString&) override { }
    void uploadFile(const QString&, const QString&) override { }
    void cancel() override { }
    QList<CloudItem> items() const override { return list; }
    void refreshItems() override { }
    void removeItem(const QString&) override { }
};

struct Scene {
    QTemporaryDir dir;
    CaptureHistory history { dir.filePath(QStringLiteral("history")) };
    ListedCloud cloud;

    Scene()
    {
        QList<HistoryRecord> records = kivrel::bench::realisticRecords(kRecords);
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(1767225600000);
        for (int i = 0; i < kItems; ++i) {
            HistoryUpload upload;
            upload.objectId = QStringLiteral("obj-%1").arg(i);
            upload.shareUrl = QStringLiteral("https://share.example.org/s/%1").arg(i);
            upload.shareExpiresAt = created.addDays(7).toMSecsSinceEpoch();
            upload.createdAt = created.toMSecsSinceEpoch();
            upload.name = QStringLiteral("截图 %1.png").arg(i);
            upload.size = 120000 + i;
            HistoryRecord& record = records[i * (kRecords / kItems)];
            record.uploads.append(upload);
            record.syncUploadSummary();

            CloudItem item;
            item.id = upload.objectId;
            item.name = upload.name;
            item.shareUrl = upload.shareUrl;
            item.shareExpiresAt = QDateTime::fromMSecsSinceEpoch(upload.shareExpiresAt);
            item.createdAt = created;
            item.size = upload.size;
            cloud.list.append(item);
        }
        history.writeIndex(records);
    }
};

// Runs `round` once per iteration; with a non-zero argument the index file
// is touched (untimed) before each, so that it is parsed again.
void eachRound(benchmark::State& state, const Scene& scene, const std::function<void()>& round)
{
    const bool fromDisk = state.range(0) != 0;
    qint64 stamp = 1000000;
    for (auto _ : state) {
        if (fromDisk) {
            state.PauseTiming();
            kivrel::bench::touch(scene.history.indexPath(), ++stamp);
            state.ResumeTiming();
        }
        round();
    }
}

void BM_SyncUnchangedList(benchmark::State& state)
{
    Scene scene;
    int writes = 0;
    CloudLinks::Host host;
    host.updateHistory = [&](const QString&, std::function<void(HistoryRecord&)>) { ++writes; };
    // As the controller reads it: in file order, cached while unchanged.
    host.loadHistory = [&] { return scene.history.readIndex(); };
    CloudLinks links(&scene.cloud, std::move(host));
    int synced = 0;
    QObject::connect(&links, &CloudLinks::historySynced, &links, [&synced] { ++synced; });
    double syncMs = 0;
    const bool fromDisk = state.range(0) != 0;
    qint64 stamp = 1000000;
    for (auto _ : state) {
        if (fromDisk)
            kivrel::bench::touch(scene.history.indexPath(), ++stamp);
        const int before = synced;
        QElapsedTimer clock;
        clock.start();
        links.syncCloudBlocksToHistory();
        qint64 longest = clock.nsecsElapsed();
        qint64 last = longest;
        const bool done = kivrel::bench::waitFor([&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
            return synced > before;
        });
        syncMs += clock.nsecsElapsed() / 1e6;
        if (!done) {
            state.SkipWithError("the sync did not end");
            break;
        }
        state.SetIterationTime(longest / 1e9);
    }
    state.counters["sync_ms"] = benchmark::Counter(syncMs, benchmark::Counter::kAvgIterations);
    state.counters["writes"] = writes;
    state.counters["records"] = kRecords;
    if (writes != 0)
        state.SkipWithError("an unchanged item list queued history changes");
}
BENCHMARK(BM_SyncUnchangedList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The anchor: the history read alone, the same two ways.
void BM_LoadAllAnchor(benchmark::State& state)
{
    Scene scene;
    eachRound(state, scene, [&] { benchmark::DoNotOptimize(scene.history.loadAll()); });
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_LoadAllAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
