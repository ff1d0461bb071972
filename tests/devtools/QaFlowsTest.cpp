// The capture-session flow suite, run in this process against a controller
// of the test's own on the synthetic screen, with real XTest input.
#include "../app/ControllerFixture.h"
#include "annotate/AnnotationManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/SyntheticCapturer.h"
#include "devtools/qa/flows/QaFlows.h"
#include "devtools/selftests/OverlayDriver.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QImage>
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

    QString run(AppController& controller, int* result)
    {
        testing::internal::CaptureStdout();
        *result = runQaFlows(controller, outDir());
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
    const QString out = run(*controller, &result);
    EXPECT_EQ(result, 0) << qPrintable(out);
    EXPECT_TRUE(out.endsWith(QStringLiteral("QA FLOWS PASS\n"))) << qPrintable(out);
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
    const QString out = run(*controller, &result);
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

} // namespace
} // namespace kivrel
