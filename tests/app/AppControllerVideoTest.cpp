// The controller's video editor glue on the test desktop: which window a
// recording opens in, packages and videos told apart by their names, what a
// file that cannot be opened leaves, the history records of recordings and
// their refresh after an edit, and the backfill of recordings on disk.
#include "app/AppController.h"

#include "EditorFixture.h"
#include "MediaFixtures.h"
#include "app/AppServices.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "record/InputStore.h"
#include "video/VideoExport.h"
#include "video/window/VideoEditWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace kivrel {
namespace {

using test::waitUntil;
using ui::VideoEditWindow;

class AppControllerVideoTest : public testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(test::editorFixture(&fixture, &error)) << error.toStdString();
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        AppServices services;
        services.trayMode = false;
        services.permissionHelp = false;
        services.historyDir = dir.filePath(QStringLiteral("history"));
        services.recordsDir = dir.filePath(QStringLiteral("records"));
        services.stepsDir = dir.filePath(QStringLiteral("guides"));
        controller = std::make_unique<AppController>(store.get(), std::move(services));
        controller->start();
    }

    void TearDown() override
    {
        ui::dialogs::closeFloating();
        controller.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<HistoryRecord> records() const
    {
        QMutexLocker lock(&historyMutex());
        return CaptureHistory(controller->historyFolder()).loadAll();
    }

    // A recording folder under the records folder as the recorder leaves
    // it, and what the recorder hands the editor for it.
    RecordController::EditPayload finishedRecording(const QString& name) const
    {
        const QString folder = dir.filePath(QStringLiteral("records/") + name);
        EXPECT_TRUE(QDir().mkpath(folder));
        RecordController::EditPayload payload;
        payload.videoPath = QDir(folder).filePath(QStringLiteral("video.mp4"));
        EXPECT_TRUE(QFile::copy(fixture.video, payload.videoPath));
        payload.input = fixture.input;
        payload.videoSize = QSize(1920, 1080);
        payload.durationSec = 12.3;
        return payload;
    }

    // The editor shown on a finished recording `name`, its record taken.
    void openEditorOn(const QString& name, VideoEditWindow** window)
    {
        controller->openVideoEditor(finishedRecording(name));
        *window = controller->videoWindow();
        ASSERT_NE(*window, nullptr);
        ASSERT_TRUE(waitUntil([&] { return (*window)->isVisible(); }));
        drainHistory();
    }

    // "broken.mp4": a file named as a video that holds none.
    QString brokenVideo() const
    {
        const QString path = dir.filePath(QStringLiteral("broken.mp4"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not a video at all") < 0)
            return {};
        return path;
    }

    // Waits until the history pool has run what was queued so far.
    void drainHistory() const
    {
        bool done = false;
        historyPool()->start([&done] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
    }

    test::EditorFixture fixture;
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AppController> controller;
};

TEST_F(AppControllerVideoTest, RecordingFilesOpenByTheirKindAndAVisibleWindowGetsCompany)
{
    // Names decide: a package in capitals unpacks, a ".mov" opens as video.
    const QString package = dir.filePath(QStringLiteral("REC.KIVREL"));
    const QString mov = dir.filePath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(QFile::copy(fixture.package, package));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    const QString state = dir.filePath(QStringLiteral("edits/u1.json"));
    controller->openRecording(package, QStringLiteral("u1"), state);
    VideoEditWindow* first = controller->videoWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(waitUntil([&] { return first->isVisible(); }));
    EXPECT_EQ(first->packagePath(), package);
    EXPECT_FALSE(first->extractDir().isEmpty());
    EXPECT_TRUE(first->input().valid);
    EXPECT_EQ(first->statePath(), state);
    EXPECT_EQ(first->property("historyUuid").toString(), QStringLiteral("u1"));
    EXPECT_EQ(controller->videoWindowCountForTest(), 1);

    // The first window is on screen: the next recording gets a window of
    // its own.
    controller->openRecording(mov);
    VideoEditWindow* second = controller->videoWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(controller->videoWindowCountForTest(), 2);
    EXPECT_EQ(second->videoPath(), mov);
    EXPECT_TRUE(second->packagePath().isEmpty());
    EXPECT_FALSE(second->input().valid);
    EXPECT_TRUE(second->extractDir().isEmpty());

    // A hidden main window is taken again.
    second->hide();
    EXPECT_EQ(controller->ensureVideoWindow(), second);
    EXPECT_EQ(controller->videoWindowCountForTest(), 2);

    // A closed window goes away by itself.
    first->close();
    ASSERT_TRUE(waitUntil([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return controller->videoWindowCountForTest() == 1;
    }));
}

TEST_F(AppControllerVideoTest, AFileThatCannotBeOpenedIsSaidAndLeavesNoWindow)
{
    const QString broken = brokenVideo();
    ASSERT_FALSE(broken.isEmpty());
    const int before = ui::dialogs::openDialogCount();
    controller->openRecording(broken);
    EXPECT_EQ(ui::dialogs::openDialogCount(), before + 1) << "the user is told";
    QPointer<VideoEditWindow> window = controller->videoWindow();
    ASSERT_TRUE(waitUntil([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
    EXPECT_EQ(controller->videoWindowCountForTest(), 0);
}

// A window on its way out (closed, or hidden after a failed open) deletes
// itself a turn later. An opening in between gets a window of its own, which
// outlives that deletion.
TEST_F(AppControllerVideoTest, AnOpeningRightAfterACloseOrAFailureKeepsItsWindow)
{
    const QString broken = brokenVideo();
    ASSERT_FALSE(broken.isEmpty());
    const QString mov = dir.filePath(QStringLiteral("next.mov"));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        { "closed editor",
            [&] {
                controller->openRecording(fixture.video);
                VideoEditWindow* shown = controller->videoWindow();
                ASSERT_NE(shown, nullptr);
                ASSERT_TRUE(waitUntil([&] { return shown->isVisible(); }));
                shown->close();
            } },
        { "failed open", [&] { controller->openRecording(broken); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ui::dialogs::closeFloating();
        QPointer<VideoEditWindow> going = controller->videoWindow();
        // No event handled in between: the going window is still there.
        controller->openRecording(mov);
        QPointer<VideoEditWindow> next = controller->videoWindow();
        ASSERT_FALSE(next.isNull());
        EXPECT_NE(next.data(), going.data());
        ASSERT_TRUE(waitUntil([&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return going.isNull();
        }));
        ASSERT_FALSE(next.isNull()) << "the new recording's window went with the old one";
        EXPECT_TRUE(next->isVisible());
        EXPECT_EQ(next->videoPath(), mov);
        EXPECT_EQ(controller->videoWindow(), next.data());
        next->close();
        ASSERT_TRUE(waitUntil([&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return next.isNull();
        }));
    }
}

// The tray's "open a recording" entry: the file panel's choice opens in
// the editor, which Ctrl+W closes again.
TEST_F(AppControllerVideoTest, AChosenFileOpensInTheEditorWhichCtrlWCloses)
{
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QString mov = dir.filePath(QStringLiteral("chosen.mov"));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    QString filter;
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest& request) {
        filter = request.filter;
        return std::optional<QList<QString>>(QList<QString> { mov });
    });
    controller->openRecording(QString());
    ui::dialogs::setFileResponder({});
    EXPECT_TRUE(filter.contains(QStringLiteral("*.kivrel *.mp4 *.mov"))) << filter.toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return controller->videoWindow() && controller->videoWindow()->isVisible(); }));
    QPointer<VideoEditWindow> window = controller->videoWindow();
    EXPECT_EQ(window->videoPath(), mov);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, test::kHangGuardMs));
    ASSERT_TRUE(test::activateForKeys(window, input));
    ASSERT_TRUE(input.tapKey(QStringLiteral("w"), { QStringLiteral("Control_L") }));
    ASSERT_TRUE(waitUntil([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull() || !window->isVisible();
    })) << "Ctrl+W did not close the editor";
}

// Failed opens show one card at a time, over the window they were asked
// from (none: a card of its own);
// the missing file's card names it once and Return closes the card.
TEST_F(AppControllerVideoTest, FailedOpensShowOneCardThatReturnCloses)
{
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    const QString broken = brokenVideo();
    ASSERT_FALSE(broken.isEmpty());
    const QString missing = dir.filePath(QStringLiteral("gone.mp4"));
    const auto cardText = [] {
        ui::dialogs::DialogCard* card = ui::dialogs::activeCard(nullptr);
        const QLabel* label = card ? card->findChild<QLabel*>(QStringLiteral("dlgText")) : nullptr;
        return label ? label->text() : QString();
    };

    const int before = ui::dialogs::openDialogCount();
    controller->openRecording(broken);
    ASSERT_EQ(ui::dialogs::openDialogCount(), before + 1);
    controller->openRecording(missing);
    ASSERT_TRUE(waitUntil([&] { return ui::dialogs::openDialogCount() == before + 1; }))
        << "the second failure replaces the first card";
    const QString text = cardText();
    EXPECT_EQ(text.count(QDir::toNativeSeparators(missing)), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("broken.mp4"))) << text.toStdString();

    ui::dialogs::DialogCard* card = ui::dialogs::activeCard(nullptr);
    ASSERT_NE(card, nullptr);
    QWidget* cardWindow = card->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cardWindow, test::kHangGuardMs));
    // The card takes the keyboard by itself; the window manager may still
    // be handling the window before.
    ASSERT_TRUE(QTest::qWaitForWindowActive(cardWindow, test::kHangGuardMs));
    ASSERT_TRUE(test::activateForKeys(cardWindow, input));
    ASSERT_TRUE(input.tapKey(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return ui::dialogs::openDialogCount() == before; }))
        << "Return left the card";

    // Asked from the editor's window, the card sits over it.
    const QString mov = dir.filePath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    controller->openRecording(mov);
    VideoEditWindow* window = controller->videoWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, test::kHangGuardMs));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kHangGuardMs));
    controller->openRecording(broken);
    ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(window) != nullptr; }));
    EXPECT_EQ(ui::dialogs::activeCard(window)->window(), window);
}

TEST_F(AppControllerVideoTest, AFinishedRecordingOpensWithItsHistoryRecordWhichEditsRefresh)
{
    const QString folder = dir.filePath(QStringLiteral("records/rec-1"));
    controller->openVideoEditor(finishedRecording(QStringLiteral("rec-1")));
    VideoEditWindow* window = controller->videoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    EXPECT_EQ(window->statePath(), QDir(folder).filePath(QStringLiteral("edit.json")));
    const QString uuid = window->property("historyUuid").toString();
    ASSERT_FALSE(uuid.isEmpty());
    drainHistory();
    QList<HistoryRecord> stored = records();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().uuid, uuid);
    EXPECT_EQ(stored.first().kind, QStringLiteral("video"));
    EXPECT_EQ(stored.first().ownedDir, QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(stored.first().durationMs, 12300);
    EXPECT_EQ(stored.first().editedAt, 0);

    // An edit written to the state file marks the record edited.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(window->statePath()); }));
    window->chooseAspect(2);
    window->saveState(true);
    drainHistory();
    ASSERT_TRUE(waitUntil([&] {
        drainHistory();
        return records().value(0).editedAt > 0;
    }));

    // The backfill adds the folders on disk the history lacks, each once.
    for (const char* name : { "rec-2", "rec-3" }) {
        const QString other = dir.filePath(QStringLiteral("records/%1").arg(QLatin1String(name)));
        ASSERT_TRUE(QDir().mkpath(other));
        ASSERT_TRUE(QFile::copy(fixture.video, QDir(other).filePath(QStringLiteral("video.mp4"))));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("records/gif-only"))));
    controller->backfillMediaHistory();
    controller->backfillMediaHistory();
    drainHistory();
    stored = records();
    EXPECT_EQ(stored.size(), 3);
    QStringList titles;
    for (const HistoryRecord& record : std::as_const(stored))
        titles << record.sourceTitle;
    titles.sort();
    EXPECT_EQ(
        titles, (QStringList { QStringLiteral("rec-1"), QStringLiteral("rec-2"), QStringLiteral("rec-3") }));

    // With the history off, the backfill adds nothing.
    SettingsConfig config = store->config();
    config.saveHistory = false;
    store->update(config);
    const QString late = dir.filePath(QStringLiteral("records/rec-4"));
    ASSERT_TRUE(QDir().mkpath(late));
    ASSERT_TRUE(QFile::copy(fixture.video, QDir(late).filePath(QStringLiteral("video.mp4"))));
    controller->backfillMediaHistory();
    drainHistory();
    EXPECT_EQ(records().size(), 3);
}

// The controller takes its editor windows along when it goes (the
// application quits): each stops its decoder and saves the edit its timer
// was still holding back, the first window and one opened beside it alike.
// A fresh recording's folder is its project: the record points at the
// video, the history opens it with the input recorded beside it (nothing
// unpacked), an edit keeps the recording's date and place below later
// captures, and the usage line counts the folder's files.
TEST_F(AppControllerVideoTest, ARecordingIsKeptOnceOpensFromItsFolderAndKeepsItsDate)
{
    RecordController::EditPayload payload = finishedRecording(QStringLiteral("rec-1"));
    const QString folder = QFileInfo(payload.videoPath).absolutePath();
    payload.mousePath = QDir(folder).filePath(QStringLiteral("mouse.json"));
    payload.keyPath = QDir(folder).filePath(QStringLiteral("key.json"));
    for (const auto& [path, bytes] : { std::pair { payload.mousePath, record::serializeMouse(fixture.input) },
             std::pair { payload.keyPath, record::serializeKey(fixture.input) } }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    controller->openVideoEditor(payload);
    VideoEditWindow* window = controller->videoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    drainHistory();
    ASSERT_EQ(records().size(), 1);
    const HistoryRecord recording = records().first();
    EXPECT_TRUE(recording.projectPath.isEmpty());
    EXPECT_EQ(recording.mediaPath, payload.videoPath);
    window->close();

    // A later capture, then an edit of the recording.
    HistoryRecord shot;
    {
        QMutexLocker lock(&historyMutex());
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        shot = CaptureHistory(controller->historyFolder()).add(HistoryRecord(), picture, {});
    }
    ASSERT_NE(shot.id, 0);
    controller->openRecording(recording.mediaPath, recording.uuid,
        AppController::editStatePath(recording, controller->historyFolder()));
    window = controller->videoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }));
    EXPECT_TRUE(window->input().valid);
    EXPECT_EQ(window->input().mouse.size(), fixture.input.mouse.size());
    EXPECT_TRUE(window->extractDir().isEmpty());
    EXPECT_TRUE(window->packagePath().isEmpty());
    window->saveState(false); // the state as opened
    const int shown = int(window->aspectKeys().indexOf(window->effects().bg.aspectRatio));
    window->chooseAspect(shown == 1 ? 2 : 1);
    window->saveState(true);
    ASSERT_TRUE(waitUntil([&] {
        drainHistory();
        return records().value(1).editedAt > 0;
    }));
    const QList<HistoryRecord> after = records();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after.at(0).id, shot.id) << "the edited recording moved to the top";
    EXPECT_EQ(after.at(1).uuid, recording.uuid);
    EXPECT_EQ(after.at(1).createdAt, recording.createdAt);

    const qint64 usage = CaptureHistory(controller->historyFolder()).diskUsage();
    const qint64 recorded = QFileInfo(payload.videoPath).size() + QFileInfo(payload.mousePath).size()
        + QFileInfo(payload.keyPath).size() + QFileInfo(window->statePath()).size();
    EXPECT_GT(usage, recorded);
}

// What the editor makes of a recording gets a record of its own: an
// exported video or GIF, and a saved project that reopens in the editor.
// The recording's own record stays as it was.
TEST_F(AppControllerVideoTest, ExportsAndSavedProjectsGetRecordsOfTheirOwn)
{
    VideoEditWindow* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorOn(QStringLiteral("rec-1"), &window));
    ASSERT_EQ(records().size(), 1);
    const HistoryRecord recording = records().first();
    video::VideoSegments kept;
    kept.set({ { 1000, 3000 } });
    window->setSegments(kept);

    const struct {
        const char* name;
        bool gif;
        bool project;
        const char* kind;
    } cases[] = { { "clip.mp4", false, false, "video" }, { "clip.gif", true, false, "gif" },
        { "clip.kivrel", false, true, "video" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("out/") + QLatin1String(c.name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (c.project) {
            ASSERT_TRUE(window->saveKivrelTo(path));
        } else {
            QSignalSpy exported(window, &VideoEditWindow::exported);
            window->exportWithOptions(c.gif, ExportQuality::Low, false, false, path);
            ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }, test::kHangGuardMs * 2));
        }
        std::optional<HistoryRecord> made;
        ASSERT_TRUE(waitUntil([&] {
            drainHistory();
            for (const HistoryRecord& record : records()) {
                if (record.mediaPath == path)
                    made = record;
            }
            return made.has_value();
        }));
        EXPECT_EQ(made->kind, QLatin1String(c.kind));
        EXPECT_EQ(made->action, QStringLiteral("export"));
        EXPECT_EQ(made->projectPath, c.project ? path : QString());
        EXPECT_TRUE(made->ownedDir.isEmpty()) << "deleting the record would take the user's file";
        EXPECT_NEAR(double(made->durationMs), 2000.0, 250.0);
        EXPECT_GT(made->outW, 0);
        QMutexLocker lock(&historyMutex());
        EXPECT_FALSE(CaptureHistory(controller->historyFolder()).loadThumbnail(*made).isNull());
    }
    const QList<HistoryRecord> all = records();
    EXPECT_EQ(all.size(), 4);
    const auto own = std::find_if(
        all.cbegin(), all.cend(), [&](const HistoryRecord& r) { return r.uuid == recording.uuid; });
    ASSERT_NE(own, all.cend());
    EXPECT_EQ(own->createdAt, recording.createdAt);
    EXPECT_EQ(own->mediaPath, recording.mediaPath);
}

// Exporting again over the same file, with another cut and another frame
// shape: its one record tells of the file now there (size, length, picture
// and time), and keeps what the user gave it.
TEST_F(AppControllerVideoTest, ExportingAgainOverAFileRefreshesItsRecord)
{
    VideoEditWindow* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorOn(QStringLiteral("rec-1"), &window));

    const auto exportTo = [&](const QString& path, bool gif, bool project) {
        if (project) {
            ASSERT_TRUE(window->saveKivrelTo(path));
            return;
        }
        QSignalSpy exported(window, &VideoEditWindow::exported);
        window->exportWithOptions(gif, ExportQuality::Low, false, false, path);
        ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }, test::kHangGuardMs * 2));
    };
    // The records of `path` once the history has taken the export made at
    // or after `since` (ms since the epoch).
    const auto recordsOf = [&](const QString& path, qint64 since) {
        QList<HistoryRecord> found;
        waitUntil([&] {
            drainHistory();
            found.clear();
            for (const HistoryRecord& record : records()) {
                if (record.mediaPath == path)
                    found.append(record);
            }
            return !found.isEmpty() && found.first().createdAt.toMSecsSinceEpoch() >= since;
        });
        return found;
    };
    const auto thumbnailOf = [&](const HistoryRecord& record) {
        QMutexLocker lock(&historyMutex());
        return CaptureHistory(controller->historyFolder()).loadThumbnail(record);
    };

    // A project holds the recording itself: its size is the recording's.
    const struct {
        const char* name;
        bool gif;
        bool project;
    } cases[]
        = { { "again.mp4", false, false }, { "again.gif", true, false }, { "again.kivrel", false, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("out/") + QLatin1String(c.name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        video::VideoSegments kept;
        kept.set({ { 0, 3000 } });
        window->setSegments(kept);
        window->chooseAspect(1);
        ASSERT_NO_FATAL_FAILURE(exportTo(path, c.gif, c.project));
        const QList<HistoryRecord> first = recordsOf(path, 0);
        ASSERT_EQ(first.size(), 1);
        const QImage firstThumb = thumbnailOf(first.first());
        ASSERT_FALSE(firstThumb.isNull());
        {
            QMutexLocker lock(&historyMutex());
            ASSERT_TRUE(
                CaptureHistory(controller->historyFolder()).update(first.first().id, [](HistoryRecord& r) {
                    r.tags = QStringList { QStringLiteral("kept") };
                    r.favorite = true;
                }));
        }

        QTest::qWait(20); // a later time than the first export's, to the millisecond
        const qint64 again = QDateTime::currentMSecsSinceEpoch();
        kept.set({ { 500, 1500 } });
        window->setSegments(kept);
        window->chooseAspect(2);
        ASSERT_NO_FATAL_FAILURE(exportTo(path, c.gif, c.project));
        const QList<HistoryRecord> second = recordsOf(path, again);
        ASSERT_EQ(second.size(), 1) << "one record for one file";
        const HistoryRecord& now = second.first();
        EXPECT_EQ(now.id, first.first().id);
        EXPECT_GE(now.createdAt.toMSecsSinceEpoch(), again) << "the time of the export now there";
        EXPECT_NEAR(double(now.durationMs), 1000.0, 250.0);
        if (!c.project) {
            EXPECT_NE(QSize(now.outW, now.outH), QSize(first.first().outW, first.first().outH))
                << "another frame shape";
        }
        const QImage thumb = thumbnailOf(now);
        ASSERT_FALSE(thumb.isNull());
        EXPECT_NE(thumb, firstThumb) << "the picture of the file now there";
        EXPECT_EQ(now.tags, QStringList { QStringLiteral("kept") });
        EXPECT_TRUE(now.favorite);
    }

    // Exported over another recording's video: that record tells of the
    // file now there but keeps the time it was recorded.
    const RecordController::EditPayload other = finishedRecording(QStringLiteral("rec-2"));
    HistoryRecord recorded;
    recorded.kind = QStringLiteral("video");
    recorded.action = QStringLiteral("record");
    recorded.mediaPath = other.videoPath;
    recorded.createdAt = QDateTime::currentDateTime().addDays(-2);
    ASSERT_FALSE(controller->recordMediaHistory(recorded, true).isEmpty());
    const QList<HistoryRecord> before = recordsOf(other.videoPath, 0);
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(before.first().createdAt, recorded.createdAt);
    EXPECT_GT(before.first().durationMs, 5000);
    video::VideoSegments kept;
    kept.set({ { 0, 1000 } });
    window->setSegments(kept);
    ASSERT_NO_FATAL_FAILURE(exportTo(other.videoPath, false, false));
    QList<HistoryRecord> after;
    ASSERT_TRUE(waitUntil([&] {
        after = recordsOf(other.videoPath, 0);
        return after.size() == 1 && after.first().durationMs < 5000;
    }));
    EXPECT_NEAR(double(after.first().durationMs), 1000.0, 250.0);
    EXPECT_EQ(after.first().createdAt, recorded.createdAt);
    EXPECT_EQ(after.first().action, QStringLiteral("record"));
}

TEST_F(AppControllerVideoTest, EditorWindowsGoWithTheControllerAndKeepTheirLastEdit)
{
    struct Opened {
        QPointer<VideoEditWindow> window;
        QString statePath;
        QByteArray stateBefore;
    };
    QList<Opened> opened;
    for (const char* name : { "rec-1", "rec-2" }) {
        controller->openVideoEditor(finishedRecording(QLatin1String(name)));
        VideoEditWindow* window = controller->videoWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitUntil([&] { return window->isVisible(); })) << name;
        ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(window->statePath()); })) << name;
        QFile state(window->statePath());
        ASSERT_TRUE(state.open(QIODevice::ReadOnly)) << name;
        opened.append({ window, window->statePath(), state.readAll() });
    }
    ASSERT_EQ(controller->videoWindowCountForTest(), 2);

    // Edits whose saves are still waiting on their timers: another aspect
    // than the one on show (the last chosen is the next one's default).
    for (const Opened& o : std::as_const(opened)) {
        const int shown = int(o.window->aspectKeys().indexOf(o.window->effects().bg.aspectRatio));
        o.window->chooseAspect(shown == 1 ? 2 : 1);
    }
    controller.reset();

    for (const Opened& o : std::as_const(opened)) {
        SCOPED_TRACE(o.statePath.toStdString());
        EXPECT_TRUE(o.window.isNull());
        QFile state(o.statePath);
        ASSERT_TRUE(state.open(QIODevice::ReadOnly));
        EXPECT_NE(state.readAll(), o.stateBefore) << "the last edit is lost";
    }
}

TEST_F(AppControllerVideoTest, ARecordingsPosterComesFromEarlyInIt)
{
    struct Case {
        int frames; // at 10 fps, each frame showing its number
        int poster;
    };
    for (const Case& c : { Case { 8, 0 }, Case { 16, 4 }, Case { 100, 5 } }) {
        const QString path = dir.filePath(QStringLiteral("poster-%1.mp4").arg(c.frames));
        test::FixtureVideo video;
        video.frames = c.frames;
        ASSERT_TRUE(test::writeFixtureVideo(path, video));
        HistoryRecord record;
        record.kind = QStringLiteral("video");
        record.mediaPath = path;
        controller->recordMediaHistory(record, true);
        drainHistory();
        bool found = false;
        for (const HistoryRecord& stored : records()) {
            if (stored.mediaPath != path)
                continue;
            found = true;
            QMutexLocker lock(&historyMutex());
            const QImage poster = CaptureHistory(controller->historyFolder()).loadThumbnail(stored);
            EXPECT_EQ(test::frameNumberIn(poster), c.poster) << c.frames << " frames";
            EXPECT_NEAR(double(stored.durationMs), c.frames * 100.0, 60.0) << c.frames << " frames";
        }
        EXPECT_TRUE(found) << c.frames << " frames";
    }
}

} // namespace
} // namespace kivrel
