// The controller's recording glue on the test desktop: the record entry
// opens the overlay in record mode, the panel's request becomes a running
// recording with the stop key, and what is saved goes into the history with
// its kind, poster, size and duration.
#include "ControllerFixture.h"
#include "app/MenuWindow.h"
#include "history/CaptureHistory.h"
#include "platform/Permissions.h"
#include "record/InputStore.h"
#include "capture/overlay/RecordPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/BusyCard.h"
#include "ui/FrameSource.h"
#include "video/window/VideoEditWindow.h"
#include "video/gif/GifReaders.h"
#include "video/gif/GifEncoder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QImageReader>
#include <QSystemTrayIcon>
#include <QMutexLocker>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace kivrel {
namespace {

using test::waitUntil;

class AppControllerRecordTest : public test::ControllerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        // Saved recordings go into the history even with the history off.
        SettingsConfig config = m_store->config();
        config.saveHistory = false;
        m_store->update(config);
    }

    void TearDown() override
    {
        ControllerFixture::TearDown();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppController* make(bool trayMode = false)
    {
        AppServices services = trayless();
        services.trayMode = trayMode;
        services.permissionHelp = false;
        services.recordsDir = m_dir.filePath(QStringLiteral("records"));
        services.savePathProvider = [this](const QString&, const QString&) { return nextSave; };
        return startController(std::move(services));
    }

    QList<HistoryRecord> historyWhenSettled()
    {
        historyPool()->waitForDone(-1);
        return CaptureHistory(m_controller->historyFolder()).loadAll();
    }

    // Starts a recording for the editor of a region of `size` from the
    // record entry, with only the key captions switch as given; null when
    // it did not begin recording.
    RecordController* recordForEditing(AppController* app, QSize size, bool keyCaptions)
    {
        app->startRecordCapture();
        if (!waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }))
            return nullptr;
        ui::CaptureOverlay* overlay = app->overlays().first();
        record::RecordRequest request;
        request.region = QRect(overlay->geometry().topLeft() + QPoint(50, 50), size);
        request.kind = record::RecordKind::Video;
        request.mode = record::RecordMode::Edit;
        request.prefs.systemAudio = false;
        request.prefs.clickEffect = false;
        request.prefs.keyCaptions = keyCaptions;
        Q_EMIT overlay->recordRequested(request);
        RecordController* session = app->recordSession();
        if (!session || !waitUntil([&] { return session->state() == RecordController::Recording; }))
            return nullptr;
        return session;
    }

    QString nextSave;
};

TEST_F(AppControllerRecordTest, RecordEntryRecordsAndTheSavedFileGoesIntoTheHistory)
{
    if (!test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test desktop";
    AppController* app = make();
    // A saved recording is the user's file: the mode any file the user
    // makes gets (the umask's), not the recording folder's private one.
    struct Case {
        QString name;
        record::RecordKind kind;
        QString historyKind;
        mode_t umask;
        unsigned mode;
    };
    for (const Case& c :
        { Case { QStringLiteral("first.mp4"), record::RecordKind::Video, QStringLiteral("video"), 022, 0644 },
            Case {
                QStringLiteral("Moving.GIF"), record::RecordKind::Gif, QStringLiteral("gif"), 077, 0600 } }) {
        SCOPED_TRACE(c.name.toStdString());
        nextSave = m_dir.filePath(c.name);
        const mode_t umaskBefore = ::umask(c.umask);
        const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
        app->startRecordCapture();
        ASSERT_TRUE(waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }));
        ui::CaptureOverlay* overlay = app->overlays().first();
        EXPECT_TRUE(overlay->recordModeActive());

        record::RecordRequest request;
        request.region = QRect(overlay->geometry().topLeft() + QPoint(50, 50), QSize(320, 200));
        request.kind = c.kind;
        request.mode = record::RecordMode::Quick;
        request.prefs.systemAudio = false;
        request.prefs.clickEffect = false;
        request.prefs.keyCaptions = false;
        Q_EMIT overlay->recordRequested(request);
        EXPECT_TRUE(app->overlays().isEmpty());
        RecordController* session = app->recordSession();
        ASSERT_TRUE(session);
        ASSERT_TRUE(waitUntil([&] { return session->state() == RecordController::Recording; }));
        // While it runs neither a capture nor a second recording starts.
        app->startRecordCapture();
        app->startCapture();
        EXPECT_FALSE(app->isCapturePending());
        EXPECT_TRUE(app->overlays().isEmpty());
        ASSERT_TRUE(waitUntil([&] { return session->elapsedMs() >= 1200; }));
        app->toggleRecording(); // the record key stops and saves
        ASSERT_TRUE(waitUntil([&] { return app->recordSession() == nullptr; }));
        EXPECT_EQ(app->lastSavedPath(), nextSave);
        ASSERT_TRUE(QFileInfo::exists(nextSave));
        struct stat info { };
        ASSERT_EQ(::stat(QFile::encodeName(nextSave).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode);
        // The user sees that it was saved, and where: the card of a saved
        // screenshot or an exported video.
        ui::BusyCard* card = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("cloudCard") && w->isVisible())
                    card = qobject_cast<ui::BusyCard*>(w);
            }
            return card != nullptr;
        }));
        EXPECT_EQ(card->look(), ui::BusyCard::Look::Notice);
        EXPECT_EQ(card->text(), QStringLiteral("已保存"));
        EXPECT_EQ(card->detail(), QDir::toNativeSeparators(nextSave));
        card->hide();
    }

    const QList<HistoryRecord> records = historyWhenSettled();
    ASSERT_EQ(records.size(), 2);
    for (const HistoryRecord& record : records) {
        SCOPED_TRACE(record.mediaPath.toStdString());
        EXPECT_EQ(record.kind,
            record.mediaPath.endsWith(QLatin1String(".GIF")) ? QStringLiteral("gif")
                                                             : QStringLiteral("video"));
        EXPECT_EQ(record.action, QStringLiteral("record"));
        EXPECT_EQ(record.sourceTitle, QFileInfo(record.mediaPath).completeBaseName());
        EXPECT_EQ(QSize(record.outW, record.outH), QSize(320, 200));
        // The file's own playing time, as another reader of the file sees it.
        const double fileSeconds = test::ffprobeSeconds(record.mediaPath);
        ASSERT_GT(fileSeconds, 0.0);
        EXPECT_NEAR(double(record.durationMs), fileSeconds * 1000.0, 100.0);
        EXPECT_FALSE(CaptureHistory(app->historyFolder()).loadThumbnail(record).isNull()); // the poster
    }
}

// Without a tray the menu window offers the recording's stop while it runs,
// and a new recording as soon as it is saved.
TEST_F(AppControllerRecordTest, TheMenuWindowOffersStopOnlyWhileRecording)
{
    if (!test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test desktop";
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "this test wants a desktop without tray";
    AppController* app = make(true);
    auto* window = qobject_cast<MenuWindow*>(app->menuWindowWidget());
    ASSERT_TRUE(window);
    const auto rowTexts = [window] {
        QStringList texts;
        for (QWidget* row : window->rowWidgets())
            texts << qobject_cast<QAbstractButton*>(row)->text();
        return texts;
    };
    EXPECT_TRUE(rowTexts().contains(QStringLiteral("录屏")));

    nextSave = m_dir.filePath(QStringLiteral("menu.mp4"));
    app->startRecordCapture();
    ASSERT_TRUE(waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }));
    ui::CaptureOverlay* overlay = app->overlays().first();
    record::RecordRequest request;
    request.region = QRect(overlay->geometry().topLeft() + QPoint(50, 50), QSize(320, 200));
    request.mode = record::RecordMode::Quick;
    request.prefs.systemAudio = false;
    Q_EMIT overlay->recordRequested(request);
    RecordController* session = app->recordSession();
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitUntil([&] { return session->state() == RecordController::Recording; }));
    EXPECT_TRUE(rowTexts().contains(QStringLiteral("停止录屏"))) << rowTexts().join(u'|').toStdString();

    app->toggleRecording();
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(nextSave) && app->recordSession() == nullptr; }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(rowTexts().contains(QStringLiteral("停止录屏"))) << rowTexts().join(u'|').toStdString();
    EXPECT_TRUE(rowTexts().contains(QStringLiteral("录屏")));
}

// The record key opens the panel for the whole display; a region dragged
// with the pointer keeps the panel (not the screenshot tool bar), and its
// Quick Recording button records that region.
TEST_F(AppControllerRecordTest, ARegionDraggedAfterTheRecordKeyIsRecordedFromThePanel)
{
    if (!test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    SettingsConfig config = m_store->config();
    config.recordHotkey = { true, KeyCombo::fromStorageString(QStringLiteral("meta+51")) }; // Ctrl+3
    m_store->update(config);
    AppController* app = make();
    nextSave = m_dir.filePath(QStringLiteral("region.mp4"));
    input.moveTo(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(input.tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") }));
    ASSERT_TRUE(waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }));
    ui::CaptureOverlay* overlay = app->overlays().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay, test::kHangGuardMs));
    ui::RecordPanel* panel = overlay->recordPanelWidget();
    ASSERT_TRUE(overlay->recordModeActive());
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
    record::RecordPrefs prefs = overlay->recordPrefs();
    prefs.systemAudio = prefs.microphone = prefs.camera = false;
    prefs.clickEffect = prefs.keyCaptions = false;
    overlay->setRecordPrefs(prefs);

    const QRect region(overlay->geometry().topLeft() + QPoint(120, 90), QSize(400, 300));
    input.drag(region.topLeft(), region.topLeft() + QPoint(region.width(), region.height()), 8);
    ASSERT_TRUE(waitUntil([&] { return overlay->selectionRect().size() == QSizeF(region.size()); }));
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
    EXPECT_TRUE(overlay->recordModeActive());
    EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
    EXPECT_EQ(panel->sizeText(), QStringLiteral("400 × 300"));

    input.click(panel->mapToGlobal(panel->elementRect(ui::RecordPanel::Element::QuickRecording).center()));
    ASSERT_TRUE(waitUntil([&] { return app->recordSession() != nullptr; }));
    RecordController* session = app->recordSession();
    ASSERT_TRUE(waitUntil([&] { return session->state() == RecordController::Recording; }));
    ASSERT_TRUE(waitUntil([&] { return session->elapsedMs() >= 1200; }));
    app->toggleRecording();
    ASSERT_TRUE(waitUntil([&] { return app->recordSession() == nullptr; }));
    ASSERT_EQ(app->lastSavedPath(), nextSave);

    // The saved file's picture size, as ffprobe reads it.
    const test::ProcessResult probe = test::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=width,height"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0:s=x"), nextSave });
    ASSERT_TRUE(probe.finished && probe.exitCode == 0) << probe.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.out).trimmed(), QStringLiteral("400x300"));
}

// Keys typed during a recording reach its key file by the names Linux gives
// them, letters as typed; the stop key that ends the recording, pressed on
// the real keyboard, is not among them.
TEST_F(AppControllerRecordTest, TypedKeysKeepTheirLinuxNamesAndTheStopKeyIsLeftOut)
{
    if (!test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    SettingsConfig config = m_store->config();
    config.recordStopHotkey
        = { true, KeyCombo::fromStorageString(QStringLiteral("meta+shift+%1").arg(int(Qt::Key_F9))) };
    m_store->update(config);
    AppController* app = make();
    RecordController* session = recordForEditing(app, QSize(320, 240), true);
    ASSERT_TRUE(session);
    // Until the password-field watch knows where the focus is, every key
    // counts as secret and is left out; Shift is tapped until the key file
    // kept on disk while recording holds it. The taps before that leave
    // nothing.
    const QString liveKeys = session->workFolder() + QStringLiteral("/key.json");
    const auto keptOnDisk = [&] {
        QFile file(liveKeys);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Shift");
    };
    ASSERT_TRUE(waitUntil([&] {
        input.tapKey(QStringLiteral("Shift_L"));
        return waitUntil(keptOnDisk, 5000);
    }));

    ASSERT_TRUE(input.tapKey(QStringLiteral("Home"), { QStringLiteral("Control_L") }));
    ASSERT_TRUE(input.tapKey(QStringLiteral("a"), { QStringLiteral("Shift_L") }));
    ASSERT_TRUE(input.tapKey(QStringLiteral("n")));
    ASSERT_TRUE(input.tapKey(QStringLiteral("Prior")));
    ASSERT_TRUE(input.tapKey(QStringLiteral("F5")));
    // The stop key, through the desktop's own grab.
    ASSERT_TRUE(
        input.tapKey(QStringLiteral("F9"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") }));
    ASSERT_TRUE(waitUntil([&] { return app->recordSession() == nullptr; }));
    ui::VideoEditWindow* window = app->videoWindow();
    ASSERT_TRUE(window);

    QStringList keyFiles;
    QDirIterator files(m_dir.filePath(QStringLiteral("records")), { QStringLiteral("key.json") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext())
        keyFiles.append(files.next());
    ASSERT_EQ(keyFiles.size(), 1) << keyFiles.join(u' ').toStdString();
    record::InputStore store;
    QString error;
    ASSERT_TRUE(record::readInputStore({}, keyFiles.first(), &store, &error)) << error.toStdString();
    QStringList keys;
    for (const record::InputEvent& e : std::as_const(store.keys))
        keys.append(e.code + u' ' + e.keyName);
    while (keys.size() >= 2 && keys.at(0) == QLatin1String("kd Shift")
        && keys.at(1) == QLatin1String("ku Shift"))
        keys.remove(0, 2); // the taps that waited for the watch
    EXPECT_EQ(keys,
        (QStringList { "kd Ctrl", "kd Home", "ku Home", "ku Ctrl", "kd Shift", "kd A", "ku A", "ku Shift",
            "kd n", "ku n", "kd PgUp", "ku PgUp", "kd F5", "ku F5" }));
    window->close();
}

TEST_F(AppControllerRecordTest, RecordAndEditOfA600By500RegionOpensTheEditorAndMakesTheRecord)
{
    // 600 is not a multiple of 16: its decoded pictures once overran their
    // memory as the recording stopped, and the editor never opened.
    if (!test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
        GTEST_SKIP() << "needs the test desktop";
    SettingsConfig config = m_store->config();
    config.saveHistory = true; // a recording kept for editing goes into the history only then
    m_store->update(config);
    AppController* app = make();
    RecordController* session = recordForEditing(app, QSize(600, 500), false);
    ASSERT_TRUE(session);
    ASSERT_TRUE(waitUntil([&] { return session->elapsedMs() >= 1200; }));
    app->toggleRecording();
    ASSERT_TRUE(waitUntil([&] { return app->recordSession() == nullptr; }));

    ui::VideoEditWindow* window = app->videoWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->videoSize(), QSize(600, 500));
    QList<QSize> shown;
    QObject::connect(window->frameSource(), &ui::FrameSource::frame, window,
        [&shown](const QImage& image, double) { shown.append(image.size()); });
    window->seekTo(600);
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.last(), QSize(600, 500));

    const QList<HistoryRecord> records = historyWhenSettled();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(QSize(records.first().outW, records.first().outH), QSize(600, 500));
    EXPECT_TRUE(QFileInfo::exists(records.first().mediaPath));
    EXPECT_FALSE(CaptureHistory(app->historyFolder()).loadThumbnail(records.first()).isNull()); // the poster
    window->close();
}

TEST_F(AppControllerRecordTest, MediaRecordsAreMadeOnceWithTheFilesOwnDuration)
{
    AppController* app = make();
    // 1,000 frames of the shortest delay: 600 of them count.
    const QString gif = m_dir.filePath(QStringLiteral("long.gif"));
    std::string error;
    GifEncoder::GifStream* stream = GifEncoder::GifStreamBegin(4, 4, 1, gif.toStdString(), &error);
    ASSERT_TRUE(stream) << error;
    std::vector<unsigned char> pixels(4 * 4 * 4, 255);
    for (int i = 0; i < 1000; ++i) {
        pixels[0] = static_cast<unsigned char>(i);
        ASSERT_EQ(GifEncoder::GifStreamAddFrame(stream, pixels.data(), 2, 4, 4, &error), 0) << error;
    }
    ASSERT_EQ(GifEncoder::GifStreamEnd(stream, &error), 0) << error;

    const auto recordOf = [](const QString& path, qint64 durationMs) {
        HistoryRecord record;
        record.kind = QStringLiteral("gif");
        record.mediaPath = path;
        record.action = QStringLiteral("record");
        record.durationMs = durationMs;
        return record;
    };
    struct Case {
        const char* name;
        HistoryRecord record;
        bool force;
        bool queued; // a uuid comes back
    };
    const Case cases[] = {
        { "the history is off", recordOf(gif, 0), false, false },
        { "no file named", recordOf(QString(), 0), true, false },
        { "a file that is not there", recordOf(m_dir.filePath(QStringLiteral("gone.gif")), 0), true, true },
        { "the GIF", recordOf(gif, 0), true, true },
        { "the same GIF again", recordOf(gif, 0), true, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(!app->recordMediaHistory(c.record, c.force).isEmpty(), c.queued) << c.name;
    const QList<HistoryRecord> records = historyWhenSettled();
    ASSERT_EQ(records.size(), 1);
    QImageReader first(gif);
    first.read();
    const int delayMs = std::max(10, first.nextImageDelay()); // as Qt reads the shortest delay
    EXPECT_EQ(records.first().durationMs, 600 * delayMs);
    EXPECT_EQ(QSize(records.first().outW, records.first().outH), QSize(4, 4));

    // A duration the record brings is kept.
    const QString copy = m_dir.filePath(QStringLiteral("copy.gif"));
    ASSERT_TRUE(QFile::copy(gif, copy));
    app->recordMediaHistory(recordOf(copy, 1234), true);
    const QList<HistoryRecord> after = historyWhenSettled();
    ASSERT_EQ(after.size(), 2);
    for (const HistoryRecord& record : after) {
        if (record.mediaPath == copy) {
            EXPECT_EQ(record.durationMs, 1234);
        }
    }
}

TEST_F(AppControllerRecordTest, MicrophoneIsGrantedAtOnceAndAMissingCameraShowsNoBubble)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    if (platform::recordCapabilities().camera)
        GTEST_SKIP() << "this machine has a camera";
    AppController* app = make();
    // X11 grants the microphone: the answer comes before the call returns.
    int answers = 0;
    app->requestMediaPermission(platform::PermissionKind::Microphone, [&](bool granted) {
        EXPECT_TRUE(granted);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    // No camera device: the preview fails, no bubble comes up, and the next
    // record panel shows the camera switch off.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    app->startCameraPreview(screen.adjusted(100, 100, -100, -100), screen);
    EXPECT_EQ(app->cameraBubbleForTest(), nullptr);
    app->startRecordCapture();
    ASSERT_TRUE(waitUntil([&] { return !app->overlays().isEmpty() && !app->isCapturePending(); }));
    EXPECT_FALSE(app->overlays().first()->recordPrefs().camera);
    app->closeSession();
}

} // namespace
} // namespace kivrel
