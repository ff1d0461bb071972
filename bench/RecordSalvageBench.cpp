// What salvaging recordings cut short by a kill adds to the start's GUI
// thread. An application controller of the benchmark's own (no tray, its
// folders temporary) starts over a records folder holding Arg(0) cut
// recordings: 6 s 320x240 fragmented MP4s with sound cut two thirds in, as a
// killed recorder leaves them, each with its input files.
// - manual time: the GUI thread's wall time in the controller's start()
//   plus the event-loop turn that takes the salvaged recordings into the
//   history and tells the user (the recovery's whole share of the GUI
//   thread; the salvage itself runs on a thread of its own);
// - start_ms: the start() alone; notice_ms: that turn alone (counters are
//   medians of the runs, with the largest beside);
// - longest_turn_ms: the longest the GUI thread's event loop was away in the
//   first 1.5 s after the start (a 1 ms timer's largest gap), which holds
//   the start's own later work too (the overlays made ahead): compare the
//   two counts;
// - salvage_ms: from the start until the salvage's result reached the GUI
//   thread (with nothing to salvage: until its thread was idle).
// BM_RecoveryQueued times the recovery's own part of start() (making its
// object and queueing the salvage) on an empty records folder.
// Run: build/bench/bench_record_salvage (offscreen; ffmpeg makes the files).

#include "app/AppController.h"
#include "app/RecordingRecovery.h"
#include "config/SettingsStore.h"
#include "record/InputStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace kivrel;

// The cut recording's bytes, made once.
const QByteArray& cutRecording()
{
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("source.mp4"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=size=320x240:rate=30"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=48000"),
                QStringLiteral("-t"), QStringLiteral("6"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                QStringLiteral("-bf"), QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                QStringLiteral("-movflags"), QStringLiteral("frag_keyframe+delay_moov+default_base_moof"),
                QStringLiteral("-frag_duration"), QStringLiteral("1000000"), QStringLiteral("-f"),
                QStringLiteral("mp4"), path });
        ffmpeg.waitForFinished(60000);
        QFile file(path);
        const QByteArray whole = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return whole.left(whole.size() * 2 / 3);
    }();
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void makeCutRecordings(const QString& records, int count)
{
    record::InputStore input;
    for (int t = 100; t < 8000; t += 20) {
        record::InputEvent move;
        move.time = t;
        move.code = QStringLiteral("m");
        move.x = t % 300;
        move.y = t % 200;
        input.mouse.append(move);
    }
    for (int i = 0; i < count; ++i) {
        const QString folder = records + QStringLiteral("/20260101_1000%1").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/video.mp4.tmp"), cutRecording());
        writeFile(folder + QStringLiteral("/mouse.json"), record::serializeMouse(input));
        writeFile(folder + QStringLiteral("/key.json"), {});
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// How long the GUI thread's loop is watched after the start, at least.
constexpr qint64 kWatchMs = 1500;

void BM_StartWithCutRecordings(benchmark::State& state)
{
    const int count = int(state.range(0));
    if (cutRecording().isEmpty()) {
        state.SkipWithError("ffmpeg made no recording");
        return;
    }
    std::vector<double> startMs, noticeMs, longestMs, salvageMs;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString records = dir.filePath(QStringLiteral("records"));
        makeCutRecordings(records, count);
        SettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
        AppServices services;
        services.trayMode = false;
        services.historyDir = dir.filePath(QStringLiteral("history"));
        services.recordsDir = records;
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        auto controller = std::make_unique<AppController>(&store, std::move(services));
        controller->start();
        const double start = double(clock.nsecsElapsed()) / 1e6;
        auto* recovery = controller->findChild<RecordingRecovery*>();
        double notice = 0;
        double longest = 0;
        bool told = false;
        QObject::connect(recovery, &RecordingRecovery::recovered, controller.get(), [&] { told = true; });
        // The GUI thread's loop, its turns timed, until the salvage is done
        // and what it found taken in.
        QElapsedTimer turn;
        turn.start();
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
            turn.restart();
        });
        ticker.start();
        bool done = false;
        double salvaged = -1;
        while (!done) {
            QElapsedTimer pass;
            pass.start();
            const bool wasTold = told;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (told && !wasTold)
                notice = double(pass.nsecsElapsed()) / 1e6;
            if (salvaged < 0 && (count == 0 ? !recovery->isRunning() : told))
                salvaged = double(clock.nsecsElapsed()) / 1e6;
            // Both cases watch the loop as long, so the start's own later
            // work (the overlays made ahead) weighs the same in each.
            done = (count == 0 ? !recovery->isRunning() : told) && clock.elapsed() >= kWatchMs;
        }
        ticker.stop();

        state.SetIterationTime((start + notice) / 1000.0);
        startMs.push_back(start);
        noticeMs.push_back(notice);
        longestMs.push_back(longest);
        salvageMs.push_back(salvaged);

        state.PauseTiming();
        recovery->waitForDone();
        historyPool()->waitForDone(-1);
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["start_ms"] = median(startMs);
    state.counters["notice_ms"] = median(noticeMs);
    state.counters["notice_max_ms"] = *std::max_element(noticeMs.begin(), noticeMs.end());
    state.counters["longest_turn_ms"] = median(longestMs);
    state.counters["longest_turn_max_ms"] = *std::max_element(longestMs.begin(), longestMs.end());
    state.counters["salvage_ms"] = median(salvageMs);
}
BENCHMARK(BM_StartWithCutRecordings)
    ->Arg(0)
    ->Arg(5)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RecoveryQueued(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString records = dir.filePath(QStringLiteral("records"));
    QDir().mkpath(records);
    for (auto _ : state) {
        auto recovery = std::make_unique<RecordingRecovery>();
        recovery->start(records);
        state.PauseTiming();
        recovery->waitForDone();
        recovery.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryQueued)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
