// A 1 GiB recording shared through the controller's uploads (what the video
// editor's 分享 does) to kivrel-cloud-dev-server running as a process of its
// own over TLS, with a real cloud card and, where a tray runs (trayer is
// started when it is installed, unless KIVREL_BENCH_NO_TRAY is set), the
// tray icon; a small image is shared
// first, so the card exists as in a session that shared before. Measured while it runs: how
// often the card and the tray are updated, and the longest turn of the GUI
// thread (the gap between ticks of a 1 ms timer). Anchors in the same run:
// the bare cloud service uploading the same file, and CaptureHistory::loadAll
// of the history (10,000 records, the recording's among them, as the video
// editor shares it) after the share.
//
// Reported counters: seconds (share through the controller, from the
// request to the link), bare_seconds (the service alone), progress_notes
// (the service's progress signals during the share), updates (card and tray
// updates shown), max_updates_in_1s (most updates in any one-second window),
// longest_gui_turn_ms with the time it ended (longest_gui_turn_at_s) and
// gui_turns_over_16ms, longest_gui_turn_cpu_ms (the most processor time
// the GUI thread used in one turn: its own work, without waiting for a
// processor on a busy machine), longest_turn_waits, _preemptions and
// _block_reads (what kept the longest turn long), tray (1 when a tray icon
// was shown), load_all_ms (as found after the share's own write),
// load_all_from_file_ms (parsed again) and history_records.
#include "BenchMain.h"
#include "CloudDevServerProcess.h"
#include "HistoryFixture.h"

#include "app/AppController.h"
#include "app/CloudUploads.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "history/CaptureHistory.h"
#include "net/cloud/CloudService.h"
#include "net/cloud/UploadFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace {

using kivrel::bench::kMiB;
using kivrel::bench::writeRandomFile;

constexpr int kWaitMs = 30 * 60 * 1000;
constexpr int kHistoryRecords = 10000;

qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

rusage threadUsage()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
}

// The GUI thread's turns and the card's updates while a share runs.
class GuiWatch {
public:
    explicit GuiWatch(kivrel::CloudUploads* uploads)
        : m_uploads(uploads)
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] { onTick(); });
        m_clock.start();
        m_last = 0;
        m_shown = uploads ? uploads->progressUpdatesShown() : 0;
        m_tick.start();
    }

    void stop() { m_tick.stop(); }
    double longestTurnMs() const { return m_longestNs / 1e6; }
    // When the longest turn ended, in seconds from the start.
    double longestTurnEndedS() const { return m_longestEndedNs / 1e9; }
    int turnsOver16Ms() const { return m_turnsOver16Ms; }
    // The most processor time the GUI thread spent between two ticks: the
    // work of one turn without the time the thread waited for a processor.
    double longestTurnCpuMs() const { return m_longestCpuNs / 1e6; }
    double longestCpuTurnEndedS() const { return m_longestCpuEndedNs / 1e9; }
    // In the longest turn: how often the GUI thread waited (a blocking call)
    // and how often it was preempted for another thread, and the blocks it
    // read from disk.
    long longestTurnWaits() const { return m_longestWaits; }
    long longestTurnPreemptions() const { return m_longestPreemptions; }
    long longestTurnBlockReads() const { return m_longestBlockReads; }
    int updates() const { return int(m_updatesAtMs.size()); }

    int maxUpdatesInOneSecond() const
    {
        int most = 0;
        size_t first = 0;
        for (size_t i = 0; i < m_updatesAtMs.size(); ++i) {
            while (m_updatesAtMs[i] - m_updatesAtMs[first] >= 1000)
                ++first;
            most = std::max(most, int(i - first + 1));
        }
        return most;
    }

private:
    void onTick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        rusage usage {};
        getrusage(RUSAGE_THREAD, &usage);
        if (cpu - m_lastCpu > m_longestCpuNs) {
            m_longestCpuNs = cpu - m_lastCpu;
            m_longestCpuEndedNs = now;
        }
        m_lastCpu = cpu;
        if (now - m_last > m_longestNs) {
            m_longestNs = now - m_last;
            m_longestEndedNs = now;
            m_longestWaits = usage.ru_nvcsw - m_usage.ru_nvcsw;
            m_longestPreemptions = usage.ru_nivcsw - m_usage.ru_nivcsw;
            m_longestBlockReads = usage.ru_inblock - m_usage.ru_inblock;
        }
        m_usage = usage;
        if (now - m_last > 16000000)
            ++m_turnsOver16Ms;
        m_last = now;
        const int shown = m_uploads ? m_uploads->progressUpdatesShown() : 0;
        for (; m_shown < shown; ++m_shown)
            m_updatesAtMs.push_back(now / 1000000);
    }

    kivrel::CloudUploads* m_uploads;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestEndedNs = 0;
    qint64 m_lastCpu = threadCpuNs();
    qint64 m_longestCpuNs = 0;
    qint64 m_longestCpuEndedNs = 0;
    rusage m_usage = threadUsage();
    long m_longestWaits = 0;
    long m_longestPreemptions = 0;
    long m_longestBlockReads = 0;
    int m_turnsOver16Ms = 0;
    int m_shown = 0;
    std::vector<qint64> m_updatesAtMs;
};

void BM_CloudShare(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeRandomFile(dir.filePath(QStringLiteral("recording.mp4")), 1024 * kMiB);
    if (path.isEmpty()) {
        state.SkipWithError("the recording was not written");
        return;
    }
    std::unique_ptr<QProcess> trayer;
    if (!QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()
        && qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")
        && !qEnvironmentVariableIsSet("KIVREL_BENCH_NO_TRAY")) {
        trayer = std::make_unique<QProcess>();
        trayer->start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--SetDockType"),
                QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false") });
        kivrel::test::spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000);
    }
    const auto stopTrayer = qScopeGuard([&trayer] {
        if (trayer) {
            trayer->terminate();
            trayer->waitForFinished(10000);
        }
    });
    kivrel::bench::DevServerProcess server;
    QString error;
    if (!server.start({}, dir.filePath(QStringLiteral("server.conf")), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }

    // The stills of a recording are not what is measured here: one still,
    // made before.
    QImage still(320, 180, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    const QList<QByteArray> frames { kivrel::app::encodeUploadFrame(still) };

    // The anchor: the cloud service alone.
    double bareSeconds = 0;
    double bareLongestTurnMs = 0;
    int bareTurnsOver16Ms = 0;
    {
        kivrel::CloudService service(server.manager.get(), server.cloud.get(), [] { return 1; });
        kivrel::cloud::UploadResult result;
        bool finished = false;
        QObject::connect(&service, &kivrel::CloudService::uploadFinished, &service,
            [&](const kivrel::cloud::UploadResult& r) {
                finished = true;
                result = r;
            });
        GuiWatch watch(nullptr);
        QElapsedTimer timer;
        timer.start();
        service.uploadFileWithFrames(path, {}, frames);
        kivrel::test::spinUntil([&] { return finished; }, kWaitMs);
        bareSeconds = timer.nsecsElapsed() / 1e9;
        watch.stop();
        bareLongestTurnMs = watch.longestTurnMs();
        bareTurnsOver16Ms = watch.turnsOver16Ms();
        if (!result.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("the bare upload failed: ") + result.error));
            return;
        }
    }

    // A history like a long-used one, with the recording's own record: the
    // video editor shares a recording as that record.
    const QString historyDir = dir.filePath(QStringLiteral("history"));
    QList<kivrel::HistoryRecord> records = kivrel::bench::realisticRecords(kHistoryRecords);
    // Made in the last days, so that the history's upkeep keeps them all.
    const qint64 shift = QDateTime::currentMSecsSinceEpoch() - 3 * 24 * 3600 * 1000LL - records.front().id;
    for (kivrel::HistoryRecord& record : records) {
        record.id += shift;
        record.createdAt = QDateTime::fromMSecsSinceEpoch(record.id);
        record.modifiedAt = record.id;
    }
    kivrel::HistoryRecord& recording = records[kHistoryRecords / 2];
    recording.kind = QStringLiteral("video");
    recording.mediaPath = path;
    const QString recordingUuid = recording.uuid;
    if (!kivrel::CaptureHistory(historyDir).writeIndex(records)) {
        state.SkipWithError("the history was not written");
        return;
    }

    qputenv("KIVREL_API_BASE", server.base.toUtf8());
    qputenv("KIVREL_API_CA", server.ca.toUtf8());
    kivrel::SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
    kivrel::AppServices services;
    services.trayMode = trayer != nullptr;
    services.historyDir = historyDir;
    services.screenCapturer = kivrel::makeSyntheticCapturer();
    services.accountService = std::move(server.manager);
    services.uploadFrames = [frames](const QString&, bool) { return frames; };
    auto controller = std::make_unique<kivrel::AppController>(&store, std::move(services));
    controller->start();
    kivrel::CloudUploads* uploads = controller->cloudUploads();
    if (trayer)
        kivrel::test::spinUntil(
            [&] { return controller->trayIcon() && controller->trayIcon()->isVisible(); }, 10000);
    const bool tray = controller->trayIcon() && controller->trayIcon()->isVisible();
    // The card and the tray's upload icons are made once, by a small share
    // before: a session that shared before has them.
    {
        bool warmed = false;
        const QMetaObject::Connection warm = QObject::connect(uploads->service(),
            &kivrel::cloud::ICloudService::uploadFinished, uploads, [&warmed] { warmed = true; });
        QImage small(64, 64, QImage::Format_RGB32);
        small.fill(Qt::darkMagenta);
        uploads->shareImage(small, {});
        kivrel::test::spinUntil([&] { return warmed; }, kWaitMs);
        QObject::disconnect(warm);
        kivrel::test::spinUntil([&] { return !uploads->trayUploadDone(); }, 10000);
    }

    for (auto _ : state) {
        int notes = 0;
        kivrel::cloud::UploadResult result;
        bool finished = false;
        const QMetaObject::Connection counting = QObject::connect(
            uploads->service(), &kivrel::cloud::ICloudService::progress, uploads, [&notes] { ++notes; });
        const QMetaObject::Connection finishing
            = QObject::connect(uploads->service(), &kivrel::cloud::ICloudService::uploadFinished, uploads,
                [&](const kivrel::cloud::UploadResult& r) {
                    finished = true;
                    result = r;
                });
        GuiWatch watch(uploads);
        QElapsedTimer timer;
        timer.start();
        uploads->shareFile(path, false, recordingUuid);
        kivrel::test::spinUntil([&] { return finished; }, kWaitMs);
        const double seconds = timer.nsecsElapsed() / 1e9;
        watch.stop();
        QObject::disconnect(counting);
        QObject::disconnect(finishing);
        if (!result.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("the share failed: ") + result.error));
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["bare_seconds"] = bareSeconds;
        state.counters["bare_longest_gui_turn_ms"] = bareLongestTurnMs;
        state.counters["bare_gui_turns_over_16ms"] = bareTurnsOver16Ms;
        state.counters["progress_notes"] = notes;
        state.counters["updates"] = watch.updates();
        state.counters["updates_per_s"] = watch.updates() / seconds;
        state.counters["max_updates_in_1s"] = watch.maxUpdatesInOneSecond();
        state.counters["longest_gui_turn_ms"] = watch.longestTurnMs();
        state.counters["longest_gui_turn_at_s"] = watch.longestTurnEndedS();
        state.counters["gui_turns_over_16ms"] = watch.turnsOver16Ms();
        state.counters["longest_gui_turn_cpu_ms"] = watch.longestTurnCpuMs();
        state.counters["longest_gui_turn_cpu_at_s"] = watch.longestCpuTurnEndedS();
        state.counters["longest_turn_waits"] = watch.longestTurnWaits();
        state.counters["longest_turn_preemptions"] = watch.longestTurnPreemptions();
        state.counters["longest_turn_block_reads"] = watch.longestTurnBlockReads();
        state.counters["tray"] = tray ? 1 : 0;
        // The recording's record gets its upload (written by a history
        // job); then the anchor: the history read whole, as it is found
        // after Kivrel's own write and as parsed again from the file.
        const kivrel::CaptureHistory history(historyDir);
        const bool recorded = kivrel::test::spinUntil(
            [&] {
                const QList<kivrel::HistoryRecord> now = history.readIndex();
                return std::any_of(now.cbegin(), now.cend(), [&](const kivrel::HistoryRecord& record) {
                    return record.uuid == recordingUuid && !record.uploads.isEmpty();
                });
            },
            60000);
        if (!recorded) {
            state.SkipWithError("the recording's record did not get its upload");
            break;
        }
        QElapsedTimer loading;
        loading.start();
        const QList<kivrel::HistoryRecord> loaded = history.loadAll();
        state.counters["load_all_ms"] = loading.nsecsElapsed() / 1e6;
        kivrel::bench::touch(history.indexPath(), 1000000);
        loading.restart();
        benchmark::DoNotOptimize(history.loadAll());
        state.counters["load_all_from_file_ms"] = loading.nsecsElapsed() / 1e6;
        state.counters["history_records"] = double(loaded.size());
    }
    controller.reset();
    qunsetenv("KIVREL_API_BASE");
    qunsetenv("KIVREL_API_CA");
}
BENCHMARK(BM_CloudShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
