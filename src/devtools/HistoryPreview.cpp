// The history window on a throw-away history of 17 records, in both
// themes: its layouts, its viewer on each kind of record and two of its
// menus, for a person to look over.

#include "app/LanguageManager.h"
#include "config/AppInfo.h"
#include "devtools/ArtTools.h"
#include "devtools/DemoGuide.h"
#include "devtools/EditorPreviews.h"
#include "devtools/PreviewShots.h"
#include "devtools/dev/Report.h"
#include "devtools/history/DemoHistory.h"
#include "devtools/render/DemoVideo.h"
#include "devtools/render/RenderFrame.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWindow.h"
#include "steps/StepDocument.h"
#include "video/gif/GifEncoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

namespace kivrel {
namespace {

const QString kLayoutKey = QStringLiteral("history/layout");

// `cycles` times: pending events for at most `eventsMs`, then a rest of
// `restMs` for the window's workers.
void pumpCycles(int cycles, int eventsMs, int restMs)
{
    for (int i = 0; i < cycles; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, eventsMs);
        QThread::msleep(restMs);
    }
}
void historyPump(int cycles)
{
    pumpCycles(cycles, 50, 20);
}
void shortPump()
{
    pumpCycles(8, 20, 10);
}

QImage demoFrame(int index, int count)
{
    QImage frame(render::kHistoryDemoFrameSize, QImage::Format_RGB32);
    render::paintDemoVideoFrame(frame, index, count);
    return frame;
}

// 24 frames of the demo scene at 320 x 200; errors leave the file as far
// as it got, as a damaged GIF in a real history would be.
void writeDemoGif(const QString& path)
{
    std::string error;
    GifEncoder::GifStream* stream = GifEncoder::GifStreamBegin(320, 200, 8, path.toStdString(), &error);
    if (!stream)
        return;
    for (int i = 0; i < 24; ++i) {
        const QImage frame = demoFrame(i, 24)
                                 .scaled(320, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .convertToFormat(QImage::Format_RGBA8888);
        GifEncoder::GifStreamAddFrame(stream, frame.constBits(), 2, 320, 200, &error);
    }
    GifEncoder::GifStreamEnd(stream, &error);
}

// The three-step guide "如何开启开机自启" below `root`; its folder, empty
// when it could not be made.
QString writeHistoryGuide(const QString& root, const QDateTime& created)
{
    steps::StepDocument guide;
    guide.title = QStringLiteral("如何开启开机自启");
    guide.created = created;
    const QString titles[3] = { QStringLiteral("打开设置"), QStringLiteral("选择「通用」"),
        QStringLiteral("打开「开机自启」开关") };
    QList<QImage> pictures;
    for (int k = 0; k < 3; ++k) {
        steps::Step step = devtools::demoClickStep(k + 1, QPointF(120 + 150 * k, 215), titles[k]);
        if (k == 1)
            step.desc = QStringLiteral("在左侧列表里点「通用」。");
        guide.steps.append(step);
        pictures.append(demoFrame(30 * k, 90));
    }
    return devtools::writeDemoGuide(root, guide, pictures);
}

// Saves the window whole as `<folder>/<name>_<theme>.png`; false when not
// written.
bool saveWindow(QWidget* window, const QString& folder, const QString& name, const QString& theme)
{
    return devtools::saveReported(
        QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(name, theme)), window->grab().toImage());
}

// The last record of the list that `match` accepts; null for none.
template <typename Match> const HistoryRecord* lastMatching(const QList<HistoryRecord>& records, Match match)
{
    const HistoryRecord* found = nullptr;
    for (const HistoryRecord& record : records) {
        if (match(record))
            found = &record;
    }
    return found;
}

// One theme's pass; the number of pictures not written.
int renderTheme(
    const QString& historyFolder, const CaptureHistory& history, const QString& folder, const QString& theme)
{
    int failures = 0;
    const auto save = [&](QWidget* window, const QString& name) {
        failures += saveWindow(window, folder, name, theme) ? 0 : 1;
    };
    ui::HistoryWindow window(historyFolder, ui::Theme::fromMode(theme));
    window.resize(1120, 700);
    window.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);

    QList<HistoryRecord> records = history.loadAll();
    // A history shorter than the demo's skips what it cannot show.
    if (records.size() > 2)
        window.selectIds({ records.at(2).id });
    historyPump(20);
    window.setLayoutMode(0);
    historyPump(12);
    save(&window, QStringLiteral("history"));
    if (records.size() > 1) {
        window.openViewer(records.at(1).id);
        historyPump(20);
        save(&window, QStringLiteral("history_viewer"));
    }
    for (const QString& kind : { QStringLiteral("video"), QStringLiteral("gif"), QStringLiteral("steps") }) {
        records = history.loadAll();
        const HistoryRecord* record
            = lastMatching(records, [&kind](const HistoryRecord& r) { return r.kind == kind; });
        if (!record)
            continue;
        window.openViewer(record->id);
        historyPump(40);
        save(&window, QStringLiteral("history_media_") + kind);
    }
    window.closeViewer();
    for (const auto& [mode, name] : { std::pair { 1, "justified" }, std::pair { 2, "list" } }) {
        window.setLayoutMode(mode);
        historyPump(12);
        save(&window, QStringLiteral("history_") + QString::fromLatin1(name));
    }
    if (auto* layout = window.findChild<QToolButton*>(QStringLiteral("historyLayout"))) {
        layout->click();
        shortPump();
        save(&window, QStringLiteral("history_layout_menu"));
        devtools::dismissMenus(&window);
    }
    records = history.loadAll();
    const HistoryRecord* uploaded = lastMatching(
        records, [](const HistoryRecord& r) { return !r.uploads.isEmpty() || !r.cloudObjectId.isEmpty(); });
    if (uploaded) {
        window.openViewer(uploaded->id);
        pumpCycles(30, 40, 20);
        const QList<QWidget*> items = window.findChildren<QWidget*>(QStringLiteral("historyUploadItem"));
        if (!items.isEmpty()) {
            if (auto* more = items.first()->findChild<QToolButton*>(QStringLiteral("uploadMore"))) {
                more->click();
                shortPump();
                save(&window, QStringLiteral("history_upload_menu"));
                devtools::dismissMenus(&window);
            }
        }
        window.closeViewer();
    }
    return failures;
}

} // namespace

int renderHistoryPreview(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-history-preview"));
    if (folder.isEmpty())
        return devtools::usage("--render-history-preview");
    QDir().mkpath(folder);
    LanguageManager languages;
    if (const QString language = devtools::valueAfter(arguments, QStringLiteral("--lang"));
        !language.isEmpty())
        languages.apply(language);
    QTextStream& out = stdoutStream();

    QTemporaryDir temp;
    // Without the temporary folder the demo files would land at the
    // filesystem's root: stop before any is written.
    if (!temp.isValid()) {
        out << "无法创建视频写入器  [" << temp.errorString() << "]\n";
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString videoPath = temp.filePath(QStringLiteral("demo.mp4"));
    // A recording the writer could not make is listed all the same, as a
    // history whose file went missing would list it.
    render::writeDemoVideo(videoPath, render::kHistoryDemoFrameSize, 90, 30.0,
        [](QImage& frame, int index) { render::paintDemoVideoFrame(frame, index, 90); });
    const QString gifPath = temp.filePath(QStringLiteral("demo.gif"));
    writeDemoGif(gifPath);
    const QString guideFolder = writeHistoryGuide(temp.filePath(QStringLiteral("steps")), now);
    const QImage poster = demoFrame(20, 90);

    dev::DemoMediaRow video { .kind = QStringLiteral("video"), .durationMs = 3000, .stepCount = 0 };
    video.mediaPath = videoPath;
    video.poster = poster;
    video.sourceSize = QSize(640, 400);
    video.sourceTitle = QStringLiteral("Kivrel 2026-10-15 11.30.00");
    video.action = QStringLiteral("record");
    dev::DemoMediaRow gif = video;
    gif.kind = QStringLiteral("gif");
    gif.mediaPath = gifPath;
    gif.durationMs = 1920;
    gif.sourceSize = QSize(320, 200);
    gif.sourceTitle = QStringLiteral("演示动图");
    dev::DemoMediaRow guide { .kind = QStringLiteral("steps"), .durationMs = 0, .stepCount = 3 };
    guide.mediaPath = guideFolder;
    guide.ownedDir = guideFolder;
    guide.poster = demoFrame(60, 90);
    guide.sourceSize = QSize(640, 400);
    guide.sourceTitle = QStringLiteral("如何开启开机自启");
    guide.sourceApp = QStringLiteral("Kivrel");
    guide.action = QStringLiteral("steps");
    const QString historyFolder = temp.filePath(QStringLiteral("history"));
    const dev::DemoHistoryResult written
        = dev::writeDemoHistory(historyFolder, dev::historyPreviewTable({ video, gif, guide }), now);
    for (const QString& error : written.errors)
        out << "NOTE " << error << '\n';

    // The window stores its layout as the user's choice: what the user had
    // is put back afterwards, or the key removed when there was none.
    const QVariant userLayout = appSettings().value(kLayoutKey);
    const CaptureHistory history(historyFolder);
    int failures = 0;
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") })
        failures += renderTheme(historyFolder, history, folder, theme);
    QSettings settings = appSettings();
    if (userLayout.isValid())
        settings.setValue(kLayoutKey, userLayout);
    else
        settings.remove(kLayoutKey);
    settings.sync();
    out.flush();
    return failures == 0 ? 0 : 1;
}

} // namespace kivrel
