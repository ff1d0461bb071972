// The controller in this process, on the test desktop: capture sessions,
// history records and their failures, shut-down, hotkey registration.

#include "ControllerFixture.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/SyntheticCapturer.h"
#include "history/CaptureHistory.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "platform/ScreenCapturer.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/VideoDevices.h"
#include "settings/WelcomeCarousel.h"
#include "settings/WelcomeWindow.h"
#include "support/LockHeldElsewhere.h"
#include "support/TestEnv.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QMimeData>
#include <QStandardPaths>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include <sys/stat.h>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::SettingsConfig;
using kivrel::test::waitUntil;
using kivrel::ui::CaptureOverlay;

namespace {

// Permission bits of a file or folder; -1 when it does not exist.
int modeOf(const QString& path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A capturer that holds every request until the test answers it: the only
// way to make a capture that does not answer in time.
class HeldCapturer : public kivrel::platform::IScreenCapturer {
public:
    kivrel::platform::PermissionState permission() const override { return state; }
    bool requestPermission() override
    {
        ++permissionRequests;
        return false;
    }
    void captureAll(const kivrel::platform::CaptureOptions&) override { ++requests; }

    void fail(const QString& error) { Q_EMIT captured(kivrel::platform::CaptureResult { {}, error, 1 }); }

    void answer()
    {
        kivrel::platform::CapturedDisplay display;
        display.displayId = 1;
        display.geometry = QRect(0, 0, 1920, 1080);
        display.image = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        display.image.fill(Qt::darkCyan);
        Q_EMIT captured(kivrel::platform::CaptureResult { { display }, {}, 3 });
    }

    kivrel::platform::PermissionState state = kivrel::platform::PermissionState::Granted;
    int requests = 0;
    int permissionRequests = 0;
};

// A held capturer that warms up until the test ends its warm-up, and counts
// the questions it was asked meanwhile.
class WarmingCapturer : public HeldCapturer {
public:
    bool isWarmingUp() const override
    {
        askedWhileWarming += warming ? 1 : 0;
        return warming;
    }
    void endWarmUp()
    {
        warming = false;
        Q_EMIT warmedUp();
    }

    bool warming = true;
    mutable int askedWhileWarming = 0;
};

// The ways a capture ends, for what waits for its end.
enum class CaptureEnd { SessionClosed, Failed, TimedOut };
struct CaptureEndCase {
    const char* name;
    CaptureEnd end;
};
constexpr CaptureEndCase kCaptureEnds[] = {
    { "overlay shown, then closed", CaptureEnd::SessionClosed },
    { "capture failed", CaptureEnd::Failed },
    { "capture never answered", CaptureEnd::TimedOut },
};

// The watchdog's limit for a capture that is to end as `end` says.
int captureTimeoutMsFor(CaptureEnd end)
{
    return end == CaptureEnd::TimedOut ? 200 : 60000;
}

// Ends the capture that `controller` asked `capturer` for as `end` says;
// `whileOverlayUp` runs while its overlay is open.
void endCapture(AppController* controller, HeldCapturer* capturer, CaptureEnd end,
    const std::function<void()>& whileOverlayUp)
{
    switch (end) {
    case CaptureEnd::SessionClosed:
        capturer->answer();
        ASSERT_EQ(controller->overlays().size(), 1);
        whileOverlayUp();
        controller->closeSession();
        break;
    case CaptureEnd::Failed:
        capturer->fail(QStringLiteral("no picture"));
        break;
    case CaptureEnd::TimedOut:
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return !controller->isCapturePending(); }));
        capturer->answer(); // the late answer opens nothing
        break;
    }
}

class AppControllerTest : public kivrel::test::ControllerFixture {
protected:
    AppController* makeController(std::unique_ptr<kivrel::platform::IScreenCapturer> capturer = {})
    {
        AppServices services = trayless();
        services.screenCapturer = capturer ? std::move(capturer) : kivrel::makeSyntheticCapturer();
        return startController(std::move(services));
    }

    // Opens a session and selects a part of its overlay.
    CaptureOverlay* openOverlay()
    {
        m_controller->startCapture();
        EXPECT_TRUE(waitUntil([this] { return !m_controller->overlays().isEmpty(); }));
        if (m_controller->overlays().isEmpty())
            return nullptr;
        CaptureOverlay* overlay = m_controller->overlays().first();
        overlay->setSelection(QRectF(40, 30, 160, 90));
        return overlay;
    }

    void copyFromOverlay()
    {
        CaptureOverlay* overlay = openOverlay();
        ASSERT_NE(overlay, nullptr);
        QTest::keyClick(overlay, Qt::Key_Return);
        EXPECT_TRUE(m_controller->overlays().isEmpty());
    }
};

} // namespace

TEST_F(AppControllerTest, CaptureThatNeverAnswersDoesNotBlockTheNext)
{
    auto held = std::make_unique<HeldCapturer>();
    HeldCapturer* capturer = held.get();
    AppController* controller = makeController(std::move(held));
    controller->setCaptureTimeoutMs(200);

    controller->startCapture();
    controller->startCapture(); // ignored while pending
    EXPECT_EQ(capturer->requests, 1);
    ASSERT_TRUE(waitUntil([&] { return !controller->isCapturePending(); }));
    // The user hears of it, on a card since there is no tray here.
    QWidget* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            card = w->objectName() == QLatin1String("cloudCard") && w->isVisible() ? w : card;
        return card != nullptr;
    }));

    // The late answer of the abandoned request opens nothing ...
    capturer->answer();
    EXPECT_TRUE(controller->overlays().isEmpty());
    // ... and the next request is served by its own answer.
    controller->startCapture();
    EXPECT_EQ(capturer->requests, 2);
    capturer->answer();
    ASSERT_EQ(controller->overlays().size(), 1);
    controller->closeSession();
}

// The welcome window animates (its carousel, its permission polling) under
// a screenshot's overlay, which shows the frozen screen: it holds still from
// the request until the capture ends, however it ends, and then runs again.
TEST_F(AppControllerTest, WelcomeWindowHoldsStillWhileACaptureCoversIt)
{
    auto held = std::make_unique<HeldCapturer>();
    HeldCapturer* capturer = held.get();
    AppController* controller = makeController(std::move(held));
    controller->showWelcome();
    kivrel::ui::WelcomeWindow* welcome = controller->welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    const auto running
        = [welcome] { return welcome->carousel()->animating() && welcome->pollingPermissions(); };
    const auto still = [welcome] {
        return welcome->animationsPaused() && !welcome->carousel()->animating()
            && !welcome->pollingPermissions();
    };
    ASSERT_TRUE(running());
    for (const CaptureEndCase& c : kCaptureEnds) {
        SCOPED_TRACE(c.name);
        controller->setCaptureTimeoutMs(captureTimeoutMsFor(c.end));
        controller->startCapture();
        EXPECT_TRUE(still()) << "while the grab runs";
        ASSERT_NO_FATAL_FAILURE(endCapture(
            controller, capturer, c.end, [&] { EXPECT_TRUE(still()) << "while the overlay is up"; }));
        EXPECT_TRUE(controller->overlays().isEmpty());
        EXPECT_TRUE(running()) << "after the capture";
    }
}

// A first start with a capture (a desktop shortcut running kivrel
// --capture), asked for before the controller starts, as the start does:
// the capture goes first. The welcome window, due at this start,
// neither opens while the grab runs nor over the overlay; it opens once the
// capture ends, however it ends. The overlays' preparation, which gave way,
// runs after it: the next capture, on the display away from the pointer,
// opens a prepared overlay.
TEST_F(AppControllerTest, CaptureAskedForWithTheStartComesBeforeTheWelcome)
{
    // The held capturer's display is the left one; the pointer is on the
    // right one, whose overlay the capture itself finishes.
    QCursor::setPos(QPoint(1920 + 400, 300));
    ASSERT_TRUE(waitUntil([] { return QCursor::pos().x() > 1920; }));
    for (const CaptureEndCase& c : kCaptureEnds) {
        SCOPED_TRACE(c.name);
        m_controller.reset();
        QTest::qWait(0);
        AppServices services = trayless();
        services.trayMode = true;
        auto held = std::make_unique<HeldCapturer>();
        HeldCapturer* capturer = held.get();
        services.screenCapturer = std::move(held);
        m_controller = std::make_unique<AppController>(m_store.get(), std::move(services));
        AppController* controller = m_controller.get();
        controller->setCaptureTimeoutMs(captureTimeoutMsFor(c.end));
        controller->startCaptureAtStart();
        controller->start();
        ASSERT_TRUE(waitUntil([&] { return capturer->requests == 1; }));
        // (Not for the capture that times out: its watchdog is short.)
        if (c.end != CaptureEnd::TimedOut) {
            QTest::qWait(100);
            EXPECT_EQ(controller->welcomeWindow(), nullptr) << "while the grab runs";
        }
        ASSERT_NO_FATAL_FAILURE(endCapture(controller, capturer, c.end, [&] {
            QTest::qWait(100);
            EXPECT_EQ(controller->welcomeWindow(), nullptr) << "while the overlay is up";
        }));
        ASSERT_TRUE(waitUntil(
            [&] { return controller->welcomeWindow() && controller->welcomeWindow()->isVisible(); }));
        controller->welcomeWindow()->close();

        QTest::qWait(500);
        controller->setCaptureTimeoutMs(60000);
        controller->startCapture();
        capturer->answer();
        ASSERT_EQ(controller->overlays().size(), 1);
        EXPECT_TRUE(controller->lastOverlayWasKept());
        controller->closeSession();
    }
}

// A capture while another client holds the X server (a busy server, where
// listing the windows took seconds on the GUI thread): the watchdog counts
// only the wait for the capturer's answer, so the overlay opens instead of
// the capture being given up as failed.
TEST_F(AppControllerTest, ACaptureSlowedByABusyServerIsNotGivenUp)
{
    AppServices services = trayless();
    services.screenCapturer = kivrel::platform::createScreenCapturer();
    AppController* controller = startController(std::move(services));
    const int timeoutMs = 3000;
    controller->setCaptureTimeoutMs(timeoutMs);

    std::atomic<bool> held = false;
    std::thread holder([&held, timeoutMs] {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        xcb_grab_server(c);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the grab is in force
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs + 500));
        xcb_ungrab_server(c);
        xcb_flush(c);
        xcb_disconnect(c);
    });
    while (!held)
        std::this_thread::yield();
    controller->startCapture();
    const bool opened = waitUntil([&] { return !controller->overlays().isEmpty(); });
    holder.join();
    ASSERT_TRUE(opened) << "the capture was given up";
    controller->closeSession();
}

// A capture asked for as soon as the controller has started (a start with
// --capture, a request handed over at once, the first hotkey), before or
// while the overlays are prepared, opens the overlay of its display with its
// window and buffer made, as every later one does; the ones after it too.
TEST_F(AppControllerTest, FirstCaptureAfterStartOpensAPreparedOverlay)
{
    struct Case {
        const char* name;
        bool queued; // asked for from the event loop, else before it runs
    };
    for (const Case& c :
        { Case { "from the event loop", true }, Case { "before the event loop runs", false } }) {
        SCOPED_TRACE(c.name);
        AppController* controller = makeController();
        for (int round = 0; round < 2; ++round) {
            if (c.queued || round > 0)
                QMetaObject::invokeMethod(controller, &AppController::startCapture, Qt::QueuedConnection);
            else
                controller->startCapture();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->overlays().isEmpty(); }, 10000));
            EXPECT_TRUE(controller->lastOverlayWasKept()) << "capture " << round + 1;
            controller->closeSession();
            QTest::qWait(50);
        }
        m_controller.reset();
    }
}

// While the capturer warms up, the start readies what a capture needs (the
// overlay of the display under the pointer) and holds the rest, the other
// display's overlay and the offscreen paint, which would compete with the
// warm-up. The rest follows the warm-up's end wherever that comes: before
// any capture, during one (which shows, or fails), or after one.
TEST_F(AppControllerTest, PreparationACaptureDoesNotNeedWaitsForTheCapturersWarmUp)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two displays";
    // The pointer on the display the held capturer's picture is of: the
    // capture's overlay opens there, on the display prepared first.
    QCursor::setPos(QPoint(960, 540));
    ASSERT_TRUE(waitUntil([] { return QCursor::pos() == QPoint(960, 540); }));
    QScreen* pointed = QGuiApplication::screenAt(QCursor::pos());
    ASSERT_NE(pointed, nullptr);
    const QRect pointedGeometry = pointed->geometry();
    ASSERT_EQ(pointedGeometry, QRect(0, 0, 1920, 1080));
    const QRect otherGeometry = (screens.first() == pointed ? screens.last() : screens.first())->geometry();

    enum class WarmUpEnds { BeforeACapture, DuringACapture, AfterACapture };
    struct Case {
        const char* name;
        WarmUpEnds ends;
        CaptureEnd captureEnd;
    };
    const Case cases[] = {
        { "before any capture", WarmUpEnds::BeforeACapture, CaptureEnd::SessionClosed },
        { "during a capture that shows", WarmUpEnds::DuringACapture, CaptureEnd::SessionClosed },
        { "during a capture that fails", WarmUpEnds::DuringACapture, CaptureEnd::Failed },
        { "after a capture", WarmUpEnds::AfterACapture, CaptureEnd::SessionClosed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto warming = std::make_unique<WarmingCapturer>();
        WarmingCapturer* capturer = warming.get();
        AppController* controller = makeController(std::move(warming));
        // Held: asked whether the warm-up is over, with the pointed display's
        // overlay made.
        ASSERT_TRUE(waitUntil([&] { return capturer->askedWhileWarming > 0; }));
        EXPECT_TRUE(controller->overlayReadyFor(pointedGeometry));
        QTest::qWait(200); // turns enough for the next steps, were they not held
        EXPECT_FALSE(controller->overlayReadyFor(otherGeometry));
        EXPECT_FALSE(controller->overlayPaintRehearsed());

        if (c.ends == WarmUpEnds::BeforeACapture) {
            capturer->endWarmUp();
            ASSERT_TRUE(waitUntil([&] { return controller->overlayPaintRehearsed(); }));
        } else {
            controller->startCapture();
            if (c.ends == WarmUpEnds::DuringACapture)
                capturer->endWarmUp();
            endCapture(controller, capturer, c.captureEnd, [] {});
            if (c.ends == WarmUpEnds::AfterACapture) {
                const int asked = capturer->askedWhileWarming;
                ASSERT_TRUE(waitUntil([&] { return capturer->askedWhileWarming > asked; }));
                EXPECT_FALSE(controller->overlayReadyFor(otherGeometry));
                capturer->endWarmUp();
            }
        }
        ASSERT_TRUE(waitUntil([&] { return controller->overlayReadyFor(otherGeometry); }));
        EXPECT_TRUE(controller->overlayReadyFor(pointedGeometry));
        m_controller.reset();
    }
}

namespace {

// The windows the X server shows at the top of its tree.
std::set<xcb_window_t> mappedTopLevels()
{
    std::set<xcb_window_t> mapped;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto* attributes
                = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
                mapped.insert(children[i]);
            free(attributes);
        }
        free(tree);
    }
    xcb_disconnect(c);
    return mapped;
}

} // namespace

// Once the overlays are prepared, and only when no capture came first, the
// start paints an overlay offscreen. Nothing shows or is mapped for it, and
// the first capture then shows its own picture alone: darkened everywhere,
// where the offscreen painting had its window frame, selection, size label
// and bars too.
TEST_F(AppControllerTest, StartRehearsesTheOverlayPaintUnseenUnlessACaptureComesFirst)
{
    struct Case {
        const char* name;
        bool captureFirst; // asked for before the event loop runs
    };
    for (const Case& c : { Case { "after the preparation", false }, Case { "capture first", true } }) {
        SCOPED_TRACE(c.name);
        const std::set<xcb_window_t> mappedBefore = mappedTopLevels();
        auto held = std::make_unique<HeldCapturer>();
        HeldCapturer* capturer = held.get();
        AppController* controller = makeController(std::move(held));
        if (c.captureFirst) {
            controller->startCapture();
            capturer->answer();
            ASSERT_FALSE(controller->overlays().isEmpty());
            controller->closeSession();
            // The preparation resumes after the session and ends.
            QTest::qWait(500);
            EXPECT_FALSE(controller->overlayPaintRehearsed());
            m_controller.reset();
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return controller->overlayPaintRehearsed(); }));
        QTest::qWait(100); // a map request would have reached the server
        EXPECT_EQ(mappedTopLevels(), mappedBefore) << "a window was mapped";
        for (const QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();

        // The overlay asks whether elements are published and the record
        // panel whether there is a camera: both from kept answers, with no
        // bus round trip or device search on this thread.
        const int queriesBefore = kivrel::platform::xdesk::accessibilityQueriesOnThisThread();
        const int searchesBefore = kivrel::platform::xdesk::cameraSearchesOnThisThread();
        controller->startCapture();
        capturer->answer(); // dark cyan all over
        ASSERT_EQ(controller->overlays().size(), 1);
        EXPECT_TRUE(controller->lastOverlayWasKept());
        CaptureOverlay* overlay = controller->overlays().first();
        ASSERT_TRUE(waitUntil([&] { return overlay->hasPainted(); }));
        EXPECT_EQ(kivrel::platform::xdesk::accessibilityQueriesOnThisThread(), queriesBefore);
        EXPECT_EQ(kivrel::platform::xdesk::cameraSearchesOnThisThread(), searchesBefore);
        EXPECT_TRUE(overlay->selectionRect().isEmpty());
        EXPECT_FALSE(overlay->toolbarWidget()->isVisible());
        const QImage shown = overlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), overlay->size());
        for (const QPoint p : { QPoint(3, 3), QPoint(240, 135), QPoint(480, 270), QPoint(300, 120),
                 QPoint(480, 420), QPoint(719, 404) })
            EXPECT_EQ(shown.pixel(p), qRgb(0, 64, 64)) << p.x() << "," << p.y();
        controller->closeSession();
        m_controller.reset();
    }
}

TEST_F(AppControllerTest, CopyRecordsTheCaptureAndShutDownDrainsEveryWrite)
{
    makeController();
    for (int i = 0; i < 3; ++i)
        copyFromOverlay();
    const QString lastUuid = m_controller->lastHistoryUuidForTest();
    EXPECT_FALSE(lastUuid.isEmpty());
    // No waiting for the history writer: the shut-down does.
    m_controller.reset();

    const QList<kivrel::HistoryRecord> records = CaptureHistory(historyDir()).loadAll();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.first().uuid, lastUuid);
    for (const kivrel::HistoryRecord& record : records) {
        EXPECT_EQ(record.action, QStringLiteral("copy"));
        EXPECT_EQ(record.rect, QRectF(40, 30, 160, 90));
        EXPECT_FALSE(CaptureHistory(historyDir()).loadImage(record).isNull());
    }
}

TEST_F(AppControllerTest, IndexCutByACrashIsReportedAtStartAndLeavesNoCaptureUnseen)
{
    {
        const CaptureHistory history(historyDir());
        QImage image(40, 30, QImage::Format_RGB32);
        for (int i = 0; i < 3; ++i) {
            kivrel::HistoryRecord record;
            record.rect = QRectF(0, 0, 40, 30);
            image.fill(QColor(60 * i, 0, 0));
            ASSERT_NE(history.add(record, image, image).id, 0);
        }
    }
    // The last write was cut half-way: the backup lacks the newest record.
    const QString index = historyDir() + QStringLiteral("/index.json");
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();

    AppController* controller = makeController();
    QSignalSpy recovered(controller, &AppController::historyRecovered);
    ASSERT_TRUE(recovered.wait(20000));
    const QStringList broken
        = QDir(historyDir()).entryList({ QStringLiteral("index.json.broken-*") }, QDir::Files);
    ASSERT_EQ(broken.size(), 1);
    EXPECT_TRUE(recovered.at(0).at(0).toString().contains(broken.first()))
        << recovered.at(0).at(0).toString().toStdString();
    m_controller.reset();

    // Every capture on disk belongs to a record again, and shows.
    const CaptureHistory history(historyDir());
    const QList<kivrel::HistoryRecord> records = history.readIndex();
    EXPECT_EQ(records.size(), 3);
    QSet<QString> named;
    for (const kivrel::HistoryRecord& record : records) {
        named.insert(record.imageFile);
        EXPECT_FALSE(history.loadImage(record).isNull());
    }
    for (const QString& name : QDir(historyDir()).entryList({ QStringLiteral("*.png") }, QDir::Files))
        EXPECT_TRUE(named.contains(name)) << name.toStdString();
}

// Records deleted into the trash longer ago than it keeps them lose their
// files when the application starts; younger ones stay restorable.
TEST_F(AppControllerTest, StartEmptiesTheTrashOfExpiredRecords)
{
    const CaptureHistory history(historyDir());
    QList<kivrel::HistoryRecord> added;
    QImage image(40, 30, QImage::Format_RGB32);
    for (int i = 0; i < 2; ++i) {
        kivrel::HistoryRecord record;
        record.rect = QRectF(0, 0, 40, 30);
        image.fill(QColor(0, 80 * i, 200));
        added.append(history.add(record, image, image));
        ASSERT_NE(added.last().id, 0);
    }
    const qint64 dayMs = 24 * 3600 * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(history.moveToTrash({ added[0].id }, now - (CaptureHistory::kTrashKeepDays + 1) * dayMs), 1);
    ASSERT_EQ(history.moveToTrash({ added[1].id }, now - (CaptureHistory::kTrashKeepDays - 1) * dayMs), 1);

    makeController();
    ASSERT_TRUE(waitUntil([&] { return history.trashed().size() == 1; }));
    EXPECT_EQ(history.trashed().first().record.id, added[1].id);
    EXPECT_FALSE(QFileInfo::exists(history.imagePath(added[0])));
    EXPECT_TRUE(QFileInfo::exists(history.imagePath(added[1])));
    EXPECT_EQ(history.restoreLastTrashed(), QList<qint64> { added[1].id });
}

TEST_F(AppControllerTest, HistorySwitchedOffRecordsNothing)
{
    SettingsConfig config = m_store->config();
    config.saveHistory = false;
    m_store->update(config);
    makeController();
    copyFromOverlay();
    EXPECT_TRUE(m_controller->lastHistoryUuidForTest().isEmpty());
    m_controller.reset();
    EXPECT_EQ(CaptureHistory(historyDir()).count(), 0);
}

TEST_F(AppControllerTest, FailedHistoryWriteIsReported)
{
    // A file where the history folder belongs: no folder rights stop a
    // test that runs as root, this does.
    QFile blocker(historyDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppController* controller = makeController();
    QSignalSpy failed(controller, &AppController::historyWriteFailed);
    copyFromOverlay();
    ASSERT_TRUE(failed.wait(kivrel::test::kHangGuardMs) || failed.count() > 0);
    EXPECT_TRUE(failed.first().first().toString().contains(historyDir()));
}

TEST_F(AppControllerTest, StepsBackToAnEarlierRecordAndUpdatesItInsteadOfAddingOne)
{
    makeController();
    copyFromOverlay();
    kivrel::historyPool()->waitForDone(-1);
    const QString first = m_controller->lastHistoryUuidForTest();

    CaptureOverlay* overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->setSelection(QRectF(5, 5, 50, 40));
    Q_EMIT overlay->historyNavigate(1); // already the newest: stays live
    EXPECT_EQ(overlay->selectionRect(), QRectF(5, 5, 50, 40));
    Q_EMIT overlay->historyNavigate(-1);
    EXPECT_EQ(overlay->selectionRect(), QRectF(40, 30, 160, 90));
    Q_EMIT overlay->historyNavigate(-1); // past the oldest: stays there
    EXPECT_EQ(overlay->selectionRect(), QRectF(40, 30, 160, 90));
    QTest::keyClick(overlay, Qt::Key_Return);
    EXPECT_EQ(m_controller->lastHistoryUuidForTest(), first);
    m_controller.reset();
    EXPECT_EQ(CaptureHistory(historyDir()).count(), 1);
}

// Once the first step has listed the history, the next steps read their
// records' pictures while a history job holds the lock (another thread
// here), without waiting for it.
TEST_F(AppControllerTest, LaterStepsBackDoNotWaitForARunningHistoryJob)
{
    makeController();
    copyFromOverlay();
    CaptureOverlay* newest = openOverlay();
    ASSERT_NE(newest, nullptr);
    newest->setSelection(QRectF(10, 10, 60, 50));
    QTest::keyClick(newest, Qt::Key_Return);
    kivrel::historyPool()->waitForDone(-1);

    CaptureOverlay* overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    Q_EMIT overlay->historyNavigate(-1);
    EXPECT_EQ(overlay->selectionRect(), QRectF(10, 10, 60, 50));
    kivrel::test::LockHeldElsewhere job(kivrel::historyMutex());
    Q_EMIT overlay->historyNavigate(-1);
    const QRectF older = overlay->selectionRect();
    job.release();
    EXPECT_FALSE(job.outwaited()) << "the step waited for the history lock";
    EXPECT_EQ(older, QRectF(40, 30, 160, 90));
    QTest::keyClick(overlay, Qt::Key_Escape);
}

TEST_F(AppControllerTest, PruningKeepsWhatTheRetentionSettingsAllow)
{
    struct Case {
        const char* name;
        int retentionDays;
        int maxMegabytes;
        int removed;
    };
    const Case cases[] = {
        { "no limits: nothing queued", 0, 0, 0 },
        { "hundred-day-old record past a thirty-day limit", 30, 0, 1 },
        { "both records inside a year", 365, 0, 0 },
        { "a size limit well above both", 0, 2048, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(historyDir()).removeRecursively();
        CaptureHistory history(historyDir());
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(Qt::darkRed);
        for (const char* uuid : { "old", "new" }) {
            kivrel::HistoryRecord record;
            record.uuid = QString::fromLatin1(uuid);
            record.rect = QRectF(0, 0, 64, 48);
            ASSERT_NE(history.add(record, image, image).id, 0);
        }
        ASSERT_TRUE(history.updateByUuid(QStringLiteral("old"), [](kivrel::HistoryRecord& record) {
            record.createdAt = QDateTime::currentDateTime().addDays(-100);
        }));

        SettingsConfig config = m_store->config();
        config.historyRetentionDays = c.retentionDays;
        config.historyMaxMegabytes = c.maxMegabytes;
        m_store->update(config);
        AppController* controller = makeController();
        int removed = -1;
        controller->pruneHistory([&removed](int count) { removed = count; });
        ASSERT_TRUE(waitUntil([&removed] { return removed >= 0; }));
        EXPECT_EQ(removed, c.removed);
        QStringList left;
        for (const kivrel::HistoryRecord& record : history.loadAll())
            left.append(record.uuid);
        EXPECT_EQ(left.contains(QStringLiteral("old")), c.removed == 0);
        EXPECT_TRUE(left.contains(QStringLiteral("new")));
        m_controller.reset();
    }

    // In tray mode the job runs by itself once a day.
    AppServices services;
    services.historyDir = historyDir();
    services.screenCapturer = kivrel::makeSyntheticCapturer();
    AppController tray(m_store.get(), std::move(services));
    tray.start();
    const auto* timer = tray.findChild<QTimer*>(QStringLiteral("pruneTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 24 * 60 * 60 * 1000);
}

TEST_F(AppControllerTest, AnEarlierRecordIsNotNamedAfterTheLiveDesktopsWindow)
{
    // A window of another X client under the selection names the live
    // capture's file; this process's own windows never would.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* other = connection.get();
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t window = xcb_generate_id(other);
    const uint32_t background[] = { screen->white_pixel };
    xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, 50, 50, 700, 500, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, background);
    const QByteArray title("Elsewhere");
    const QByteArray windowClass("elsewhere\0Elsewhere", 19);
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        uint32_t(title.size()), title.constData());
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        uint32_t(windowClass.size()), windowClass.constData());
    xcb_map_window(other, window);
    xcb_flush(other);
    const std::unique_ptr<kivrel::platform::IElementDetector> detector
        = kivrel::platform::createElementDetector();
    QRectF bounds;
    ASSERT_TRUE(waitUntil([&] {
        for (const kivrel::platform::WindowInfo& info : detector->visibleWindows()) {
            if (info.title == QLatin1String(title))
                bounds = info.bounds;
        }
        return !bounds.isNull();
    }));

    const QString folder = m_dir.filePath(QStringLiteral("saved"));
    SettingsConfig config = m_store->config();
    config.saveToSpecifiedPath = true;
    config.savePath = folder;
    config.filenameFormat = QStringLiteral("Shot_{{window}}");
    m_store->update(config);
    makeController();
    // The overlay opens on the display under the pointer, where the window is.
    const QPoint centre = bounds.center().toPoint();
    QCursor::setPos(centre);
    ASSERT_TRUE(waitUntil([&] { return QCursor::pos() == centre; }));
    CaptureOverlay* overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    // The selection is in the overlay's display: the window's centre there.
    const QPointF displayOrigin
        = QPointF(overlay->globalSelectionRect().topLeft()) - overlay->selectionRect().topLeft();
    const QRectF inside(bounds.center() - displayOrigin - QPointF(40, 30), QSizeF(80, 60));
    overlay->setSelection(inside);
    QTest::keyClick(overlay, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QFileInfo(m_controller->lastSavedPath()).fileName(), QStringLiteral("Shot_Elsewhere.png"));
    kivrel::historyPool()->waitForDone(-1);

    overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    overlay->setSelection(inside);
    Q_EMIT overlay->historyNavigate(-1);
    QTest::keyClick(overlay, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QFileInfo(m_controller->lastSavedPath()).fileName(), QStringLiteral("Shot_.png"));
}

TEST_F(AppControllerTest, SettingsChangeRegistersTheHotkeysAgain)
{
    AppController* controller = makeController();
    EXPECT_TRUE(controller->hotkeyErrors().isEmpty()) << controller->captureHotkeyError().toStdString();

    SettingsConfig config = m_store->config();
    config.longCaptureHotkey = config.captureHotkey;
    m_store->update(config);
    EXPECT_EQ(controller->hotkeyErrors().value(QStringLiteral("long")), QStringLiteral("与「截图」冲突"));
    EXPECT_TRUE(controller->captureHotkeyError().isEmpty());
}

TEST_F(AppControllerTest, CopyFollowsTheClipboardFormat)
{
    AppController* controller = makeController();
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/clipboard");
    QDir().mkpath(folder);
    // A day old stays, a day and a second goes, at the next copy that
    // writes a file.
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& [name, ageS] : { std::pair { QStringLiteral("day.png"), 86400 - 5 },
             std::pair { QStringLiteral("older.png"), 86401 + 5 } }) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-ageS), QFileDevice::FileModificationTime));
    }
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::magenta);

    struct Case {
        const char* format;
        bool file;
        bool imageData;
    };
    // The store keeps no other value: a stored unknown one reads as "image".
    for (const Case& c : { Case { "image", false, true }, Case { "file", true, false },
             Case { "imageAndFile", true, true } }) {
        SettingsConfig config = m_store->config();
        config.clipboardFormat = QString::fromLatin1(c.format);
        m_store->update(config);
        const int filesBefore = QDir(folder).entryList(QDir::Files).size();
        controller->copyImage(image, kivrel::FilenameContext {});
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->hasUrls(), c.file) << c.format;
        EXPECT_EQ(data->hasImage(), c.imageData) << c.format;
        if (c.file) {
            const QString path = data->urls().value(0).toLocalFile();
            EXPECT_EQ(QImage(path).size(), image.size()) << c.format;
            EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));
            // Screenshots stay private to the user, like the history.
            EXPECT_EQ(modeOf(path), 0600) << c.format;
            EXPECT_EQ(modeOf(folder), 0700) << c.format;
        } else {
            EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), filesBefore) << c.format;
        }
    }
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/day.png")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/older.png")));
}

TEST_F(AppControllerTest, SaveAdvancesTheCounterAndNotesThePathInItsRecord)
{
    const QString folder = m_dir.filePath(QStringLiteral("saved"));
    SettingsConfig config = m_store->config();
    config.saveToSpecifiedPath = true;
    config.savePath = folder;
    config.filenameFormat = QStringLiteral("{{index}}");
    config.filenameCounter = 4;
    m_store->update(config);
    makeController();

    for (const char* expected : { "5.png", "6.png" }) {
        CaptureOverlay* overlay = openOverlay();
        ASSERT_NE(overlay, nullptr);
        QTest::keyClick(overlay, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_controller->lastSavedPath(), QDir(folder).filePath(QString::fromLatin1(expected)));
    }
    EXPECT_EQ(m_store->config().filenameCounter, 6);
    const QString uuid = m_controller->lastHistoryUuidForTest();
    m_controller.reset();
    const QList<kivrel::HistoryRecord> records = CaptureHistory(historyDir()).loadAll();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.first().uuid, uuid);
    EXPECT_EQ(records.first().savedPath, QDir(folder).filePath(QStringLiteral("6.png")));
    EXPECT_EQ(records.first().action, QStringLiteral("save"));
}

TEST_F(AppControllerTest, SaveAsAsksForTheFileAndWritesByItsSuffix)
{
    AppController* controller = makeController();
    QString asked;
    QString answer;
    kivrel::ui::dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        asked = request.title;
        return std::optional<QList<QString>>(QList<QString> { answer });
    });
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    struct Case {
        const char* name;
        const char* format;
    };
    for (const Case& c :
        { Case { "shot.JPG", "jpeg" }, Case { "shot.bmp", "png" }, Case { "shot.png", "png" } }) {
        answer = m_dir.filePath(QString::fromLatin1(c.name));
        controller->saveImage(image, kivrel::FilenameContext {}, true, nullptr);
        ASSERT_TRUE(waitUntil([&] { return controller->lastSavedPath() == answer; })) << c.name;
        EXPECT_EQ(asked, QStringLiteral("另存为"));
        QFile file(answer);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4);
        EXPECT_EQ(head.startsWith("\x89PNG"), QByteArray(c.format) == "png") << c.name;
        EXPECT_EQ(head.startsWith("\xFF\xD8"), QByteArray(c.format) == "jpeg") << c.name;
    }
    kivrel::ui::dialogs::setFileResponder({});
}

TEST_F(AppControllerTest, SavingAPinNotesThePathInThePinsOwnRecord)
{
    AppController* controller = makeController();
    CaptureOverlay* overlay = openOverlay();
    ASSERT_NE(overlay, nullptr);
    QImage image(160, 90, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    Q_EMIT overlay->pinRequested(image, QRect(40, 30, 160, 90));
    const QString pinUuid = controller->lastHistoryUuidForTest();
    ASSERT_EQ(controller->pins()->livePins().size(), 1);
    kivrel::ui::PinWindow* pin = controller->pins()->livePins().first();
    EXPECT_EQ(pin->historyUuid, pinUuid);
    copyFromOverlay(); // a later output: its record is the latest
    const QString copyUuid = controller->lastHistoryUuidForTest();
    ASSERT_NE(copyUuid, pinUuid);

    const QString answer = m_dir.filePath(QStringLiteral("pinned.png"));
    kivrel::ui::dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest&) {
        return std::optional<QList<QString>>(QList<QString> { answer });
    });
    Q_EMIT pin->saveRequested(pin->image());
    EXPECT_TRUE(waitUntil([&] { return controller->lastSavedPath() == answer; }));
    kivrel::ui::dialogs::setFileResponder({});
    pin->close();
    m_controller.reset();

    QHash<QString, QString> savedPaths;
    for (const kivrel::HistoryRecord& record : CaptureHistory(historyDir()).loadAll())
        savedPaths.insert(record.uuid, record.savedPath);
    ASSERT_EQ(savedPaths.size(), 2);
    EXPECT_EQ(savedPaths.value(pinUuid), answer);
    EXPECT_TRUE(savedPaths.value(copyUuid).isEmpty());
}

TEST_F(AppControllerTest, RefusedOrFailedCapturesOpenNothingAndLeaveNoSessionBehind)
{
    auto held = std::make_unique<HeldCapturer>();
    HeldCapturer* capturer = held.get();
    AppController* controller = makeController(std::move(held));
    QSignalSpy permission(controller, &AppController::permissionRequired);

    capturer->state = kivrel::platform::PermissionState::Denied;
    controller->startCapture();
    EXPECT_EQ(capturer->requests, 0);
    EXPECT_EQ(capturer->permissionRequests, 1);
    EXPECT_EQ(permission.count(), 1);
    EXPECT_FALSE(controller->isCapturePending());

    // A failed grab and a grab without displays both end the request.
    capturer->state = kivrel::platform::PermissionState::Granted;
    for (const QString& error : { QStringLiteral("grab failed"), QString() }) {
        controller->startCapture();
        ASSERT_TRUE(controller->isCapturePending());
        capturer->fail(error);
        EXPECT_FALSE(controller->isCapturePending());
        EXPECT_TRUE(controller->overlays().isEmpty());
    }

    // A session closed while its grab is out drops that grab's late answer.
    controller->startCapture();
    controller->closeSession();
    controller->startCapture();
    EXPECT_EQ(capturer->requests, 4);
    capturer->answer();
    EXPECT_TRUE(controller->overlays().isEmpty());
    capturer->answer();
    EXPECT_EQ(controller->overlays().size(), 1);
}

TEST_F(AppControllerTest, HotkeysReachTheirCommands)
{
    AppController* controller = makeController();
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::yellow);
    QGuiApplication::clipboard()->setImage(image);

    Q_EMIT controller->hotkeys()->activated(99); // unknown: nothing
    Q_EMIT controller->hotkeys()->activated(3); // stop recording without one: nothing
    EXPECT_FALSE(controller->isCapturePending());
    EXPECT_EQ(controller->pins()->count(), 0);

    Q_EMIT controller->hotkeys()->activated(2);
    EXPECT_EQ(controller->pins()->count(), 1);
    Q_EMIT controller->hotkeys()->activated(1);
    ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
    // While the overlay is up the pins hide; they come back with its close.
    EXPECT_FALSE(controller->pins()->livePins().first()->isVisible());
    Q_EMIT controller->hotkeys()->activated(1); // a second capture waits for this one
    EXPECT_EQ(controller->overlays().size(), 1);
    controller->closeSession();
    EXPECT_TRUE(controller->pins()->livePins().first()->isVisible());
    controller->pins()->closeAll();
}
