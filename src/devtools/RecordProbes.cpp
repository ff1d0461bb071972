// Probes of the recording side: a timed screen recording with the input
// events beside it, the step recorder's live frames, and one pass over
// every device-backed path (input, microphone, camera, hot keys).

#include "config/KeyCombo.h"
#include "devtools/ArtTools.h"
#include "devtools/ProbeOptions.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "platform/CameraRecorder.h"
#include "platform/FrameSource.h"
#include "platform/GlobalHotkey.h"
#include "platform/HostClock.h"
#include "platform/InputMonitor.h"
#include "platform/ScreenRecorder.h"
#include "platform/VideoReader.h"
#include "platform/linux/record/FfmpegCameraRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace kivrel {
namespace {

// Runs the event loop, asking again every 10 ms, while `keepWaiting` holds
// and less than `limitMs` passed.
void processWhile(const std::function<bool()>& keepWaiting, qint64 limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (keepWaiting() && timer.elapsed() < limitMs)
        dev::pump(int(std::min<qint64>(10, limitMs - timer.elapsed())));
}

using devtools::pauseMs;

// Tests `condition` every 50 ms until it holds or `limitMs` passed; its
// value once more afterwards.
bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < limitMs)
        pauseMs(50);
    return condition();
}

// Host-clock times are large: three decimals keep the milliseconds whole.
QString hostMsText(double ms)
{
    return QString::number(ms, 'f', 3);
}

QString resultLine(const platform::RecordResult& result)
{
    QString line;
    QTextStream out(&line);
    out << "结果 ok=" << int(result.ok) << " 错误=" << result.error << " 路径=" << result.path
        << " 尺寸=" << result.size.width() << 'x' << result.size.height() << " 时长=" << result.seconds
        << "s scale=" << result.scale << " 系统音频=" << int(result.hasSystemAudio)
        << " 麦克风=" << int(result.hasMicrophone)
        << " 首帧主机时钟ms=" << hostMsText(result.firstFrameHostMs);
    out.flush();
    return line;
}

} // namespace

int recordProbe(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--record-probe"));
    const QString output = at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
    if (output.isEmpty())
        return devtools::usage("--record-probe");
    const qint64 recordMs
        = at + 2 < arguments.size() ? devtools::recordingMsFromSeconds(arguments.at(at + 2)) : qint64(3000);
    if (!devtools::requireX11Session("--record-probe"))
        return 1;
    QTextStream& out = stdoutStream();
    auto recorder = platform::createScreenRecorder();
    auto monitor = platform::createInputMonitor();
    if (!recorder || !monitor) {
        out << "start 失败: 录制组件不可用\n";
        out.flush();
        return 1;
    }
    platform::RecordOptions options;
    options.displayId = 0;
    options.region = QRect(100, 100, 800, 500);
    options.showCursor = arguments.contains(QStringLiteral("--cursor"));
    options.systemAudio = arguments.contains(QStringLiteral("--audio"));
    options.microphone = arguments.contains(QStringLiteral("--mic"));
    options.fps = 30;
    options.outputPath = output;
    const bool events = arguments.contains(QStringLiteral("--events"));

    bool started = false;
    bool done = false;
    platform::RecordResult kept;
    QObject::connect(
        recorder.get(), &platform::IScreenRecorder::started, recorder.get(), [&] { started = true; });
    QObject::connect(recorder.get(), &platform::IScreenRecorder::finished, recorder.get(),
        [&](const platform::RecordResult& result) {
            kept = result;
            done = true;
        });
    if (events) {
        out << "输入监控权限=" << int(monitor->hasPermission()) << '\n';
        QString error;
        if (!monitor->start(&error))
            out << "输入监听未启动: " << error << '\n';
        out.flush();
    }
    QString error;
    if (!recorder->start(options, &error)) {
        out << "start 失败: " << error << '\n';
        out.flush();
        return 1;
    }
    QElapsedTimer firstFrame;
    firstFrame.start();
    processWhile([&] { return !started && !done; }, 8000);
    if (!started && !done) {
        out << "超时：没有收到首帧\n";
        out.flush();
        return 1;
    }
    out << "首帧就绪 " << firstFrame.elapsed() << " ms\n";
    out.flush();
    processWhile([&] { return !done; }, recordMs);
    recorder->stop();
    processWhile([&] { return !done; }, 10000);
    const QList<platform::InputEventRecord> heard
        = events ? monitor->stop() : QList<platform::InputEventRecord>();
    out << resultLine(kept) << '\n';
    out << "输入事件 " << heard.size() << " 条";
    if (!heard.isEmpty()) {
        const double first = heard.first().hostMs;
        out << "（首条 hostMs=" << hostMsText(first) << " 与首帧差 "
            << hostMsText(first - kept.firstFrameHostMs) << " ms）";
    }
    out << '\n';
    out.flush();
    monitor.reset();
    recorder.reset();
    return kept.ok ? 0 : 1;
}

int stepFrameProbe(const QStringList&)
{
    if (!devtools::requireX11Session("--step-frame-probe"))
        return 1;
    QTextStream& out = stdoutStream();
    struct Record {
        int frames = 0;
        double first = 0;
        QSize size;
        double dpr = 1.0;
        double last = 0;
        double lagAtLast = 0;
    };
    QMap<quint32, Record> records;
    auto source = platform::createFrameSource();
    QString error;
    if (!source->start(200, &error)) {
        out << "FAILED start: " << error << '\n';
        out.flush();
        return 1;
    }
    QObject::connect(source.get(), &platform::IFrameSource::frame, source.get(),
        [&](const platform::DisplayInfo& display, const QImage& image, double hostMs) {
            Record& record = records[display.displayId];
            if (record.frames == 0)
                record.first = hostMs;
            ++record.frames;
            record.size = image.size();
            record.dpr = display.devicePixelRatio;
            record.last = hostMs;
            record.lagAtLast = platform::hostNowMs() - hostMs;
        });
    dev::pump(3000);
    source->stop();
    out << "displays=" << records.size() << '\n';
    bool ok = !records.isEmpty();
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const Record& r = it.value();
        out << " display " << it.key() << ": frames=" << r.frames << " size=" << r.size.width() << 'x'
            << r.size.height() << " dpr=" << r.dpr << " span=" << (r.last - r.first)
            << "ms lagAtLast=" << r.lagAtLast << "ms\n";
        ok = ok && r.frames > 0 && std::abs(r.lagAtLast) <= 5000;
    }
    out << (ok ? "RESULT: OK" : "RESULT: FAILED（没有帧，或帧时间戳与主机时钟不同基）") << '\n';
    out.flush();
    return ok ? 0 : 1;
}

namespace {

// One pass of the hardware probe; each section owns its service.
class HardwareProbe {
public:
    explicit HardwareProbe(const QString& folder)
        : m_folder(folder)
    { }

    int run()
    {
        inputSection();
        microphoneSection();
        cameraSection();
        hotkeySection();
        stdoutStream() << (m_report.failures() == 0 ? "ALL OK" : "SOME FAILED") << '\n';
        stdoutStream().flush();
        return m_report.failures() == 0 ? 0 : 1;
    }

private:
    QString filePath(const char* name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }

    void print(const QString& line)
    {
        stdoutStream() << line << '\n';
        stdoutStream().flush();
    }

    void inputSection()
    {
        auto monitor = platform::createInputMonitor();
        if (!monitor->hasPermission()) {
            print(QStringLiteral("请求「输入监控」权限…"));
            monitor->requestPermission();
            waitUntil([&] { return monitor->hasPermission(); }, 60000);
        }
        if (!m_report.check(QStringLiteral("输入监控已授权"), monitor->hasPermission()))
            return;
        QString error;
        if (!m_report.check(QStringLiteral("输入监听启动"), monitor->start(&error), error))
            return;
        const QPointF p = dev::globalCursorPosition() + QPointF(40, 30);
        const QPointF q = p + QPointF(30, 10);
        bool mouse = dev::postGlobalMouseMove(p);
        pauseMs(80);
        mouse = dev::postGlobalMouseMove(q) && mouse;
        pauseMs(80);
        mouse = dev::postGlobalMouseButton(q, true) && mouse;
        pauseMs(40);
        mouse = dev::postGlobalMouseButton(q, false) && mouse;
        pauseMs(80);
        bool keyboard = dev::postGlobalKey(0, true, false);
        pauseMs(30);
        keyboard = dev::postGlobalKey(0, false, false) && keyboard;
        pauseMs(300);
        const QList<platform::InputEventRecord> heard = monitor->stop();
        int counts[5] = {};
        QString firstKey;
        for (const platform::InputEventRecord& record : heard) {
            if (record.kind >= 0 && record.kind < 5)
                ++counts[record.kind];
            if (record.kind == platform::InputEventRecord::KeyDown && firstKey.isEmpty())
                firstKey = record.keyLabel;
        }
        print(QStringLiteral(
            "注入事件 鼠标=%1 键盘=%2 记录: move=%3 down=%4 up=%5 keyDown=%6 keyUp=%7 首个键名=%8")
                  .arg(int(mouse))
                  .arg(int(keyboard))
                  .arg(counts[0])
                  .arg(counts[1])
                  .arg(counts[2])
                  .arg(counts[3])
                  .arg(counts[4])
                  .arg(firstKey));
        if (mouse) {
            m_report.check(
                QStringLiteral("鼠标移动 / 点击被记录"), counts[0] >= 1 && counts[1] >= 1 && counts[2] >= 1);
        } else {
            m_report.note(QStringLiteral("XTest 拒绝了鼠标注入，跳过鼠标断言"));
        }
        m_report.check(QStringLiteral("按键被记录"), counts[3] >= 1 && counts[4] >= 1);
    }

    // Asks through `request` and waits up to 60 s for the answer.
    bool askAndWait(const std::function<void(std::function<void(bool)>)>& request)
    {
        auto answered = std::make_shared<bool>(false);
        auto granted = std::make_shared<bool>(false);
        request([answered, granted](bool yes) {
            *answered = true;
            *granted = yes;
        });
        waitUntil([&] { return *answered; }, 60000);
        return *granted;
    }

    void microphoneSection()
    {
        auto recorder = platform::createScreenRecorder();
        if (!recorder) {
            m_report.check(QStringLiteral("带麦克风的录制启动"), false, QStringLiteral("录制组件不可用"));
            return;
        }
        if (!recorder->microphoneAuthorized()) {
            print(QStringLiteral("请求麦克风权限…"));
            const bool granted = askAndWait(
                [&](std::function<void(bool)> done) { recorder->requestMicrophoneAccess(std::move(done)); });
            if (!m_report.check(QStringLiteral("麦克风已授权"), granted))
                return;
        }
        if (!platform::recordCapabilities().microphone) {
            print(QStringLiteral("本系统不支持麦克风采集"));
            return;
        }
        int levels = 0;
        double loudest = 0;
        bool done = false;
        platform::RecordResult kept;
        QObject::connect(
            recorder.get(), &platform::IScreenRecorder::micLevel, recorder.get(), [&](double level) {
                ++levels;
                loudest = std::max(loudest, level);
            });
        QObject::connect(recorder.get(), &platform::IScreenRecorder::finished, recorder.get(),
            [&](const platform::RecordResult& result) {
                kept = result;
                done = true;
            });
        platform::RecordOptions options;
        options.microphone = true;
        options.fps = 30;
        options.outputPath = filePath("mic.mp4");
        QString error;
        if (!m_report.check(QStringLiteral("带麦克风的录制启动"), recorder->start(options, &error), error))
            return;
        pauseMs(2500);
        recorder->stop();
        waitUntil([&] { return done; }, 10000);
        m_report.check(QStringLiteral("录制收尾"), kept.ok, kept.error);
        m_report.check(QStringLiteral("成片带麦克风音轨"), kept.hasMicrophone);
        print(QStringLiteral("电平回调=%1 最大电平=%2").arg(levels).arg(loudest));
        m_report.check(QStringLiteral("收到麦克风电平回调"), levels > 0);
    }

    void cameraSection()
    {
        QString why;
        std::unique_ptr<platform::ICameraRecorder> camera;
        bool available = false;
        if (qEnvironmentVariableIsSet(devtools::kCameraInputVariable)) {
            const std::optional<platform::CameraInput> input
                = devtools::cameraInputFromText(qEnvironmentVariable(devtools::kCameraInputVariable), &why);
            if (input) {
                camera = std::make_unique<platform::FfmpegCameraRecorder>(nullptr, *input);
                available = camera->deviceAvailable();
                if (!available)
                    why = QStringLiteral("%1 不存在").arg(input->url);
            }
        } else {
            camera = platform::createCameraRecorder();
            available = camera && camera->deviceAvailable();
            if (!available)
                why = QStringLiteral("没有 /dev/video* 摄像头，也没有设置 %1")
                          .arg(QString::fromLatin1(devtools::kCameraInputVariable));
        }
        if (!m_report.check(QStringLiteral("检测到摄像头设备"), available, why))
            return;
        if (!camera->authorized()) {
            print(QStringLiteral("请求摄像头权限…"));
            const bool granted
                = askAndWait([&](std::function<void(bool)> done) { camera->requestAccess(std::move(done)); });
            if (!m_report.check(QStringLiteral("摄像头已授权"), granted))
                return;
        }
        int frames = 0;
        QSize lastSize(-1, -1);
        QObject::connect(
            camera.get(), &platform::ICameraRecorder::previewFrame, camera.get(), [&](const QImage& frame) {
                ++frames;
                lastSize = frame.size();
            });
        QString error;
        if (!m_report.check(QStringLiteral("摄像头预览启动"), camera->startPreview(&error), error))
            return;
        pauseMs(1500);
        m_report.check(QStringLiteral("预览出帧"), frames >= 6,
            QStringLiteral("%1 帧 %2x%3").arg(frames).arg(lastSize.width()).arg(lastSize.height()));
        bool done = false;
        bool ok = false;
        double firstFrameHostMs = 0;
        QString finishError;
        QObject::connect(camera.get(), &platform::ICameraRecorder::recordingFinished, camera.get(),
            [&](bool success, const QString&, double firstMs, const QString& failure) {
                done = true;
                ok = success;
                firstFrameHostMs = firstMs;
                finishError = failure;
            });
        const QString path = filePath("camera.mp4");
        error.clear();
        m_report.check(QStringLiteral("摄像头录制启动"), camera->startRecording(path, &error), error);
        pauseMs(2000);
        camera->stopRecording();
        waitUntil([&] { return done; }, 8000);
        m_report.check(QStringLiteral("摄像头录制收尾"), ok, finishError);
        if (ok) {
            auto reader = platform::createVideoReader(path, nullptr);
            const platform::VideoInfo info = reader ? reader->info() : platform::VideoInfo();
            const bool readable = reader && info.duration > 1.0;
            const QString detail = reader ? QStringLiteral("%1x%2 %3s 首帧主机时钟=%4ms")
                                                .arg(info.size.width())
                                                .arg(info.size.height())
                                                .arg(info.duration, 0, 'g', -1)
                                                .arg(hostMsText(firstFrameHostMs))
                                          : QString();
            m_report.check(QStringLiteral("摄像头成片可读"), readable, detail);
        }
        camera->stopPreview();
    }

    void hotkeySection()
    {
        struct Row {
            const char* label;
            int digit;
            int id;
        };
        static constexpr Row kRows[]
            = { { "截图", 1, 71 }, { "长截图", 2, 72 }, { "录屏", 3, 73 }, { "贴图剪贴板", 5, 74 } };
        QHash<int, int> hits;
        auto hotkeys = platform::createGlobalHotkey();
        QObject::connect(
            hotkeys.get(), &platform::IGlobalHotkey::activated, hotkeys.get(), [&](int id) { ++hits[id]; });
        for (const Row& row : kRows) {
            const KeyCombo combo = devtools::commandDigitCombo(row.digit);
            QString error;
            m_report.check(QString::fromUtf8(row.label) + QStringLiteral("热键 ") + combo.toDisplayString()
                    + QStringLiteral(" 注册"),
                hotkeys->registerHotkey(row.id, combo, &error), error);
        }
        const bool trusted = dev::accessibilityTrusted();
        print(QStringLiteral("辅助功能授权=") + (trusted ? QStringLiteral("是") : QStringLiteral("否")));
        for (const Row& row : kRows) {
            const KeyCombo combo = devtools::commandDigitCombo(row.digit);
            if (trusted) {
                const int code = devtools::ansiKeyCodeForQtKey(combo.key);
                if (code < 0) {
                    print(QStringLiteral("探针不认识这个键，改为请人按"));
                } else {
                    dev::postGlobalKeyWithModifiers(
                        code, true, combo.meta, combo.ctrl, combo.alt, combo.shift);
                    dev::postGlobalKeyWithModifiers(
                        code, false, combo.meta, combo.ctrl, combo.alt, combo.shift);
                    waitUntil([&] { return hits.value(row.id) > 0; }, 1500);
                }
            }
            if (hits.value(row.id) == 0) {
                print(QStringLiteral("请在 20 秒内按一次 %1（%2）…")
                          .arg(combo.toDisplayString(), QString::fromUtf8(row.label)));
                waitUntil([&] { return hits.value(row.id) > 0; }, 20000);
            }
            m_report.check(
                QString::fromUtf8(row.label) + QStringLiteral("热键被真实按键触发"), hits.value(row.id) > 0);
        }
        for (const Row& row : kRows)
            hotkeys->unregisterHotkey(row.id);
    }

    QString m_folder;
    CheckReporter m_report;
};

} // namespace

int hardwareProbe(const QStringList& arguments)
{
    QString folder = devtools::valueAfter(arguments, QStringLiteral("--hw-probe"));
    if (folder.startsWith(QLatin1String("--")))
        folder.clear();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    if (!devtools::requireX11Session("--hw-probe"))
        return 1;
    return HardwareProbe(folder).run();
}

} // namespace kivrel
