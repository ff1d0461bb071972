// The recorder's life and its timing: clicks before frames, element answers
// before or after their step, double clicks, trigger keys, finishing with
// work still running, discarding and destruction while recording.

#include "RecorderDoubles.h"
#include "support/TestEnv.h"

#include "steps/StepDocStore.h"
#include "steps/StepRecordBar.h"
#include "steps/StepRecordController.h"
#include "steps/StepTitles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

using platform::hostNowMs;
using platform::InputEventRecord;
using steps::StepDocStore;
using steps::StepKind;

constexpr QRect kScreen(0, 0, 800, 600);

class StepRecorderTest : public testing::Test {
public:
    StepRecordController* make(StepRecordController::Services services = {})
    {
        auto monitor = std::make_unique<test::ScriptedInputMonitor>();
        auto source = std::make_unique<test::ScriptedFrameSource>();
        input = monitor.get();
        frames = source.get();
        if (!services.inputMonitor)
            services.inputMonitor = std::move(monitor);
        if (!services.frameSource)
            services.frameSource = std::move(source);
        services.stepsRoot = root.path();
        recorder.reset(new StepRecordController(nullptr, &detector, std::move(services)));
        return recorder.get();
    }

    // A display frame, once it is in the recorder's ring: its window list
    // is read off the GUI thread first.
    void send(
        const QRect& geometry, double hostMs, double ratio = 1.0, QColor colour = Qt::white, quint32 id = 1)
    {
        frames->send(geometry, hostMs, ratio, colour, id);
        EXPECT_TRUE(test::waitUntil([this] { return recorder->heldFrameCount() == 0; }));
    }

    StepRecordController* started(StepRecordController::Options options = {})
    {
        StepRecordController* r = make();
        QString error;
        EXPECT_TRUE(r->begin(options, &error)) << error.toStdString();
        return r;
    }

    QStringList guideFolders() const
    {
        return QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    steps::StepDocument saved(const QString& dir) const
    {
        steps::StepDocument doc;
        EXPECT_TRUE(StepDocStore::load(dir, &doc, nullptr));
        return doc;
    }

    void TearDown() override
    {
        recorder.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir root;
    test::GatedElementDetector detector;
    test::ScriptedInputMonitor* input = nullptr;
    test::ScriptedFrameSource* frames = nullptr;
    std::unique_ptr<StepRecordController> recorder;
};

int visibleBars()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<ui::StepRecordBar*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
}

TEST_F(StepRecorderTest, FailedBeginLeavesNoFolderNoBarAndStaysIdle)
{
    struct Case {
        const char* name;
        std::function<void(StepRecorderTest&)> breakIt;
        bool hint;
        QString text; // empty: any
        int permissionRequests;
    };
    const QList<Case> cases {
        { "no input permission", [](StepRecorderTest& t) { t.input->permission = false; }, true, {}, 1 },
        { "frames do not start", [](StepRecorderTest& t) { t.frames->failStart = true; }, true,
            QStringLiteral("无法开始取帧（需要「屏幕录制」权限）"), 0 },
        { "clicks cannot be heard", [](StepRecorderTest& t) { t.input->failStart = true; }, true,
            QStringLiteral("no clicks here"), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRecordController* r = make();
        c.breakIt(*this);
        QSignalSpy hints(r, &StepRecordController::permissionHint);
        QString error;
        EXPECT_FALSE(r->begin({}, &error));
        EXPECT_FALSE(error.isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(error, c.text);
        }
        EXPECT_EQ(hints.size(), c.hint ? 1 : 0);
        EXPECT_EQ(r->state(), StepRecordController::Idle);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guideFolders().isEmpty());
        EXPECT_EQ(visibleBars(), 0);
        EXPECT_FALSE(frames->running);
        EXPECT_FALSE(input->running);
        EXPECT_EQ(input->permissionRequests, c.permissionRequests);
    }
}

TEST_F(StepRecorderTest, BeginWritesTheFirstGuideAndASecondBeginIsRefused)
{
    StepRecordController::Options options;
    options.keyTrigger = KeyCombo { Qt::Key_K, false, false, false, true };
    StepRecordController* r = started(options);
    EXPECT_TRUE(input->clicksOnly);
    EXPECT_TRUE(input->liveKeys);
    EXPECT_EQ(frames->interval, 200);
    ASSERT_NE(r->recordBar(), nullptr);
    EXPECT_TRUE(r->recordBar()->isVisible());
    EXPECT_EQ(frames->excluded.size(), 1);
    const steps::StepDocument first = saved(r->folder());
    EXPECT_TRUE(first.steps.isEmpty());
    EXPECT_FALSE(first.title.isEmpty());

    QString error;
    EXPECT_FALSE(r->begin({}, &error));
    EXPECT_EQ(error, QStringLiteral("already running"));
    EXPECT_EQ(guideFolders().size(), 1);
}

TEST_F(StepRecorderTest, ClicksWaitForTheirFrameAndAreDroppedAfterThreeSeconds)
{
    StepRecordController* r = started();
    QSignalSpy added(r, &StepRecordController::stepAdded);
    const double now = hostNowMs();
    input->click(1, { 100, 100 }, now); // before any frame
    input->click(1, { 5000, 100 }, now + 400); // on no display
    EXPECT_EQ(r->queuedClickCount(), 2);
    send(kScreen, now + 900); // newer than the click: still the one used
    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(r->queuedClickCount(), 1);
    send(kScreen, now + 1200);
    EXPECT_EQ(r->queuedClickCount(), 1); // still within 3 s
    // A click stamped long ago is dropped at the next frame.
    input->click(1, { 6000, 100 }, now - 3600);
    send(kScreen, now + 1300);
    EXPECT_EQ(r->queuedClickCount(), 1);
    EXPECT_EQ(added.size(), 1);

    // Two clicks within one frame period share one picture.
    input->click(1, { 300, 300 }, now + 1400);
    input->click(2, { 400, 300 }, now + 1500);
    ASSERT_EQ(r->document().steps.size(), 3);
    EXPECT_EQ(r->document().steps[1].image, r->document().steps[2].image);
    EXPECT_EQ(r->document().steps[2].kind, StepKind::Right);
    EXPECT_EQ(r->document().steps[2].click, QPointF(400, 300));
    EXPECT_GE(r->document().steps[0].t, 0);

    QSignalSpy done(r, &StepRecordController::finished);
    r->finish();
    ASSERT_TRUE(test::waitUntil([&] { return done.size() == 1; }));
    const QStringList images = QDir(r->folder()).entryList({ QStringLiteral("*.png") }, QDir::Files);
    EXPECT_EQ(images, QStringList({ QStringLiteral("step-001.png"), QStringLiteral("step-002.png") }));
    EXPECT_EQ(saved(r->folder()).steps.size(), 3);
}

TEST_F(StepRecorderTest, ElementAnswersReachTheirStepWhicheverComesFirst)
{
    detector.windows
        = { { 9, 4242, QRectF(0, 0, 800, 600), QStringLiteral("Files"), QStringLiteral("Home") } };
    detector.answer = { QStringLiteral("push button"), QStringLiteral("保存"), {} };
    detector.gated = true;
    StepRecordController* r = started();
    const double now = hostNowMs();
    send(kScreen, now);

    // Step first, answer later.
    input->mouse(InputEventRecord::Press, 1, { 50, 50 }, now + 10);
    input->mouse(InputEventRecord::Release, 1, { 50, 50 }, now + 60);
    ASSERT_EQ(r->document().steps.size(), 1);
    EXPECT_TRUE(r->document().steps[0].element.isEmpty());
    EXPECT_EQ(r->document().steps[0].app, QStringLiteral("Files"));
    detector.open();
    ASSERT_TRUE(test::waitUntil([&] { return r->pendingTaskCount() == 0; }));
    EXPECT_EQ(r->document().steps[0].element, QStringLiteral("保存"));
    EXPECT_EQ(r->document().steps[0].title, QStringLiteral("点击「保存」按钮"));

    // Answer first: the step takes it when it is made.
    detector.open();
    input->mouse(InputEventRecord::Press, 1, { 500, 50 }, now + 1000);
    ASSERT_TRUE(test::waitUntil([&] { return r->pendingTaskCount() == 0; }));
    input->mouse(InputEventRecord::Release, 1, { 500, 50 }, now + 1050);
    ASSERT_EQ(r->document().steps.size(), 2);
    EXPECT_EQ(r->document().steps[1].element, QStringLiteral("保存"));

    // A title the user would have changed is left alone; a password field
    // keeps only its label.
    {
        QMutexLocker lock(&detector.mutex);
        detector.answer
            = { QStringLiteral("password text"), QStringLiteral("密码"), QStringLiteral("hunter2") };
    }
    detector.open();
    input->mouse(InputEventRecord::Press, 1, { 600, 300 }, now + 2000);
    input->mouse(InputEventRecord::Release, 1, { 600, 300 }, now + 2050);
    ASSERT_TRUE(test::waitUntil([&] { return r->pendingTaskCount() == 0; }));
    EXPECT_EQ(r->document().steps[2].element, QStringLiteral("密码"));
    {
        QMutexLocker lock(&detector.mutex);
        detector.answer = { QStringLiteral("password text"), QString(), QStringLiteral("hunter2") };
    }
    detector.open();
    input->mouse(InputEventRecord::Press, 1, { 600, 400 }, now + 3000);
    input->mouse(InputEventRecord::Release, 1, { 600, 400 }, now + 3050);
    ASSERT_TRUE(test::waitUntil([&] { return r->pendingTaskCount() == 0; }));
    EXPECT_TRUE(r->document().steps[3].element.isEmpty());
}

// The window list is read off the GUI thread. While it is on its way the
// recorder still hears clicks, and a click after a frame waits for the list
// read after that frame, so the step names the window in that frame.
TEST_F(StepRecorderTest, FramesWaitForTheirWindowListWithoutStoppingTheGuiThread)
{
    detector.windows
        = { { 9, 4242, QRectF(0, 0, 800, 600), QStringLiteral("Files"), QStringLiteral("Home") } };
    StepRecordController* r = started();
    const double now = hostNowMs();
    send(kScreen, now);
    detector.windows
        = { { 12, 4343, QRectF(0, 0, 800, 600), QStringLiteral("Editor"), QStringLiteral("a.txt") } };
    detector.windowsGated = true;
    ASSERT_TRUE(test::waitUntil([&] { return hostNowMs() - now > 400; })); // the next list is due
    frames->send(kScreen, now + 200);
    EXPECT_EQ(r->heldFrameCount(), 1);
    input->click(1, { 50, 50 }, now + 250);
    EXPECT_TRUE(r->document().steps.isEmpty());
    EXPECT_EQ(r->queuedClickCount(), 1);
    detector.openWindows();
    ASSERT_TRUE(test::waitUntil([&] { return r->document().steps.size() == 1; }));
    EXPECT_EQ(r->heldFrameCount(), 0);
    EXPECT_EQ(r->queuedClickCount(), 0);
    EXPECT_EQ(r->document().steps[0].app, QStringLiteral("Editor"));
    EXPECT_EQ(r->document().steps[0].window, QStringLiteral("a.txt"));
    detector.windowsGated = false;
    detector.openWindows(); // a list read meanwhile, if any, is not held up
}

TEST_F(StepRecorderTest, DoubleClicksMergeAndTriggerKeysMakeKeySteps)
{
    StepRecordController::Options options;
    options.keyTrigger = KeyCombo { Qt::Key_K, false, false, false, true }; // shown Ctrl+K
    options.markClicks = true;
    StepRecordController* r = started(options);
    QSignalSpy added(r, &StepRecordController::stepAdded);
    const double now = hostNowMs();
    send(kScreen, now);
    input->click(1, { 100, 100 }, now + 10);
    input->click(1, { 102, 101 }, now + 200);
    ASSERT_EQ(r->document().steps.size(), 1);
    EXPECT_EQ(r->document().steps[0].kind, StepKind::Double);
    EXPECT_EQ(r->document().steps[0].title, steps::defaultStepTitle(r->document().steps[0]));
    EXPECT_FALSE(r->document().steps[0].ann.isEmpty());
    EXPECT_EQ(added.size(), 1);

    input->click(2, { 300, 100 }, now + 1000);
    input->click(2, { 300, 100 }, now + 1200);
    ASSERT_EQ(r->document().steps.size(), 2);
    EXPECT_EQ(r->document().steps[1].kind, StepKind::Right);

    // A double click whose first click still waits for its frame is that
    // click's step, not the one before it.
    input->click(1, { 700, 500 }, now + 1500);
    input->click(1, { 1000, 100 }, now + 1800); // the second display has sent no frame yet
    input->click(1, { 1000, 100 }, now + 1950);
    EXPECT_EQ(r->document().steps.size(), 3);
    send(QRect(800, 0, 800, 600), now + 2000, 1.0, Qt::white, 2);
    ASSERT_EQ(r->document().steps.size(), 4);
    EXPECT_EQ(r->document().steps[2].kind, StepKind::Click);
    EXPECT_EQ(r->document().steps[3].kind, StepKind::Double);
    const int before = int(r->document().steps.size());

    // Ctrl+K as the monitor reports it: Control is bit 1.
    input->key(Qt::Key_K, 1, { 400, 400 }, now + 2100, QStringLiteral("K"));
    input->key(Qt::Key_K, 1, { 400, 400 }, now + 2200, QStringLiteral("K")); // within 250 ms
    input->key(Qt::Key_K, 8, { 400, 400 }, now + 2600, QStringLiteral("K")); // Super+K
    input->key(Qt::Key_H, 0, { 400, 400 }, now + 2700, QStringLiteral("h"));
    ASSERT_EQ(r->document().steps.size(), before + 1);
    const steps::Step key = r->document().steps[before];
    EXPECT_EQ(key.kind, StepKind::Key);
    EXPECT_EQ(key.click, QPointF(-1, -1));
    EXPECT_TRUE(key.ann.isEmpty());
    EXPECT_EQ(key.keyText, options.keyTrigger.toDisplayString());
    r->togglePause();
    input->key(Qt::Key_K, 1, { 400, 400 }, now + 3000, QStringLiteral("K"));
    input->click(1, { 500, 500 }, now + 3100);
    EXPECT_EQ(r->document().steps.size(), before + 1);
    EXPECT_EQ(r->ignoredClicks(), 1);
    r->togglePause();
    EXPECT_EQ(r->state(), StepRecordController::Recording);
}

TEST_F(StepRecorderTest, ClickOnTheBarMakesNoStepAndUnmarkedClicksHaveNoRing)
{
    StepRecordController::Options options;
    options.markClicks = false;
    StepRecordController* r = started(options);
    const double now = hostNowMs();
    send(QGuiApplication::primaryScreen()->geometry(), now);
    const QRect bar = r->barRect();
    ASSERT_FALSE(bar.isNull());
    input->click(1, bar.center(), now + 10);
    EXPECT_TRUE(r->document().steps.isEmpty());
    EXPECT_EQ(r->ignoredClicks(), 1);
    EXPECT_EQ(r->recordBar()->toolTip().contains(QLatin1String("1")), true);
    input->click(1, { 10, 10 }, now + 500);
    ASSERT_EQ(r->document().steps.size(), 1);
    EXPECT_TRUE(r->document().steps[0].ann.isEmpty());
    EXPECT_TRUE(r->document().steps[0].seq.isEmpty());
}

TEST_F(StepRecorderTest, FinishWaitsForRunningWorkAndDiscardOrNoStepsRemoveTheFolder)
{
    detector.windows = { { 9, 4242, QRectF(0, 0, 800, 600), QStringLiteral("Files"), QString() } };
    detector.answer = { QStringLiteral("push button"), QStringLiteral("保存"), {} };
    detector.gated = true;
    StepRecordController* r = started();
    QSignalSpy done(r, &StepRecordController::finished);
    const double now = hostNowMs();
    send(kScreen, now);
    input->click(1, { 50, 50 }, now + 10);
    r->finish();
    EXPECT_EQ(r->state(), StepRecordController::Finishing);
    EXPECT_FALSE(r->recordBar()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(done.size(), 0);
    r->finish(); // nothing in Finishing
    r->togglePause();
    EXPECT_EQ(r->state(), StepRecordController::Finishing);
    detector.open();
    ASSERT_TRUE(test::waitUntil([&] { return done.size() == 1; }));
    EXPECT_EQ(r->state(), StepRecordController::Done);
    const steps::StepDocument doc = saved(r->folder());
    EXPECT_EQ(doc.title, steps::defaultDocTitle(doc));
    ASSERT_EQ(doc.steps.size(), 1);
    EXPECT_EQ(doc.steps[0].element, QStringLiteral("保存"));
    EXPECT_TRUE(QFile::exists(StepDocStore::imagePath(r->folder(), doc.steps[0].image)));
    QString error;
    EXPECT_FALSE(r->begin({}, &error));
    EXPECT_EQ(error, QStringLiteral("already running"));

    struct Case {
        const char* name;
        bool withStep;
        bool discard;
    };
    for (const Case& c :
        { Case { "discard with steps", true, true }, Case { "finish without steps", false, false } }) {
        SCOPED_TRACE(c.name);
        detector.gated = false;
        StepRecordController* again = started();
        QSignalSpy gone(again, &StepRecordController::discarded);
        QSignalSpy kept(again, &StepRecordController::finished);
        const QString dir = again->folder();
        if (c.withStep) {
            send(kScreen, hostNowMs());
            input->click(1, { 70, 70 }, hostNowMs());
        }
        if (c.discard)
            again->discard();
        else
            again->finish();
        ASSERT_TRUE(test::waitUntil([&] { return gone.size() == 1; }));
        EXPECT_EQ(kept.size(), 0);
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
}

TEST_F(StepRecorderTest, DestroyingARunningRecorderFinishesAndSavesTheGuide)
{
    StepRecordController* r = started();
    QString finishedDir;
    int finishedSteps = 0;
    QObject::connect(r, &StepRecordController::finished, [&](const QString& dir, int count) {
        finishedDir = dir;
        finishedSteps = count;
    });
    const double now = hostNowMs();
    send(kScreen, now);
    input->click(1, { 50, 50 }, now + 10);
    input->click(1, { 500, 50 }, now + 600);
    const QString dir = r->folder();
    recorder.reset(); // without finish(): the steps must not be lost
    EXPECT_EQ(finishedDir, dir);
    EXPECT_EQ(finishedSteps, 2);
    const steps::StepDocument doc = saved(dir);
    ASSERT_EQ(doc.steps.size(), 2);
    EXPECT_TRUE(QFile::exists(StepDocStore::imagePath(dir, doc.steps[0].image)));
}

TEST_F(StepRecorderTest, FailedFinalSaveIsReportedAndKeepsThePictures)
{
    StepRecordController* r = started();
    QSignalSpy done(r, &StepRecordController::finished);
    QSignalSpy failed(r, &StepRecordController::saveFailed);
    const double now = hostNowMs();
    send(kScreen, now);
    input->click(1, { 50, 50 }, now + 10);
    // The step and its first save are there before doc.json is taken away.
    ASSERT_EQ(r->document().steps.size(), 1) << "clicks ignored: " << r->ignoredClicks();
    // doc.json cannot be replaced: a folder holding a file took its name.
    const QString dir = r->folder();
    ASSERT_TRUE(QFile::remove(QDir(dir).filePath(QStringLiteral("doc.json"))));
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("doc.json/keep")));
    r->finish();
    ASSERT_TRUE(test::waitUntil([&] { return failed.size() == 1; }));
    EXPECT_EQ(done.size(), 0);
    EXPECT_TRUE(QFileInfo::exists(dir));
    EXPECT_TRUE(QFile::exists(QDir(dir).filePath(QStringLiteral("step-001.png"))));
}

TEST_F(StepRecorderTest, ScopesCutTheirPictureAndIgnoreClicksOutside)
{
    struct Case {
        const char* name;
        StepRecordController::Options options;
        QPointF inside;
        QPointF outside;
        QSize imageSize;
    };
    StepRecordController::Options region;
    region.scope = steps::RecordScope::Region;
    region.region = QRect(100, 100, 200, 150);
    StepRecordController::Options app;
    app.scope = steps::RecordScope::App;
    app.pid = 77;
    app.appName = QStringLiteral("Editor");
    const QList<Case> cases {
        { "region", region, { 150, 150 }, { 50, 50 }, { 400, 300 } },
        { "application", app, { 450, 350 }, { 50, 50 }, { 600, 400 } },
    };
    detector.windows
        = { { 3, 77, QRectF(400, 300, 300, 200), QStringLiteral("Editor"), QStringLiteral("a.txt") },
              { 4, 88, QRectF(0, 0, 800, 600), QStringLiteral("Other"), QString() } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRecordController* r = started(c.options);
        const double now = hostNowMs();
        send(kScreen, now, 2.0);
        input->click(1, c.outside, now + 10);
        input->click(1, c.inside, now + 500);
        ASSERT_EQ(r->document().steps.size(), 1);
        EXPECT_EQ(r->ignoredClicks(), 1);
        QSignalSpy done(r, &StepRecordController::finished);
        r->finish();
        ASSERT_TRUE(test::waitUntil([&] { return done.size() == 1; }));
        const QImage image = StepDocStore::readImage(r->folder(), r->document().steps[0].image);
        EXPECT_EQ(image.size(), c.imageSize);
        recorder.reset();
    }
}

} // namespace
} // namespace kivrel
