// Recording files: packing and unpacking a 1 GiB recording folder (900 MiB
// screen video, 120 MiB camera video, a one-hour pair of input files) beside
// `zip -0`, `unzip` and `cp` on the same files in the same run, and reading
// and writing the input files of a one-hour recording (200,000 mouse lines,
// 20,000 key lines). Run pinned to one core, with the folder on the disk
// under test (default: the temporary folder; KIVREL_BENCH_DIR overrides):
//   taskset -c 2 build/bench/bench_record_files
// Every tool works on files in the page cache, as a package written right
// after a recording would; the package is flushed to disk (fsync) before it
// replaces an older one, the tools' outputs are not (BM_CopyToolFlushed is
// cp followed by that flush).

#include "record/InputStore.h"
#include "record/KivrelPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>

#include <unistd.h>

using namespace kivrel::record;

namespace {

void writeNoise(const QString& path, qint64 bytes, quint64 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    quint64 x = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (qint64 done = 0; done < bytes; done += chunk.size()) {
        auto* words = reinterpret_cast<quint64*>(chunk.data());
        for (qsizetype i = 0; i < chunk.size() / 8; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            words[i] = x;
        }
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), bytes - done));
    }
}

// One hour at 1080p: the pointer moving in bursts, clicks, typing.
InputStore hourOfInput()
{
    std::mt19937 random(7);
    InputStore store;
    store.rw = 1920;
    store.rh = 1080;
    store.au = QStringLiteral("both");
    store.co = 83.4;
    double t = 0;
    double x = 960, y = 540;
    for (int i = 0; i < 200000; ++i) {
        t += 1 + random() % 34; // 18 ms apart on average
        x = std::clamp(x + double(int(random() % 41) - 20) + 0.25, 0.0, 1919.0);
        y = std::clamp(y + double(int(random() % 41) - 20) - 0.5, 0.0, 1079.0);
        InputEvent e;
        e.time = t;
        e.x = x;
        e.y = y;
        e.code = i % 50 == 0 ? QStringLiteral("cd")
            : i % 50 == 1    ? QStringLiteral("cu")
                             : QStringLiteral("m");
        e.button = e.code == QLatin1String("m") ? 0 : 1;
        store.mouse.append(e);
    }
    static const char* const labels[] = { "⌘", "⇧", "A", "S", "Space", "Enter", "F5", "⌃" };
    for (int i = 0; i < 20000; ++i) {
        InputEvent e;
        e.time = i * 180.0;
        e.code = i % 2 ? QStringLiteral("ku") : QStringLiteral("kd");
        e.keyCode = 30 + (i / 2) % 8;
        e.keyName = QString::fromUtf8(labels[(i / 2) % 8]);
        store.keys.append(e);
    }
    store.valid = true;
    return store;
}

// The recording folder, made once for every benchmark of this run.
struct Folder {
    std::unique_ptr<QTemporaryDir> dir;
    QString rec, video, camera, mouse, key, package;
    QByteArray mouseBytes, keyBytes;

    Folder()
    {
        const QString base = qEnvironmentVariable("KIVREL_BENCH_DIR", QDir::tempPath());
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/kivrel-bench-XXXXXX"));
        rec = dir->filePath(QStringLiteral("rec"));
        QDir().mkpath(rec);
        video = rec + QStringLiteral("/video.mp4");
        camera = rec + QStringLiteral("/camera.mp4");
        mouse = rec + QStringLiteral("/mouse.json");
        key = rec + QStringLiteral("/key.json");
        package = dir->filePath(QStringLiteral("recording.kivrel"));
        writeNoise(video, 900LL << 20, 1);
        writeNoise(camera, 120LL << 20, 2);
        const InputStore store = hourOfInput();
        mouseBytes = serializeMouse(store);
        keyBytes = serializeKey(store);
        QFile m(mouse);
        m.open(QIODevice::WriteOnly);
        m.write(mouseBytes);
        QFile k(key);
        k.open(QIODevice::WriteOnly);
        k.write(keyBytes);
    }
    qint64 bytes() const
    {
        return QFileInfo(video).size() + QFileInfo(camera).size() + mouseBytes.size() + keyBytes.size();
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

// Before each timed run: what earlier runs left for the disk to write is
// written first, so that no run pays for another's data.
void settle(benchmark::State& state)
{
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}

void run(benchmark::State& state, const QString& program, const QStringList& arguments, const QString& cwd)
{
    QProcess process;
    process.setWorkingDirectory(cwd);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
}

void BM_Pack(benchmark::State& state)
{
    Folder& f = folder();
    for (auto _ : state) {
        settle(state);
        QString error;
        if (!KivrelPackage::package(f.video, f.mouse, f.key, f.camera, f.package, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ZipStoreTool(benchmark::State& state)
{
    Folder& f = folder();
    const QString out = f.dir->filePath(QStringLiteral("tool.zip"));
    for (auto _ : state) {
        settle(state);
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
        run(state, QStringLiteral("zip"),
            { QStringLiteral("-0"), QStringLiteral("-q"), out, QStringLiteral("video.mp4"),
                QStringLiteral("mouse.json"), QStringLiteral("key.json"), QStringLiteral("camera.mp4") },
            f.rec);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_ZipStoreTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CopyTool(benchmark::State& state)
{
    Folder& f = folder();
    const QString out = f.dir->filePath(QStringLiteral("copy"));
    QDir().mkpath(out);
    for (auto _ : state) {
        settle(state);
        run(state, QStringLiteral("cp"), { f.video, f.mouse, f.key, f.camera, out }, f.rec);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_CopyTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// cp, then the copies flushed to disk as the package is (`sync FILE...`).
void BM_CopyToolFlushed(benchmark::State& state)
{
    Folder& f = folder();
    const QString out = f.dir->filePath(QStringLiteral("copy-flushed"));
    QDir().mkpath(out);
    QStringList copies;
    for (const QString& source : { f.video, f.mouse, f.key, f.camera })
        copies.append(out + QLatin1Char('/') + QFileInfo(source).fileName());
    for (auto _ : state) {
        settle(state);
        run(state, QStringLiteral("cp"), { f.video, f.mouse, f.key, f.camera, out }, f.rec);
        run(state, QStringLiteral("sync"), copies, f.rec);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_CopyToolFlushed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Unpack(benchmark::State& state)
{
    Folder& f = folder();
    if (!QFile::exists(f.package))
        KivrelPackage::package(f.video, f.mouse, f.key, f.camera, f.package);
    const QString out = f.dir->filePath(QStringLiteral("unpacked"));
    for (auto _ : state) {
        settle(state);
        QString error;
        if (KivrelPackage::extract(f.package, out, &error).videoPath.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_UnzipTool(benchmark::State& state)
{
    Folder& f = folder();
    if (!QFile::exists(f.package))
        KivrelPackage::package(f.video, f.mouse, f.key, f.camera, f.package);
    const QString out = f.dir->filePath(QStringLiteral("unzipped"));
    for (auto _ : state) {
        settle(state);
        run(state, QStringLiteral("unzip"),
            { QStringLiteral("-q"), QStringLiteral("-o"), f.package, QStringLiteral("-d"), out }, f.rec);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes());
}
BENCHMARK(BM_UnzipTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ParseHourOfInput(benchmark::State& state)
{
    Folder& f = folder();
    for (auto _ : state) {
        const InputStore store = parseInputStore(f.mouseBytes, f.keyBytes);
        if (store.mouse.size() != 200000 || store.keys.size() != 20000)
            state.SkipWithError("lines lost");
        benchmark::DoNotOptimize(store.mouse.constData());
    }
    state.counters["mouse_bytes"] = double(f.mouseBytes.size());
    state.counters["key_bytes"] = double(f.keyBytes.size());
}
BENCHMARK(BM_ParseHourOfInput)->Unit(benchmark::kMillisecond);

void BM_WriteHourOfInput(benchmark::State& state)
{
    const InputStore store = hourOfInput();
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializeMouse(store).size());
        benchmark::DoNotOptimize(serializeKey(store).size());
    }
}
BENCHMARK(BM_WriteHourOfInput)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
