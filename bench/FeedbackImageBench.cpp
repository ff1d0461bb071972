// Screenshot attachments of the feedback dialog: an 8K screenshot PNG
// (7680 x 4320, about 30 MB) and a 5 MB PNG made into attachments, with the
// peak memory it takes and, through the dialog, the longest turn of the GUI
// thread's event loop while it happens. The anchor is ImageMagick's
// `convert -resize 2400x2400 -quality 88` on the same files in the same run.

#include "EventWait.h"
#include "ProcessStatus.h"
#include "net/ui/FeedbackDialog.h"
#include "net/ui/FeedbackImage.h"
#include "platform/FileDialogs.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using kivrel::bench::statusKb;

// A screenshot's mix: flat panels, and bands of photo-like noise that keep
// the PNG at the size asked for.
QImage screenshotLike(int width, int height, double noisyShare)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEF, 0xF3));
    QRandomGenerator random(11);
    const int noisyRows = int(height * noisyShare);
    for (int y = 0; y < noisyRows; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(height - noisyRows + y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

struct Inputs {
    QTemporaryDir dir;
    QString png8k;
    QString png5mb;

    Inputs()
    {
        png8k = dir.filePath(QStringLiteral("screen-8k.png"));
        png5mb = dir.filePath(QStringLiteral("five.png"));
        QImageWriter(png8k, "png").write(screenshotLike(7680, 4320, 0.3));
        QImageWriter(png5mb, "png").write(screenshotLike(1300, 1300, 1.0));
    }
    QString path(int which) const { return which == 0 ? png8k : png5mb; }
};

const Inputs& inputs()
{
    static const Inputs made;
    return made;
}

void BM_AttachmentFromFile(benchmark::State& state)
{
    const QString path = inputs().path(int(state.range(0)));
    state.SetLabel(QStringLiteral("%1 (%2 MB)")
                       .arg(QFileInfo(path).fileName())
                       .arg(double(QFileInfo(path).size()) / 1e6, 0, 'f', 1)
                       .toStdString());
    long long peakGrowthKb = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kivrel::bench::restartPeakRss();
        const long long before = statusKb("VmRSS:");
        state.ResumeTiming();
        const kivrel::feedback::Attachment made = kivrel::ui::feedbackImageFromFile(path);
        state.PauseTiming();
        peakGrowthKb = std::max(peakGrowthKb, statusKb("VmHWM:") - before);
        bytes = made.data.size();
        if (made.data.isEmpty())
            state.SkipWithError("no attachment made");
        state.ResumeTiming();
    }
    state.counters["peakGrowthMiB"] = double(peakGrowthKb) / 1024.0;
    state.counters["attachmentMB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_AttachmentFromFile)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

// The anchor: ImageMagick on the same file, as a separate process.
void BM_ImageMagickConvert(benchmark::State& state)
{
    const QString path = inputs().path(int(state.range(0)));
    state.SetLabel(QFileInfo(path).fileName().toStdString());
    const QString out = inputs().dir.filePath(QStringLiteral("anchor.jpg"));
    for (auto _ : state) {
        QProcess convert;
        convert.start(QStringLiteral("convert"),
            { path, QStringLiteral("-resize"), QStringLiteral("2400x2400"), QStringLiteral("-quality"),
                QStringLiteral("88"), out });
        if (!convert.waitForFinished(120000) || convert.exitCode() != 0) {
            state.SkipWithError("convert failed or is missing");
            return;
        }
    }
}
BENCHMARK(BM_ImageMagickConvert)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// Both files added through the dialog's file panel: the longest turn of the
// event loop (a 1 ms timer keeps it turning) until both thumbnails show.
void BM_DialogAddsWithoutStall(benchmark::State& state)
{
    kivrel::ui::dialogs::setFileResponder([](const kivrel::platform::FileDialogRequest&) {
        return std::optional<QList<QString>>(QList<QString> { inputs().png8k, inputs().png5mb });
    });
    qint64 longestTurnMs = 0;
    for (auto _ : state) {
        kivrel::ui::FeedbackDialog dialog(nullptr, {}, {}, {}, {});
        dialog.show();
        QCoreApplication::processEvents();
        QElapsedTimer turn;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(
            &ticker, &QTimer::timeout, [&] { longestTurnMs = std::max(longestTurnMs, turn.restart()); });
        auto* add = dialog.findChild<QWidget*>(QStringLiteral("feedbackAddImage"));
        turn.start();
        ticker.start();
        QMetaObject::invokeMethod(add, "click");
        kivrel::bench::waitFor([&] { return dialog.images().size() >= 2; }, 120000);
        ticker.stop();
        if (dialog.images().size() < 2)
            state.SkipWithError("the attachments did not come");
    }
    kivrel::ui::dialogs::setFileResponder({});
    state.counters["longestTurnMs"] = double(longestTurnMs);
}
BENCHMARK(BM_DialogAddsWithoutStall)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
