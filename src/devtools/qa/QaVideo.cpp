// The video editor's suite: a six-second recording of its own, opened in an
// editor window of its own, cut, played, undone and redone, zoomed, looked
// over in both languages and exported to MP4 and GIF.

#include "app/LanguageManager.h"
#include "config/SettingsConfig.h"
#include "devtools/dev/Report.h"
#include "devtools/qa/ClippedText.h"
#include "devtools/qa/QaSuites.h"
#include "devtools/render/DemoInput.h"
#include "devtools/render/DemoVideo.h"
#include "platform/VideoReader.h"
#include "record/InputStore.h"
#include "video/window/VideoEditWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cmath>

namespace kivrel {
namespace {

constexpr int kSuiteVideoFrames = 180;
constexpr double kSuiteVideoFps = 30.0;

// The pointer over the suite's video: 60 moves along a curve and three
// clicks, in time order.
record::InputStore suiteInput()
{
    return render::demoPointerInput(render::suiteDemoPointerPath());
}

// A key press delivered straight to the window, as the keyboard would.
void sendKeyPress(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), false, 1);
    QCoreApplication::sendEvent(&window, &press);
    dev::pump(120);
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

// How long FFmpeg's reader says the exported file plays; 0 when it cannot
// read it.
double exportedMs(const QString& path)
{
    QString error;
    const auto reader = platform::createVideoReader(path, &error);
    return reader ? reader->info().duration * 1000 : 0;
}

} // namespace

int runQaVideo(AppController&, const QString& dir)
{
    QDir().mkpath(dir);
    CheckReporter report;
    QTemporaryDir temp;
    // A temporary folder that could not be made would put the video at the
    // filesystem's root: the writer is not even tried.
    if (!temp.isValid()) {
        report.check(QStringLiteral("创建视频写入器"), false,
            QStringLiteral("临时文件夹建不了：%1").arg(temp.errorString()));
        return 1;
    }
    const QString videoPath = temp.filePath(QStringLiteral("v.mp4"));
    const render::DemoVideoResult written = render::writeDemoVideo(videoPath, render::kSuiteDemoVideoSize,
        kSuiteVideoFrames, kSuiteVideoFps, render::paintSuiteDemoFrame);
    if (written.stage == render::DemoVideoResult::Stage::NotOpened) {
        report.check(QStringLiteral("创建视频写入器"), false, written.error);
        return 1;
    }
    if (!written.ok()) {
        report.check(QStringLiteral("写出测试视频"), false, written.error);
        return 1;
    }

    ui::VideoEditWindow window(SettingsConfig::defaults());
    window.resize(1280, 800);
    report.check(QStringLiteral("打开测试视频"), window.open(videoPath, suiteInput(), QString(), QString()));
    window.show();
    dev::pump(800);
    report.check(QStringLiteral("时长 ≈ 6s"), std::abs(window.durationMs() - 6000) < 400,
        QStringLiteral("%1").arg(window.durationMs()));

    window.seekTo(500);
    dev::pump(200);
    sendKeyPress(window, Qt::Key_Space);
    report.check(QStringLiteral("空格开始播放"), window.isPlaying());
    dev::pump(700);
    report.check(QStringLiteral("播放期间播放头前进"), window.playhead() > 700,
        QStringLiteral("%1").arg(window.playhead()));
    sendKeyPress(window, Qt::Key_Space);
    report.check(QStringLiteral("再按空格暂停"), !window.isPlaying());

    const auto count = [&window] { return int(window.segments().ranges.size()); };
    window.seekTo(2000);
    dev::pump(150);
    report.check(QStringLiteral("在 2s 处分割"), window.splitAtPlayhead().isEmpty());
    window.seekTo(4000);
    dev::pump(150);
    report.check(QStringLiteral("在 4s 处分割"), window.splitAtPlayhead().isEmpty());
    report.check(QStringLiteral("现在是 3 段"), count() == 3, QStringLiteral("%1").arg(count()));
    report.check(QStringLiteral("分割过近被拒（再在 4s 附近分割）"), !window.splitAtPlayhead().isEmpty());

    window.selectVideoSegment(1);
    const double keptBefore = window.segments().keptDuration();
    report.check(QStringLiteral("删除中间段"), window.deleteVideoSegment(1));
    report.check(QStringLiteral("删除后保留时长变短"), keptBefore - 1000 > window.segments().keptDuration(),
        QStringLiteral("%1 -> %2").arg(keptBefore).arg(window.segments().keptDuration()));

    window.seekTo(1800);
    dev::pump(150);
    sendKeyPress(window, Qt::Key_Space);
    dev::pump(1200);
    sendKeyPress(window, Qt::Key_Space);
    report.check(QStringLiteral("播放遇到被删区间会跳过（播放头不停在缺口里）"),
        !window.segments().inGap(window.playhead()), QStringLiteral("playhead=%1").arg(window.playhead()));

    sendKeyPress(window, Qt::Key_Z, Qt::ControlModifier);
    report.check(QStringLiteral("⌘Z 撤销删除"),
        count() == 3 && std::abs(window.segments().keptDuration() - keptBefore) < 5,
        QStringLiteral("%1 segs kept=%2").arg(count()).arg(window.segments().keptDuration()));
    sendKeyPress(window, Qt::Key_Z, Qt::ControlModifier);
    sendKeyPress(window, Qt::Key_Z, Qt::ControlModifier);
    report.check(QStringLiteral("再撤销两次回到 1 段"), count() == 1, QStringLiteral("%1").arg(count()));
    sendKeyPress(window, Qt::Key_Z, Qt::ControlModifier);
    report.check(QStringLiteral("撤销到底不再变化"), count() == 1);
    for (int i = 0; i < 6; ++i)
        sendKeyPress(window, Qt::Key_Y, Qt::ControlModifier);
    report.check(QStringLiteral("重做回删除后的状态"), count() == 2, QStringLiteral("%1").arg(count()));

    const int zooms = window.autoDetectZoom();
    report.check(QStringLiteral("自动分析缩放段"), zooms >= 0, QStringLiteral("%1 段").arg(zooms));
    window.addZoomSegmentAt(1000);
    window.selectSegment(0);
    window.focusSelectedTo(true);
    window.deleteSelectedSegment();
    window.undo();
    dev::pump(200);
    report.check(QStringLiteral("缩放段增删撤销后窗口正常"), window.isVisible());

    for (const QString& language : { QStringLiteral("zh"), QStringLiteral("en") }) {
        LanguageManager languages;
        languages.apply(language);
        dev::pump(200);
        for (int section = ui::VideoEditWindow::Background; section <= ui::VideoEditWindow::Camera;
             ++section) {
            window.setSection(ui::VideoEditWindow::Section(section));
            dev::pump(200);
            const QStringList clipped = findClippedText(&window);
            report.check(QStringLiteral("视频页面板 %1 [%2] 无被裁文字").arg(section).arg(language),
                clipped.isEmpty(), clipped.join(QStringLiteral("; ")));
        }
    }
    {
        LanguageManager languages;
        languages.apply(QStringLiteral("zh"));
    }

    QString error;
    const QString mp4 = temp.filePath(QStringLiteral("out.mp4"));
    const bool mp4Exported = window.exportTo(mp4, false, &error);
    report.check(QStringLiteral("导出 mp4"), mp4Exported && fileSize(mp4) > 2000, error);
    const double keptMs = window.segments().keptDuration();
    if (mp4Exported) {
        report.check(QStringLiteral("导出时长 ≈ 保留时长"), std::abs(exportedMs(mp4) - keptMs) < 400,
            QStringLiteral("%1 vs %2").arg(exportedMs(mp4)).arg(keptMs));
    }
    const QString gif = temp.filePath(QStringLiteral("out.gif"));
    const bool gifExported = window.exportTo(gif, true, &error);
    report.check(QStringLiteral("导出 GIF"), gifExported && fileSize(gif) > 1000, error);
    // The animation as FFmpeg's reader plays it, not only a file of a size.
    if (gifExported) {
        report.check(QStringLiteral("导出的 GIF 可读且时长 ≈ 保留时长"),
            std::abs(exportedMs(gif) - keptMs) < 400,
            QStringLiteral("%1 vs %2").arg(exportedMs(gif)).arg(keptMs));
    }

    window.close();
    dev::pump(300);
    return report.finish(QStringLiteral("QA VIDEO"));
}

} // namespace kivrel
