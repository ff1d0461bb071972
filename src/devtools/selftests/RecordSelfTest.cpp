// The screen recording self-test: a selection on the capture overlay, the
// record panel, a recording with one pause stopped through the recording
// toolbar, and what the chosen road left behind.
#include "devtools/selftests/RecordSelfTest.h"

#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/dev/ModalWatchdog.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/selftests/OverlayDriver.h"
#include "devtools/selftests/SelfTests.h"
#include "platform/VideoReader.h"
#include "record/session/RecordController.h"
#include "record/ui/RecordToolbar.h"
#include "record/ui/RegionMarker.h"
#include "video/editor/VideoCanvas.h"
#include "video/window/VideoEditWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <cmath>

namespace kivrel {
namespace selftest {

std::optional<RecordRoad> recordRoadFromText(const QString& text)
{
    static const struct {
        const char* name;
        RecordRoad road;
    } roads[] = {
        { "quick", RecordRoad::Quick },
        { "gif", RecordRoad::Gif },
        { "edit", RecordRoad::Edit },
        { "dialog", RecordRoad::Dialog },
    };
    for (const auto& entry : roads) {
        if (text == QLatin1String(entry.name))
            return entry.road;
    }
    return std::nullopt;
}

QString unknownRecordModeText(const QString& text)
{
    return QStringLiteral("unknown --record-mode '%1': quick, gif, edit or dialog").arg(text);
}

bool markerAndToolbarHidden(const QWidget* marker, const QWidget* toolbar)
{
    return marker && toolbar && !marker->isVisible() && !toolbar->isVisible();
}

} // namespace selftest

namespace {

using selftest::RecordRoad;

QString goneDetail()
{
    return QStringLiteral("录制会话已不在");
}

class RecordRun {
public:
    RecordRun(AppController& controller, const QString& dir, RecordRoad road)
        : controller(controller)
        , dir(dir)
        , road(road)
        , drive(report, dir)
    { }

    int run();

private:
    bool phaseCapture();
    bool phasePanel();
    bool phaseSession();
    void phaseRecording();
    void phaseStop();
    void phaseDialog();
    void phaseOutput();
    void phaseFolder();
    void phaseEditor();
    // The video at `path` checked and its middle frame saved as `frameName`;
    void readVideo(const QString& path, const QString& frameName, bool frameCheck);
    void grabSavePanel() const;

    QString path(const QString& name) const { return QDir(dir).filePath(name); }
    // A click at the centre of `rect` (in `widget`'s coordinates) through
    // the widget's own window; false when the widget is gone.
    bool clickIn(QWidget* widget, const QRect& rect);
    bool sessionAlive() const { return !session.isNull() && controller.recordSession() == session.data(); }

    AppController& controller;
    QString dir;
    RecordRoad road;
    CheckReporter report;
    selftest::OverlayDriver drive;
    QPointF cursorCentre;
    QPointer<RecordController> session;
    QPointer<ui::RecordToolbar> toolbar;
    QPointer<ui::RegionMarker> marker;
    // The save dialog's watchdog: its timer belongs to `watchdogOwner`, so
    // it can never fire into a finished test and write a record that went.
    QObject watchdogOwner;
    dev::ModalWatchdogResult watchdog;
};

bool RecordRun::clickIn(QWidget* widget, const QRect& rect)
{
    if (!widget || !widget->window()->windowHandle())
        return false;
    QWidget* top = widget->window();
    const QPointF at = widget->mapTo(top, rect.center());
    if (!dev::postNativeMouse(top->windowHandle(), dev::NativeMouse::Press, at))
        return false;
    dev::pump(40);
    // The press may have closed the window: the release then goes nowhere.
    if (widget && top->windowHandle())
        dev::postNativeMouse(top->windowHandle(), dev::NativeMouse::Release, at);
    dev::pump(150);
    return true;
}

int RecordRun::run()
{
    QDir().mkpath(dir);
    if (!phaseCapture() || !phasePanel() || !phaseSession())
        return 1;
    phaseRecording();
    phaseStop();
    if (road == RecordRoad::Dialog) {
        phaseDialog();
    } else {
        const bool ended = dev::waitFor([&] { return controller.recordSession() == nullptr; }, 40000);
        report.check(QStringLiteral("录制会话结束"), ended);
        dev::pump(300);
        if (road == RecordRoad::Edit) {
            phaseFolder();
            phaseEditor();
        } else {
            phaseOutput();
        }
    }
    stdoutStream() << (report.failures() == 0 ? "ALL OK" : "SOME FAILED") << '\n';
    stdoutStream().flush();
    return report.failures() == 0 ? 0 : 1;
}

bool RecordRun::phaseCapture()
{
    if (!drive.startSession(controller))
        return false;
    ui::CaptureOverlay* overlay = drive.overlay();
    const double w = overlay->width();
    const double h = overlay->height();
    if (!drive.dragSelection(QPointF(0.2, 0.2), QPointF(0.6, 0.6), 8, 250))
        return false;
    const QRectF selection = drive.overlay()->selectionRect();
    report.check(QStringLiteral("选区已建立"), selection.width() > 0 && selection.height() > 0);
    // The recorded frame's size in pixels, for the reader of the video.
    const qreal ratio = overlay->screen() ? overlay->screen()->devicePixelRatio() : 1.0;
    stdoutStream() << "selection pixels=" << int(std::floor(selection.width() * ratio)) << 'x'
                   << int(std::floor(selection.height() * ratio)) << '\n';
    cursorCentre = overlay->mapToGlobal(QPointF(0.4 * w, 0.4 * h));
    return report.check(QStringLiteral("找到「录制」按钮"), drive.toolButton(ToolType::Record) != nullptr);
}

bool RecordRun::phasePanel()
{
    if (!drive.click(drive.toolButton(ToolType::Record), 40, 200))
        return false;
    ui::CaptureOverlay* overlay = drive.overlay();
    ui::RecordPanel* panel = overlay->recordPanelWidget();
    report.check(QStringLiteral("进入录屏面板"), overlay->recordModeActive() && panel && panel->isVisible());
    report.check(QStringLiteral("面板进入后工具条收起"),
        !overlay->toolbarWidget() || !overlay->toolbarWidget()->isVisible());
    drive.grabWindow(QStringLiteral("panel.png"));
    const ui::RecordPanel::Element start = road == RecordRoad::Gif ? ui::RecordPanel::Element::GifRecording
        : road == RecordRoad::Edit                                 ? ui::RecordPanel::Element::RecordAndEdit
                                                                   : ui::RecordPanel::Element::QuickRecording;
    const QRect rect = panel ? panel->elementRect(start) : QRect();
    report.check(QStringLiteral("面板按钮可定位"), rect.isValid());
    if (!panel || !rect.isValid())
        return true;
    const QPointF at = panel->mapTo(overlay, rect.center());
    return drive.mouse(dev::NativeMouse::Press, at) && drive.wait(40)
        && drive.mouse(dev::NativeMouse::Release, at);
}

bool RecordRun::phaseSession()
{
    const bool opened = dev::waitFor([&] { return controller.recordSession() != nullptr; }, 3000);
    if (!report.check(QStringLiteral("录制会话建立"), opened))
        return false;
    session = controller.recordSession();
    dev::pump(300);
    report.check(QStringLiteral("截图覆盖层已收起"), controller.overlays().isEmpty());
    if (sessionAlive()) {
        marker = session->markerForTest();
        toolbar = session->toolbarForTest();
    }
    report.check(QStringLiteral("区域标记可见"), marker && marker->isVisible(),
        sessionAlive() ? QString() : goneDetail());
    report.check(QStringLiteral("录制工具条可见"), toolbar && toolbar->isVisible(),
        sessionAlive() ? QString() : goneDetail());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(path(QStringLiteral("idle-screen.png")));
    const bool recording
        = dev::waitFor([&] { return !sessionAlive() || session->state() == 2; }, selftest::kWaitMs)
        && sessionAlive();
    if (!report.check(QStringLiteral("进入录制中"), recording, sessionAlive() ? QString() : goneDetail())) {
        if (sessionAlive())
            session->cancel();
        return false;
    }
    return true;
}

void RecordRun::phaseRecording()
{
    for (int i = 0; i < 12; ++i) {
        dev::warpCursor(cursorCentre + QPointF(8 * i, 4 * i));
        dev::pump(120);
    }
    dev::pump(700);
    report.check(QStringLiteral("录制计时在走"), toolbar && toolbar->state() == ui::RecordToolbar::Recording,
        toolbar ? QString() : QStringLiteral("录制工具条已不在"));
    if (sessionAlive())
        session->togglePause();
    dev::pump(500);
    report.check(QStringLiteral("暂停态"), sessionAlive() && session->state() == 3,
        sessionAlive() ? QString() : goneDetail());
    if (sessionAlive())
        session->togglePause();
    dev::pump(600);
}

void RecordRun::phaseStop()
{
    if (road == RecordRoad::Dialog) {
        // Read on the GUI thread while the dialog's own loop runs.
        QPointer<ui::RegionMarker> m = marker;
        QPointer<ui::RecordToolbar> t = toolbar;
        dev::startModalWatchdog(
            &watchdogOwner, 9000, path(QStringLiteral("save-dialog-screen.png")),
            [this, m, t] {
                grabSavePanel();
                return selftest::markerAndToolbarHidden(m.data(), t.data());
            },
            &watchdog);
    }
    const bool clicked = toolbar && clickIn(toolbar, toolbar->elementRect(ui::RecordToolbar::Element::Stop));
    report.check(QStringLiteral("点停止弹出确认条"),
        clicked && toolbar && toolbar->confirmText() == QLatin1String("stop"),
        toolbar ? QString() : QStringLiteral("录制工具条已不在"));
    if (toolbar)
        clickIn(toolbar, toolbar->elementRect(ui::RecordToolbar::Element::Confirm));
}

// The save dialog as it paints itself, and where its contents stand on the
// desktop picture the watchdog writes right after: whoever reads the two
// finds the one in the other when the dialog really was on screen.
void RecordRun::grabSavePanel() const
{
    const QString name = QStringLiteral("save-dialog.png");
    QWidget* panel = dev::findSavePanel();
    const QPixmap pixmap = panel ? panel->grab() : QPixmap();
    const bool saved = !pixmap.isNull() && pixmap.save(path(name));
    stdoutStream() << "window_grab " << name << ' ' << pixmap.width() << 'x' << pixmap.height()
                   << (saved ? " saved" : " FAILED") << '\n';
    if (saved && panel->screen()) {
        // The desktop picture starts at the virtual desktop's top left.
        const QPoint at = panel->mapToGlobal(QPoint(0, 0)) - panel->screen()->virtualGeometry().topLeft();
        stdoutStream() << name << " at " << at.x() << ',' << at.y() << '\n';
    }
    stdoutStream().flush();
}

void RecordRun::phaseDialog()
{
    dev::waitFor([&] { return watchdog.done.load(); }, 40000);
    dev::pump(800);
    const QRectF r = watchdog.rect;
    report.check(QStringLiteral("真实保存框弹出"), watchdog.done && watchdog.found,
        QStringLiteral("窗口层级=%1 位置=%2,%3 尺寸=%4x%5")
            .arg(watchdog.level)
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height()));
    report.check(QStringLiteral("弹框期间区域标记与工具条已收起"), watchdog.done && watchdog.callbackResult);
    dev::pump(1500);
    report.check(QStringLiteral("取消保存后回到暂停态（录像保留）"), sessionAlive() && session->state() == 5,
        sessionAlive() ? QStringLiteral("state=%1").arg(session->state()) : goneDetail());
    if (!sessionAlive())
        return;
    report.check(QStringLiteral("取消后工具条重新可见"), toolbar && toolbar->isVisible());
    session->stopAndDelete();
    dev::pump(800);
}

void RecordRun::readVideo(const QString& file, const QString& frameName, bool frameCheck)
{
    QString error;
    std::unique_ptr<platform::IVideoReader> reader = platform::createVideoReader(file, &error);
    if (!reader) {
        report.check(QStringLiteral("成片可读"), false, error);
        return;
    }
    const platform::VideoInfo info = reader->info();
    stdoutStream() << "video size=" << info.size.width() << 'x' << info.size.height()
                   << " dur=" << info.duration;
    if (road != RecordRoad::Edit)
        stdoutStream() << " audio=" << int(info.hasAudio);
    stdoutStream() << '\n';
    report.check(QStringLiteral("成片时长合理（含一次暂停）"), info.duration > 1.5 && info.duration < 6.0);
    const QImage frame = reader->frameAt(info.duration * 0.5, QSize());
    frame.save(path(frameName));
    if (frameCheck)
        report.check(QStringLiteral("抽到画面"), !frame.isNull());
}

void RecordRun::phaseOutput()
{
    const QString extension = road == RecordRoad::Gif ? QStringLiteral("gif") : QStringLiteral("mp4");
    const QString saved = path(QStringLiteral("saved.") + extension);
    if (!report.check(QStringLiteral("成品已保存"), QFileInfo::exists(saved), saved))
        return;
    stdoutStream() << "size=" << QFileInfo(saved).size() << '\n';
    if (road != RecordRoad::Gif) {
        readVideo(saved, QStringLiteral("frame.png"), false);
        return;
    }
    QImageReader gif(saved);
    const QImage first = gif.read();
    report.check(QStringLiteral("GIF 可被 Qt 读回"), !first.isNull(),
        first.isNull() ? gif.errorString() : QStringLiteral("%1x%2").arg(first.width()).arg(first.height()));
    first.save(path(QStringLiteral("frame.png")));
}

void RecordRun::phaseFolder()
{
    const QStringList folders
        = QDir(path(QStringLiteral("records"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
    if (!report.check(QStringLiteral("生成了录制目录"), !folders.isEmpty()))
        return;
    // The newest folder: an earlier run's may still lie beside it.
    const QDir folder(QDir(path(QStringLiteral("records"))).filePath(folders.first()));
    report.check(QStringLiteral("video.mp4 存在"), folder.exists(QStringLiteral("video.mp4")));
    // The folder itself is the recording's project: a package beside the
    // video would only copy it, so none is written any more.
    if (folder.exists(QStringLiteral("recording.kivrel"))) {
        report.check(QStringLiteral("recording.kivrel 存在"), true);
    } else {
        report.note(QStringLiteral("没有 recording.kivrel：录制目录本身就是工程，不再另存一份打包副本"));
        report.check(QStringLiteral("鼠标与按键记录存在"),
            folder.exists(QStringLiteral("mouse.json")) && folder.exists(QStringLiteral("key.json")));
    }
    QFile mouse(folder.filePath(QStringLiteral("mouse.json")));
    const QByteArray mouseText = mouse.open(QIODevice::ReadOnly) ? mouse.readAll() : QByteArray();
    stdoutStream() << "mouse.json 行数=" << mouseText.count('\n') << '\n';
    readVideo(folder.filePath(QStringLiteral("video.mp4")), QStringLiteral("frame.png"), true);
}

void RecordRun::phaseEditor()
{
    QPointer<ui::VideoEditWindow> editor = controller.videoWindow();
    report.check(QStringLiteral("视频编辑页已打开"), editor && editor->isVisible());
    if (!editor)
        return;
    const auto gone = [&] {
        return !report.check(
            QStringLiteral("视频编辑页一直开着"), !editor.isNull(), QStringLiteral("等待时被关闭"));
    };
    dev::pump(900);
    if (!editor)
        return void(gone());
    report.check(QStringLiteral("拿到时长"), editor->durationMs() > 1500,
        QStringLiteral("%1ms").arg(editor->durationMs()));
    report.check(QStringLiteral("预览有画面"), !editor->canvas()->renderCurrent(1.0).isNull());
    editor->canvas()->renderCurrent(1.0).save(path(QStringLiteral("editor-frame.png")));
    editor->grab().save(path(QStringLiteral("editor-window.png")));
    editor->seekTo(0);
    editor->togglePlay();
    dev::pump(900);
    if (!editor)
        return void(gone());
    report.check(QStringLiteral("播放中播放头前进"), editor->playhead() > 300 && editor->isPlaying(),
        QStringLiteral("%1ms").arg(editor->playhead()));
    editor->togglePlay();
    edit::BackgroundSettings& bg = editor->effects().bg;
    bg.type = edit::BackgroundType::Color;
    bg.color = QStringLiteral("#2A2A33");
    bg.cornerRadius = 20;
    bg.shadowSize = 30;
    bg.padding = 36;
    editor->addZoomSegmentAt(editor->durationMs() / 2);
    report.check(QStringLiteral("手动添加缩放段"), editor->effects().zoom.segments.size() == 1);
    dev::pump(300);
    if (!editor)
        return void(gone());
    editor->canvas()->renderCurrent(1.0).save(path(QStringLiteral("editor-styled.png")));
    const QString exported = path(QStringLiteral("exported.mp4"));
    QString error;
    const bool done = editor->exportTo(exported, false, &error);
    report.check(QStringLiteral("导出 mp4"), done, error);
    if (done) {
        std::unique_ptr<platform::IVideoReader> reader = platform::createVideoReader(exported, &error);
        report.check(QStringLiteral("导出成片可读"), reader != nullptr, error);
        if (reader) {
            const platform::VideoInfo info = reader->info();
            stdoutStream() << "exported size=" << info.size.width() << 'x' << info.size.height()
                           << " dur=" << info.duration << " audio=" << int(info.hasAudio) << '\n';
            reader->frameAt(info.duration * 0.5, QSize()).save(path(QStringLiteral("exported-frame.png")));
        }
    }
    if (editor)
        editor->close();
}

} // namespace

int runRecordSelfTest(AppController& controller, const QString& dir, const QString& mode)
{
    const std::optional<RecordRoad> road = selftest::recordRoadFromText(mode);
    if (!road) {
        stdoutStream() << selftest::unknownRecordModeText(mode) << '\n';
        stdoutStream().flush();
        return 2;
    }
    return RecordRun(controller, dir, *road).run();
}

} // namespace kivrel
