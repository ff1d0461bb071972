// Cloud uploads against kivrel-cloud-dev-server running as a process of its
// own over TLS, beside curl --upload-file sending the same bytes to the same
// kind of server in the same run: 1 GiB in parts (25 MiB) and 200 MiB in
// one request, with the client's resident memory growth. And the preview
// frames: 8 from a 30-minute 1080p H.264 video and from an 1,800-image 720p
// GIF, beside the ffmpeg commands that take the same stills.
//
// Reported counters: MiB_per_s (Kivrel), curl_MiB_per_s, ratio (Kivrel /
// curl), rss_growth_MiB (peak resident size over the size before the job);
// for frames: seconds (Kivrel) and ffmpeg_seconds. KIVREL_BENCH_PART_MIB
// sets the part size the server names for the run in parts;
// KIVREL_BENCH_MEDIA_DIR keeps the frames' source files for later runs.
#include "BenchMain.h"
#include "CloudDevServerProcess.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "net/cloud/CloudClient.h"
#include "net/cloud/CloudService.h"
#include "net/cloud/UploadFrames.h"
#include "support/EventSpin.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using kivrel::bench::DevServerProcess;
using kivrel::bench::kMiB;
using kivrel::bench::writeRandomFile;

constexpr int kWaitMs = 30 * 60 * 1000;

bool spin(const std::function<bool()>& condition, int timeoutMs = kWaitMs)
{
    return kivrel::test::spinUntil(condition, timeoutMs);
}

qint64 statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts the peak resident size over from the present one.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<DevServerProcess> parts; // the server's own limits: parts from 32 MiB, 25 MiB each
    std::unique_ptr<DevServerProcess> whole; // one request up to 4 GiB
    QString error;

    static Fixture& get()
    {
        if (!slot())
            slot() = std::make_unique<Fixture>();
        return *slot();
    }
    // Ends the servers and their clients while the application still
    // exists: Qt's network threads, ending after it, find no application
    // to tie their clean-up to.
    static void release() { slot().reset(); }
    static std::unique_ptr<Fixture>& slot()
    {
        static std::unique_ptr<Fixture> fixture;
        return fixture;
    }
    Fixture()
    {
        parts = std::make_unique<DevServerProcess>();
        whole = std::make_unique<DevServerProcess>();
        if (!parts->start(qEnvironmentVariable("KIVREL_BENCH_PART_MIB").isEmpty()
                    ? QStringList()
                    : QStringList { QStringLiteral("--part-size"),
                        qEnvironmentVariable("KIVREL_BENCH_PART_MIB") },
                dir.filePath(QStringLiteral("a.conf")), &error)
            || !whole->start({ QStringLiteral("--single-limit"), QStringLiteral("4096") },
                dir.filePath(QStringLiteral("b.conf")), &error)) {
            parts.reset();
            whole.reset();
        }
    }

    // A file of `bytes`: one random MiB over and over (TLS does not
    // compress), made once.
    QString file(qint64 bytes)
    {
        const QString path = dir.filePath(QStringLiteral("upload-%1.bin").arg(bytes));
        if (QFile::exists(path))
            return path;
        return writeRandomFile(path, bytes);
    }
};

// curl --upload-file of `path` to a fresh single-upload object; seconds, or
// a negative number on failure. The token travels in a header file only
// this user can read, never on a command line.
double curlSeconds(DevServerProcess& server, const QString& path, qint64 bytes, QString* error)
{
    const QByteArray token = server.token();
    QString objectId;
    bool done = false;
    server.cloud->createObject(token, QStringLiteral("curl.bin"), QStringLiteral("application/octet-stream"),
        bytes, [&](const kivrel::net::CloudReply& reply) {
            done = true;
            objectId = reply.mode == u"single" ? reply.objectId : QString();
        });
    spin([&] { return done; });
    if (objectId.isEmpty()) {
        *error = QStringLiteral("curl's object was not made for one request");
        return -1;
    }
    QTemporaryDir private_;
    const QString headers = private_.filePath(QStringLiteral("headers"));
    QFile headerFile(headers);
    if (!headerFile.open(QIODevice::WriteOnly)
        || !headerFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return -1;
    headerFile.write("Authorization: Bearer " + token + "\nContent-Type: application/octet-stream\n");
    headerFile.close();
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"),
        { QStringLiteral("-sS"), QStringLiteral("--fail"), QStringLiteral("--cacert"), server.ca,
            QStringLiteral("-H"), QLatin1Char('@') + headers, QStringLiteral("--upload-file"), path,
            QStringLiteral("-o"), QStringLiteral("/dev/null"),
            server.base + QStringLiteral("/v1/objects/%1/content").arg(objectId) });
    if (!curl.waitForFinished(kWaitMs) || curl.exitCode() != 0) {
        *error = QStringLiteral("curl failed: ") + QString::fromUtf8(curl.readAllStandardError());
        return -1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    bool deleted = false;
    server.cloud->deleteObject(token, objectId, [&](const kivrel::net::CloudReply&) { deleted = true; });
    spin([&] { return deleted; });
    return seconds;
}

// One upload job through the cloud service: arg 0 is 1 GiB in parts, arg 1
// 200 MiB in one request.
void BM_CloudUpload(benchmark::State& state)
{
    Fixture& fixture = Fixture::get();
    if (!fixture.parts) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    const bool multipart = state.range(0) == 0;
    const qint64 bytes = multipart ? 1024 * kMiB : 200 * kMiB;
    DevServerProcess& server = multipart ? *fixture.parts : *fixture.whole;
    const QString path = fixture.file(bytes);
    kivrel::CloudService service(server.manager.get(), server.cloud.get(), [] { return 1; });
    double kivrelSeconds = 0;
    double rssGrowthMiB = 0;
    for (auto _ : state) {
        kivrel::cloud::UploadResult result;
        bool finished = false;
        QObject::connect(&service, &kivrel::CloudService::uploadFinished, &service,
            [&](const kivrel::cloud::UploadResult& r) {
                finished = true;
                result = r;
            });
        const qint64 before = statusKiB("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        service.uploadFile(path, {});
        spin([&] { return finished; });
        kivrelSeconds = timer.nsecsElapsed() / 1e9;
        rssGrowthMiB = (statusKiB("VmHWM:") - before) / 1024.0;
        QObject::disconnect(&service, &kivrel::CloudService::uploadFinished, &service, nullptr);
        if (!result.ok) {
            state.SkipWithError(qPrintable(QStringLiteral("upload failed: ") + result.error));
            return;
        }
        state.SetIterationTime(kivrelSeconds);
        bool removed = false;
        QObject::connect(&service, &kivrel::CloudService::itemRemoved, &service, [&] { removed = true; });
        service.removeItem(result.objectId);
        spin([&] { return removed; });
    }
    QString error;
    const double curl = curlSeconds(*fixture.whole, path, bytes, &error);
    if (curl <= 0) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const double mib = double(bytes) / kMiB;
    state.counters["MiB_per_s"] = mib / kivrelSeconds;
    state.counters["curl_MiB_per_s"] = mib / curl;
    state.counters["ratio"] = curl / kivrelSeconds;
    state.counters["rss_growth_MiB"] = rssGrowthMiB;
}
BENCHMARK(BM_CloudUpload)
    ->ArgName("single")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A media file made once with ffmpeg; empty when ffmpeg is missing.
// KIVREL_BENCH_MEDIA_DIR keeps the files in that folder and reuses those
// found there (the 30-minute video takes minutes to make).
QString media(const QString& name, const QStringList& arguments)
{
    const QString kept = qEnvironmentVariable("KIVREL_BENCH_MEDIA_DIR");
    const QDir dir(!kept.isEmpty() && QDir().mkpath(kept) ? kept : Fixture::get().dir.path());
    const QString path = dir.filePath(name);
    if (QFile::exists(path))
        return path;
    // Made under another name first, so that a run stopped half-way leaves
    // no cut file to be reused.
    const QString partial = dir.filePath(QStringLiteral("partial-") + name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + arguments
            + QStringList { partial });
    if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0 || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return {};
    }
    return path;
}

double ffmpegSeconds(const QList<QStringList>& runs)
{
    QElapsedTimer timer;
    timer.start();
    for (const QStringList& arguments : runs) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y") } + arguments);
        if (!ffmpeg.waitForFinished(kWaitMs) || ffmpeg.exitCode() != 0)
            return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// 8 preview frames: arg 0 from a 30-minute 1080p H.264 video (30 fps, a key
// frame every 250; ffmpeg's mostly still test pattern, so decoding between
// key frames costs less than in a busy recording), arg 1 from a
// 1,800-image 720p GIF.
void BM_UploadFrames(benchmark::State& state)
{
    const bool gif = state.range(0) == 1;
    const QString path = gif
        ? media(QStringLiteral("frames.gif"),
            { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc2=s=1280x720:r=10"), QStringLiteral("-t"), QStringLiteral("180") })
        : media(QStringLiteral("frames.mp4"),
            { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=s=1920x1080:r=30"), QStringLiteral("-t"), QStringLiteral("1800"),
                QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                QStringLiteral("ultrafast"), QStringLiteral("-threads"), QStringLiteral("2"),
                QStringLiteral("-g"), QStringLiteral("250"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p") });
    if (path.isEmpty()) {
        state.SkipWithError("ffmpeg could not make the source");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<QByteArray> frames
            = gif ? kivrel::app::uploadFramesFromGif(path, 8) : kivrel::app::uploadFramesFromVideo(path, 8);
        seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (frames.size() != 8) {
            state.SkipWithError("fewer than 8 frames");
            return;
        }
    }
    const QString out = Fixture::get().dir.filePath(QStringLiteral("still-%d.jpg"));
    QList<QStringList> runs;
    if (gif) {
        // Images 0, 257, ... 1799 in one decoding pass.
        runs << QStringList { QStringLiteral("-i"), path, QStringLiteral("-vf"),
            QStringLiteral("select='eq(n\\,0)+eq(n\\,257)+eq(n\\,514)+eq(n\\,771)+eq(n\\,1028)+eq(n\\,1285)+"
                           "eq(n\\,1542)+eq(n\\,1799)',scale=1280:-1"),
            QStringLiteral("-vsync"), QStringLiteral("0"), out };
    } else {
        for (int i = 0; i < 8; ++i)
            runs << QStringList { QStringLiteral("-ss"), QString::number((i + 0.5) * 1800 / 8),
                QStringLiteral("-i"), path, QStringLiteral("-frames:v"), QStringLiteral("1"),
                QStringLiteral("-vf"), QStringLiteral("scale=1280:-1"),
                QString(out).replace(QStringLiteral("%d"), QString::number(i)) };
    }
    state.counters["seconds"] = seconds;
    state.counters["ffmpeg_seconds"] = ffmpegSeconds(runs);
}
BENCHMARK(BM_UploadFrames)
    ->ArgName("gif")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int result = runBenchmarks(argc, argv);
    Fixture::release();
    return result;
}
