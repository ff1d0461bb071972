// Real recordings of the test desktop: its screen (a window with a moving
// pattern), its PulseAudio null sink playing a tone (system audio) and its
// sine-wave microphone.
#include "DesktopActivity.h"
#include "MediaFixtures.h"
#include "RecordingScene.h"
#include "support/TestEnv.h"

#include "platform/HostClock.h"
#include "platform/ScreenCapturer.h"
#include "platform/ScreenRecorder.h"
#include "platform/linux/record/X11ScreenRecorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <csignal>

using namespace kivrel::platform;
using kivrel::test::MovingPattern;
using kivrel::test::probeFile;
using kivrel::test::TonePlayer;
using kivrel::test::toneStrength;
using kivrel::test::typicalToneStrength;

namespace {

bool haveDesktop()
{
    return kivrel::test::haveX11Display() && qEnvironmentVariableIsSet("PULSE_SERVER");
}

#define REQUIRE_DESKTOP()                                                                                    \
    if (!haveDesktop())                                                                                      \
    GTEST_SKIP() << "needs the test desktop (X11 and PulseAudio)"

// Waits for the recording's end and returns its result.
RecordResult waitFinished(QSignalSpy& spy, int timeoutMs = kivrel::test::kHangGuardMs)
{
    if (spy.isEmpty() && !spy.wait(timeoutMs))
        return RecordResult {};
    return spy.first().first().value<RecordResult>();
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(ScreenRecorder, RecordsScreenSystemAudioAndMicrophone)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.mp4"));
    MovingPattern pattern;
    TonePlayer tone(1000);
    ASSERT_TRUE(tone.started()) << "pacat did not start";
    spin(2500); // the idle null sink finishes its long block first

    auto recorder = createScreenRecorder();
    QSignalSpy started(recorder.get(), &IScreenRecorder::started);
    QSignalSpy finished(recorder.get(), &IScreenRecorder::finished);
    QSignalSpy levels(recorder.get(), &IScreenRecorder::micLevel);
    RecordOptions options;
    options.outputPath = path;
    options.systemAudio = true;
    options.microphone = true;
    options.showCursor = true;
    const double before = hostNowMs();
    QString error;
    ASSERT_TRUE(recorder->start(options, &error)) << error.toStdString();
    EXPECT_TRUE(recorder->isRecording());
    ASSERT_TRUE(started.wait(kivrel::test::kHangGuardMs));
    spin(3000);
    recorder->stop();
    const RecordResult result = waitFinished(finished);
    const double stoppedAt = hostNowMs(); // no frame can be later
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(finished.size(), 1);

    EXPECT_EQ(result.path, path);
    const QSize screenPixels = QGuiApplication::primaryScreen()->geometry().size()
        * QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(result.size, screenPixels);
    EXPECT_DOUBLE_EQ(result.scale, 1.0);
    EXPECT_TRUE(result.hasSystemAudio);
    EXPECT_TRUE(result.hasMicrophone);
    EXPECT_GT(result.firstFrameHostMs, before);
    EXPECT_LT(result.firstFrameHostMs, stoppedAt);
    // About three seconds: never longer than it really ran, from its first
    // frame to the stop (a busy machine may sleep longer than asked, and
    // drop frames at the end).
    EXPECT_GT(result.seconds, 0.0);
    EXPECT_LE(result.seconds, (stoppedAt - result.firstFrameHostMs) / 1000.0 + 0.1);
    EXPECT_TRUE(result.pauses.isEmpty());

    const auto probed = probeFile(path, 40);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, screenPixels);
    EXPECT_EQ(probed.h264Profile, 100); // High
    // The file's frames run as long as the result says.
    EXPECT_NEAR(probed.lastFrameSeconds, result.seconds, 1.0 / 30);
    // 30 fps at most; a busy machine drops frames rather than falling behind.
    EXPECT_LE(probed.videoFrames, int(probed.videoSeconds * 30) + 2);
    // The pattern moved: the first and a later frame differ.
    ASSERT_GE(probed.firstFrames.size(), 2);
    EXPECT_TRUE(probed.firstFramesMove()); // the pattern moved

    ASSERT_EQ(probed.audioStreams, 2);
    // Players list the tracks by their names (ffprobe shows the handler's).
    const auto tags = kivrel::test::probedAudioTags(path);
    ASSERT_EQ(tags.size(), 2) << "needs FFmpeg's ffprobe tool";
    EXPECT_EQ(tags[0].value(QStringLiteral("handler_name")), QStringLiteral("System audio"));
    EXPECT_EQ(tags[1].value(QStringLiteral("handler_name")), QStringLiteral("Microphone"));
    // Both tracks end with the last frame (which lasts 1/30 s).
    EXPECT_NEAR(probed.audioSeconds, probed.lastFrameSeconds + 1.0 / 30, 0.15);
    // Track 0 is the system audio with the played tone, track 1 the
    // microphone's 440 Hz sine.
    EXPECT_GT(typicalToneStrength(path, 0, 1000, 0.5, 2.5), 0.5);
    EXPECT_LT(typicalToneStrength(path, 0, 440, 0.5, 2.5), 0.1);
    EXPECT_GT(typicalToneStrength(path, 1, 440, 0.5, 2.5), 0.5);

    // The test microphone is a sine with an RMS of 0.5 (-6 dB): level 1.
    // It hands over its samples in blocks of two seconds, so the level comes
    // about once a block (a block's first chunk may start in silence); never
    // more than ten a second of the time it ran.
    ASSERT_GE(levels.size(), 1);
    EXPECT_LE(levels.size(), (stoppedAt - before) / 100 + 6);
    for (const QList<QVariant>& level : levels)
        EXPECT_GT(level.first().toDouble(), 0.85);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// A desktop that stands still costs next to nothing: ten seconds of the
// test desktop at rest make at most a tenth of the file that ten seconds of
// it at work make (a page typed into and scrolled, a window dragged), and
// its frames go to the encoder again without a colour conversion. (With an
// average bit rate both files were the same size.)
TEST(ScreenRecorder, StillDesktopCostsATenthOfABusyOne)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    const auto record = [&](const QString& name, RecordingStats* stats) -> qint64 {
        X11ScreenRecorder recorder;
        QSignalSpy started(&recorder, &IScreenRecorder::started);
        QSignalSpy finished(&recorder, &IScreenRecorder::finished);
        RecordOptions options;
        options.outputPath = dir.filePath(name);
        options.fps = 30;
        QString error;
        if (!recorder.start(options, &error) || !started.wait(kivrel::test::kHangGuardMs)) {
            ADD_FAILURE() << error.toStdString();
            return -1;
        }
        spin(10000);
        *stats = recorder.stats();
        recorder.stop();
        const RecordResult result = waitFinished(finished);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return QFileInfo(options.outputPath).size();
    };
    RecordingStats stillStats;
    const qint64 still = record(QStringLiteral("still.mp4"), &stillStats);
    kivrel::test::DesktopActivity desktop(QGuiApplication::primaryScreen()->geometry());
    ASSERT_TRUE(desktop.ready()) << "the page did not get the keyboard focus";
    desktop.start();
    RecordingStats busyStats;
    const qint64 busy = record(QStringLiteral("busy.mp4"), &busyStats);
    desktop.stop();
    ASSERT_GT(still, 0);
    ASSERT_GT(desktop.steps(), 0);
    EXPECT_LE(still * 10, busy) << "still " << still << " bytes, busy " << busy << " bytes";
    std::printf(
        "still %lld bytes, busy %lld bytes\n", static_cast<long long>(still), static_cast<long long>(busy));
    EXPECT_GT(stillStats.framesUnchanged, stillStats.framesWritten / 2)
        << stillStats.framesUnchanged << " of " << stillStats.framesWritten;
}

TEST(ScreenRecorder, PauseAndResumeCutThePausedTime)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paused.mp4"));
    auto recorder = createScreenRecorder();
    QSignalSpy started(recorder.get(), &IScreenRecorder::started);
    QSignalSpy finished(recorder.get(), &IScreenRecorder::finished);
    QSignalSpy levels(recorder.get(), &IScreenRecorder::micLevel);
    RecordOptions options;
    options.outputPath = path;
    options.microphone = true;
    options.fps = 120; // clamped to 60
    QString error;
    ASSERT_TRUE(recorder->start(options, &error)) << error.toStdString();
    ASSERT_TRUE(started.wait(kivrel::test::kHangGuardMs));
    spin(1000);
    // The times asked are bracketed: a busy machine may put this thread
    // aside between any two lines.
    const double beforePause = hostNowMs();
    recorder->pause();
    const double pausedAt = hostNowMs();
    recorder->pause(); // one pause
    EXPECT_TRUE(recorder->isPaused());
    spin(100);
    const auto levelsBeforeMute = levels.size();
    recorder->setMicrophoneMuted(true);
    spin(1400);
    EXPECT_LE(levels.size(), levelsBeforeMute + 1); // muted and paused: no level
    recorder->setMicrophoneMuted(false);
    const double beforeResume = hostNowMs();
    recorder->resume();
    const double resumedAt = hostNowMs();
    EXPECT_FALSE(recorder->isPaused());
    spin(1000);
    recorder->stop();
    recorder->stop(); // a second stop changes nothing
    const RecordResult result = waitFinished(finished);
    const double stoppedAt = hostNowMs(); // no frame can be later
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.pauses.size(), 1);
    const double pausedSeconds = (result.pauses.first().second - result.pauses.first().first) / 1000.0;
    // About 1.5 s paused and 2 s recorded, measured as the test really ran
    // (a busy machine may sleep longer than asked).
    EXPECT_GE(pausedSeconds, (beforeResume - pausedAt) / 1000.0);
    EXPECT_LE(pausedSeconds, (resumedAt - beforePause) / 1000.0);
    EXPECT_GT(result.seconds, 0.0);
    EXPECT_LE(result.seconds, (stoppedAt - result.firstFrameHostMs) / 1000.0 - pausedSeconds + 0.1);
    const auto probed = probeFile(path);
    EXPECT_NEAR(probed.lastFrameSeconds, result.seconds, 1.0 / 60);
    EXPECT_EQ(probed.audioStreams, 1);
    // The audio keeps no paused stretch either, and ends with the last
    // frame (which lasts 1/60 s).
    EXPECT_NEAR(probed.audioSeconds, probed.lastFrameSeconds + 1.0 / 60, 0.15);
    // The microphone hands over two seconds at a time, ahead of the clock:
    // what it gave during the pause for after it is kept, before and after.
    const double resumedInFile = (result.pauses.first().first - result.firstFrameHostMs) / 1000.0;
    EXPECT_GT(typicalToneStrength(path, 0, 440, 0.1, resumedInFile - 0.1), 0.5);
    EXPECT_GT(typicalToneStrength(path, 0, 440, resumedInFile + 0.1, result.seconds - 0.1), 0.5);
    spin(200);
    EXPECT_EQ(finished.size(), 1);
}

TEST(ScreenRecorder, RegionAtDevicePixelRatioTwo)
{
    REQUIRE_DESKTOP();
    const auto dense = kivrel::test::runWithDenseRightMonitor();
    if (dense == kivrel::test::DenseMonitor::Missing)
        GTEST_SKIP() << "needs the RIGHT monitor of the test desktop";
    if (dense == kivrel::test::DenseMonitor::RanInChild)
        return;
    // Display ids are those the screen capturer reports.
    const quint32 rightId = kivrel::test::capturedDisplayNamed(QStringLiteral("RIGHT")).displayId;
    ASSERT_NE(rightId, 0u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("region.mp4"));
    auto recorder = createScreenRecorder();
    QSignalSpy started(recorder.get(), &IScreenRecorder::started);
    QSignalSpy finished(recorder.get(), &IScreenRecorder::finished);
    RecordOptions options;
    options.displayId = rightId;
    options.outputPath = path;
    options.region = QRect(100, 50, 101, 51);
    options.fps = 3; // clamped to 5
    QString error;
    ASSERT_TRUE(recorder->start(options, &error)) << error.toStdString();
    ASSERT_TRUE(started.wait(kivrel::test::kHangGuardMs));
    spin(1200);
    recorder->stop();
    const RecordResult result = waitFinished(finished);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_DOUBLE_EQ(result.scale, 2.0);
    EXPECT_EQ(result.size, QSize(202, 102));
    const auto probed = probeFile(path);
    EXPECT_EQ(probed.codedSize, QSize(202, 102));
}

TEST(ScreenRecorder, RefusalsAndStopDuringStartUp)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier recording");
    }
    auto recorder = createScreenRecorder();
    QSignalSpy finished(recorder.get(), &IScreenRecorder::finished);
    QString error;
    EXPECT_FALSE(recorder->start(RecordOptions {}, &error));
    EXPECT_EQ(error, QStringLiteral("没有输出路径"));

    RecordOptions options;
    options.outputPath = path;
    options.systemAudio = true;
    ASSERT_TRUE(recorder->start(options, &error));
    EXPECT_FALSE(recorder->start(options, &error));
    EXPECT_EQ(error, QStringLiteral("已经在录制中"));
    recorder->stop(); // before any frame: everything started is stopped
    EXPECT_FALSE(recorder->start(options, &error)); // still finishing
    const RecordResult result = waitFinished(finished);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(recorder->isRecording());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an earlier recording"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// An output that cannot be created ends the recording by itself, with the
// reason, without ever reporting that it began, and leaves nothing behind
// (the encoder opens while the grabbers set up, not before the start
// returns).
TEST(ScreenRecorder, OutputThatCannotBeCreatedFailsTheStart)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.mp4")));
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        { "missing folder", dir.filePath(QStringLiteral("missing/out.mp4")) },
        { "a folder in the way", dir.filePath(QStringLiteral("taken.mp4/x/out.mp4")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = createScreenRecorder();
        QSignalSpy finished(recorder.get(), &IScreenRecorder::finished);
        QSignalSpy started(recorder.get(), &IScreenRecorder::started);
        RecordOptions options;
        options.outputPath = c.path;
        options.systemAudio = false;
        QString error;
        if (recorder->start(options, &error)) {
            const RecordResult result = waitFinished(finished);
            ASSERT_EQ(finished.size(), 1);
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.kept);
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_TRUE(started.isEmpty());
            EXPECT_FALSE(recorder->isRecording());
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { QStringLiteral("taken.mp4") });
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("taken.mp4"))).isEmpty());
    }
}

// What is readied before the start serves only a start with the same
// pixels: a start elsewhere records its own region, never the prepared one,
// and a recorder given up after preparing goes quietly.
TEST(ScreenRecorder, PreparedStartRecordsItsOwnRegion)
{
    REQUIRE_DESKTOP();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect display = screen->geometry();
    QWidget red;
    red.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    red.setStyleSheet(QStringLiteral("background: #e01010"));
    red.setGeometry(QRect(display.topLeft() + QPoint(300, 200), QSize(200, 120)));
    red.show();
    spin(400);
    const QRect onRed(300, 200, 160, 96); // points of the display
    const QRect elsewhere(700, 500, 64, 48);
    const struct {
        const char* name;
        QRect prepared; // empty: not prepared
        QRect recorded;
        bool prepareTwice;
    } cases[] = {
        { "prepared for the same region", onRed, onRed, false },
        { "prepared for another region", elsewhere, onRed, false },
        { "prepared for the whole display", QRect(), onRed, true },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("prepared.mp4"));
        X11ScreenRecorder recorder;
        QSignalSpy started(&recorder, &IScreenRecorder::started);
        QSignalSpy finished(&recorder, &IScreenRecorder::finished);
        RecordOptions options;
        options.region = c.prepared;
        recorder.prepare(options);
        if (c.prepareTwice)
            recorder.prepare(options);
        spin(300);
        options.region = c.recorded;
        options.outputPath = path;
        QString error;
        ASSERT_TRUE(recorder.start(options, &error)) << error.toStdString();
        ASSERT_TRUE(started.wait(kivrel::test::kHangGuardMs));
        spin(400);
        recorder.stop();
        const RecordResult result = waitFinished(finished);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QSize pixels = c.recorded.size() * screen->devicePixelRatio();
        EXPECT_EQ(result.size, pixels);
        const auto probed = probeFile(path);
        ASSERT_FALSE(probed.firstFrames.isEmpty());
        EXPECT_EQ(probed.codedSize, pixels);
        const QColor middle = probed.firstFrames.first().pixelColor(pixels.width() / 2, pixels.height() / 2);
        EXPECT_GT(middle.red(), 180);
        EXPECT_LT(middle.green(), 60);
        QFile::remove(path);
    }
    // Prepared, then given up without a start.
    auto unused = std::make_unique<X11ScreenRecorder>();
    unused->prepare(RecordOptions {});
    unused.reset();
}

TEST(ScreenRecorder, DestroyedWhileRecordingEmitsNothing)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    auto recorder = std::make_unique<X11ScreenRecorder>();
    int finishedCount = 0;
    QObject::connect(recorder.get(), &IScreenRecorder::finished, [&] { ++finishedCount; });
    RecordOptions options;
    options.outputPath = dir.filePath(QStringLiteral("gone.mp4"));
    QString error;
    ASSERT_TRUE(recorder->start(options, &error));
    spin(500);
    recorder.reset();
    spin(300);
    EXPECT_EQ(finishedCount, 0);
}

TEST(ScreenRecorder, KilledRecordingPlaysUpToNearTheKill)
{
    REQUIRE_DESKTOP();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("killed.mp4"));
    QProcess process;
    QElapsedTimer sinceStart; // the recording cannot be older than its process
    sinceStart.start();
    process.start(kivrel::test::builtProgram(QStringLiteral("record_until_killed")), { path });
    ASSERT_TRUE(process.waitForStarted(kivrel::test::kHangGuardMs));
    ASSERT_TRUE(process.waitForReadyRead(kivrel::test::kHangGuardMs))
        << process.readAllStandardError().toStdString();
    ASSERT_TRUE(process.readAllStandardOutput().contains("started"));
    const QString partial = path + QStringLiteral(".tmp");
    // Killed once three seconds are on disk, however long a busy machine
    // takes to put them there.
    spin(3000);
    while (probeFile(partial).videoSeconds <= 3.0 && sinceStart.elapsed() < kivrel::test::kHangGuardMs)
        spin(500);
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    const double ranSeconds = sinceStart.elapsed() / 1000.0;
    ASSERT_TRUE(process.waitForFinished(kivrel::test::kHangGuardMs));

    EXPECT_FALSE(QFile::exists(path)); // only a complete recording takes the name
    ASSERT_TRUE(QFile::exists(partial));
    const auto probed = probeFile(partial);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.h264Profile, 100);
    // A fragment closes every second: about that much is lost, plus what
    // was still in the encoder; what was on disk stays.
    EXPECT_GT(probed.videoSeconds, 3.0);
    EXPECT_LE(probed.videoSeconds, ranSeconds + 0.5);
    EXPECT_EQ(probed.audioStreams, 2);
    EXPECT_GT(typicalToneStrength(partial, 1, 440, 0.5, 2.0), 0.5);
}
