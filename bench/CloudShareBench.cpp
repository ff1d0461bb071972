// A 1 GiB recording shared through the controller's uploads (what the video
// editor's 分享 does) to kivrel-cloud-dev-server running as a process of its
// own over TLS, with a real cloud card and, where a tray runs (trayer is
// started when it is installed, unless KIVREL_BENCH_NO_TRAY is set), the
// tray icon; a small image is shared first, so the card exists as in a
// session that shared before. Measured while it runs: how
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
//
// BM_CloudShareImage shares a 4K screenshot as its record of the same long
// history, the index unchanged or changed on disk just before, and reports
// the same counters of the GUI thread and the card.
//
// With KIVREL_BENCH_TURN_STACKS=<ms> set, every GUI turn longer than that
// is written to standard error with samples of the GUI thread's stack.
#include "BenchMain.h"
#include "CloudDevServerProcess.h"
#include "CpuTime.h"
#include "GuiBlockWatch.h"
#include "HistoryFixture.h"
#include "ScreenshotPicture.h"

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
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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
        bool traced = false;
        const double traceOverMs = qEnvironmentVariable("KIVREL_BENCH_TURN_STACKS").toDouble(&traced);
        if (traced && traceOverMs > 0)
            m_blocks = std::make_unique<kivrel::bench::GuiBlockWatch>(traceOverMs, traceOverMs * 0.75);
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
        if (m_blocks) {
            const double runQueueMs = kivrel::bench::threadRunQueueMs();
            m_blocks->turnDone((cpu - m_lastCpu) / 1e6, runQueueMs - m_lastRunQueueMs);
            m_lastRunQueueMs = runQueueMs;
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
    std::unique_ptr<kivrel::bench::GuiBlockWatch> m_blocks;
    double m_lastRunQueueMs = kivrel::bench::threadRunQueueMs();
};

// trayer on the desktop when it is installed (unless the bench runs
// offscreen or KIVREL_BENCH_NO_TRAY is set), stopped at the end.
class Trayer {
public:
    Trayer()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty()
            || qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")
            || qEnvironmentVariableIsSet("KIVREL_BENCH_NO_TRAY"))
            return;
        m_process = std::make_unique<QProcess>();
        m_process->start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--SetDockType"),
                QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false") });
        kivrel::test::spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000);
    }
    ~Trayer()
    {
        if (m_process) {
            m_process->terminate();
            m_process->waitForFinished(10000);
        }
    }
    Trayer(const Trayer&) = delete;
    Trayer& operator=(const Trayer&) = delete;

    bool running() const { return m_process != nullptr; }

private:
    std::unique_ptr<QProcess> m_process;
};

// A history like a long-used one (kHistoryRecords screenshots made in the
// last days, so that the history's upkeep keeps them all), changed by
// `adjust` and written to `historyDir`.
bool writeLongHistory(
    const QString& historyDir, const std::function<void(QList<kivrel::HistoryRecord>&)>& adjust)
{
    QList<kivrel::HistoryRecord> records = kivrel::bench::realisticRecords(kHistoryRecords);
    const qint64 shift = QDateTime::currentMSecsSinceEpoch() - 3 * 24 * 3600 * 1000LL - records.front().id;
    for (kivrel::HistoryRecord& record : records) {
        record.id += shift;
        record.createdAt = QDateTime::fromMSecsSinceEpoch(record.id);
        record.modifiedAt = record.id;
    }
    adjust(records);
    return kivrel::CaptureHistory(historyDir).writeIndex(records);
}

// A controller signed in at the dev server over the history in
// `historyDir`, in tray mode when a tray runs. The card and the tray's
// upload icons are made once, by a small share before: a session that
// shared before has them.
struct ShareSession {
    std::unique_ptr<kivrel::SettingsStore> store;
    std::unique_ptr<kivrel::AppController> controller;
    kivrel::CloudUploads* uploads = nullptr;
    bool tray = false;

    ShareSession(kivrel::bench::DevServerProcess& server, const QString& settingsPath,
        const QString& historyDir, bool trayMode, const QList<QByteArray>& frames)
    {
        qputenv("KIVREL_API_BASE", server.base.toUtf8());
        qputenv("KIVREL_API_CA", server.ca.toUtf8());
        store = std::make_unique<kivrel::SettingsStore>(settingsPath);
        kivrel::AppServices services;
        services.trayMode = trayMode;
        services.historyDir = historyDir;
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        services.accountService = std::move(server.manager);
        services.uploadFrames = [frames](const QString&, bool) { return frames; };
        controller = std::make_unique<kivrel::AppController>(store.get(), std::move(services));
        controller->start();
        uploads = controller->cloudUploads();
        if (trayMode)
            kivrel::test::spinUntil(
                [&] { return controller->trayIcon() && controller->trayIcon()->isVisible(); }, 10000);
        tray = controller->trayIcon() && controller->trayIcon()->isVisible();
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
    ~ShareSession()
    {
        controller.reset();
        qunsetenv("KIVREL_API_BASE");
        qunsetenv("KIVREL_API_CA");
    }
    ShareSession(const ShareSession&) = delete;
    ShareSession& operator=(const ShareSession&) = delete;
};

// One share through the uploads, started by `start`, watched from the
// request to its outcome; `notes` counts the service's progress signals.
struct ShareRun {
    kivrel::cloud::UploadResult result;
    double seconds = 0;
    int notes = 0;
};

ShareRun runShare(kivrel::CloudUploads* uploads, GuiWatch& watch, const std::function<void()>& start)
{
    ShareRun run;
    bool finished = false;
    const QMetaObject::Connection counting = QObject::connect(
        uploads->service(), &kivrel::cloud::ICloudService::progress, uploads, [&run] { ++run.notes; });
    const QMetaObject::Connection finishing = QObject::connect(uploads->service(),
        &kivrel::cloud::ICloudService::uploadFinished, uploads, [&](const kivrel::cloud::UploadResult& r) {
            finished = true;
            run.result = r;
        });
    QElapsedTimer timer;
    timer.start();
    start();
    kivrel::test::spinUntil([&] { return finished; }, kWaitMs);
    run.seconds = timer.nsecsElapsed() / 1e9;
    watch.stop();
    QObject::disconnect(counting);
    QObject::disconnect(finishing);
    return run;
}

// The counters of the GUI thread's turns and the card's updates.
void reportWatch(benchmark::State& state, const GuiWatch& watch, const ShareRun& run, bool tray)
{
    state.counters["seconds"] = run.seconds;
    state.counters["progress_notes"] = run.notes;
    state.counters["updates"] = watch.updates();
    state.counters["updates_per_s"] = watch.updates() / run.seconds;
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
}

// Waits until the record `uuid` has an upload (written by a history job).
bool recordGetsUpload(const kivrel::CaptureHistory& history, const QString& uuid)
{
    return kivrel::test::spinUntil(
        [&] {
            const QList<kivrel::HistoryRecord> now = history.readIndex();
            return std::any_of(now.cbegin(), now.cend(), [&](const kivrel::HistoryRecord& record) {
                return record.uuid == uuid && !record.uploads.isEmpty();
            });
        },
        60000);
}

// Starts the server with its settings in `dir`; false, and the benchmark
// skipped with the cause, when it does not come up.
bool startServer(benchmark::State& state, kivrel::bench::DevServerProcess& server, const QTemporaryDir& dir)
{
    QString error;
    if (server.start({}, dir.filePath(QStringLiteral("server.conf")), &error))
        return true;
    state.SkipWithError(qPrintable(error));
    return false;
}

void BM_CloudShare(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeRandomFile(dir.filePath(QStringLiteral("recording.mp4")), 1024 * kMiB);
    if (path.isEmpty()) {
        state.SkipWithError("the recording was not written");
        return;
    }
    const Trayer trayer;
    kivrel::bench::DevServerProcess server;
    if (!startServer(state, server, dir))
        return;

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

    // The video editor shares a recording as its record.
    const QString historyDir = dir.filePath(QStringLiteral("history"));
    QString recordingUuid;
    if (!writeLongHistory(historyDir, [&](QList<kivrel::HistoryRecord>& records) {
            kivrel::HistoryRecord& recording = records[kHistoryRecords / 2];
            recording.kind = QStringLiteral("video");
            recording.mediaPath = path;
            recordingUuid = recording.uuid;
        })) {
        state.SkipWithError("the history was not written");
        return;
    }
    ShareSession session(
        server, dir.filePath(QStringLiteral("settings.ini")), historyDir, trayer.running(), frames);
    kivrel::CloudUploads* uploads = session.uploads;

    for (auto _ : state) {
        GuiWatch watch(uploads);
        const ShareRun run
            = runShare(uploads, watch, [&] { uploads->shareFile(path, false, recordingUuid); });
        if (!run.result.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("the share failed: ") + run.result.error));
            break;
        }
        state.SetIterationTime(run.seconds);
        reportWatch(state, watch, run, session.tray);
        state.counters["bare_seconds"] = bareSeconds;
        state.counters["bare_longest_gui_turn_ms"] = bareLongestTurnMs;
        state.counters["bare_gui_turns_over_16ms"] = bareTurnsOver16Ms;
        // The recording's record gets its upload; then the anchor: the
        // history read whole, as it is found after Kivrel's own write and as
        // parsed again from the file.
        const kivrel::CaptureHistory history(historyDir);
        if (!recordGetsUpload(history, recordingUuid)) {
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
}
BENCHMARK(BM_CloudShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A 3840 x 2160 screenshot shared as its record of the long history (what
// 上传 in the overlay, the editor or a pin does), with the card and the
// tray as above. Argument: 0 the history index as Kivrel last read it, 1
// changed on disk by another process just before (read again).
void BM_CloudShareImage(benchmark::State& state)
{
    QTemporaryDir dir;
    const Trayer trayer;
    kivrel::bench::DevServerProcess server;
    if (!startServer(state, server, dir))
        return;
    const QString historyDir = dir.filePath(QStringLiteral("history"));
    QString recordUuid;
    if (!writeLongHistory(historyDir,
            [&](QList<kivrel::HistoryRecord>& records) { recordUuid = records[kHistoryRecords / 2].uuid; })) {
        state.SkipWithError("the history was not written");
        return;
    }
    ShareSession session(
        server, dir.filePath(QStringLiteral("settings.ini")), historyDir, trayer.running(), {});
    kivrel::CloudUploads* uploads = session.uploads;
    const kivrel::CaptureHistory history(historyDir);
    const QImage picture = kivrel::bench::screenshotPicture();

    for (auto _ : state) {
        history.readIndex();
        if (state.range(0) != 0)
            kivrel::bench::touch(history.indexPath(), 1000000);
        GuiWatch watch(uploads);
        const ShareRun run = runShare(uploads, watch, [&] { uploads->shareImage(picture, recordUuid); });
        if (!run.result.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("the share failed: ") + run.result.error));
            break;
        }
        state.SetIterationTime(run.seconds);
        reportWatch(state, watch, run, session.tray);
        if (!recordGetsUpload(history, recordUuid)) {
            state.SkipWithError("the picture's record did not get its upload");
            break;
        }
    }
}
BENCHMARK(BM_CloudShareImage)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
