// The history window's requests as the controller serves them, on the test
// desktop: copies read back through the X clipboard by another client,
// saves answered in the save panel, pins on either monitor, records whose
// files are missing or damaged, and the window's settings on each showing.

#include "ControllerFixture.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "history/browser/HistoryWindow.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "support/TestEnv.h"
#include "support/TestImages.h"
#include "support/ClipboardPaster.h"
#include "support/LockHeldElsewhere.h"
#include "support/ThreadNice.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutexLocker>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::SettingsConfig;
using kivrel::test::waitUntil;
using kivrel::ui::HistoryWindow;

namespace {

QImage filled(int width, int height, const QColor& colour, double ratio = 1.0)
{
    QImage image = kivrel::test::filledImage(width, height, colour);
    image.setDevicePixelRatio(ratio);
    return image;
}

bool samePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

class AppControllerHistoryWindowTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        AppServices services = trayless();
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        startController(std::move(services));
    }

    void TearDown() override
    {
        kivrel::ui::dialogs::setFileResponder({});
        if (m_controller && m_controller->historyWindow())
            delete m_controller->historyWindow();
        ControllerFixture::TearDown();
    }

    HistoryWindow* window()
    {
        m_controller->showHistory();
        return m_controller->historyWindow();
    }

    HistoryRecord add(HistoryRecord record, const QImage& image)
    {
        const HistoryRecord stored = history().add(record, image, QImage());
        EXPECT_NE(stored.id, 0);
        return stored;
    }

    // The record as the index now has it.
    HistoryRecord reread(const HistoryRecord& record) const
    {
        for (const HistoryRecord& r : history().readIndex()) {
            if (r.uuid == record.uuid)
                return r;
        }
        return {};
    }

    // Counts the file panels opened from now on in m_filePanels; each is
    // cancelled.
    void countFilePanels()
    {
        kivrel::ui::dialogs::setFileResponder([this](const kivrel::platform::FileDialogRequest&) {
            ++m_filePanels;
            return std::optional<QList<QString>>();
        });
    }

    // The window's copy of `record` as another client pastes it (null
    // when nothing came).
    static QImage pasteCopy(
        HistoryWindow* win, kivrel::test::ClipboardPaster& paster, const HistoryRecord& record)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Q_EMIT win->copyRequested(record);
        QImage pasted;
        EXPECT_TRUE(waitUntil([&] {
            pasted = paster.paste();
            return !pasted.isNull();
        }));
        return pasted;
    }

    int m_filePanels = 0;
};

} // namespace

// Copy puts a record's output on the clipboard: the capture with its
// annotations drawn, or the edited output that replaced it, pasted by
// another client as PNG in both forms that carry the image (the PNG is
// encoded on the render worker and offered as it is).
TEST_F(AppControllerHistoryWindowTest, CopyPutsTheRecordsOutputOnTheClipboard)
{
    HistoryRecord annotated;
    annotated.uuid = QStringLiteral("annotated");
    annotated.rect = QRectF(10, 10, 120, 80);
    annotated.annotations
        = QStringLiteral(R"([{"type":"rect","x":30,"y":30,"w":60,"h":40,"color":"#FF0000","thickness":4}])");
    const HistoryRecord first = add(annotated, filled(200, 150, Qt::white));

    HistoryRecord edited;
    edited.uuid = QStringLiteral("edited");
    const HistoryRecord second = add(edited, filled(200, 150, Qt::white));
    ASSERT_TRUE(history().saveEdited(second.id, filled(90, 70, Qt::darkMagenta)));

    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    kivrel::test::ClipboardPaster paster;
    for (const char* format : { "image", "imageAndFile" })
        for (const HistoryRecord& record : { first, reread(second) }) {
            SCOPED_TRACE(std::string(format) + ' ' + record.uuid.toStdString());
            SettingsConfig config = m_store->config();
            config.clipboardFormat = QString::fromLatin1(format);
            m_store->update(config);
            const QImage expected = kivrel::renderHistoryOutput(history(), record);
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(samePixels(pasteCopy(win, paster, record), expected));
        }
}

// Save offers a name made from the record's window title and application,
// cleaned of what file names must not hold, writes the output where the
// user answers and notes that path in the record.
TEST_F(AppControllerHistoryWindowTest, SaveNamesTheFileFromItsSourceAndNotesThePath)
{
    SettingsConfig config = m_store->config();
    config.filenameFormat = QStringLiteral("{{app}} {{window}}");
    m_store->update(config);
    HistoryRecord record;
    record.uuid = QStringLiteral("saved");
    record.sourceTitle = QStringLiteral("Q3/Q4: plan*\u202Egnp.exe");
    record.sourceApp = QStringLiteral("Writer");
    const HistoryRecord stored = add(record, filled(64, 48, Qt::darkGreen));
    HistoryRecord other;
    other.uuid = QStringLiteral("other");
    add(other, filled(64, 48, Qt::darkBlue));

    kivrel::FilenameContext context;
    context.windowTitle = record.sourceTitle;
    context.appName = record.sourceApp;
    const QString expectedName = kivrel::SaveService::expandFilenameTemplate(
        config.filenameFormat, QDateTime::currentDateTime(), context);
    ASSERT_FALSE(expectedName.contains(u'/'));
    ASSERT_FALSE(expectedName.contains(QChar(0x202E)));

    QString suggested;
    const QString answer = m_dir.filePath(QStringLiteral("answer.png"));
    kivrel::ui::dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        suggested = request.directory;
        return std::optional<QList<QString>>(QList<QString> { answer });
    });
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    Q_EMIT win->saveRequested(stored);
    ASSERT_TRUE(waitUntil([&] { return m_controller->lastSavedPath() == answer; }));
    EXPECT_EQ(QFileInfo(suggested).completeBaseName(), expectedName);
    EXPECT_TRUE(samePixels(QImage(answer), filled(64, 48, Qt::darkGreen)));

    kivrel::historyPool()->waitForDone(-1);
    EXPECT_EQ(reread(stored).savedPath, answer);
    EXPECT_TRUE(reread(other).savedPath.isEmpty());
}

// A pin opens centred on the monitor under the pointer at the image's size
// in logical pixels, and carries the record's uuid.
TEST_F(AppControllerHistoryWindowTest, PinIsCentredOnThePointersMonitor)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_FALSE(screens.isEmpty());
    struct Case {
        const char* name;
        QScreen* screen;
        double ratio;
    };
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    for (const Case& c : { Case { "first monitor, ratio 1", screens.first(), 1.0 },
             Case { "last monitor, ratio 2", screens.last(), 2.0 } }) {
        SCOPED_TRACE(c.name);
        QScreen* screen = c.screen;
        HistoryRecord record;
        record.uuid = QString::fromLatin1(c.name);
        record.dpr = c.ratio;
        const HistoryRecord stored = add(record, filled(600, 400, Qt::darkCyan, c.ratio));
        QCursor::setPos(screen->geometry().center() + QPoint(-300, 200));
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::screenAt(QCursor::pos()) == screen; }));

        m_controller->pins()->closeAll();
        Q_EMIT win->pinRequested(stored);
        ASSERT_TRUE(waitUntil([&] { return m_controller->pins()->livePins().size() == 1; }));
        kivrel::ui::PinWindow* pin = m_controller->pins()->livePins().first();
        const QSize size(qRound(600 / c.ratio), qRound(400 / c.ratio));
        QRect expected(QPoint(), size);
        expected.moveCenter(screen->geometry().center());
        EXPECT_EQ(pin->imageGlobalRect(), expected);
        EXPECT_EQ(pin->historyUuid, record.uuid);
    }
    m_controller->pins()->closeAll();
}

// Records whose files are gone, damaged, or removed by another program
// after the click end every request quietly: no clipboard change, no save
// panel, no pin, and the next request is served as usual.
TEST_F(AppControllerHistoryWindowTest, RecordsWithoutAnImageDoNothing)
{
    HistoryRecord base;
    base.uuid = QStringLiteral("missing");
    const HistoryRecord missing = add(base, filled(300, 200, Qt::yellow));
    ASSERT_TRUE(QFile::remove(history().imagePath(missing)));
    base.uuid = QStringLiteral("truncated");
    const HistoryRecord truncated = add(base, filled(300, 200, Qt::yellow));
    {
        QFile file(history().imagePath(truncated));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    base.uuid = QStringLiteral("removed");
    const HistoryRecord removed = add(base, filled(300, 200, Qt::yellow));
    base.uuid = QStringLiteral("good");
    const HistoryRecord good = add(base, filled(30, 20, Qt::darkRed));

    countFilePanels();
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(history().remove(removed.id));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    for (const HistoryRecord& record : { missing, truncated, removed }) {
        Q_EMIT win->copyRequested(record);
        Q_EMIT win->saveRequested(record);
        Q_EMIT win->pinRequested(record);
    }
    // Requests are served in order: once this copy lands, the ones before
    // it have been dealt with.
    Q_EMIT win->copyRequested(good);
    kivrel::test::ClipboardPaster paster;
    QImage pasted;
    ASSERT_TRUE(waitUntil([&] {
        pasted = paster.paste();
        return !pasted.isNull();
    }));
    EXPECT_TRUE(samePixels(pasted, filled(30, 20, Qt::darkRed)));
    EXPECT_EQ(m_filePanels, 0);
    EXPECT_TRUE(m_controller->pins()->livePins().isEmpty());
    EXPECT_TRUE(m_controller->lastSavedPath().isEmpty());
}

// Renders for the window run below the GUI thread's priority, so that it
// gets a processor first when both are busy (as does the clipboard's PNG
// for other programs); the GUI thread itself keeps
// its priority through a copy, and so does a second copy's render (lowered
// once, not again for each request).
TEST_F(AppControllerHistoryWindowTest, RendersRunBelowTheGuiThreadsPriority)
{
    HistoryRecord base;
    base.uuid = QStringLiteral("niced");
    const HistoryRecord record = add(base, filled(64, 48, Qt::darkCyan));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    errno = 0;
    const int guiNice = getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);
    if (guiNice >= 19)
        GTEST_SKIP() << "the process already runs at the lowest priority";
    kivrel::test::ClipboardPaster paster;
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Q_EMIT win->copyRequested(record);
        ASSERT_TRUE(waitUntil([&] { return !paster.paste().isNull(); }));
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), guiNice);
        const QList<int> after = kivrel::test::threadNiceValues();
        const int lowered = std::min(guiNice + 10, 19);
        // The render's worker, and the clipboard's PNG encoder that the
        // paste read from.
        EXPECT_GE(after.count(lowered), 2) << "the render or the encoding runs at the GUI thread's priority";
        EXPECT_FALSE(std::any_of(after.cbegin(), after.cend(), [&](int nice) { return nice > lowered; }));
    }
}

// The window keeps showing the store's changes around a copy: while the
// copy waits for a running history job (its render cannot start), and
// after it has been served or has failed, when nothing of it may still
// hold the window's reloads back.
TEST_F(AppControllerHistoryWindowTest, StoreChangesShowAroundACopy)
{
    HistoryRecord base;
    base.uuid = QStringLiteral("shown");
    const HistoryRecord good = add(base, filled(40, 30, Qt::darkBlue));
    base.uuid = QStringLiteral("gone");
    const HistoryRecord gone = add(base, filled(40, 30, Qt::darkYellow));
    ASSERT_TRUE(QFile::remove(history().imagePath(gone)));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    const auto shows = [win](qint64 id) {
        const QList<HistoryRecord>& listed = win->allRecords();
        return std::any_of(
            listed.cbegin(), listed.cend(), [id](const HistoryRecord& r) { return r.id == id; });
    };
    kivrel::test::ClipboardPaster paster;
    const struct {
        const char* name;
        HistoryRecord record;
        bool served;
    } cases[] = {
        { "rendered", good, true },
        { "missing image", gone, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        {
            // Held like a running history job holds it: the render waits
            // while the job's record reaches the store.
            QMutexLocker lock(&kivrel::historyMutex());
            Q_EMIT win->copyRequested(c.record);
            const HistoryRecord during = add(HistoryRecord(), filled(20, 20, Qt::gray));
            ASSERT_TRUE(waitUntil([&] { return shows(during.id); }));
        }
        if (c.served) {
            QImage pasted;
            EXPECT_TRUE(waitUntil([&] {
                pasted = paster.paste();
                return !pasted.isNull();
            }));
            EXPECT_TRUE(samePixels(pasted, filled(40, 30, Qt::darkBlue)));
        } else {
            // Requests are served in order: once a copy after it lands,
            // the failed one has ended.
            Q_EMIT win->copyRequested(good);
            ASSERT_TRUE(waitUntil([&] { return !paster.paste().isNull(); }));
        }
        const HistoryRecord after = add(HistoryRecord(), filled(20, 20, Qt::gray));
        ASSERT_TRUE(waitUntil([&] { return shows(after.id); }));
        EXPECT_FALSE(win->reloadHeld());
    }
}

// A copy of the record the viewer shows is the viewer's picture: served
// while a history job holds the lock, with the pixels a render gives, at
// the record's pixel ratio (the output options shrink a 2x picture). A
// record changed since the viewer's render is rendered anew.
TEST_F(AppControllerHistoryWindowTest, CopyOfTheViewedRecordUsesTheViewersPicture)
{
    SettingsConfig config = m_store->config();
    config.clipboardFormat = QStringLiteral("image");
    config.scaleRetinaTo1x = true;
    m_store->update(config);
    HistoryRecord record;
    record.uuid = QStringLiteral("viewed");
    record.dpr = 2.0;
    record.ocrState = QStringLiteral("done"); // no recognition in the viewer
    record.annotations
        = QStringLiteral(R"([{"type":"rect","x":30,"y":30,"w":60,"h":40,"color":"#FF0000","thickness":4}])");
    const HistoryRecord viewed = add(record, filled(200, 150, Qt::white, 2.0));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    kivrel::test::ClipboardPaster paster;
    const QImage rendered = pasteCopy(win, paster, viewed);
    ASSERT_FALSE(rendered.isNull());

    win->openViewer(viewed.id);
    ASSERT_TRUE(waitUntil([&] { return win->hasKeptRender(viewed.id); }));
    {
        // Held by another thread, like a running history job.
        std::atomic<bool> locked { false };
        std::atomic<bool> release { false };
        std::thread job([&] {
            QMutexLocker lock(&kivrel::historyMutex());
            locked = true;
            while (!release)
                QThread::msleep(1);
        });
        while (!locked)
            QThread::yieldCurrentThread();
        const QImage fromViewer = pasteCopy(win, paster, viewed);
        release = true;
        job.join();
        EXPECT_TRUE(samePixels(fromViewer, rendered));
    }

    ASSERT_TRUE(history().saveEdited(viewed.id, filled(90, 70, Qt::darkMagenta)));
    const QImage edited = pasteCopy(win, paster, reread(viewed));
    ASSERT_FALSE(edited.isNull());
    EXPECT_EQ(edited.pixelColor(edited.rect().center()), QColor(Qt::darkMagenta));
}

// A copy of a record the viewer does not show reads the record's files
// while a history job holds the lock (another thread here), and once the
// job is done uses what it read only when the job left the record as it
// was: a record the job edited is copied as edited, one it removed is not
// copied at all. The read is seen through inotify: without it the test
// fails at its guard.
TEST_F(AppControllerHistoryWindowTest, CopyReadDuringAHistoryJobFollowsTheJobsChange)
{
    HistoryRecord base;
    base.annotations
        = QStringLiteral(R"([{"type":"rect","x":30,"y":30,"w":60,"h":40,"color":"#FF0000","thickness":4}])");
    base.uuid = QStringLiteral("good");
    const HistoryRecord good = add(base, filled(30, 20, Qt::darkRed));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    kivrel::test::ClipboardPaster paster;
    const struct {
        const char* name;
        std::function<bool(const CaptureHistory&, const HistoryRecord&)> change;
        QColor centre; // invalid: nothing is copied
    } cases[] = {
        { "edited",
            [](const CaptureHistory& h, const HistoryRecord& r) {
                return h.saveEdited(r.id, filled(90, 70, Qt::darkMagenta));
            },
            QColor(Qt::darkMagenta) },
        { "removed", [](const CaptureHistory& h, const HistoryRecord& r) { return h.remove(r.id); },
            QColor() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        base.uuid = QString::fromLatin1(c.name);
        const QImage picture = filled(200, 150, Qt::white);
        // With its thumbnail made when added: the window does not read the
        // captured file for one.
        const HistoryRecord record = history().add(base, picture, picture);
        ASSERT_NE(record.id, 0);
        const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(
                      watch, QFile::encodeName(history().imagePath(record)).constData(), IN_CLOSE_NOWRITE),
            0);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        // A history job: holds the lock until the copy has read the record,
        // then changes it.
        const CaptureHistory store = history();
        bool changed = false;
        kivrel::test::LockHeldElsewhere job(
            kivrel::historyMutex(), [&] { changed = c.change(store, record); });
        Q_EMIT win->copyRequested(record);
        pollfd events { watch, POLLIN, 0 };
        const bool sawRead = waitUntil([&] { return ::poll(&events, 1, 0) > 0; });
        job.release();
        ::close(watch);
        ASSERT_TRUE(sawRead) << "the record was not read while the job held the lock";
        ASSERT_TRUE(changed);

        if (c.centre.isValid()) {
            QImage pasted;
            ASSERT_TRUE(waitUntil([&] {
                pasted = paster.paste();
                return !pasted.isNull();
            }));
            EXPECT_EQ(pasted.size(), QSize(90, 70));
            EXPECT_EQ(pasted.pixelColor(pasted.rect().center()), c.centre);
        } else {
            // Requests are served in order: once this copy lands, the one
            // before it has ended.
            Q_EMIT win->copyRequested(good);
            QImage pasted;
            ASSERT_TRUE(waitUntil([&] {
                pasted = paster.paste();
                return !pasted.isNull();
            }));
            EXPECT_TRUE(samePixels(pasted, kivrel::renderHistoryOutput(history(), good)));
        }
    }
}

// A request still being rendered when the window closes ends without a
// save panel (it would have no window to belong to).
TEST_F(AppControllerHistoryWindowTest, SaveOfAClosedWindowIsDropped)
{
    HistoryRecord record;
    record.uuid = QStringLiteral("late");
    const HistoryRecord stored = add(record, filled(64, 48, Qt::darkGreen));
    countFilePanels();
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    {
        // Held like a running history job holds it: the render waits.
        QMutexLocker lock(&kivrel::historyMutex());
        Q_EMIT win->saveRequested(stored);
        delete win;
    }
    ASSERT_EQ(m_controller->historyWindow(), nullptr);
    // A copy after it is served, so the save has been dealt with too.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_controller->showHistory();
    Q_EMIT m_controller->historyWindow()->copyRequested(stored);
    kivrel::test::ClipboardPaster paster;
    ASSERT_TRUE(waitUntil([&] { return !paster.paste().isNull(); }));
    EXPECT_EQ(m_filePanels, 0);
}

// Every showing re-reads the text index setting; the window says how far
// the index has come only while it is on.
TEST_F(AppControllerHistoryWindowTest, TextIndexFollowsTheSettingOnEachShowing)
{
    HistoryRecord record;
    record.uuid = QStringLiteral("indexed");
    add(record, filled(64, 48, Qt::gray));
    for (const bool on : { false, true, false }) {
        SettingsConfig config = m_store->config();
        config.historyOcrIndex = on;
        m_store->update(config);
        HistoryWindow* win = window();
        ASSERT_NE(win, nullptr);
        auto* usage = win->findChild<QLabel*>(QStringLiteral("historyUsage"));
        ASSERT_NE(usage, nullptr);
        EXPECT_EQ(usage->text().contains(QStringLiteral("文字索引 0 / 1")), on)
            << usage->text().toStdString();
    }
}

// Deleting records while a screenshot overlay steps through the history
// keeps its place: stepping forward still returns to the live capture.
TEST_F(AppControllerHistoryWindowTest, DeletionsKeepTheStepsOfAnOpenOverlay)
{
    HistoryRecord record;
    record.uuid = QStringLiteral("older");
    record.rect = QRectF(0, 0, 50, 40);
    const HistoryRecord older = add(record, filled(50, 40, Qt::blue));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);

    m_controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return !m_controller->overlays().isEmpty(); }));
    kivrel::ui::CaptureOverlay* overlay = m_controller->overlays().first();
    const QImage live = overlay->captureState().image;
    Q_EMIT overlay->historyNavigate(-1);
    ASSERT_TRUE(samePixels(overlay->captureState().image, filled(50, 40, Qt::blue)));

    Q_EMIT win->recordsDeleted({ older.id });
    Q_EMIT overlay->historyNavigate(1);
    EXPECT_TRUE(samePixels(overlay->captureState().image, live));
    m_controller->closeSession();
}

// Editing opens each kind in its own editor: a guide in the step editor,
// a recording in the video editor (its project when that file is there),
// a GIF nowhere. The editor's state file stays inside its folders.
TEST_F(AppControllerHistoryWindowTest, EditOpensEachKindInItsEditor)
{
    const QString video = m_dir.filePath(QStringLiteral("clip.mp4"));
    const QString project = m_dir.filePath(QStringLiteral("clip.kivrel"));
    for (const QString& path : { video, project }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // A recording's own folder, as older versions left it: a package
    // beside the video holding copies of the video and its input.
    const QString folder = m_dir.filePath(QStringLiteral("records/rec-old"));
    for (const char* name : { "video.mp4", "mouse.json", "key.json", "recording.kivrel" }) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    struct Case {
        const char* name;
        const char* kind;
        QString mediaPath;
        QString projectPath;
        const char* logged; // what the request reaches, empty: nothing
        QString path;
        QString ownedDir;
    };
    const Case cases[] = {
        { "video with its project", "video", video, project, "recording requested:", project },
        { "video whose project is gone", "video", video, m_dir.filePath(QStringLiteral("gone.kivrel")),
            "recording requested:", video },
        { "recording in its folder, no second copy unpacked", "video", folder + QStringLiteral("/video.mp4"),
            folder + QStringLiteral("/recording.kivrel"),
            "recording requested:", folder + QStringLiteral("/video.mp4"), folder },
        { "gif", "gif", m_dir.filePath(QStringLiteral("a.gif")), {}, "", {} },
    };
    static QStringList messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryRecord record;
        record.kind = QString::fromLatin1(c.kind);
        record.mediaPath = c.mediaPath;
        record.projectPath = c.projectPath;
        record.ownedDir = c.ownedDir;
        record.uuid = QStringLiteral("u");
        messages.clear();
        Q_EMIT win->editRequested(record);
        const QString logged = messages.filter(QString::fromLatin1(c.logged)).value(0);
        if (*c.logged)
            EXPECT_TRUE(logged.contains(c.path)) << messages.join(u'\n').toStdString();
        else
            EXPECT_TRUE(messages.filter(QStringLiteral("requested")).isEmpty())
                << messages.join(u'\n').toStdString();
    }
    qInstallMessageHandler(previous);

    // A guide opens in the step editor.
    const QString guide = m_dir.filePath(QStringLiteral("guide"));
    kivrel::steps::StepDocument doc;
    doc.title = QStringLiteral("guide");
    ASSERT_TRUE(kivrel::steps::StepDocStore::save(doc, guide));
    HistoryRecord guideRecord;
    guideRecord.kind = QStringLiteral("steps");
    guideRecord.mediaPath = guide;
    guideRecord.uuid = QStringLiteral("g");
    Q_EMIT win->editRequested(guideRecord);
    kivrel::ui::StepEditorWindow* stepEditor = m_controller->stepEditorWindowForTest();
    ASSERT_NE(stepEditor, nullptr);
    // A new window opens its guide and shows a few turns of the event loop on.
    ASSERT_TRUE(waitUntil([&] { return stepEditor->isVisible(); }));
    EXPECT_EQ(stepEditor->documentDir(), guide);
    stepEditor->close();

    // A screenshot opens in the image editor with its annotations editable.
    HistoryRecord shot;
    shot.action = QStringLiteral("copy");
    shot.annotations = QStringLiteral(R"([{"type":"rect","x":20,"y":10,"w":40,"h":20,"color":"#FF0000"}])");
    QImage picture(200, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    shot = add(shot, picture);
    Q_EMIT win->editRequested(shot);
    kivrel::ui::EditWindow* editor = m_controller->editWindowForTest();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->canvas()->annotations.shapes.size(), 1u);

    struct StateCase {
        const char* name;
        QString ownedDir;
        QString uuid;
        QString expected;
    };
    const QString dir = historyDir();
    for (const StateCase& c : {
             StateCase { "own folder", QStringLiteral("/records/a"), QStringLiteral("u1"),
                 QStringLiteral("/records/a/edit.json") },
             StateCase { "by uuid", {}, QStringLiteral("u1"), dir + QStringLiteral("/edits/u1.json") },
             StateCase { "neither", {}, {}, {} },
             StateCase { "uuid leading out", {}, QStringLiteral("../../evil"), {} },
         }) {
        HistoryRecord record;
        record.ownedDir = c.ownedDir;
        record.uuid = c.uuid;
        EXPECT_EQ(AppController::editStatePath(record, dir), c.expected) << c.name;
    }
}

// Forgetting an upload drops only that entry of the local record.
TEST_F(AppControllerHistoryWindowTest, ForgettingAnUploadKeepsTheOthers)
{
    HistoryRecord record;
    record.uuid = QStringLiteral("uploaded");
    for (const char* id : { "obj-1", "obj-2" }) {
        kivrel::HistoryUpload upload;
        upload.objectId = QString::fromLatin1(id);
        upload.shareUrl = QStringLiteral("https://example.test/s/") + upload.objectId;
        record.addUpload(upload);
    }
    const HistoryRecord stored = add(record, filled(20, 20, Qt::gray));
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    Q_EMIT win->uploadForgetRequested(stored, QString());
    Q_EMIT win->uploadForgetRequested(stored, QStringLiteral("obj-1"));
    kivrel::historyPool()->waitForDone(-1);
    const HistoryRecord after = reread(stored);
    ASSERT_EQ(after.uploads.size(), 1);
    EXPECT_EQ(after.uploads.first().objectId, QStringLiteral("obj-2"));
}

// A second request while the window is open themes and raises the same
// window over another one; no second window is made.
TEST_F(AppControllerHistoryWindowTest, SecondRequestRaisesTheSameWindowInTheCurrentTheme)
{
    SettingsConfig config = m_store->config();
    config.theme = QStringLiteral("light");
    m_store->update(config);
    HistoryWindow* win = window();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win, kivrel::test::kHangGuardMs));

    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.resize(400, 300);
    other.show();
    other.raise();
    other.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));

    config.theme = QStringLiteral("dark");
    m_store->update(config);
    EXPECT_EQ(window(), win);
    EXPECT_TRUE(waitUntil([&] { return win->isActiveWindow(); }));
    EXPECT_EQ(win->contentColor(), kivrel::ui::Theme::fromMode(QStringLiteral("dark")).sunkenSurface);
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows += qobject_cast<HistoryWindow*>(widget) != nullptr;
    EXPECT_EQ(windows, 1);
}
