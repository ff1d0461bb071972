// Real recordings on the test desktop through the recording controller: its
// screen (a moving pattern), its PulseAudio (a tone into the null sink and
// the 440 Hz sine microphone), a lavfi camera, XTest input and AT-SPI focus.
// The outputs are read back with FFmpeg, Qt's GIF reader and the package
// reader.
#include "MediaFixtures.h"
#include "RecordingScene.h"
#include "TestWindowProcess.h"
#include "support/FileSizeLimit.h"
#include "support/FullFolder.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include "platform/CameraRecorder.h"
#include "platform/HostClock.h"
#include "platform/InputMonitor.h"
#include "platform/ScreenCapturer.h"
#include "platform/WindowController.h"
#include "platform/linux/record/FfmpegCameraRecorder.h"
#include "record/session/RecordController.h"
#include "record/session/RecordFolders.h"
#include "record/ui/CameraBubble.h"
#include "record/ui/LiveEffectsOverlay.h"
#include "record/ui/RecordToolbar.h"
#include "record/ui/RegionMarker.h"
#include "ui/BusyCard.h"
#include "video/AutoZoom.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineF>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace kivrel {
namespace {

using test::pumpEvents;
using test::waitUntil;
using State = RecordController::State;

bool haveDesktop()
{
    return test::haveX11Display() && qEnvironmentVariableIsSet("PULSE_SERVER");
}

#define REQUIRE_DESKTOP()                                                                                    \
    if (!haveDesktop())                                                                                      \
    GTEST_SKIP() << "needs the test desktop (X11 and PulseAudio)"

platform::DisplayInfo mainDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return { 0, screen->name(), screen->geometry(), screen->devicePixelRatio(), true };
}

unsigned modeOf(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A GIF as Qt's reader plays it: its frames, their delays, the first
// frame and the last.
struct GifPlayback {
    QByteArray format;
    QSize size;
    int frames = 0;
    qint64 playMs = 0;
    int longestDelayMs = 0;
    QImage first;
    QImage later;
};

GifPlayback playGif(const QString& path)
{
    GifPlayback played;
    QImageReader gif(path);
    played.format = gif.format();
    played.size = gif.size();
    while (gif.canRead()) {
        const QImage frame = gif.read();
        if (frame.isNull())
            break;
        (played.frames == 0 ? played.first : played.later) = frame;
        played.playMs += gif.nextImageDelay();
        played.longestDelayMs = std::max(played.longestDelayMs, gif.nextImageDelay());
        ++played.frames;
    }
    return played;
}

// A recorder that accepts the start and then never says anything: a
// stand-in for a platform recorder that hangs, which the desktop cannot be
// made to do on purpose.
class SilentRecorder final : public platform::IScreenRecorder {
public:
    bool refuse = false;
    int stops = 0;
    bool start(const platform::RecordOptions& options, QString* error) override
    {
        if (refuse) {
            *error = QStringLiteral("已经在录制中");
            return false;
        }
        QFile(options.outputPath).open(QIODevice::WriteOnly); // the file it began
        m_recording = true;
        return true;
    }
    void stop() override { ++stops; }
    bool isRecording() const override { return m_recording; }
    void pause() override { }
    void resume() override { }
    bool isPaused() const override { return false; }
    bool microphoneAuthorized() const override { return true; }
    void requestMicrophoneAccess(std::function<void(bool)> done) override { done(true); }

private:
    bool m_recording = false;
};

// Types "secret", the word no recorded file may hold.
void typeSecret(test::XTestInput& input)
{
    for (const char* key : { "s", "e", "c", "r", "e", "t" })
        input.tapKey(QString::fromLatin1(key));
    pumpEvents(300);
}

// The recorded keys ("kd K", "ku CTRL", ...) in order; fails when any letter of
// the typed secret is among them.
QStringList recordedKeysWithoutSecrets(const record::InputStore& store)
{
    QStringList keys;
    for (const record::InputEvent& e : std::as_const(store.keys)) {
        keys.append(e.code + QLatin1Char(' ') + e.keyName.toUpper());
        for (const char* secret : { "S", "E", "C", "R", "T" })
            EXPECT_NE(e.keyName.toUpper(), QLatin1String(secret)) << "a typed secret was recorded";
    }
    return keys;
}

// Ctrl+K as the tests type it, key by key.
const QStringList kShortcutKeys = { QStringLiteral("kd CTRL"), QStringLiteral("kd K"), QStringLiteral("ku K"),
    QStringLiteral("ku CTRL") };

class RecordSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        recordsDir = dir.filePath(QStringLiteral("records"));
        windows = platform::createWindowController();
    }

    void TearDown() override
    {
        controller.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A controller whose save answers come from `answers` (empty once used
    // up: a cancelled save).
    RecordController* make(RecordController::Services services = {})
    {
        services.recordsDir = recordsDir;
        services.savePathProvider = [this](const QString& suggested, const QString& extension) {
            suggestions.append(suggested);
            extensions.append(extension);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        controller = std::make_unique<RecordController>(nullptr, windows.get(), std::move(services));
        saved = std::make_unique<QSignalSpy>(controller.get(), &RecordController::saved);
        failed = std::make_unique<QSignalSpy>(controller.get(), &RecordController::failed);
        finished = std::make_unique<QSignalSpy>(controller.get(), &RecordController::finished);
        edits = std::make_unique<QSignalSpy>(controller.get(), &RecordController::editRequested);
        return controller.get();
    }

    static record::RecordRequest request(
        record::RecordKind kind, record::RecordMode mode, const QRect& region)
    {
        record::RecordRequest r;
        r.region = region;
        r.kind = kind;
        r.mode = mode;
        r.prefs.microphone = false;
        r.prefs.systemAudio = false;
        r.prefs.clickEffect = false;
        r.prefs.keyCaptions = false;
        return r;
    }

    // A window of the application's own at `geometry`, on screen; false
    // when it never shows.
    static bool showOwnWindow(QWidget& window, const QRect& geometry)
    {
        window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.setGeometry(geometry);
        window.show();
        return waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    }

    QRect regionOnMain(int x, int y, int w, int h) const
    {
        return QRect(mainDisplay().geometry.topLeft() + QPoint(x, y), QSize(w, h));
    }

    bool reach(int state)
    {
        return waitUntil([&] { return controller->state() == state; });
    }

    // Records for about `ms` of recorded time, counted by the controller's
    // own clock (a busy machine may sleep longer than asked).
    void recordFor(qint64 ms)
    {
        const qint64 until = controller->elapsedMs() + ms;
        waitUntil([&] { return controller->elapsedMs() >= until; });
    }

    // A GIF plays at least as long as the clock counted and no longer than
    // the whole time from the start to the stop; each frame's delay may lose
    // up to one 10 ms step to rounding, and the last frame may be cut.
    static void expectPlaysAsRecorded(const GifPlayback& played, qint64 recordedMs, double sinceBeginMs)
    {
        const double slack = played.frames * 10.0 + played.longestDelayMs;
        EXPECT_GE(double(played.playMs), double(recordedMs) - slack);
        EXPECT_LE(double(played.playMs), sinceBeginMs + slack);
    }

    // The first failure reported, for an assertion's message.
    std::string firstFailure() const
    {
        return failed->isEmpty() ? std::string() : failed->first().first().toString().toStdString();
    }

    bool done()
    {
        return waitUntil([&] { return !finished->isEmpty(); });
    }

    // Once the focus is heard out of the password field: Ctrl+K, then the
    // stop; false when either never came.
    bool shortcutOutsideTheFieldThenStop(const platform::ISecretFocus* secrets, test::XTestInput& input)
    {
        if (!waitUntil([&] { return !secrets->secretAt(platform::hostNowMs()); }))
            return false;
        pumpEvents(100);
        input.tapKey(QStringLiteral("k"), { QStringLiteral("Control_L") });
        pumpEvents(300);
        controller->stopAndSave();
        return done();
    }

    // A quick MP4 recording of a small region that has begun; null when it
    // did not.
    RecordController* recordingSmallQuickVideo()
    {
        RecordController* session = make();
        session->begin(
            request(record::RecordKind::Video, record::RecordMode::Quick, regionOnMain(40, 40, 320, 240)),
            mainDisplay(), true);
        return reach(State::Recording) ? session : nullptr;
    }

    QTemporaryDir dir;
    QString recordsDir;
    std::unique_ptr<platform::IWindowController> windows;
    std::unique_ptr<RecordController> controller;
    std::unique_ptr<QSignalSpy> saved, failed, finished, edits;
    QStringList answers;
    QStringList suggestions;
    QStringList extensions;
};

TEST_F(RecordSessionTest, QuickVideoIsSavedWithItsPauseCutBothTonesAndNoFolderLeft)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    test::TonePlayer tone(1000);
    ASSERT_TRUE(tone.started()) << "pacat did not start";
    pumpEvents(2500); // the idle null sink finishes its long block first

    RecordController* session = make();
    const QRect region = regionOnMain(160, 120, 640, 360);
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Quick, region);
    r.prefs.microphone = true;
    r.prefs.systemAudio = true;
    const QString target = dir.filePath(QStringLiteral("out/clip")); // no suffix, folder missing
    answers = { target };
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    const double seenRecording = platform::hostNowMs();
    const QString folder = session->workFolder();
    EXPECT_EQ(modeOf(folder), 0700u);
    // X11 records whatever lies over the region: the marker and the toolbar
    // stay outside it.
    ASSERT_TRUE(session->toolbarForTest() && session->markerForTest());
    EXPECT_FALSE(session->toolbarForTest()->frameGeometry().intersects(region));
    ui::RegionMarker* marker = session->markerForTest();
    EXPECT_FALSE(marker->frameShape().translated(marker->geometry().topLeft()).intersects(region));
    pumpEvents(300);
    QDir().mkpath(QStringLiteral(KIVREL_SHOTS_DIR "/recording"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral(KIVREL_SHOTS_DIR "/recording/quick-recording.png"));
    QSignalSpy results(session->recorderForTest(), &platform::IScreenRecorder::finished);
    recordFor(1200);
    // The commands' times are bracketed: a busy machine may put this thread
    // aside between any two lines.
    const double beforePause = platform::hostNowMs();
    session->togglePause();
    const double afterPause = platform::hostNowMs();
    EXPECT_EQ(session->state(), State::Paused);
    const qint64 frozen = session->elapsedMs();
    pumpEvents(700);
    EXPECT_EQ(session->elapsedMs(), frozen); // the clock stands still while paused
    const double beforeResume = platform::hostNowMs();
    session->togglePause();
    const double afterResume = platform::hostNowMs();
    recordFor(900);
    const double beforeStop = platform::hostNowMs();
    session->stopAndSave();
    const double afterStop = platform::hostNowMs();
    const qint64 recordedMs = session->elapsedMs();
    ASSERT_TRUE(done());

    ASSERT_EQ(saved->size(), 1);
    EXPECT_TRUE(failed->isEmpty()) << firstFailure();
    const QString path = saved->first().first().toString();
    EXPECT_EQ(path, target + QStringLiteral(".mp4"));
    EXPECT_EQ(extensions, QStringList { QStringLiteral("mp4") });
    EXPECT_TRUE(suggestions.first().endsWith(QStringLiteral(".mp4")));
    EXPECT_EQ(finished->size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(entriesOf(recordsDir).isEmpty());

    const test::ProbedFile probed = test::probeFile(path, 40);
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, region.size() * mainDisplay().devicePixelRatio);
    // As long as it was recorded, the pause left out, within two frames.
    ASSERT_EQ(results.size(), 1);
    const double first = results.first().first().value<platform::RecordResult>().firstFrameHostMs;
    const double fileSeconds = probed.lastFrameSeconds + 1.0 / 30;
    const double frame = 1.0 / 30;
    EXPECT_GE(fileSeconds, ((beforeStop - first) - (afterResume - beforePause)) / 1000.0 - 2 * frame);
    EXPECT_LE(fileSeconds, ((afterStop - first) - (beforeResume - afterPause)) / 1000.0 + 2 * frame);
    // The toolbar's clock starts when the first frame is reported, a moment
    // after it was taken, and stands still while paused: bracketed the same
    // way, it never shows more than the file holds. It counts whole
    // milliseconds of each of its two runs, before the pause and after it:
    // up to two short of the time it ran.
    EXPECT_LE(recordedMs, (afterStop - first) - (beforeResume - afterPause) + 1.0);
    EXPECT_GE(recordedMs, (beforeStop - seenRecording) - (afterResume - beforePause) - 2.0);
    EXPECT_GE(fileSeconds, recordedMs / 1000.0 - 2 * frame);
    ASSERT_GE(probed.firstFrames.size(), 2);
    EXPECT_TRUE(probed.firstFramesMove()); // the pattern moved
    ASSERT_EQ(probed.audioStreams, 2);
    EXPECT_GT(test::typicalToneStrength(path, 0, 1000, 0.3, 1.8), 0.5);
    EXPECT_GT(test::typicalToneStrength(path, 1, 440, 0.3, 1.8), 0.5);
}

TEST_F(RecordSessionTest, RegionOnADoubleDensityMonitorIsRecordedInItsPixels)
{
    REQUIRE_DESKTOP();
    const auto dense = kivrel::test::runWithDenseRightMonitor();
    if (dense == kivrel::test::DenseMonitor::Missing)
        GTEST_SKIP() << "needs the RIGHT monitor of the test desktop";
    if (dense == kivrel::test::DenseMonitor::RanInChild)
        return;
    // The recorder knows displays by the ids the screen capturer reports.
    const platform::CapturedDisplay d = test::capturedDisplayNamed(QStringLiteral("RIGHT"));
    const platform::DisplayInfo display { d.displayId, d.name, d.geometry, d.devicePixelRatio, d.primary };
    ASSERT_EQ(display.devicePixelRatio, 2.0);
    test::MovingPattern pattern(display.geometry);
    const QRect region(display.geometry.topLeft() + QPoint(100, 80), QSize(400, 250));
    answers = { dir.filePath(QStringLiteral("dense.mp4")) };
    RecordController* session = make();
    session->begin(request(record::RecordKind::Video, record::RecordMode::Quick, region), display, true);
    ASSERT_TRUE(reach(State::Recording));
    EXPECT_FALSE(session->toolbarForTest()->frameGeometry().intersects(region));
    recordFor(600);
    session->stopAndSave();
    ASSERT_TRUE(done());
    ASSERT_EQ(saved->size(), 1);
    const test::ProbedFile probed = test::probeFile(saved->first().first().toString());
    ASSERT_TRUE(probed.ok);
    EXPECT_EQ(probed.codedSize, region.size() * 2);
}

TEST_F(RecordSessionTest, GifRoadConvertsWithProgressAndWritesNoInputFilesEvenInEditMode)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    RecordController* session = make();
    const QRect region = regionOnMain(100, 100, 480, 270);
    record::RecordRequest r = request(record::RecordKind::Gif, record::RecordMode::Edit, region);
    r.prefs.clickEffect = true;
    const QString target = dir.filePath(QStringLiteral("moving.gif"));
    answers = { target };
    const double beforeBegin = platform::hostNowMs();
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    const QString folder = session->workFolder();
    recordFor(1500);
    session->stopAndSave();
    const double afterStop = platform::hostNowMs();
    const qint64 recordedMs = session->elapsedMs();
    bool cardSeen = false;
    ASSERT_TRUE(waitUntil([&] {
        if (ui::BusyCard* card = session->busyCardForTest()) {
            cardSeen = cardSeen || card->isVisible();
            // No input files nor package on this road.
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/mouse.json")));
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/recording.kivrel")));
        }
        return !finished->isEmpty();
    }));
    EXPECT_TRUE(cardSeen);
    ASSERT_EQ(saved->size(), 1) << firstFailure();
    EXPECT_EQ(saved->first().first().toString(), target);
    EXPECT_EQ(extensions, QStringList { QStringLiteral("gif") });
    EXPECT_FALSE(QFileInfo::exists(folder));

    const GifPlayback played = playGif(target);
    EXPECT_EQ(played.format, QByteArray("gif"));
    EXPECT_EQ(played.size, region.size() * mainDisplay().devicePixelRatio);
    EXPECT_GT(played.frames, 5);
    EXPECT_NE(played.first, played.later);
    expectPlaysAsRecorded(played, recordedMs, afterStop - beforeBegin);
}

TEST_F(RecordSessionTest, EditRoadWritesInputCameraAndPackageAndKeepsTypedSecretsOut)
{
    REQUIRE_DESKTOP();
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QRect screen = mainDisplay().geometry;
    // The pattern moves beside the form, not over it (it stays on top).
    test::MovingPattern pattern(QRect(screen.topLeft() + QPoint(720, 0), QSize(180, 600)));
    test::TestWindowProcess window({ QStringLiteral("Secret Form"), QString::number(screen.x() + 200),
        QString::number(screen.y() + 150), QStringLiteral("guide") });
    ASSERT_TRUE(window.isReady());
    const QPoint origin = input.windowOrigin(window.windowId());
    const QPoint saveButton = origin + QPoint(100, 60);
    const QPoint passwordField = origin + QPoint(200, 135);

    platform::CameraInput lavfi;
    lavfi.format = QStringLiteral("lavfi");
    lavfi.url = QStringLiteral("testsrc2=size=640x360:rate=30,realtime");
    lavfi.options.clear();
    auto camera = std::make_unique<platform::FfmpegCameraRecorder>(nullptr, lavfi);
    QString error;
    ASSERT_TRUE(camera->startPreview(&error)) << error.toStdString();
    QSignalSpy cameraDone(camera.get(), &platform::ICameraRecorder::recordingFinished);

    // The live preview the record panel showed, handed over as the
    // application does.
    auto* bubble = new ui::CameraBubble(nullptr);
    QObject::connect(
        camera.get(), &platform::ICameraRecorder::previewFrame, bubble, &ui::CameraBubble::setFrame);
    bubble->placeInRegion(QRect(screen.topLeft(), QSize(900, 600)), screen);
    bubble->show();
    RecordController::Services services;
    services.cameraRecorder = std::move(camera);
    services.cameraBubble = bubble;
    // The desktop's own focus watcher; the test waits on it instead of
    // guessing how long the accessibility bus takes to tell.
    services.secretFocus = platform::createSecretFocus();
    const platform::ISecretFocus* secrets = services.secretFocus.get();
    // The monitor's own stamps of the K key.
    services.inputMonitor = platform::createInputMonitor();
    QList<double> kDownStamps;
    QObject stamps;
    QObject::connect(services.inputMonitor.get(), &platform::IInputMonitor::eventRecorded, &stamps,
        [&kDownStamps](const platform::InputEventRecord& e) {
            if (e.kind == platform::InputEventRecord::KeyDown && e.qtKey == Qt::Key_K)
                kDownStamps.append(e.hostMs);
        });
    RecordController* session = make(std::move(services));
    QSignalSpy results(session->recorderForTest(), &platform::IScreenRecorder::finished);
    const QRect region(screen.topLeft() + QPoint(0, 0), QSize(900, 600));
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Edit, region);
    r.prefs.camera = true;
    r.prefs.clickEffect = true;
    r.prefs.keyCaptions = true;
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    pumpEvents(400);
    // The bubble is composed later from camera.mp4: out of the picture.
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_FALSE(bubble->frameGeometry().intersects(region));
    EXPECT_FALSE(session->toolbarForTest()->frameGeometry().intersects(region));
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/recording");
    QDir().mkpath(shots);
    QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/edit-recording.png"));

    // Each click's time is bracketed: sent after the first, processed by
    // the server before the second.
    QList<QPair<double, double>> clickTimes;
    for (const QPoint& at : { saveButton, saveButton + QPoint(300, 200) }) {
        input.moveTo(at);
        pumpEvents(100);
        const double sent = platform::hostNowMs();
        input.click(at);
        clickTimes.append({ sent, platform::hostNowMs() });
        pumpEvents(300);
    }
    // The clicks may have moved the focus out of the form's password field:
    // the shortcut is typed once that has been heard.
    ASSERT_TRUE(waitUntil([&] { return !secrets->secretAt(platform::hostNowMs()); }));
    pumpEvents(100);
    input.tapKey(QStringLiteral("k"), { QStringLiteral("Control_L") });
    // The watch dates a password field's focus back a little before it
    // heard of it (the key that moved the focus there may go with it): the
    // field is entered once the shortcut lies well before that, however
    // late a busy machine delivers the key.
    ASSERT_TRUE(waitUntil([&] { return !kDownStamps.isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return platform::hostNowMs() > kDownStamps.first() + 1000; }));
    input.click(passwordField);
    ASSERT_TRUE(waitUntil([&] { return secrets->secretAt(platform::hostNowMs()); }))
        << "the password field's focus was never heard";
    typeSecret(input);
    input.click(saveButton); // the focus leaves the password field
    ASSERT_TRUE(shortcutOutsideTheFieldThenStop(secrets, input));
    ASSERT_EQ(edits->size(), 1) << firstFailure();
    ASSERT_EQ(results.size(), 1);
    ASSERT_EQ(cameraDone.size(), 1);
    const auto result = results.first().first().value<platform::RecordResult>();
    const auto payload = edits->first().first().value<RecordController::EditPayload>();
    const QString folder = QFileInfo(payload.videoPath).absolutePath();

    // The camera's offset is its first frame's distance from the screen's.
    const double cameraFirst = cameraDone.first().at(2).toDouble();
    EXPECT_FALSE(payload.cameraPath.isEmpty());
    EXPECT_DOUBLE_EQ(payload.input.co, cameraFirst - result.firstFrameHostMs);
    EXPECT_EQ(payload.videoSize, result.size);
    EXPECT_DOUBLE_EQ(payload.durationSec, result.seconds);

    // Each click within 20 ms of its XTest send.
    record::InputStore store;
    ASSERT_TRUE(record::readInputStore(payload.mousePath, payload.keyPath, &store, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(store.co, payload.input.co);
    QList<double> downs;
    for (const record::InputEvent& e : std::as_const(store.mouse)) {
        if (e.code == QLatin1String("cd"))
            downs.append(e.time);
    }
    ASSERT_GE(downs.size(), 2);
    // Stamped with the server's time of the click (whole milliseconds).
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(downs.at(i), clickTimes.at(i).first - result.firstFrameHostMs - 2.0) << "click " << i;
        EXPECT_LE(downs.at(i), clickTimes.at(i).second - result.firstFrameHostMs + 2.0) << "click " << i;
    }
    // Every key of Ctrl+K twice; nothing of what went into the password field.
    EXPECT_EQ(recordedKeysWithoutSecrets(store), kShortcutKeys + kShortcutKeys);

    // The folder is the recording's project: the video is kept once, the
    // input and camera video beside it, as the editor finds them; no
    // package holds a second copy.
    EXPECT_TRUE(payload.packagePath.isEmpty());
    const record::FilesBeside beside = record::recordingFilesBeside(payload.videoPath);
    EXPECT_EQ(beside.mousePath, payload.mousePath);
    EXPECT_EQ(beside.keyPath, payload.keyPath);
    EXPECT_EQ(beside.cameraPath, payload.cameraPath);
    const QFileInfoList kept = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    qint64 keptBytes = 0;
    for (const QFileInfo& file : kept) {
        EXPECT_NE(file.suffix(), QStringLiteral("kivrel")) << file.fileName().toStdString();
        keptBytes += file.size();
        QFile f(file.absoluteFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("secret")) << file.fileName().toStdString();
    }
    // Besides the two videos only the small input files.
    EXPECT_LT(
        keptBytes - QFileInfo(payload.videoPath).size() - QFileInfo(payload.cameraPath).size(), 1 << 20);

    // Private to the user.
    EXPECT_EQ(modeOf(folder), 0700u);
    for (const QString& p : { payload.videoPath, payload.mousePath, payload.keyPath, payload.cameraPath })
        EXPECT_EQ(modeOf(p), 0600u) << p.toStdString();
}

TEST_F(RecordSessionTest, ZoomsComeOnlyFromClicksInTheRegionAndNotOnKivrelsOwnWindows)
{
    REQUIRE_DESKTOP();
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QRect screen = mainDisplay().geometry;
    const QRect region(screen.topLeft() + QPoint(100, 80), QSize(800, 560));
    // A window of Kivrel's own inside the region, as a pin or a card may be.
    QWidget own;
    ASSERT_TRUE(showOwnWindow(own, QRect(region.topLeft() + QPoint(520, 320), QSize(160, 100))));

    RecordController* session = make();
    QSignalSpy results(session->recorderForTest(), &platform::IScreenRecorder::finished);
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Edit, region);
    r.prefs.clickEffect = true;
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    ui::RecordToolbar* toolbar = session->toolbarForTest();
    ASSERT_TRUE(toolbar);
    ASSERT_FALSE(toolbar->frameGeometry().intersects(region));
    pumpEvents(300);

    // Waits until the server's clock lies `ms` past the last click sent,
    // so that the next click cannot join its zoom.
    double lastSent = platform::hostNowMs();
    const auto clickAt = [&](const QPoint& at) {
        input.moveTo(at);
        input.click(at);
        lastSent = platform::hostNowMs();
    };
    const auto after = [&](double ms) {
        const double from = lastSent;
        ASSERT_TRUE(waitUntil([&] { return platform::hostNowMs() > from + ms; }));
    };
    // Two clicks 600 ms apart in the region: one zoom from the first click
    // to the second one's end.
    const QPoint first = region.topLeft() + QPoint(200, 150);
    input.moveTo(first);
    input.doubleClick(1, 600);
    lastSent = platform::hostNowMs();
    after(2000);
    // Outside the region, on Kivrel's own window in it, and the toolbar's
    // pause and resume below it: no zoom.
    clickAt(QPoint(region.right() + 150, region.top() + 200));
    after(2000);
    clickAt(own.geometry().center());
    after(2000);
    ASSERT_FALSE(toolbar->elementRect(ui::RecordToolbar::Element::Pause).isEmpty());
    const QPoint pause
        = toolbar->mapToGlobal(toolbar->elementRect(ui::RecordToolbar::Element::Pause).center());
    clickAt(pause);
    ASSERT_TRUE(reach(State::Paused));
    pumpEvents(300);
    ASSERT_FALSE(toolbar->elementRect(ui::RecordToolbar::Element::Pause).isEmpty());
    const QPoint resume
        = toolbar->mapToGlobal(toolbar->elementRect(ui::RecordToolbar::Element::Pause).center());
    clickAt(resume);
    ASSERT_TRUE(reach(State::Recording));
    after(2000);
    // A click on its own later: a zoom of its own.
    const QPoint last = region.topLeft() + QPoint(600, 100);
    clickAt(last);
    after(1500);
    session->stopAndSave();
    ASSERT_TRUE(done());
    ASSERT_EQ(edits->size(), 1) << firstFailure();
    ASSERT_EQ(results.size(), 1);
    const auto result = results.first().first().value<platform::RecordResult>();
    const auto payload = edits->first().first().value<RecordController::EditPayload>();

    record::InputStore store;
    QString error;
    ASSERT_TRUE(record::readInputStore(payload.mousePath, payload.keyPath, &store, &error))
        << error.toStdString();
    // The clicks on Kivrel's own windows (the one in the region, the
    // toolbar's pause, which changes the toolbar's look as it is clicked)
    // are not in the mouse file at all.
    for (const QPoint& onOwn : { own.geometry().center(), pause }) {
        const QPointF at = QPointF(onOwn - screen.topLeft());
        for (const record::InputEvent& e : std::as_const(store.mouse)) {
            if (e.code == QLatin1String("cd") || e.code == QLatin1String("cu")) {
                EXPECT_GT(QLineF(QPointF(e.x, e.y), at).length(), 2.0) << e.code.toStdString();
            }
        }
    }

    const double W = result.size.width();
    const double H = result.size.height();
    const QList<video::ZoomSegment> zooms
        = video::AutoZoom::detect(store, { true, 0.67, 1200, 300, 0, result.seconds * 1000, W, H });
    ASSERT_EQ(zooms.size(), 2);
    // Each zoom is centred on its first click, as far as the frame allows.
    const auto centreOf
        = [](const video::ZoomSegment& z) { return QPointF(z.x + z.width / 2, z.y + z.height / 2); };
    const auto expectedCentre = [&](const QPoint& at, const video::ZoomSegment& z) {
        const QPointF p = QPointF(at - region.topLeft());
        const double hw = z.width / 2;
        const double hh = z.height / 2;
        return QPointF(std::clamp(p.x(), hw, W - hw), std::clamp(p.y(), hh, H - hh));
    };
    EXPECT_LE(QLineF(centreOf(zooms[0]), expectedCentre(first, zooms[0])).length(), 4.0);
    EXPECT_LE(QLineF(centreOf(zooms[1]), expectedCentre(last, zooms[1])).length(), 4.0);
    // The second click of the pair made the first zoom longer.
    EXPECT_GE(zooms[0].endMs - zooms[0].startMs, 1200.0 + 590);
}

TEST_F(RecordSessionTest, ClicksOnKivrelsOwnWindowsDrawNoLiveRing)
{
    REQUIRE_DESKTOP();
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QRect region = regionOnMain(100, 80, 640, 400);
    QWidget own;
    ASSERT_TRUE(showOwnWindow(own, QRect(region.topLeft() + QPoint(400, 200), QSize(160, 100))));

    RecordController* session = make();
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Quick, region);
    r.prefs.clickEffect = true;
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    ui::LiveEffectsOverlay* overlay = session->liveEffectsForTest();
    ASSERT_TRUE(overlay);
    overlay->freezeClockForTest(); // rings stay until counted
    // The own window's click first: it is handled before the other's.
    input.click(own.geometry().center());
    input.click(region.topLeft() + QPoint(100, 100));
    ASSERT_TRUE(waitUntil([&] { return overlay->rippleCount() >= 1; }));
    pumpEvents(300);
    EXPECT_EQ(overlay->rippleCount(), 1) << "a ring for the click in the region only";
    session->stopAndDelete();
    ASSERT_TRUE(done());
}

TEST_F(RecordSessionTest, KeysTypedIntoAPasswordFieldFocusedBeforeTheStartAreLeftOut)
{
    REQUIRE_DESKTOP();
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QRect screen = mainDisplay().geometry;
    test::TestWindowProcess window({ QStringLiteral("Early Secret Form"), QString::number(screen.x() + 400),
        QString::number(screen.y() + 200), QStringLiteral("guide") });
    ASSERT_TRUE(window.isReady());
    const QPoint origin = input.windowOrigin(window.windowId());
    const QPoint saveButton = origin + QPoint(100, 60);
    // The focus sits in the password field before the recording starts:
    // no focus change tells the watch of it.
    ASSERT_TRUE(window.clickUntilSaid(input, origin + QPoint(200, 135), "focus password"));

    RecordController::Services services;
    services.secretFocus = platform::createSecretFocus();
    const platform::ISecretFocus* secrets = services.secretFocus.get();
    RecordController* session = make(std::move(services));
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Edit,
        QRect(screen.topLeft() + QPoint(360, 160), QSize(600, 420)));
    r.prefs.keyCaptions = true;
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    typeSecret(input);
    ASSERT_TRUE(window.clickUntilSaid(input, saveButton, "focus other"));
    ASSERT_TRUE(shortcutOutsideTheFieldThenStop(secrets, input));
    ASSERT_EQ(edits->size(), 1) << firstFailure();
    const auto payload = edits->first().first().value<RecordController::EditPayload>();

    record::InputStore store;
    QString error;
    ASSERT_TRUE(record::readInputStore(payload.mousePath, payload.keyPath, &store, &error))
        << error.toStdString();
    // What was typed after the focus left is kept, every key of it.
    EXPECT_EQ(recordedKeysWithoutSecrets(store), kShortcutKeys);
}

TEST_F(RecordSessionTest, ResumedQuickRecordingsJoinEveryPartIntoOneFile)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    struct Case {
        record::RecordKind kind;
        int cancels; // saves cancelled, each followed by a resume
        QString name;
    };
    for (const Case& c : { Case { record::RecordKind::Video, 2, QStringLiteral("joined.mp4") },
             Case { record::RecordKind::Gif, 1, QStringLiteral("joined.gif") } }) {
        SCOPED_TRACE(c.name.toStdString());
        RecordController* session = make();
        for (int i = 0; i < c.cancels; ++i)
            answers.append(QString());
        answers.append(dir.filePath(c.name));
        const double beforeBegin = platform::hostNowMs();
        session->begin(
            request(c.kind, record::RecordMode::Quick, regionOnMain(80, 80, 320, 240)), mainDisplay(), true);
        ASSERT_TRUE(reach(State::Recording));
        const QString folder = session->workFolder();
        for (int part = 0; part <= c.cancels; ++part) {
            recordFor(800);
            session->stopAndSave();
            if (part == c.cancels)
                break;
            ASSERT_TRUE(reach(State::SavePending));
            EXPECT_TRUE(session->toolbarForTest()->isVisible()); // back for the next decision
            EXPECT_EQ(session->toolbarForTest()->state(), ui::RecordToolbar::Paused);
            session->togglePause(); // records on into a further part
            // The earlier parts were joined at this stop: one file before
            // the new part, never the join's own target.
            ASSERT_EQ(session->segmentsForTest().size(), 1);
            for (const QString& kept : session->segmentsForTest()) {
                EXPECT_TRUE(kept.endsWith(QStringLiteral(".mp4"))) << kept.toStdString();
                EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
            }
            ASSERT_TRUE(reach(State::Recording));
        }
        const double afterStop = platform::hostNowMs();
        const qint64 recordedMs = session->elapsedMs();
        ASSERT_TRUE(done());
        ASSERT_EQ(saved->size(), 1) << firstFailure();
        EXPECT_FALSE(QFileInfo::exists(folder));
        const QString path = saved->first().first().toString();
        if (c.kind == record::RecordKind::Video) {
            const test::ProbedFile probed = test::probeFile(path);
            ASSERT_TRUE(probed.ok);
            // Every part is in: the file holds at least what the clock
            // counted, and no more than the whole time since the start.
            const double frame = 1.0 / 30;
            const double fileSeconds = probed.lastFrameSeconds + frame;
            EXPECT_GE(fileSeconds, recordedMs / 1000.0 - 2 * frame);
            EXPECT_LE(fileSeconds, (afterStop - beforeBegin) / 1000.0 + frame);
        } else {
            expectPlaysAsRecorded(playGif(path), recordedMs, afterStop - beforeBegin);
        }
        controller.reset();
        answers.clear();
    }
}

TEST_F(RecordSessionTest, FailedSavesKeepTheRecordingAndExistingFilesAndOfferAgain)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    RecordController* session = recordingSmallQuickVideo();
    ASSERT_TRUE(session);
    recordFor(600);
    // A place nobody can write to.
    const QString readOnly = QStringLiteral("/proc/kivrel-recording.mp4");
    answers = { readOnly };
    session->stopAndSave();
    ASSERT_TRUE(reach(State::SavePending));
    ASSERT_EQ(failed->size(), 1);
    EXPECT_EQ(failed->first().first().toString(), QStringLiteral("无法写入：%1").arg(readOnly));
    const QString offered = session->saveSourceForTest();
    ASSERT_TRUE(QFileInfo::exists(offered));

    // An existing file on another file system that fills up during the
    // copy (a file-size limit stands in for the full disk): it stays.
    QTemporaryDir other(QStringLiteral("/dev/shm/kivrel-save-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    const QString existing = other.filePath(QStringLiteral("keep.mp4"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's earlier file");
    }
    answers = { existing };
    {
        // Half the recording, whatever its size: a short one on a busy
        // machine can be only a few kilobytes.
        test::FileSizeLimit small(QFileInfo(offered).size() / 2);
        session->stopAndSave(); // offers the save again
    }
    EXPECT_EQ(session->state(), State::SavePending);
    ASSERT_EQ(failed->size(), 2);
    EXPECT_EQ(failed->at(1).first().toString(), QStringLiteral("无法写入：%1").arg(existing));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the user's earlier file"));
    EXPECT_EQ(entriesOf(other.path()), QStringList { QStringLiteral("keep.mp4") }); // no half copy
    EXPECT_TRUE(QFileInfo::exists(offered));

    // The offered file's own path, spelled another way: saved where it is.
    const QString sameFile = QFileInfo(offered).absolutePath() + QStringLiteral("/../")
        + QFileInfo(offered).dir().dirName() + QStringLiteral("/video.mp4");
    answers = { sameFile };
    session->stopAndSave();
    ASSERT_TRUE(done());
    ASSERT_EQ(saved->size(), 1);
    EXPECT_TRUE(test::probeFile(offered).ok);
}

// A save into a folder whose disk is full is no failed recording: it says
// the folder is full, keeps the recording whole and asks for another place
// at once; the next answer saves it there.
TEST_F(RecordSessionTest, ASaveIntoAFullFolderSaysSoAndOffersAnotherPlace)
{
    REQUIRE_DESKTOP();
    test::FullFolder full;
    if (!full.isValid())
        GTEST_SKIP() << "no user and mount namespaces here for a full file system";
    // Over the recorded region: every frame changes, and each is in the file.
    test::MovingPattern pattern(regionOnMain(40, 40, 320, 240));
    RecordController* session = recordingSmallQuickVideo();
    ASSERT_TRUE(session);
    QSignalSpy notSaved(session, &RecordController::notSaved);
    recordFor(600);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.mp4"));
    answers = { full.filePath(QStringLiteral("clip.mp4")), elsewhere };
    session->stopAndSave();
    ASSERT_TRUE(done());
    ASSERT_EQ(notSaved.size(), 1);
    EXPECT_EQ(notSaved.first().first().toString(),
        RecordController::tr("%1 已满，录像没有保存（它仍完好保留）。请另选一个位置。").arg(full.path()));
    EXPECT_EQ(failed->size(), 0) << "not a failed recording";
    EXPECT_EQ(suggestions.size(), 2) << "the save panel asked again";
    ASSERT_EQ(saved->size(), 1);
    EXPECT_EQ(saved->first().first().toString(), elsewhere);
    const test::ProbedFile probed = test::probeFile(elsewhere);
    ASSERT_TRUE(probed.ok);
    EXPECT_GE(probed.videoFrames, 5);
    EXPECT_TRUE(QDir(full.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no half copy left";
}

TEST_F(RecordSessionTest, AFullDiskMidRecordingFailsVisiblyAndKeepsWhatWasRecorded)
{
    REQUIRE_DESKTOP();
    // Over the recorded region: every frame changes, and each is in the file.
    test::MovingPattern pattern(regionOnMain(40, 40, 320, 240));
    RecordController* session = recordingSmallQuickVideo();
    ASSERT_TRUE(session);
    const QString temporary = session->workFolder() + QStringLiteral("/video.mp4.tmp");
    recordFor(1500);
    // Some of the recording is on disk before the disk fills up (a
    // file-size limit stands in for the full disk; smaller files are still
    // written, and the save is a rename).
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(temporary).size() > 1000; }));
    const QString target = dir.filePath(QStringLiteral("kept.mp4"));
    answers = { target };
    test::FileSizeLimit full(QFileInfo(temporary).size());
    const bool ended = done(); // without a stop: the recorder ends by itself
    full.lift();
    ASSERT_TRUE(ended);
    ASSERT_EQ(failed->size(), 1);
    ASSERT_EQ(saved->size(), 1) << "what was recorded was not offered";
    EXPECT_EQ(saved->first().first().toString(), target);
    const test::ProbedFile probed = test::probeFile(target);
    ASSERT_TRUE(probed.ok);
    EXPECT_GE(probed.videoFrames, 10);
    EXPECT_TRUE(entriesOf(recordsDir).isEmpty());
}

TEST_F(RecordSessionTest, ACameraThatGoesAwayMidRecordingIsToldAndWhatItRecordedIsKept)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    // A camera whose picture ends four seconds after its preview began.
    platform::CameraInput lavfi;
    lavfi.format = QStringLiteral("lavfi");
    lavfi.url = QStringLiteral("testsrc2=size=640x360:rate=30:duration=4,realtime");
    lavfi.options.clear();
    auto camera = std::make_unique<platform::FfmpegCameraRecorder>(nullptr, lavfi);
    QString error;
    ASSERT_TRUE(camera->startPreview(&error)) << error.toStdString();
    auto* bubble = new ui::CameraBubble(nullptr);
    RecordController::Services services;
    services.cameraRecorder = std::move(camera);
    services.cameraBubble = bubble;
    RecordController* session = make(std::move(services));
    QSignalSpy hints(session, &RecordController::permissionHint);
    const QRect screen = mainDisplay().geometry;
    record::RecordRequest r = request(record::RecordKind::Video, record::RecordMode::Edit,
        QRect(screen.topLeft() + QPoint(100, 100), QSize(480, 320)));
    r.prefs.camera = true;
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    ASSERT_TRUE(waitUntil([&] { return !hints.isEmpty(); })) << "the camera's end was not told";
    EXPECT_TRUE(hints.first().first().toString().startsWith(QStringLiteral("摄像头无法录制：")))
        << hints.first().first().toString().toStdString();
    EXPECT_EQ(session->state(), State::Recording); // the screen records on
    recordFor(2000);
    session->stopAndSave();
    ASSERT_TRUE(done());
    ASSERT_EQ(edits->size(), 1) << firstFailure();
    EXPECT_EQ(hints.size(), 1);
    const auto payload = edits->first().first().value<RecordController::EditPayload>();
    ASSERT_FALSE(payload.cameraPath.isEmpty());
    const test::ProbedFile cameraFile = test::probeFile(payload.cameraPath);
    ASSERT_TRUE(cameraFile.ok);
    EXPECT_GE(cameraFile.videoFrames, 5);
    const test::ProbedFile video = test::probeFile(payload.videoPath);
    ASSERT_TRUE(video.ok);
    // The screen went on after the camera ended.
    EXPECT_GT(video.lastFrameSeconds, cameraFile.lastFrameSeconds);
}

TEST_F(RecordSessionTest, FailedJoinKeepsEveryPartAndStaysForTheNextDecision)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    answers = { QString() }; // the first save is cancelled
    RecordController* session = recordingSmallQuickVideo();
    ASSERT_TRUE(session);
    recordFor(500);
    session->stopAndSave();
    ASSERT_TRUE(reach(State::SavePending));
    // The first part is damaged on disk before the join.
    const QString first = session->saveSourceForTest();
    {
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a video");
    }
    session->togglePause();
    ASSERT_TRUE(reach(State::Recording));
    recordFor(500);
    answers = { dir.filePath(QStringLiteral("never.mp4")) };
    session->stopAndSave();
    ASSERT_TRUE(reach(State::SavePending));
    ASSERT_EQ(failed->size(), 1);
    EXPECT_TRUE(failed->first().first().toString().startsWith(QStringLiteral("片段拼接失败：")))
        << failed->first().first().toString().toStdString();
    EXPECT_TRUE(saved->isEmpty());
    EXPECT_TRUE(finished->isEmpty());
    const QStringList parts = session->segmentsForTest();
    ASSERT_EQ(parts.size(), 2);
    for (const QString& part : parts)
        EXPECT_TRUE(QFileInfo::exists(part)) << part.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("never.mp4"))));

    const QString folder = session->workFolder();
    session->stopAndDelete();
    ASSERT_TRUE(done());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(RecordSessionTest, DeleteAndRestartLeaveNothingBehind)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    RecordController* session = recordingSmallQuickVideo();
    ASSERT_TRUE(session);
    // Folders are named by the second they start in, so a restart within
    // the same second may reuse the first one's name once it is gone: the
    // first folder is told by a file of its own, not by its path.
    const QString firstFolderMark = session->workFolder() + QStringLiteral("/first-recording");
    ASSERT_TRUE(QFile(firstFolderMark).open(QIODevice::WriteOnly));
    recordFor(500);
    session->restart();
    EXPECT_EQ(session->state(), State::Finishing);
    ASSERT_TRUE(waitUntil(
        [&] { return session->state() == State::Recording && !QFileInfo::exists(firstFolderMark); }));
    EXPECT_EQ(entriesOf(recordsDir).size(), 1); // the new recording's folder only
    // A new recording, not a further part of the first: no part of the
    // first kept (its clock starts from zero with it).
    EXPECT_TRUE(session->segmentsForTest().isEmpty());
    recordFor(400);
    session->stopAndDelete();
    ASSERT_TRUE(done());
    EXPECT_EQ(finished->size(), 1);
    EXPECT_TRUE(saved->isEmpty());
    EXPECT_TRUE(failed->isEmpty());
    EXPECT_TRUE(entriesOf(recordsDir).isEmpty());
}

// The toolbar of a real recording with the 440 Hz microphone, clicked
// through XTest: the level meter follows what the microphone hears and
// drops to nothing while muted; while the stop question is open the
// recording waits (the clock stands still and the time is not recorded),
// and cancelling records on.
TEST_F(RecordSessionTest, TheMeterFollowsTheMicrophoneAndTheClockWaitsForTheStopQuestion)
{
    REQUIRE_DESKTOP();
    // Only under the region: the toolbar beside it takes the clicks.
    test::MovingPattern pattern(regionOnMain(40, 40, 320, 240));
    test::XTestInput input;
    RecordController* session = make();
    record::RecordRequest r
        = request(record::RecordKind::Video, record::RecordMode::Quick, regionOnMain(40, 40, 320, 240));
    r.prefs.microphone = true;
    answers = { dir.filePath(QStringLiteral("asked.mp4")) };
    session->begin(r, mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    ui::RecordToolbar* bar = session->toolbarForTest();
    ASSERT_TRUE(bar);
    const auto clickOn = [&](ui::RecordToolbar::Element element) {
        const QRect rect = bar->elementRect(element);
        ASSERT_FALSE(rect.isNull()) << int(element);
        input.click(bar->mapToGlobal(rect.center()));
    };

    // The meter moves with the tone: several different levels, all heard.
    QList<double> levels;
    ASSERT_TRUE(waitUntil([&] {
        const double level = bar->micLevel();
        if (level > 0.05 && !levels.contains(level))
            levels.append(level);
        return levels.size() >= 3;
    })) << "the meter did not move";
    // Muted: the meter drops and stays down.
    clickOn(ui::RecordToolbar::Element::Microphone);
    ASSERT_TRUE(waitUntil([&] {
        return bar->micLevel() == 0
            && bar->toolTipFor(ui::RecordToolbar::Element::Microphone) == QStringLiteral("打开麦克风");
    }));
    pumpEvents(600);
    EXPECT_EQ(bar->micLevel(), 0.0);
    clickOn(ui::RecordToolbar::Element::Microphone);
    ASSERT_TRUE(waitUntil([&] { return bar->micLevel() > 0.05; })) << "the meter came back";

    // Stop asks; meanwhile the recording waits.
    recordFor(400);
    clickOn(ui::RecordToolbar::Element::Stop);
    ASSERT_TRUE(waitUntil([&] { return bar->confirmText() == QLatin1String("stop"); }));
    ASSERT_TRUE(reach(State::Paused));
    const qint64 asked = session->elapsedMs();
    const QString clock = bar->clockText();
    pumpEvents(1500);
    EXPECT_EQ(session->elapsedMs(), asked);
    EXPECT_EQ(bar->clockText(), clock);
    EXPECT_EQ(bar->micLevel(), 0.0) << "nothing is heard while the question is open";
    clickOn(ui::RecordToolbar::Element::Cancel);
    ASSERT_TRUE(reach(State::Recording)) << "cancelling records on";
    recordFor(400);

    // Asked again and answered: saved, without the time the questions took.
    clickOn(ui::RecordToolbar::Element::Stop);
    ASSERT_TRUE(reach(State::Paused));
    pumpEvents(1500);
    const qint64 recordedMs = session->elapsedMs();
    clickOn(ui::RecordToolbar::Element::Confirm);
    ASSERT_TRUE(done());
    ASSERT_EQ(saved->size(), 1) << firstFailure();
    const test::ProbedFile probed = test::probeFile(saved->first().first().toString(), 40);
    ASSERT_TRUE(probed.ok);
    // The file is about as long as the clock counted (the clock starts a
    // moment after the first frame), not the 3 s of questions longer.
    const double fileSeconds = probed.lastFrameSeconds + 1.0 / 30;
    EXPECT_LT(fileSeconds, recordedMs / 1000.0 + 1.0);
}

TEST_F(RecordSessionTest, CloseWhileConvertingWaitsForTheGifAndKeepsIt)
{
    REQUIRE_DESKTOP();
    test::MovingPattern pattern;
    RecordController* session = make();
    answers = { dir.filePath(QStringLiteral("unused.gif")) };
    session->begin(
        request(record::RecordKind::Gif, record::RecordMode::Quick, regionOnMain(40, 40, 640, 360)),
        mainDisplay(), true);
    ASSERT_TRUE(reach(State::Recording));
    const QString folder = session->workFolder();
    recordFor(1500);
    session->stopAndSave();
    ASSERT_TRUE(waitUntil([&] { return session->busyCardForTest() != nullptr || !finished->isEmpty(); }));
    ASSERT_TRUE(finished->isEmpty()) << "the conversion ended before the test could close it";
    session->cancel();
    session->cancel(); // a second close changes nothing
    EXPECT_TRUE(finished->isEmpty()); // the conversion runs on
    ASSERT_TRUE(done());
    pumpEvents(200);
    EXPECT_EQ(finished->size(), 1);
    EXPECT_TRUE(saved->isEmpty());
    EXPECT_EQ(suggestions.size(), 0); // nobody was asked
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/clip.gif")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/video.mp4")));
}

TEST_F(RecordSessionTest, RecorderThatNeverStartsOrRefusesEndsTheSession)
{
    struct Case {
        const char* name;
        bool refuse;
        bool cancelWhileStarting;
        const char* message; // the failure reported
        int foldersLeft; // before the sweep
    };
    const Case cases[] = {
        { "never reports started", false, false, "录制没有开始：录制组件没有响应", 0 },
        { "closed while starting", false, true, nullptr, 0 },
        { "refuses to start", true, false, "已经在录制中", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = std::make_unique<SilentRecorder>();
        recorder->refuse = c.refuse;
        SilentRecorder* silent = recorder.get();
        RecordController::Services services;
        services.recorder = std::move(recorder);
        services.startTimeoutMs = 1000;
        RecordController* session = make(std::move(services));
        session->begin(
            request(record::RecordKind::Video, record::RecordMode::Quick, regionOnMain(0, 0, 200, 200)),
            mainDisplay(), true);
        if (c.cancelWhileStarting) {
            ASSERT_TRUE(reach(State::Starting));
            session->cancel();
            EXPECT_EQ(silent->stops, 1);
        }
        ASSERT_TRUE(done());
        EXPECT_EQ(finished->size(), 1);
        if (c.message) {
            ASSERT_EQ(failed->size(), 1);
            EXPECT_EQ(failed->first().first().toString(), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(failed->isEmpty());
        }
        EXPECT_EQ(entriesOf(recordsDir).size(), c.foldersLeft);
        EXPECT_EQ(RecordController::sweepEmptyFolders(recordsDir), c.foldersLeft);
        EXPECT_TRUE(entriesOf(recordsDir).isEmpty());
        controller.reset();
    }
}

TEST(RecordFolders, NewFoldersNeverShareAName)
{
    QTemporaryDir dir;
    const QString parent = dir.filePath(QStringLiteral("records"));
    const QString name = QStringLiteral("20261215_070000");
    const QString first = record::createRecordingFolder(parent, name);
    ASSERT_EQ(first, parent + u'/' + name);
    QFile video(first + QStringLiteral("/video.mp4"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.write("first");
    video.close();
    // The same second again, and a stray file where the next name would go.
    QFile stray(parent + u'/' + name + QStringLiteral("_2"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    const QString second = record::createRecordingFolder(parent, name);
    EXPECT_EQ(second, parent + u'/' + name + QStringLiteral("_3"));
    EXPECT_EQ(modeOf(second), 0700u);
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    EXPECT_EQ(video.readAll(), QByteArray("first"));

    // Parts and joins take fresh names.
    QFile(first + QStringLiteral("/segment_2.mp4")).open(QIODevice::WriteOnly);
    QFile(first + QStringLiteral("/merged.mp4")).open(QIODevice::WriteOnly);
    EXPECT_EQ(record::freshPartPath(first, 2), first + QStringLiteral("/segment_3.mp4"));
    EXPECT_EQ(record::freshJoinPath(first), first + QStringLiteral("/merged_1.mp4"));

    // Leftovers: empty folders go, anything with content stays.
    EXPECT_EQ(record::removeEmptyRecordingFolders(parent), 1);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
}

// A recording moved to where the user saves it leaves its private mode
// behind: it gets the mode any new file of the user gets (the umask's), on
// the same file system (a rename) or another (a copy), and a file it
// replaces keeps its own mode.
TEST(RecordFolders, SavedFilesGetTheUsersModeOrKeepTheReplacedOnes)
{
    QTemporaryDir dir;
    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/kivrel-mode-XXXXXX"));
    ASSERT_TRUE(dir.isValid() && otherFileSystem.isValid());
    struct Case {
        const char* name;
        mode_t umask;
        bool across;
        int existingMode; // -1: no file at the target
        unsigned expected;
    };
    const Case cases[] = {
        { "umask 022", 022, false, -1, 0644 },
        { "umask 077", 077, false, -1, 0600 },
        { "umask 002 across file systems", 002, true, -1, 0664 },
        { "umask 077 across file systems", 077, true, -1, 0600 },
        { "replacing a 0640 file", 022, false, 0640, 0640 },
        { "replacing a 0666 file across", 077, true, 0666, 0666 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mode_t before = ::umask(c.umask);
        EXPECT_EQ(record::userFileMode(), int(0666 & ~c.umask));
        const QString source = dir.filePath(QStringLiteral("video%1.mp4").arg(n));
        {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("recorded");
        }
        ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString target = QDir(c.across ? otherFileSystem.path() : dir.path())
                                   .filePath(QStringLiteral("saved/clip%1.mp4").arg(n++));
        if (c.existingMode >= 0) {
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.existingMode)), 0);
        }
        QString error;
        EXPECT_TRUE(record::moveIntoPlace(source, target, &error)) << error.toStdString();
        ::umask(before);
        EXPECT_EQ(modeOf(target), c.expected);
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), QByteArray("recorded"));
    }
}

} // namespace
} // namespace kivrel
