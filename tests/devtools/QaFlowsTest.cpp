// The capture-session flow suite, run in this process against a controller
// of the test's own on the synthetic screen, with real XTest input.
#include "../app/ControllerFixture.h"
#include "annotate/AnnotationManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/qa/flows/QaFlows.h"
#include "devtools/qa/flows/QaFlowsHandled.h"
#include "devtools/qa/flows/QaFlowsWalk.h"
#include "devtools/selftests/OverlayDriver.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

// The layout invariants of toolbar and attribute bar on a 1000x800 overlay.
TEST(QaFlowsLayoutTest, ProblemsOfToolbarAndAttributeBar)
{
    const QSize overlay(1000, 800);
    const QRectF selection(100, 100, 400, 300);
    const QRect bar(100, 410, 400, 40);
    struct Case {
        const char* name;
        QaFlowsLayout layout;
        bool ok;
        QString problems;
    };
    const Case cases[] = {
        { "fits", { overlay, selection, true, bar, true, QRect(100, 460, 300, 40) }, true, {} },
        { "edges touch the overlay's edges", { overlay, selection, true, QRect(0, 760, 1000, 40), false, {} },
            true, {} },
        { "hidden toolbar", { overlay, selection, false, bar, false, {} }, false,
            QStringLiteral("工具条不可见") },
        { "toolbar out of bounds", { overlay, selection, true, QRect(700, 770, 400, 40), false, {} }, false,
            QStringLiteral("工具条越界") },
        { "attribute bar out of bounds", { overlay, selection, true, bar, true, QRect(-5, 460, 300, 40) },
            false, QStringLiteral("属性栏越界") },
        { "attribute bar over the toolbar", { overlay, selection, true, bar, true, QRect(120, 430, 300, 40) },
            false, QStringLiteral("属性栏压住工具条") },
        { "both attribute bar faults", { overlay, selection, true, bar, true, QRect(120, 430, 300, 400) },
            false, QStringLiteral("属性栏越界 属性栏压住工具条") },
        { "hidden attribute bar is not tested",
            { overlay, selection, true, bar, false, QRect(-50, 430, 300, 40) }, true, {} },
        { "empty selection tests nothing",
            { overlay, QRectF(100, 100, 0, 300), false, QRect(-50, 0, 10, 10), true, QRect(-50, 0, 10, 10) },
            true, {} },
    };
    for (const Case& c : cases) {
        const auto [ok, problems] = qaFlowsLayoutVerdict(c.layout);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(problems, c.problems) << c.name;
    }
}

// The sections a split run names: numbers and ranges of sections this
// build has, in any order, each once; anything else is refused whole.
TEST(QaFlowsSectionsTest, ParsesNumbersAndRangesOfKnownSections)
{
    struct Case {
        const char* text;
        std::optional<QaFlowsSections> sections;
    };
    const Case cases[] = {
        { "1-11", QaFlowsSections { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { "18", QaFlowsSections { 18 } },
        { "14, 12-13", QaFlowsSections { 12, 13, 14 } },
        { "12-18", QaFlowsSections { 12, 13, 14, 15, 16, 17, 18 } },
        { "19,15", QaFlowsSections { 15, 19 } },
        { "3,3,2-3", QaFlowsSections { 2, 3 } },
        { "", std::nullopt },
        { ",", std::nullopt },
        { "0", std::nullopt },
        { "20", std::nullopt },
        { "1-20", std::nullopt },
        { "11-1", std::nullopt },
        { "1-2-3", std::nullopt },
        { "a", std::nullopt },
        { "-3", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qaFlowsParseSections(QString::fromUtf8(c.text)), c.sections) << c.text;
}

TEST(QaFlowsSectionsTest, ParsesTheWalksSeeds)
{
    struct Case {
        const char* text;
        std::optional<QList<quint32>> seeds;
    };
    const Case cases[] = {
        { "7", QList<quint32> { 7 } },
        { "424242, 7", QList<quint32> { 424242, 7 } },
        { "4294967295", QList<quint32> { 4294967295u } },
        { "4294967296", std::nullopt },
        { "", std::nullopt },
        { "+7", std::nullopt },
        { "-1", std::nullopt },
        { "7x", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qaFlowsParseSeeds(QString::fromUtf8(c.text)), c.seeds) << c.text;
}

// The first 20 operations of seed 1 on 1920x1080 with 12 tool buttons to
// pick from, as an independent MT19937 (checked against the generator's
// known 10000th output of the default seed) computes them.
TEST(QaFlowsWalkTest, SeedOneReplaysItsFirstTwentyOperations)
{
    using K = QaFlowsWalkStep::Kind;
    const QaFlowsWalkStep golden[] = {
        { 5, K::ToolSwitch, {}, {}, 0, 11, false, false, 0 },
        { 4, K::ToolSwitch, {}, {}, 0, 8, false, false, 0 },
        { 3, K::Click, { 586.01, 168.39 }, {}, 0, -1, false, false, 0 },
        { 2, K::Drag, { 764.33, 422.08 }, { 1281.16, 998.19 }, 3, -1, false, false, 0 },
        { 6, K::UndoRedo, {}, {}, 0, -1, false, false, 0 },
        { 3, K::Click, { 1006.45, 480.51 }, {}, 0, -1, false, false, 0 },
        { 4, K::ToolSwitch, {}, {}, 0, 8, false, false, 0 },
        { 9, K::Wheel, { 1282.52, 453.00 }, {}, 0, -1, false, false, -3 },
        { 7, K::Delete, {}, {}, 0, -1, false, false, 0 },
        { 3, K::Click, { 1790.83, 832.87 }, {}, 0, -1, false, false, 0 },
        { 5, K::ToolSwitch, {}, {}, 0, 5, false, false, 0 },
        { 5, K::ToolSwitch, {}, {}, 0, 11, false, false, 0 },
        { 3, K::Click, { 1323.87, 935.96 }, {}, 0, -1, false, false, 0 },
        { 4, K::ToolSwitch, {}, {}, 0, 0, false, false, 0 },
        { 5, K::ToolSwitch, {}, {}, 0, 4, false, false, 0 },
        { 0, K::Drag, { 530.61, 76.32 }, { 1282.64, 637.90 }, 5, -1, false, false, 0 },
        { 8, K::ToolbarToggle, {}, {}, 0, -1, false, true, 0 },
        { 3, K::Click, { 387.77, 318.69 }, {}, 0, -1, false, false, 0 },
        { 9, K::Wheel, { 1312.86, 892.03 }, {}, 0, -1, false, false, 3 },
        { 5, K::ToolSwitch, {}, {}, 0, 3, false, false, 0 },
    };
    QaFlowsRandom random(1);
    int index = 0;
    for (const QaFlowsWalkStep& want : golden) {
        const QaFlowsWalkStep got = qaFlowsPlanStep(random, 1920, 1080, 12);
        EXPECT_EQ(got.op, want.op) << index;
        EXPECT_EQ(got.kind, want.kind) << index;
        EXPECT_NEAR(got.from.x(), want.from.x(), 0.01) << index;
        EXPECT_NEAR(got.from.y(), want.from.y(), 0.01) << index;
        EXPECT_NEAR(got.to.x(), want.to.x(), 0.01) << index;
        EXPECT_NEAR(got.to.y(), want.to.y(), 0.01) << index;
        EXPECT_EQ(got.steps, want.steps) << index;
        EXPECT_EQ(got.pick, want.pick) << index;
        EXPECT_EQ(got.shift, want.shift) << index;
        EXPECT_EQ(got.toggle, want.toggle) << index;
        EXPECT_EQ(got.lines, want.lines) << index;
        ++index;
    }
}

// A tool switch with no button to pick draws nothing: the next operation
// comes from the very next output.
TEST(QaFlowsWalkTest, ToolSwitchWithoutCandidatesDrawsNothing)
{
    QaFlowsRandom random(1);
    EXPECT_EQ(qaFlowsPlanStep(random, 1920, 1080, 0).pick, -1);
    QaFlowsRandom reference(1);
    reference.draw();
    EXPECT_EQ(qaFlowsPlanStep(random, 1920, 1080, 12).op, int(reference.draw() % 10));
}

// A screen capturer that never delivers a picture: no session opens.
class SilentCapturer : public platform::IScreenCapturer {
public:
    platform::PermissionState permission() const override { return platform::PermissionState::Granted; }
    bool requestPermission() override { return true; }
    void captureAll(const platform::CaptureOptions&) override { }
};

class QaFlowsRunTest : public test::ControllerFixture {
protected:
    AppController* makeController(
        std::unique_ptr<platform::IScreenCapturer> capturer = makeSyntheticCapturer())
    {
        AppServices services = trayless();
        services.screenCapturer = std::move(capturer);
        // The suite must put back what it found: it starts with history on.
        SettingsConfig config = m_store->config();
        config.saveHistory = true;
        m_store->update(config);
        return startController(std::move(services));
    }

    QString run(AppController& controller, int* result, const QaFlowsSections& sections = {})
    {
        testing::internal::CaptureStdout();
        *result = sections.isEmpty() ? runQaFlows(controller, outDir())
                                     : runQaFlowsSections(controller, outDir(), sections);
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    QString outDir() const { return m_dir.filePath(QStringLiteral("out")); }
};

TEST_F(QaFlowsRunTest, NoOverlayStopsAfterOneFailedLineAndPutsSaveHistoryBack)
{
    AppController* controller = makeController(std::make_unique<SilentCapturer>());
    int result = 0;
    const QString out = run(*controller, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out, QStringLiteral("FAIL 截图后出现覆盖层\n"));
    EXPECT_TRUE(m_store->config().saveHistory);
}

// The sections on the synthetic screen pass, write the rendered
// selection at its physical size and leave the history setting as it was.
TEST_F(QaFlowsRunTest, SectionsPassWriteTheExportAndPutSaveHistoryBack)
{
    AppController* controller = makeController();
    int result = 1;
    // Sections 1 to 14 (1 stands for the eleven of the first session); the
    // random walks of section 18 run in the live entries, one seed each.
    const QString out = run(*controller, &result, { 1, 12, 13, 14 });
    EXPECT_EQ(result, 0) << qPrintable(out);
    EXPECT_TRUE(out.endsWith(QStringLiteral("QA FLOWS PASS\n"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("NOTE 本次只运行所选各节，未运行：第 15、16、17、18、19 节\n")))
        << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("FAIL "))) << qPrintable(out);
    for (const char* header :
        { "---- 1. 框选\n", "---- 2. 各工具画一笔\n", "---- 7. 中途按键 / 快速来回切工具\n",
            "---- 11. 复制到剪贴板\n", "---- 14. 翻历史再回来：未提交的标注不丢\n" })
        EXPECT_TRUE(out.contains(QString::fromUtf8(header))) << header;
    EXPECT_TRUE(out.contains(QStringLiteral("OK   画出：序号  [shapes=6 期望=6]"))) << qPrintable(out);
    const QImage exported(QDir(outDir()).filePath(QStringLiteral("s2-export.png")));
    EXPECT_FALSE(exported.isNull());
    EXPECT_TRUE(out.contains(QStringLiteral("OK   导出尺寸 = 选区物理尺寸  [%1x%2 vs %1x%2]")
                                 .arg(exported.width())
                                 .arg(exported.height())))
        << qPrintable(out);
    EXPECT_TRUE(m_store->config().saveHistory);
    EXPECT_TRUE(controller->overlays().isEmpty());
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

// A session closed from outside midway: the suite reports failures, never
// touches the freed overlay, lets go of the button and still puts the
// setting back.
TEST_F(QaFlowsRunTest, SessionClosedMidwayFailsAndPutsSaveHistoryBack)
{
    AppController* controller = makeController();
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [controller] {
        for (ui::CaptureOverlay* overlay : controller->overlays()) {
            if (overlay->annotationManager().shapes.size() >= 3)
                overlay->close();
        }
    });
    closer.start();
    int result = 0;
    // The first session's sections and one with a session of its own: the
    // later ones would only wait out their own checks the same way.
    const QString out = run(*controller, &result, { 1, 12 });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(out.endsWith(QStringLiteral("QA FLOWS FAIL\n"))) << qPrintable(out);
    EXPECT_TRUE(m_store->config().saveHistory);
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

// Selecting the current tool clicks nothing (a click would turn it off); a
// tool folded into the collapsed toolbar is reached by expanding it first.
TEST_F(QaFlowsRunTest, ClickToolLeavesTheCurrentToolAndExpandsForACollapsedOne)
{
    AppController* controller = makeController();
    QaFlowsState s(*controller, outDir());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(qaFlowsStartSession(s));
    qaFlowsDrag(s, { 0.2 * s.w, 0.25 * s.h }, { 0.7 * s.w, 0.65 * s.h }, 8);
    ASSERT_TRUE(qaFlowsClickTool(s, ToolType::Rect));
    EXPECT_TRUE(qaFlowsClickTool(s, ToolType::Rect));
    EXPECT_EQ(s.currentTool(), ToolType::Rect);

    ui::ToolbarWidget* bar = s.overlay->toolbarWidget();
    bar->setExpanded(false);
    qaFlowsWait(100);
    ToolType folded = ToolType::None;
    for (ToolType tool : selftest::kMatrixTools) {
        QToolButton* button = bar->buttonFor(tool);
        if (folded == ToolType::None && button && !button->isVisible())
            folded = tool;
    }
    if (folded != ToolType::None) {
        EXPECT_TRUE(qaFlowsClickTool(s, folded)) << int(folded);
        EXPECT_TRUE(bar->isExpanded());
        EXPECT_EQ(s.currentTool(), folded);
    }
    qaFlowsEndSession(s);
    testing::internal::GetCapturedStdout();
    if (folded == ToolType::None)
        GTEST_SKIP() << "the collapsed toolbar hides no tool on this screen";
}

// Counts the paints of a window and its children, and numbers them and the
// button releases windows receive in the order they come.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int lastPaint = 0;
    int lastRelease = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window
            && static_cast<QWidget*>(watched)->window() == m_window) {
            ++paints;
            lastPaint = ++m_order;
        } else if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType()) {
            lastRelease = ++m_order;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_order = 0;
};

// Waiting only until the input was handled, on a session of the 3840x2160
// monitor: when an operation returns, the overlay has taken its input and
// repainted, with no fixed wait and no polling after it. A drag that stands
// still and a turn of the wheel wait for their own events too.
TEST_F(QaFlowsRunTest, HandledWaitsEndOnceTheOverlayTookTheInput)
{
    const QScreen* big = nullptr;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == QSize(3840, 2160))
            big = screen;
    }
    if (!big)
        GTEST_SKIP() << "no 3840x2160 monitor on this desktop";
    AppController* controller = makeController();
    QaFlowsState s(*controller, outDir());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(qaFlowsStartSession(s, big));
    EXPECT_EQ(QSizeF(s.w, s.h), QSizeF(3840, 2160));
    EXPECT_EQ(s.overlay->geometry(), big->geometry());
    QaFlowsHandledWait wait;
    s.awaitHandled = [&wait](const QaFlowsPosted& posted) { wait(posted); };
    PaintCounter counter(s.overlay);

    const QPointF from(0.2 * s.w, 0.25 * s.h);
    const QPointF to(0.6 * s.w, 0.7 * s.h);
    qaFlowsDrag(s, from, to, 5);
    EXPECT_EQ(s.selection().toRect(), QRectF(from, to).toRect());
    // The release's own repaint (the toolbar comes with it) has run.
    EXPECT_GT(counter.lastPaint, counter.lastRelease);

    ASSERT_TRUE(qaFlowsClickTool(s, ToolType::Rect));
    const QPointF corner = s.selection().topLeft() + QPointF(100, 100);
    qaFlowsDrag(s, corner, corner + QPointF(300, 200), 3);
    EXPECT_EQ(s.shapeCount(), 1);
    EXPECT_GT(counter.lastPaint, counter.lastRelease);
    const int paints = counter.paints;
    qaFlowsKey(s, qaflows::kKeyZ, true, false);
    EXPECT_EQ(s.shapeCount(), 0);
    EXPECT_GT(counter.paints, paints);
    qaFlowsKey(s, qaflows::kKeyZ, true, true);
    EXPECT_EQ(s.shapeCount(), 1);

    // Moves to the pixel the pointer is on make no event to wait for.
    const QPointF still = corner + QPointF(600, 400);
    qaFlowsDrag(s, still, still, 3);
    QaFlowsPosted wheel;
    wheel.kind = QaFlowsPosted::Kind::Wheel;
    wheel.global = s.overlay->mapToGlobal(still);
    wheel.notches = 3;
    ASSERT_TRUE(dev::postGlobalScroll(wheel.global, -3));
    qaFlowsSettle(s, wheel, { 80 });
    EXPECT_EQ(wait.timeouts(), 0);

    s.awaitHandled = nullptr;
    qaFlowsEndSession(s);
    testing::internal::GetCapturedStdout();
}

// Undoing to the bottom: a short history ends at the empty document; a long
// one has dropped its oldest snapshots and ends at the oldest one kept,
// said in a NOTE line instead of a failure.
TEST_F(QaFlowsRunTest, UndoToTheBottomFollowsTheHistoryCap)
{
    AppController* controller = makeController();
    struct Case {
        int strokes;
        QString check;
        bool note;
    };
    const Case cases[] = {
        { 12, QStringLiteral("OK   撤销到底 = 0 个标注"), false },
        { 40, QStringLiteral("OK   撤销到底 = 最早保留的一步"), true },
    };
    for (const Case& c : cases) {
        QaFlowsState s(*controller, outDir());
        testing::internal::CaptureStdout();
        ASSERT_TRUE(qaFlowsStartSession(s));
        qaFlowsDrag(s, { 0.1 * s.w, 0.1 * s.h }, { 0.9 * s.w, 0.9 * s.h }, 6);
        ASSERT_TRUE(qaFlowsClickTool(s, ToolType::Rect));
        for (int i = 0; i < c.strokes; ++i) {
            const QPointF from(0.15 * s.w + (i % 10) * 0.07 * s.w, 0.15 * s.h + (i / 10) * 0.15 * s.h);
            qaFlowsDrag(s, from, from + QPointF(40, 30), 2);
        }
        EXPECT_EQ(s.shapeCount(), c.strokes);
        qaFlowsUndoToBottom(s);
        qaFlowsEndSession(s);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(out.contains(c.check)) << c.strokes << qPrintable(out);
        EXPECT_EQ(out.contains(QStringLiteral("NOTE 撤销历史只保留最近 30 步")), c.note) << qPrintable(out);
        EXPECT_FALSE(out.contains(QStringLiteral("FAIL "))) << qPrintable(out);
    }
}

// Section 17 saves into a folder of its own and puts back what it changed:
// afterwards the folder is gone and the configuration reads as before, also
// when the folder takes no file (every save fails, no session stays open).
TEST_F(QaFlowsRunTest, SaveSectionRemovesItsFolderAndPutsTheSettingsBack)
{
    AppController* controller = makeController();
    SettingsConfig start = m_store->config();
    start.saveHistory = false;
    start.imageFormat = QStringLiteral("png");
    start.savePath = m_dir.filePath(QStringLiteral("elsewhere"));
    m_store->update(start);
    const SettingsConfig before = m_store->config();
    for (const bool unwritable : { false, true }) {
        SCOPED_TRACE(unwritable ? "unwritable folder" : "writable folder");
        QaFlowsState s(*controller, outDir());
        QString folder;
        // Permission bits do not stop root, which these tests may run as: a
        // plain file in the folder's place takes no saved file from anyone.
        s.saveFolderMade = [&](const QString& path) {
            folder = path;
            if (unwritable) {
                ASSERT_TRUE(QDir(path).removeRecursively());
                QFile blocker(path);
                ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            }
        };
        testing::internal::CaptureStdout();
        qaFlowsSection17(s);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_FALSE(QDir(folder).exists()) << qPrintable(folder);
        EXPECT_TRUE(m_store->config() == before);
        EXPECT_TRUE(controller->overlays().isEmpty());
        EXPECT_EQ(test::XTestInput().buttonState(), 0u);
        if (unwritable) {
            EXPECT_TRUE(out.contains(QStringLiteral("FAIL 目录里多了一个 .png"))) << qPrintable(out);
            EXPECT_TRUE(QFile::remove(folder));
        } else {
            EXPECT_FALSE(out.contains(QStringLiteral("FAIL "))) << qPrintable(out);
            EXPECT_TRUE(out.contains(QStringLiteral("OK   重名保存两次得到两个文件（不覆盖）")))
                << qPrintable(out);
        }
    }
}

} // namespace
} // namespace kivrel
