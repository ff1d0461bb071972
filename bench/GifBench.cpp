// GIF export of recordings like users' own, beside ffmpeg's two-pass
// palettes at the same size and frame rate.
//
// Two 10 s recordings of the test desktop, 800 x 560 at 30 fps, made in the
// run by Kivrel's own screen recorder (as users make them): "typing" (text
// typed into an editor while a page beside it scrolls now and then) and
// "windows" (the same with the editor window dragged about and the page
// raised over it). The scene is real Qt widgets drawn by a child process
// started from this program (--scene). An "edited" case exports the typing
// recording with two zooms through the video export, whose frames on their
// way to the GIF encoder are kept (VideoExportOptions::frameTap): the
// edited GIF is measured against them, and the "OnExportFrames" rows give
// ffmpeg those very frames. The older rows make ffmpeg's GIF, and
// "EditedReferenceKivrel" Kivrel's, from the same edit exported as a
// high-quality MP4 at the GIF's frame rate; that copy is lossy itself, so
// it differs from the frames the export's GIF was made from (its figure
// against the copy is "ssim_copy").
//
// Every GIF is measured against the very frames it shows (decoded by
// Kivrel's reader on the GIF's time grid, as the export takes them), and
// ffmpeg's GIFs are made from those frames. Each run reports wall time (the
// benchmark's time), CPU time, size, SSIM and PSNR (ffmpeg's filters on RGB
// planes) and the playing time. Kivrel's whole-frame encoding is the
// yardstick of what the frame-difference tolerance may cost in SSIM.
// Run on the test desktop:
//   scripts/test-desktop build/bench/bench_video_gif
// KIVREL_BENCH_GIF_DIR names a folder that keeps the recordings and GIFs.
// One iteration each: the figures are for one export.

#include "CpuTime.h"
#include "platform/VideoReader.h"
#include "platform/ScreenRecorder.h"
#include "platform/linux/record/X11ScreenRecorder.h"
#include "video/VideoExport.h"
#include "video/gif/GifExport.h"

#include "../tests/video/gif/GifReaders.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace kivrel::test;
using kivrel::bench::cpuSeconds;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kRecordSeconds = 10;

// ---- The scene (child process) ----

// A window-like frame: a title bar over `content`.
QFrame* windowFrame(QWidget* parent, const QString& title, QWidget* content)
{
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("QFrame#win { background: white; border: 1px solid #9aa0a6; }"
                                        "QLabel#bar { background: #e8eaed; color: #202124; padding: 4px; "
                                        "font: bold 12px 'DejaVu Sans'; }"));
    frame->setObjectName(QStringLiteral("win"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* bar = new QLabel(title, frame);
    bar->setObjectName(QStringLiteral("bar"));
    layout->addWidget(bar);
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

QString pageHtml()
{
    QString html = QStringLiteral("<h1>Release notes</h1>");
    const char* const colours[] = { "#1a73e8", "#d93025", "#188038", "#f9ab00" };
    for (int i = 0; i < 40; ++i) {
        html += QStringLiteral("<h3 style='color:%1'>Section %2</h3><p>The quick brown fox jumps over the "
                               "lazy dog. Screenshots, recordings and step guides are kept in the history, "
                               "searchable by the words they show. 0123456789 %3</p>")
                    .arg(QLatin1String(colours[i % 4]))
                    .arg(i + 1)
                    .arg(QString::fromUtf8("截图 录屏 标注"));
        if (i % 5 == 2) {
            html += QStringLiteral("<table border=1 cellpadding=4><tr><th>Format</th><th>Size</th></tr>"
                                   "<tr><td>PNG</td><td>1.2 MB</td></tr><tr><td>GIF</td><td>2.0 MB</td>"
                                   "</tr></table>");
        }
    }
    return html;
}

class Desktop : public QWidget {
public:
    explicit Desktop(bool moveWindows)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
        setGeometry(0, 0, kWidth, kHeight);
        auto* editor = new QPlainTextEdit;
        editor->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
        m_editor = windowFrame(this, QStringLiteral("notes.txt - Editor"), editor);
        m_editor->setGeometry(24, 24, 470, 300);
        auto* page = new QTextBrowser;
        page->setHtml(pageHtml());
        page->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        m_page = windowFrame(this, QStringLiteral("Release notes - Browser"), page);
        m_page->setGeometry(320, 170, 456, 370);
        m_editor->raise();

        const QString text = QStringLiteral(
            "Meeting notes\n- Capture the settings window and mark the new switch.\n- Record the export "
            "dialog: pick the preset, choose a folder, press Export.\n- The GIF of the scroll goes to "
            "the guide; check that its size is fine.\nTODO: ask about the shortcuts 1234567890.\n");
        connect(&m_typing, &QTimer::timeout, this, [this, editor, text] {
            editor->moveCursor(QTextCursor::End);
            editor->insertPlainText(text.at(m_typed++ % text.size()));
        });
        m_typing.start(80);
        // A scroll gesture every 2 s: twelve wheel steps over 0.4 s.
        connect(&m_scroll, &QTimer::timeout, this, [this, page] {
            ++m_tick;
            if (m_tick % 60 < 12)
                page->verticalScrollBar()->setValue(page->verticalScrollBar()->value() + 14);
            if (!m_moveWindows)
                return;
            // Every 3 s the editor is dragged for 1 s, and the page is
            // brought to the front in between.
            const int phase = m_tick % 90;
            if (phase < 30) {
                const double a = (m_tick / 90) * 1.3 + phase / 30.0;
                m_editor->move(24 + int(150 * (1 - std::cos(a))), 24 + int(90 * std::sin(a)));
            }
            if (phase == 45)
                (m_tick / 90 % 2 ? m_editor : m_page)->raise();
        });
        m_moveWindows = moveWindows;
        m_scroll.start(33);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient sky(0, 0, kWidth, kHeight);
        sky.setColorAt(0, QColor(32, 70, 120));
        sky.setColorAt(0.6, QColor(120, 150, 190));
        sky.setColorAt(1, QColor(230, 190, 150));
        painter.fillRect(rect(), sky);
    }

private:
    QFrame* m_editor = nullptr;
    QFrame* m_page = nullptr;
    QTimer m_typing;
    QTimer m_scroll;
    int m_typed = 0;
    int m_tick = 0;
    bool m_moveWindows = false;
};

int runScene(int argc, char** argv)
{
    QApplication app(argc, argv);
    Desktop desktop(QString::fromLatin1(argv[2]) == QLatin1String("windows"));
    return app.exec();
}

// ---- The benchmark ----

// KIVREL_BENCH_GIF_DIR keeps the recordings and GIFs in that folder (and
// reuses recordings found there); otherwise a temporary folder.
QDir workDir()
{
    static QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("KIVREL_BENCH_GIF_DIR");
    if (!kept.isEmpty() && QDir().mkpath(kept))
        return QDir(kept);
    return QDir(temporary.path());
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The recording of one scene by Kivrel's own recorder (the region
// 0,0 800 x 560 of the main display, 30 fps), made on first use; empty when
// it cannot be.
QString recording(const QString& scene)
{
    const QString path = workDir().filePath(scene + QStringLiteral(".mp4"));
    if (QFileInfo::exists(path))
        return path;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--scene"), scene });
    if (!child.waitForStarted(10000))
        return {};
    spin(2000);
    bool made = false;
    {
        kivrel::platform::X11ScreenRecorder recorder;
        QSignalSpy finished(&recorder, &kivrel::platform::IScreenRecorder::finished);
        QSignalSpy started(&recorder, &kivrel::platform::IScreenRecorder::started);
        kivrel::platform::RecordOptions options;
        options.outputPath = path;
        options.fps = 30;
        options.region = QRect(0, 0, kWidth, kHeight);
        options.showCursor = true;
        if (recorder.start(options, nullptr) && started.wait(10000)) {
            spin(kRecordSeconds * 1000);
            recorder.stop();
            made
                = finished.wait(60000) && finished.first().first().value<kivrel::platform::RecordResult>().ok;
        }
    }
    child.kill();
    child.waitForFinished(10000);
    return made ? path : QString();
}

// The GIF's frame rate for the whole recording, as the export picks it.
double gifRate()
{
    return 100.0 / kivrel::gifDelayFor(kivrel::autoGifFps(kRecordSeconds, kWidth, kHeight));
}

// The source frames a GIF of `source` shows, decoded by Kivrel's video
// reader on the GIF's time grid as the export takes them, as numbered PNG
// files; the pattern for ffmpeg, empty when the source cannot be read.
// ffmpeg's GIFs are made from these very frames, and every GIF is measured
// against them.
QString frames(const QString& source)
{
    if (source.isEmpty())
        return {};
    const QString folder = source + QStringLiteral("-frames");
    if (QFileInfo::exists(folder + QStringLiteral("/f0000.png")))
        return folder + QStringLiteral("/f%04d.png");
    auto reader = kivrel::platform::createVideoReader(source, nullptr);
    if (!reader)
        return {};
    const double rate = gifRate();
    const double end = reader->info().duration;
    QList<QImage> shown;
    const auto onFrame = [&](const QImage& frame, double t) {
        // The export's own rule: the first frame at or after each grid time.
        if (t < double(shown.size()) / rate - 1e-6)
            return true;
        if (!shown.isEmpty() && t >= end - 1e-6)
            return false;
        shown.append(frame);
        return true;
    };
    reader->readFrames(0, end, rate, QSize(kWidth, kHeight), onFrame, nullptr);
    return shown.isEmpty() ? QString() : saveFramesForFfmpeg(shown, folder);
}

// Runs `make` once as the timed work, then reports the figures of `gif`
// against the frames of `pattern` (called after the work: the work may
// make them).
template <class Make>
void measureAgainst(benchmark::State& state, const std::function<QString()>& pattern, const QString& gif,
    int who, Make&& make)
{
    double cpu = 0;
    for (auto _ : state) {
        const double before = cpuSeconds(who);
        if (!make()) {
            state.SkipWithError("the export failed");
            return;
        }
        cpu = cpuSeconds(who) - before;
    }
    state.counters["cpu_s"] = cpu;
    state.counters["MB"] = double(QFileInfo(gif).size()) / 1e6;
    const QString sampled = pattern();
    if (sampled.isEmpty()) {
        state.SkipWithError("no frames to measure against");
        return;
    }
    state.counters["ssim"] = gifAgainstFrames(gif, sampled, gifRate(), "ssim");
    state.counters["psnr_dB"] = gifAgainstFrames(gif, sampled, gifRate(), "psnr");
    state.counters["play_s"] = ffprobeSeconds(gif);
}

// The same against the frames a GIF of `source` shows.
template <class Make>
void measure(benchmark::State& state, const QString& source, const QString& gif, int who, Make&& make)
{
    if (source.isEmpty()) {
        state.SkipWithError("no recording (needs the test desktop and ffmpeg)");
        return;
    }
    measureAgainst(
        state, [&] { return frames(source); }, gif, who, std::forward<Make>(make));
}

void kivrelGif(benchmark::State& state, const QString& scene, bool difference)
{
    const QString source = recording(scene);
    const QString gif = workDir().filePath(
        scene + (difference ? QStringLiteral("-kivrel.gif") : QStringLiteral("-whole.gif")));
    measure(state, source, gif, RUSAGE_SELF, [&] {
        kivrel::GifExportOptions options;
        options.sourcePath = source;
        options.outputPath = gif;
        options.maxWidth = kWidth;
        options.frameDifference = difference;
        QString error;
        return kivrel::exportGif(options, {}, &error);
    });
}

// ffmpeg's palettegen / paletteuse in one command (both passes) on the
// frames Kivrel's GIF shows (their decoding is not timed).
void ffmpegGifOf(benchmark::State& state, const QString& pattern, const QString& name, const QString& gen,
    const QString& use)
{
    if (pattern.isEmpty()) {
        state.SkipWithError("no frames (needs the test desktop and ffmpeg)");
        return;
    }
    const QString gif = workDir().filePath(name);
    measureAgainst(
        state, [&] { return pattern; }, gif, RUSAGE_CHILDREN,
        [&] {
            return runFfmpeg(QStringList { QStringLiteral("-framerate"), QString::number(gifRate(), 'f', 6),
                QStringLiteral("-i"), pattern, QStringLiteral("-filter_complex"),
                QStringLiteral("[0:v]split[a][b];[a]palettegen%1[p];[b][p]paletteuse%2").arg(gen, use),
                gif });
        });
}

void ffmpegDefault(benchmark::State& state, const QString& scene, const QString& source)
{
    ffmpegGifOf(state, frames(source), scene + QStringLiteral("-ffmpeg.gif"), {}, {});
}

void ffmpegDiff(benchmark::State& state, const QString& scene, const QString& source)
{
    ffmpegGifOf(state, frames(source), scene + QStringLiteral("-ffmpeg-diff.gif"),
        QStringLiteral("=stats_mode=diff"), QStringLiteral("=diff_mode=rectangle"));
}

void BM_TypingKivrel(benchmark::State& state)
{
    kivrelGif(state, QStringLiteral("typing"), true);
}
BENCHMARK(BM_TypingKivrel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TypingKivrelWholeFrames(benchmark::State& state)
{
    kivrelGif(state, QStringLiteral("typing"), false);
}
BENCHMARK(BM_TypingKivrelWholeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TypingFfmpeg(benchmark::State& state)
{
    ffmpegDefault(state, QStringLiteral("typing"), recording(QStringLiteral("typing")));
}
BENCHMARK(BM_TypingFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TypingFfmpegDiff(benchmark::State& state)
{
    ffmpegDiff(state, QStringLiteral("typing"), recording(QStringLiteral("typing")));
}
BENCHMARK(BM_TypingFfmpegDiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WindowsKivrel(benchmark::State& state)
{
    kivrelGif(state, QStringLiteral("windows"), true);
}
BENCHMARK(BM_WindowsKivrel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WindowsKivrelWholeFrames(benchmark::State& state)
{
    kivrelGif(state, QStringLiteral("windows"), false);
}
BENCHMARK(BM_WindowsKivrelWholeFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WindowsFfmpeg(benchmark::State& state)
{
    ffmpegDefault(state, QStringLiteral("windows"), recording(QStringLiteral("windows")));
}
BENCHMARK(BM_WindowsFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_WindowsFfmpegDiff(benchmark::State& state)
{
    ffmpegDiff(state, QStringLiteral("windows"), recording(QStringLiteral("windows")));
}
BENCHMARK(BM_WindowsFfmpegDiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The typing recording with two zooms on the editor.
kivrel::VideoExportOptions editedOptions(const QString& output, bool gif)
{
    kivrel::VideoExportOptions options;
    options.sourcePath = recording(QStringLiteral("typing"));
    options.outputPath = output;
    options.gif = gif;
    options.effects.zoom.enabled = true;
    options.effects.zoom.segments.append({ 1000, 4000, 24, 24, 470, 300 });
    options.effects.zoom.segments.append({ 6000, 9000, 320, 170, 456, 370 });
    return options;
}

// The edit as an MP4 (high quality) at the GIF's frame rate: ffmpeg's input
// and every edited GIF's reference.
QString editedReference()
{
    const QString path = workDir().filePath(QStringLiteral("edited.mp4"));
    if (!QFileInfo::exists(path) && !recording(QStringLiteral("typing")).isEmpty()) {
        // Rendered on the GIF's own time grid: the same source frames at the
        // same zoom.
        kivrel::VideoExportOptions options = editedOptions(path, false);
        options.fps = gifRate();
        kivrel::exportVideo(options, {}, nullptr);
    }
    return QFileInfo::exists(path) ? path : QString();
}

// The edit's own frames, as the export hands them to its GIF encoder, as
// numbered PNG files (kept from the export that made them last); empty
// before an export has made them.
QString editedFramesFolder()
{
    return workDir().filePath(QStringLiteral("edited-export-frames"));
}

QString editedFrames()
{
    const QString folder = editedFramesFolder();
    return QFileInfo::exists(folder + QStringLiteral("/f0000.png")) ? folder + QStringLiteral("/f%04d.png")
                                                                    : QString();
}

// Kivrel's GIF through the export, measured against the very frames it was
// made from (the export's, caught on their way to the encoder), and
// against the high-quality copy of the edit too.
void editedKivrel(benchmark::State& state)
{
    const QString gif = workDir().filePath(QStringLiteral("edited-kivrel.gif"));
    if (recording(QStringLiteral("typing")).isEmpty()) {
        state.SkipWithError("no recording (needs the test desktop and ffmpeg)");
        return;
    }
    QList<QImage> shown;
    kivrel::VideoExportOptions options = editedOptions(gif, true);
    options.frameTap = [&](const QImage& frame, double) { shown.append(frame); };
    measureAgainst(
        state,
        [&] {
            if (shown.isEmpty())
                return QString();
            QDir(editedFramesFolder()).removeRecursively();
            return saveFramesForFfmpeg(shown, editedFramesFolder());
        },
        gif, RUSAGE_SELF, [&] { return kivrel::exportVideo(options, {}, nullptr); });
    state.counters["ssim_copy"] = gifAgainstFrames(gif, frames(editedReference()), gifRate(), "ssim");
}

void BM_EditedKivrel(benchmark::State& state)
{
    editedKivrel(state);
}
BENCHMARK(BM_EditedKivrel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Kivrel's GIF of the reference MP4: the same frames ffmpeg's GIF is made of.
void BM_EditedReferenceKivrel(benchmark::State& state)
{
    editedReference();
    kivrelGif(state, QStringLiteral("edited"), true);
}
BENCHMARK(BM_EditedReferenceKivrel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_EditedFfmpeg(benchmark::State& state)
{
    ffmpegDefault(state, QStringLiteral("edited"), editedReference());
}
BENCHMARK(BM_EditedFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_EditedFfmpegDiff(benchmark::State& state)
{
    ffmpegDiff(state, QStringLiteral("edited"), editedReference());
}
BENCHMARK(BM_EditedFfmpegDiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// ffmpeg's GIF of the edit's own frames, as the export gave them to
// Kivrel's encoder (BM_EditedKivrel makes them; it runs first).
void BM_EditedFfmpegOnExportFrames(benchmark::State& state)
{
    ffmpegGifOf(state, editedFrames(), QStringLiteral("edited-export-ffmpeg.gif"), {}, {});
}
BENCHMARK(BM_EditedFfmpegOnExportFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_EditedFfmpegDiffOnExportFrames(benchmark::State& state)
{
    ffmpegGifOf(state, editedFrames(), QStringLiteral("edited-export-ffmpeg-diff.gif"),
        QStringLiteral("=stats_mode=diff"), QStringLiteral("=diff_mode=rectangle"));
}
BENCHMARK(BM_EditedFfmpegDiffOnExportFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--scene")
        return runScene(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
