// The platform probes run from the real kivrel executable on the test
// desktop (two monitors, PulseAudio, AT-SPI): what they print is parsed and
// what they write is read back with Qt's PNG reader and ffprobe.

#include "TestWindowProcess.h"
#include "devtools/ProbeOptions.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using kivrel::test::builtProgram;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

QProcessEnvironment probeEnvironment(const QMap<QString, QString>& extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

ProcessResult runKivrel(const QStringList& arguments, const QMap<QString, QString>& env = {})
{
    return runProgram(builtProgram(QStringLiteral("kivrel")), arguments,
        std::chrono::milliseconds(2 * kivrel::test::kHangGuardMs), probeEnvironment(env));
}

QString outText(const ProcessResult& result)
{
    return QString::fromUtf8(result.out);
}

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

// The lines of `text` that start with `prefix`.
QStringList linesStarting(const QString& text, const QString& prefix)
{
    QStringList found;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

// What ffprobe says of a media file: its duration and its streams' kinds.
struct MediaFacts {
    bool read = false;
    double seconds = 0;
    QStringList streams; // "video", "audio", in file order
};

// The length the recording probe reports for its file ("时长=<s>s" in its
// result line); -1 when there is none.
double reportedSeconds(const QString& text)
{
    static const QRegularExpression length(
        QStringLiteral(R"(^结果 ok=1 .* 时长=([\d.]+)s )"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = length.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// A file's length as ffprobe reads it against what the recorder reported
// (first to last frame): the container adds the last frame's own length,
// one frame at 30 fps, within a frame.
constexpr double kOneFrameSeconds = 1.0 / 30;
void expectLengthOfFrames(double fileSeconds, double reportedSeconds)
{
    EXPECT_NEAR(fileSeconds, reportedSeconds + kOneFrameSeconds, kOneFrameSeconds);
}

MediaFacts probeMedia(const QString& path)
{
    const ProcessResult run = runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
            QStringLiteral("json"), QStringLiteral("-show_format"), QStringLiteral("-show_streams"), path });
    MediaFacts facts;
    if (!run.finished || run.exitCode != 0)
        return facts;
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    facts.read = root.contains(QStringLiteral("format"));
    facts.seconds = root.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("duration"))
                        .toString()
                        .toDouble();
    for (const QJsonValue& stream : root.value(QStringLiteral("streams")).toArray())
        facts.streams.append(stream.toObject().value(QStringLiteral("codec_type")).toString());
    return facts;
}

// "display id=<id> ... geometry=x,y wxh dpr=<r> image=wxh saved=<path>".
struct DisplayLine {
    QString id;
    QSize geometry;
    double dpr = 1;
    QString saved;
};

QList<DisplayLine> displayLines(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^display id=(\d+) .* geometry=-?\d+,-?\d+ (\d+)x(\d+) dpr=([\d.]+) image=\d+x\d+ saved=(.*)$)"));
    QList<DisplayLine> lines;
    for (const QString& line : linesStarting(text, QStringLiteral("display id="))) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (!match.hasMatch())
            continue;
        lines.append({ match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt()),
            match.captured(4).toDouble(), match.captured(5) });
    }
    return lines;
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Usage errors, bad inputs and refusals: one clear line and the exit code.
TEST(PlatformProbes, UsageAndExitCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notes = dir.filePath(QStringLiteral("notes.png"));
    writeText(notes, "not a picture\n");
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QMap<QString, QString> wayland { { QStringLiteral("XDG_SESSION_TYPE"),
        QStringLiteral("wayland") } };

    const struct {
        QStringList arguments;
        QMap<QString, QString> env;
        int exitCode;
        QString line; // a whole line of the output; empty: not looked at
    } cases[] = {
        { { "--capture-probe" }, {}, 2,
            "用法: --capture-probe <outDir> [--request-permission] [--compare <png>]" },
        { { "--capture-probe", "" }, {}, 2,
            "用法: --capture-probe <outDir> [--request-permission] [--compare <png>]" },
        { { "--detect-probe" }, {}, 2, "用法: --detect-probe <out.png>" },
        { { "--record-probe" }, {}, 2,
            "用法: --record-probe <out.mp4> <seconds> [--audio] [--mic] [--cursor] [--events]" },
        { { "--capture-probe", out, "--compare", missing }, {}, 1,
            QStringLiteral("compare_error=无法读取 %1 (File not found)").arg(missing) },
        { { "--capture-probe", out, "--compare", notes }, {}, 1, {} },
        { { "--detect-probe", "/proc/no/such/folder/out.png" }, {}, 1, {} },
        { { "--record-probe", "/proc/no/such/folder/a.mp4", "1" }, {}, 1, {} },
        { { "--capture-probe", out }, wayland, 3, "--capture-probe 需要 X11 会话" },
        { { "--detect-probe", out + "/d.png" }, wayland, 3, "--detect-probe 需要 X11 会话" },
        { { "--hotkey-probe" }, wayland, 1, "--hotkey-probe 需要 X11 会话" },
        { { "--record-probe", out + "/r.mp4" }, wayland, 1, "--record-probe 需要 X11 会话" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProcessResult run = runKivrel(c.arguments, c.env);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.constData();
        if (!c.line.isEmpty()) {
            EXPECT_TRUE(outText(run).split(u'\n').contains(c.line)) << run.out.constData();
        }
    }
    // The value after a bad reference names the cause.
    const ProcessResult notImage = runKivrel({ "--capture-probe", out, "--compare", notes });
    EXPECT_EQ(linesStarting(outText(notImage), "compare_error=无法读取 " + notes).size(), 1)
        << notImage.out.constData();
    const ProcessResult unsaved = runKivrel({ "--detect-probe", "/proc/no/such/folder/out.png" });
    EXPECT_TRUE(outText(unsaved).contains(QStringLiteral("；保存失败\n"))) << unsaved.out.constData();
    // The recorder writes the file as it goes: a folder it cannot write
    // into ends the recording with the reason.
    const ProcessResult unwritten = runKivrel({ "--record-probe", "/proc/no/such/folder/a.mp4", "1" });
    const QStringList failedResult = linesStarting(outText(unwritten), QStringLiteral("结果 ok=0 错误="));
    ASSERT_EQ(failedResult.size(), 1) << unwritten.out.constData();
    EXPECT_FALSE(failedResult.first().startsWith(QStringLiteral("结果 ok=0 错误= ")))
        << unwritten.out.constData();
}

TEST(PlatformProbes, CaptureProbeSavesEveryMonitorAtItsSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first/nested"));
    const ProcessResult run = runKivrel({ "--capture-probe", first, "--request-permission" });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    ASSERT_EQ(run.exitCode, 0) << run.out.constData();
    const QString text = outText(run);
    EXPECT_TRUE(text.contains(QStringLiteral("permission=granted\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("displays=2 ")));
    const QList<DisplayLine> displays = displayLines(text);
    ASSERT_EQ(displays.size(), 2) << run.out.constData();
    QStringList ids;
    for (const DisplayLine& display : displays) {
        SCOPED_TRACE(qPrintable(display.id));
        ids.append(display.id);
        EXPECT_EQ(display.saved, first + "/display-" + display.id + ".png");
        const QImage picture = readPng(display.saved);
        ASSERT_FALSE(picture.isNull());
        EXPECT_LE(std::abs(picture.width() - std::lround(display.geometry.width() * display.dpr)), 1);
        EXPECT_LE(std::abs(picture.height() - std::lround(display.geometry.height() * display.dpr)), 1);
    }
    // The monitors of the test desktop differ in size.
    EXPECT_NE(displays.at(0).geometry, displays.at(1).geometry);
    EXPECT_EQ(linesStarting(text, QStringLiteral("check_size id=")).size(), 2);
    for (const QString& line : linesStarting(text, QStringLiteral("check_size id=")))
        EXPECT_TRUE(line.endsWith(QStringLiteral(" OK"))) << qPrintable(line);

    const QString mainPicture = first + "/display-" + displays.at(0).id + ".png";
    const QImage main = readPng(mainPicture);
    const QString half = dir.filePath(QStringLiteral("half.png"));
    ASSERT_TRUE(main.scaled(main.size() / 2).save(half));

    const struct {
        QStringList extra;
        QString compareLine; // empty: checked below
    } cases[] = {
        { { "--compare", mainPicture },
            QStringLiteral("compare ref=%1x%2 size_match=1 mean_abs_diff=0.000 pixels_over_8=0.000%")
                .arg(main.width())
                .arg(main.height()) },
        { { "--compare", half }, {} },
        // The flag as the last argument has no value: no comparison.
        { { "--compare" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.extra.join(u' ')));
        const ProcessResult again
            = runKivrel(QStringList { "--capture-probe", dir.filePath("again") } + c.extra);
        ASSERT_TRUE(kivrel::test::ranToEnd(again));
        EXPECT_EQ(again.exitCode, 0) << again.out.constData();
        const QStringList compared = linesStarting(outText(again), QStringLiteral("compare "));
        if (!c.compareLine.isEmpty()) {
            EXPECT_EQ(compared, QStringList { c.compareLine }) << again.out.constData();
        } else if (c.extra.size() == 2) {
            // The reference's own size, not the scaled one.
            ASSERT_EQ(compared.size(), 1) << again.out.constData();
            EXPECT_TRUE(compared.first().startsWith(QStringLiteral("compare ref=%1x%2 size_match=0 ")
                                                        .arg(main.width() / 2)
                                                        .arg(main.height() / 2)))
                << qPrintable(compared.first());
        } else {
            EXPECT_TRUE(compared.isEmpty()) << again.out.constData();
        }
    }

    // A folder that cannot be written: every picture FAILED and the probe
    // fails; a link planted at a picture's name is replaced, not followed.
    const ProcessResult unwritable = runKivrel({ "--capture-probe", "/proc/no/such/folder" });
    ASSERT_TRUE(kivrel::test::ranToEnd(unwritable));
    EXPECT_EQ(unwritable.exitCode, 1);
    const QList<DisplayLine> failed = displayLines(outText(unwritable));
    ASSERT_EQ(failed.size(), 2) << unwritable.out.constData();
    for (const DisplayLine& display : failed)
        EXPECT_EQ(display.saved, QStringLiteral("FAILED"));

    const QString planted = dir.filePath(QStringLiteral("planted"));
    ASSERT_TRUE(QDir().mkpath(planted));
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    writeText(victim, "keep me\n");
    for (const QString& id : ids)
        ASSERT_TRUE(QFile::link(victim, planted + "/display-" + id + ".png"));
    const ProcessResult linked = runKivrel({ "--capture-probe", planted });
    ASSERT_EQ(linked.exitCode, 0) << linked.out.constData();
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me\n"));
    for (const QString& id : ids) {
        const QFileInfo info(planted + "/display-" + id + ".png");
        EXPECT_FALSE(info.isSymLink());
        EXPECT_FALSE(readPng(info.filePath()).isNull());
    }
}

namespace {

// A frameless window over the main monitor: flat grey, with an outer card
// and an inner card inside it, placed so that some grid points of the
// detection probe fall inside the cards and others on the flat ground.
class NestedBoxes : public QWidget {
public:
    static constexpr QRect kOuter { 280, 230, 700, 460 }; // holds the points (360|600|840, 324|540)
    static constexpr QRect kInner { 520, 470, 180, 140 }; // holds the point (600, 540)

    NestedBoxes()
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setGeometry(0, 0, 1920, 1080);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(200, 200, 200));
        for (const QRect& box : { kOuter, kInner }) {
            painter.fillRect(box, box == kOuter ? QColor(255, 255, 255) : QColor(235, 240, 250));
            painter.setPen(QPen(QColor(40, 40, 40), 2));
            painter.drawRect(box.adjusted(1, 1, -1, -1));
        }
    }
};

bool isMarkBlue(QRgb pixel)
{
    return qRed(pixel) < 90 && qGreen(pixel) > 100 && qBlue(pixel) > 100;
}

// Whether a marking pixel lies within `slack` pixels of `at`.
bool markNear(const QImage& image, const QPoint& at, int slack)
{
    for (int dy = -slack; dy <= slack; ++dy) {
        for (int dx = -slack; dx <= slack; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && isMarkBlue(image.pixel(p)))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(PlatformProbes, DetectProbeOutlinesTheInnermostBoxAndCrossesFlatPoints)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    NestedBoxes boxes;
    boxes.show();
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return boxes.isVisible() && boxes.windowHandle()->isExposed(); }));
    kivrel::test::pumpEvents(300);

    const QString path = dir.filePath(QStringLiteral("grid.png"));
    const ProcessResult run = runKivrel({ "--detect-probe", path });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    ASSERT_EQ(run.exitCode, 0) << run.out.constData();
    static const QRegularExpression summary(
        QStringLiteral(R"(^识别点 (\d+)/40 有结果；栅格 \d+x\d+ 构建 \d+ ms；saved=(.*)$)"));
    const QRegularExpressionMatch match = summary.match(outText(run).trimmed());
    ASSERT_TRUE(match.hasMatch()) << run.out.constData();
    EXPECT_EQ(match.captured(2), path);
    const QImage marked = readPng(path);
    ASSERT_EQ(marked.size(), QSize(1920, 1080));

    // Inside the inner card: its outline and the dot at the point.
    EXPECT_TRUE(isMarkBlue(marked.pixel(600, 540)));
    for (const QPoint& edge :
        { QPoint(NestedBoxes::kInner.left(), 540), QPoint(NestedBoxes::kInner.right(), 540),
            QPoint(600, NestedBoxes::kInner.top()), QPoint(600, NestedBoxes::kInner.bottom()) })
        EXPECT_TRUE(markNear(marked, edge, 4)) << edge.x() << ',' << edge.y();
    // Inside the outer card only: the outer card's outline.
    EXPECT_TRUE(isMarkBlue(marked.pixel(360, 324)));
    for (const QPoint& edge : { QPoint(NestedBoxes::kOuter.left(), 324),
             QPoint(NestedBoxes::kOuter.right(), 324), QPoint(360, NestedBoxes::kOuter.top()) })
        EXPECT_TRUE(markNear(marked, edge, 4)) << edge.x() << ',' << edge.y();
    // On the flat ground: red crosses, no dot.
    int crosses = 0;
    for (const QPoint& flat : { QPoint(120, 108), QPoint(1800, 108), QPoint(120, 972), QPoint(1800, 972) }) {
        const QRgb pixel = marked.pixel(flat);
        const bool red = qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
        EXPECT_TRUE(red) << flat.x() << ',' << flat.y();
        crosses += red;
    }
    // Every point that got a dot counts as a hit, the crossed ones do not.
    EXPECT_GE(match.captured(1).toInt(), 4);
    EXPECT_LE(match.captured(1).toInt(), 40 - crosses);
}

TEST(PlatformProbes, ElementsProbeListsWindowsAndTheirElementChains)
{
    // Six windows of another program: every one is listed, the first five
    // get a report at their centre.
    std::vector<std::unique_ptr<kivrel::test::TestWindowProcess>> windows;
    for (int i = 0; i < 6; ++i) {
        windows.push_back(std::make_unique<kivrel::test::TestWindowProcess>(
            QStringList { QStringLiteral("Probe target %1").arg(i), QString::number(100 + 160 * i),
                QString::number(120 + 50 * i) }));
        ASSERT_TRUE(windows.back()->isReady());
    }
    const ProcessResult run = runKivrel({ "--elements-probe", "--request-access" });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    ASSERT_EQ(run.exitCode, 0) << run.out.constData();
    const QString text = outText(run);
    EXPECT_TRUE(text.startsWith(QStringLiteral("界面元素识别可用（辅助功能授权）：是\n")))
        << run.out.constData();
    EXPECT_TRUE(text.contains(QStringLiteral("可见窗口 6 个（从上到下）：\n"))) << run.out.constData();
    const QStringList listed = linesStarting(text, QStringLiteral("  #"));
    ASSERT_EQ(listed.size(), 6);
    for (const auto& window : windows) {
        const QString pid = QStringLiteral(" pid=%1 ").arg(window->pid());
        EXPECT_EQ(std::count_if(listed.cbegin(), listed.cend(),
                      [&](const QString& line) { return line.contains(pid); }),
            1)
            << qPrintable(pid);
    }
    EXPECT_TRUE(listed.first().contains(QStringLiteral("\"Probe target")));
    EXPECT_EQ(linesStarting(text, QStringLiteral("光标 ")).size(), 1);
    EXPECT_EQ(linesStarting(text, QStringLiteral("光标处 (")).size(), 1);
    const QStringList centres = linesStarting(text, QStringLiteral("窗口中心 ("));
    ASSERT_EQ(centres.size(), 5) << run.out.constData();
    static const QRegularExpression chain(QStringLiteral(R"(的窗口里，元素链 (\d+) 层，耗时 \d+ ms：$)"));
    for (const QString& centre : centres) {
        const QRegularExpressionMatch match = chain.match(centre);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(centre);
        // The chain ends with the window itself.
        EXPECT_GE(match.captured(1).toInt(), 1) << qPrintable(centre);
    }
}

namespace {

// Sets the desktop's accessibility switch (the AT-SPI launcher's IsEnabled).
bool setAccessibility(bool on)
{
    const ProcessResult run = runProgram(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
            QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
            QStringLiteral("variant:boolean:%1")
                .arg(on ? QStringLiteral("true") : QStringLiteral("false")) });
    return run.finished && run.exitCode == 0;
}

} // namespace

// With accessibility switched off the probe says so; --request-access
// switches it on before it asks.
TEST(PlatformProbes, ElementsProbeRequestsAccess)
{
    ASSERT_TRUE(setAccessibility(false));
    const ProcessResult off = runKivrel({ "--elements-probe" });
    const ProcessResult requested = runKivrel({ "--elements-probe", "--request-access" });
    const ProcessResult after = runKivrel({ "--elements-probe" });
    ASSERT_TRUE(setAccessibility(true));
    ASSERT_TRUE(off.finished && requested.finished && after.finished);
    EXPECT_TRUE(outText(off).startsWith(QStringLiteral("界面元素识别可用（辅助功能授权）：否\n")))
        << off.out.constData();
    EXPECT_TRUE(outText(requested).startsWith(QStringLiteral("界面元素识别可用（辅助功能授权）：是\n")))
        << requested.out.constData();
    // The switch stays on for the desktop.
    EXPECT_TRUE(outText(after).startsWith(QStringLiteral("界面元素识别可用（辅助功能授权）：是\n")))
        << after.out.constData();
}

TEST(PlatformProbes, StepFrameProbeReportsBothMonitorsOnTheHostClock)
{
    const ProcessResult run = runKivrel({ "--step-frame-probe" });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    const QString text = outText(run);
    EXPECT_TRUE(text.startsWith(QStringLiteral("displays=2\n"))) << run.out.constData();
    static const QRegularExpression line(QStringLiteral(
        R"(^ display (\d+): frames=(\d+) size=(\d+)x(\d+) dpr=[\d.]+ span=[-\d.e+]+ms lagAtLast=([-\d.e+]+)ms$)"));
    QList<quint32> ids;
    for (const QString& row : linesStarting(text, QStringLiteral(" display "))) {
        const QRegularExpressionMatch match = line.match(row);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(row);
        ids.append(match.captured(1).toUInt());
        EXPECT_GE(match.captured(2).toInt(), 1);
        // On the host clock: a frame stamped on another clock would be off by
        // far more than a minute.
        EXPECT_LE(std::abs(match.captured(5).toDouble()), 60000.0);
    }
    ASSERT_EQ(ids.size(), 2);
    EXPECT_LT(ids.at(0), ids.at(1));
    EXPECT_TRUE(text.endsWith(QStringLiteral("RESULT: OK\n")));
}

namespace {

// A record probe run while this test moves the pointer through XTest once
// the first frame is in.
struct RecordRun {
    int exitCode = -1;
    QString text;
};

RecordRun recordWithMoves(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(probeEnvironment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(builtProgram(QStringLiteral("kivrel")), arguments);
    RecordRun run;
    if (!process.waitForStarted(kivrel::test::kHangGuardMs))
        return run;
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("首帧就绪") && process.state() == QProcess::Running
        && timer.elapsed() < kivrel::test::kHangGuardMs) {
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
    }
    kivrel::test::XTestInput input;
    for (int step = 0; step < 10 && process.state() == QProcess::Running; ++step) {
        input.moveTo(QPoint(200 + 40 * step, 200 + 20 * step));
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
    }
    if (!process.waitForFinished(2 * kivrel::test::kHangGuardMs)) {
        kivrel::test::stopProcess(process);
        return run;
    }
    out += process.readAllStandardOutput();
    run.exitCode = process.exitCode();
    run.text = QString::fromUtf8(out);
    return run;
}

} // namespace

TEST(PlatformProbes, RecordProbeRecordsTheRegionWithTheInputBesideIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("probe.mp4"));
    const RecordRun run = recordWithMoves({ "--record-probe", path, "3", "--events" });
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.text);
    EXPECT_TRUE(run.text.startsWith(QStringLiteral("输入监控权限=1\n"))) << qPrintable(run.text);
    EXPECT_EQ(linesStarting(run.text, QStringLiteral("首帧就绪 ")).size(), 1);
    const QStringList result = linesStarting(run.text, QStringLiteral("结果 ok=1 错误= 路径=") + path);
    ASSERT_EQ(result.size(), 1) << qPrintable(run.text);
    EXPECT_TRUE(result.first().contains(QStringLiteral(" 尺寸=800x500 ")));
    static const QRegularExpression events(
        QStringLiteral(R"(^输入事件 (\d+) 条（首条 hostMs=([\d.]+) 与首帧差 (-?[\d.]+) ms）$)"));
    const QStringList eventLines = linesStarting(run.text, QStringLiteral("输入事件 "));
    ASSERT_EQ(eventLines.size(), 1);
    const QRegularExpressionMatch match = events.match(eventLines.first());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(eventLines.first());
    EXPECT_GE(match.captured(1).toInt(), 1);
    // The moves were sent once the first frame was reported: the first one
    // heard lies after it on the same clock.
    const double offsetMs = match.captured(3).toDouble();
    EXPECT_TRUE(std::isfinite(offsetMs));
    EXPECT_GE(offsetMs, 0.0);

    const MediaFacts facts = probeMedia(path);
    ASSERT_TRUE(facts.read);
    EXPECT_EQ(facts.streams, QStringList { QStringLiteral("video") });
    const double reported = reportedSeconds(run.text);
    EXPECT_GT(reported, 0.0) << qPrintable(run.text);
    expectLengthOfFrames(facts.seconds, reported);
}

TEST(PlatformProbes, RecordProbeSoundTracksAndAZeroLengthRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // How long each runs is the recording length's own table
    // (RecordingLengthFromTheCommandLine); here each ends with a whole file.
    const struct {
        QStringList arguments;
        QStringList streams;
    } cases[] = {
        { { "1", "--audio", "--mic" }, { "video", "audio", "audio" } },
        // Zero, negative or no number: stopped right after the first frame.
        { { "0" }, { "video" } },
        { { "-5" }, { "video" } },
        { { "soon" }, { "video" } },
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const QString path = dir.filePath(QStringLiteral("run-%1.mp4").arg(index++));
        const ProcessResult run = runKivrel(QStringList { "--record-probe", path } + c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 0) << run.out.constData();
        const bool sound = c.arguments.contains(QStringLiteral("--mic"));
        EXPECT_EQ(linesStarting(outText(run), QStringLiteral("结果 ok=1 ")).size(), 1) << run.out.constData();
        EXPECT_EQ(outText(run).contains(QStringLiteral(" 系统音频=1 麦克风=1 ")), sound)
            << run.out.constData();
        const MediaFacts facts = probeMedia(path);
        ASSERT_TRUE(facts.read);
        EXPECT_EQ(facts.streams, c.streams);
        // With sound the container also spans the audio tracks.
        if (!sound) {
            SCOPED_TRACE(run.out.constData());
            expectLengthOfFrames(facts.seconds, reportedSeconds(outText(run)));
        }
    }

    // A link planted at the output's name is replaced, never followed.
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    writeText(victim, "keep me\n");
    const QString linked = dir.filePath(QStringLiteral("linked.mp4"));
    ASSERT_TRUE(QFile::link(victim, linked));
    const ProcessResult run = runKivrel({ "--record-probe", linked, "0" });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me\n"));
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_TRUE(probeMedia(linked).read);
}

// The camera is FFmpeg's generated test pattern: the machine has no camera.
TEST(PlatformProbes, HardwareProbeWithTheTestPatternCamera)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("hw"));
    const ProcessResult run = runKivrel({ "--hw-probe", folder },
        { { QStringLiteral("KIVREL_CAMERA_INPUT"),
            QStringLiteral("lavfi:testsrc2=size=1280x720:rate=30") } });
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    const QString text = outText(run);
    EXPECT_TRUE(text.endsWith(QStringLiteral("ALL OK\n"))) << run.out.constData();
    EXPECT_EQ(linesStarting(text, QStringLiteral("FAIL ")), QStringList());
    static const QRegularExpression level(QStringLiteral(R"(^电平回调=(\d+) 最大电平=([\d.e+-]+)$)"));
    const QStringList levels = linesStarting(text, QStringLiteral("电平回调="));
    ASSERT_EQ(levels.size(), 1);
    const QRegularExpressionMatch match = level.match(levels.first());
    ASSERT_TRUE(match.hasMatch()) << qPrintable(levels.first());
    EXPECT_GT(match.captured(2).toDouble(), 0.0);
    for (const char* row : { "截图", "长截图", "录屏", "贴图剪贴板" })
        EXPECT_TRUE(text.contains(QStringLiteral("OK   %1热键被真实按键触发\n").arg(QString::fromUtf8(row))));

    const MediaFacts mic = probeMedia(folder + "/mic.mp4");
    ASSERT_TRUE(mic.read);
    EXPECT_EQ(mic.streams, (QStringList { QStringLiteral("video"), QStringLiteral("audio") }));
    const MediaFacts camera = probeMedia(folder + "/camera.mp4");
    ASSERT_TRUE(camera.read);
    EXPECT_EQ(camera.streams, QStringList { QStringLiteral("video") });
    EXPECT_GT(camera.seconds, 0.0);
}

// The seconds of the recording probe: a count beyond 2,147,483 s no longer
// wraps when turned into milliseconds.
TEST(PlatformProbes, RecordingLengthFromTheCommandLine)
{
    const struct {
        const char* seconds;
        qint64 ms;
    } cases[] = {
        { "3", 3000 }, { "0", 0 }, { "-5", 0 }, { "soon", 0 }, { "", 0 }, { "1.5", 0 },
        { "2147484", 2147484000LL }, { "2147483647", 2147483647000LL }, { "2147483648", 0 }, // beyond an int
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(kivrel::devtools::recordingMsFromSeconds(QString::fromUtf8(c.seconds)), c.ms);
    }
}

// The stand-in camera is read from the environment: FFmpeg's generated
// test patterns and V4L2 devices only, anything else refused with a reason.
TEST(PlatformProbes, CameraStandInFromTheEnvironment)
{
    const struct {
        const char* text;
        const char* format; // nullptr: refused
        const char* url;
        const char* why;
    } cases[] = {
        { "lavfi:testsrc2=size=1280x720:rate=30", "lavfi", "testsrc2=size=1280x720:rate=30", "" },
        { "lavfi:smptebars", "lavfi", "smptebars", "" },
        { "v4l2:/dev/video2", "video4linux2", "/dev/video2", "" },
        { "testsrc2", nullptr, nullptr,
            "KIVREL_CAMERA_INPUT 无效：应为 lavfi:<测试源> 或 v4l2:/dev/video<N>" },
        { "lavfi:", nullptr, nullptr, "KIVREL_CAMERA_INPUT 无效：应为 lavfi:<测试源> 或 v4l2:/dev/video<N>" },
        { "lavfi:movie=/etc/passwd", nullptr, nullptr,
            "KIVREL_CAMERA_INPUT 无效：lavfi 只接受单个测试源（testsrc2、smptebars、color 等）" },
        { "lavfi:testsrc2,format=gray", nullptr, nullptr,
            "KIVREL_CAMERA_INPUT 无效：lavfi 只接受单个测试源（testsrc2、smptebars、color 等）" },
        { "lavfi:testsrc2;[out]split", nullptr, nullptr,
            "KIVREL_CAMERA_INPUT 无效：lavfi 只接受单个测试源（testsrc2、smptebars、color 等）" },
        { "v4l2:/etc/passwd", nullptr, nullptr, "KIVREL_CAMERA_INPUT 无效：v4l2 的设备应为 /dev/video<N>" },
        { "v4l2:/dev/video0/../../etc/passwd", nullptr, nullptr,
            "KIVREL_CAMERA_INPUT 无效：v4l2 的设备应为 /dev/video<N>" },
        { "x11grab::0", nullptr, nullptr, "KIVREL_CAMERA_INPUT 无效：不认识的输入格式 x11grab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString why;
        const auto input = kivrel::devtools::cameraInputFromText(QString::fromUtf8(c.text), &why);
        EXPECT_EQ(why, QString::fromUtf8(c.why));
        ASSERT_EQ(input.has_value(), c.format != nullptr);
        if (!input)
            continue;
        EXPECT_EQ(input->format, QString::fromUtf8(c.format));
        EXPECT_EQ(input->url, QString::fromUtf8(c.url));
        // A generated pattern takes none of the camera's capture options.
        EXPECT_EQ(input->options.isEmpty(), input->format == QLatin1String("lavfi"));
    }
}

// Without a camera and without a stand-in the camera check fails, as a
// hardware probe should; a stand-in that cannot be used says why. Either
// way no other camera line follows.
TEST(PlatformProbes, HardwareProbeWithoutACamera)
{
    if (!QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System).isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* input; // nullptr: unset
        const char* detail;
    } cases[] = {
        { nullptr, "没有 /dev/video* 摄像头，也没有设置 KIVREL_CAMERA_INPUT" },
        { "v4l2:/dev/video7", "/dev/video7 不存在" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input ? c.input : "(unset)");
        QProcessEnvironment env = probeEnvironment();
        if (c.input)
            env.insert(QStringLiteral("KIVREL_CAMERA_INPUT"), QString::fromUtf8(c.input));
        else
            env.remove(QStringLiteral("KIVREL_CAMERA_INPUT"));
        const ProcessResult run = runProgram(builtProgram(QStringLiteral("kivrel")),
            { QStringLiteral("--hw-probe"), dir.filePath(QStringLiteral("hw")) },
            std::chrono::milliseconds(2 * kivrel::test::kHangGuardMs), env);
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, 1);
        const QString text = outText(run);
        EXPECT_TRUE(
            text.contains(QStringLiteral("FAIL 检测到摄像头设备  [%1]\n").arg(QString::fromUtf8(c.detail))))
            << run.out.constData();
        EXPECT_FALSE(text.contains(QStringLiteral("摄像头预览启动")));
        EXPECT_EQ(linesStarting(text, QStringLiteral("FAIL ")).size(), 1) << run.out.constData();
        EXPECT_TRUE(text.endsWith(QStringLiteral("SOME FAILED\n")));
    }
}
