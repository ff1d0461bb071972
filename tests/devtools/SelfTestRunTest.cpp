// The self-tests run in this process against a controller of the test's
// own, on the synthetic screen.
#include "../app/ControllerFixture.h"
#include "app/CapturerRegionFrames.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "history/browser/HistoryWindow.h"
#include "devtools/SyntheticCapturer.h"
#include "pin/PinManager.h"
#include "devtools/selftests/RecordSelfTest.h"
#include "devtools/selftests/SelfTests.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kivrel {
namespace {

class SelfTestRunTest : public test::ControllerFixture {
protected:
    AppController* makeController()
    {
        AppServices services = trayless();
        services.screenCapturer = makeSyntheticCapturer();
        services.longFramesFromCapturer = true;
        return startController(std::move(services));
    }
    // A self-test's result and what it printed.
    static std::pair<int, QString> captured(const std::function<int()>& run)
    {
        testing::internal::CaptureStdout();
        const int result = run();
        return { result, QString::fromStdString(testing::internal::GetCapturedStdout()) };
    }
};

// A session closed while the test waits: the test reports it and stops; it
// must not touch the freed overlay.
TEST_F(SelfTestRunTest, OverlayClosedDuringAWaitFailsACheckWithoutCrashing)
{
    AppController* controller = makeController();
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [controller] {
        // Once the session has a selection, close it from outside.
        for (ui::CaptureOverlay* overlay : controller->overlays()) {
            if (overlay->selectionRect().width() > 50)
                overlay->close();
        }
    });
    closer.start();
    testing::internal::CaptureStdout();
    const int result = runOverlaySelfTest(*controller, m_dir.filePath(QStringLiteral("out")), true);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(out.contains(QStringLiteral("FAIL 覆盖层在测试中一直开着"))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("SELFTEST PASS"))) << qPrintable(out);
    // The session closed mid-drag: the button the drag held is let go, or
    // every later click on this desktop would be a drag.
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

// Told the screen is real, the test cannot know the background behind the
// erased grid: the three strict erase checks become one note, while the
// pixels outside the erase box are still checked.
TEST_F(SelfTestRunTest, WithoutTheSyntheticFlagSmartEraseIsANote)
{
    AppController* controller = makeController();
    testing::internal::CaptureStdout();
    const int result = runOverlaySelfTest(*controller, m_dir.filePath(QStringLiteral("out")), false);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(result, 0) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("NOTE 真实屏幕：框内相邻跳变 "))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("（前提）框内原本确有强边缘")));
    EXPECT_FALSE(out.contains(QStringLiteral("补出来的背景接近真值")));
    EXPECT_TRUE(out.contains(QStringLiteral("OK   擦除框外逐像素未变")));
    EXPECT_EQ(out.count(QRegularExpression(
                  QStringLiteral("^(OK   |FAIL )属性栏  \\["), QRegularExpression::MultilineOption)),
        72);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("SELFTEST PASS")));
}

// A tool the bar offers no button for: each of the six placements reports
// it as one failed check and goes on with the other tools.
TEST_F(SelfTestRunTest, AToolWithoutButtonFailsOncePerPlacement)
{
    AppController* controller = makeController();
    const int missing = int(ToolType::Sequence);
    QTimer unmarker;
    unmarker.setInterval(10);
    QObject::connect(&unmarker, &QTimer::timeout, [&] {
        for (ui::CaptureOverlay* overlay : controller->overlays()) {
            if (!overlay->toolbarWidget())
                continue;
            for (QToolButton* button : overlay->toolbarWidget()->findChildren<QToolButton*>()) {
                if (button->property("kivrelTool").toInt() == missing)
                    button->setProperty("kivrelTool", QVariant());
            }
        }
    });
    unmarker.start();
    testing::internal::CaptureStdout();
    const int result = runOverlaySelfTest(*controller, m_dir.filePath(QStringLiteral("out")), true);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    unmarker.stop();
    EXPECT_EQ(result, 1) << qPrintable(out);
    const QRegularExpression missingLine(
        QStringLiteral("^FAIL 场景工具按钮可用  \\[[^/\\]]+/%1\\]$").arg(missing),
        QRegularExpression::MultilineOption);
    EXPECT_EQ(out.count(missingLine), 6) << qPrintable(out);
    EXPECT_EQ(out.count(QRegularExpression(
                  QStringLiteral("^FAIL 场景工具按钮可用"), QRegularExpression::MultilineOption)),
        6);
    EXPECT_EQ(out.count(QRegularExpression(
                  QStringLiteral("^(OK   |FAIL )属性栏  \\["), QRegularExpression::MultilineOption)),
        66);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("SELFTEST FAIL"))) << qPrintable(out);
}

// The wheel checks against an overlay whose mask lets input through (the
// window made transparent for input while the test's window of one colour
// lies under it): a wheel on the mask reaches that window, which the test
// must report as a failure, while the hole still works.
TEST_F(SelfTestRunTest, AMaskThatLetsInputThroughFailsTheMaskWheelCheck)
{
    AppController* controller = makeController();
    // The colour of the self-test's window under the overlay.
    const QColor underColour = QColor::fromRgb(0xff20c040);
    const auto underWindowShown = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->autoFillBackground()
                && widget->palette().color(QPalette::Window) == underColour)
                return true;
        }
        return false;
    };
    bool letThrough = false;
    bool wasLetThrough = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ui::CaptureOverlay* overlay
            = controller->overlays().isEmpty() ? nullptr : controller->overlays().first();
        const bool want = overlay && overlay->longCaptureActive() && underWindowShown();
        if (!overlay || !overlay->windowHandle() || want == letThrough)
            return;
        overlay->windowHandle()->setFlag(Qt::WindowTransparentForInput, want);
        letThrough = want;
        wasLetThrough = wasLetThrough || want;
    });
    watcher.start();
    testing::internal::CaptureStdout();
    const int result = runLongSelfTest(*controller, m_dir.filePath(QStringLiteral("out")));
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    watcher.stop();
    ASSERT_TRUE(wasLetThrough) << qPrintable(out);
    EXPECT_EQ(result, 1) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("FAIL 蒙版区的滚轮不落到看不见的下层窗口"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("OK   选区洞里的滚轮落到下层窗口"))) << qPrintable(out);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("LONG SELFTEST FAIL"))) << qPrintable(out);
}

// A folder the evidence cannot go into: each test says which folder and
// why, opens no session and ends with 2 before it drives anything.
TEST_F(SelfTestRunTest, AnOutputFolderThatCannotBeWrittenEndsWithTwo)
{
    AppController* controller = makeController();
    QFile file(m_dir.filePath(QStringLiteral("plain-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString readOnly = m_dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // Whoever may write anyway (the superuser) leaves that case out.
    const bool readOnlyHolds = !QFileInfo(readOnly).isWritable();

    struct Folder {
        const char* name;
        QString dir;
        bool applies;
    };
    const Folder folders[] = {
        { "below a file", m_dir.filePath(QStringLiteral("plain-file/out")), true },
        { "read-only", readOnly, readOnlyHolds },
        { "none given", QString(), true },
    };
    struct Test {
        const char* name;
        std::function<int(const QString&)> run;
    };
    const Test tests[] = {
        { "overlay", [&](const QString& dir) { return runOverlaySelfTest(*controller, dir, true); } },
        { "long", [&](const QString& dir) { return runLongSelfTest(*controller, dir); } },
        { "own window", [&](const QString& dir) { return runLongOwnProbe(*controller, dir); } },
        { "history grid", [&](const QString& dir) { return runLongHistoryProbe(*controller, dir); } },
    };
    for (const Folder& folder : folders) {
        if (!folder.applies)
            continue;
        for (const Test& test : tests) {
            SCOPED_TRACE(std::string(folder.name) + ", " + test.name);
            testing::internal::CaptureStdout();
            const int result = test.run(folder.dir);
            const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
            EXPECT_EQ(result, 2) << qPrintable(out);
            EXPECT_TRUE(out.startsWith(QStringLiteral("FAIL 输出目录可写  [%1 ").arg(folder.dir)))
                << qPrintable(out);
            EXPECT_EQ(out.count(QLatin1Char('\n')), 1) << qPrintable(out);
            EXPECT_TRUE(controller->overlays().isEmpty());
            EXPECT_FALSE(controller->historyWindow() && controller->historyWindow()->isVisible());
        }
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A history too short to scroll: the history opens, no grid scrolls, and the
// probe stops there with 1, before any capture starts.
TEST_F(SelfTestRunTest, AHistoryTooShortToScrollStopsTheHistoryProbe)
{
    for (int i = 0; i < 2; ++i) {
        QImage picture(160, 100, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(i * 90, 160, 220));
        HistoryRecord base;
        base.rect = QRectF(0, 0, 160, 100);
        ASSERT_GT(history().add(base, picture, QImage()).id, 0);
    }
    AppController* controller = makeController();
    testing::internal::CaptureStdout();
    const int result = runLongHistoryProbe(*controller, m_dir.filePath(QStringLiteral("out")));
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(result, 1) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("OK   历史页已打开"))) << qPrintable(out);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("FAIL 找到可滚动的历史网格"))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("LONG HISTORY PROBE"))) << qPrintable(out);
    EXPECT_TRUE(controller->overlays().isEmpty());
    EXPECT_FALSE(controller->isCapturePending());
}

// The recording self-test runs exactly the road it is asked for: a near
// miss is refused with 2 before anything is started, never run as the quick
// road (which would pass, testing something else).
TEST_F(SelfTestRunTest, RecordModeIsOneOfFourOrTheRunIsRefused)
{
    const struct {
        const char* text;
        std::optional<selftest::RecordRoad> road;
    } cases[] = {
        { "quick", selftest::RecordRoad::Quick },
        { "gif", selftest::RecordRoad::Gif },
        { "edit", selftest::RecordRoad::Edit },
        { "dialog", selftest::RecordRoad::Dialog },
        { "Quick", std::nullopt },
        { "mp4", std::nullopt },
        { "", std::nullopt },
        { " gif", std::nullopt },
    };
    AppController* controller = makeController();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(selftest::recordRoadFromText(QString::fromUtf8(c.text)), c.road);
        if (c.road)
            continue;
        testing::internal::CaptureStdout();
        const int result = runRecordSelfTest(
            *controller, m_dir.filePath(QStringLiteral("out")), QString::fromUtf8(c.text));
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(result, 2);
        EXPECT_EQ(out.trimmed(),
            QStringLiteral("unknown --record-mode '%1': quick, gif, edit or dialog")
                .arg(QString::fromUtf8(c.text)));
        EXPECT_TRUE(controller->overlays().isEmpty()) << "nothing was started";
    }
}

// What the save dialog's watchdog answers: only a marker and a toolbar that
// are both there and both hidden pass.
TEST(RecordSelfTestWatchdog, AnswersFromTheMarkerAndTheToolbar)
{
    const struct {
        const char* name;
        bool marker; // exists
        bool toolbar;
        bool markerShown;
        bool toolbarShown;
        bool expected;
    } cases[] = {
        { "marker gone", false, true, false, false, false },
        { "toolbar gone", true, false, false, false, false },
        { "both gone", false, false, false, false, false },
        { "marker visible", true, true, true, false, false },
        { "toolbar visible", true, true, false, true, false },
        { "both hidden", true, true, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget marker;
        QWidget toolbar;
        marker.setWindowFlag(Qt::FramelessWindowHint);
        toolbar.setWindowFlag(Qt::FramelessWindowHint);
        marker.setVisible(c.markerShown);
        toolbar.setVisible(c.toolbarShown);
        EXPECT_EQ(
            selftest::markerAndToolbarHidden(c.marker ? &marker : nullptr, c.toolbar ? &toolbar : nullptr),
            c.expected);
    }
}

// A recording that cannot start closes its session while the test waits for
// the recording state: the test reports it and stops without touching the
// freed session or toolbar. The recordings folder here is a file, so the
// session's folder cannot be made.
TEST_F(SelfTestRunTest, RecordSessionThatEndsItselfFailsACheckWithoutCrashing)
{
    AppServices services = trayless();
    services.screenCapturer = makeSyntheticCapturer();
    const QString out = m_dir.filePath(QStringLiteral("out"));
    const QString blocked = m_dir.filePath(QStringLiteral("records-is-a-file"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    services.recordsDir = blocked;
    services.savePathProvider = [out](const QString&, const QString& suffix) {
        return QDir(out).filePath(QStringLiteral("saved.") + suffix);
    };
    AppController* controller = startController(std::move(services));
    testing::internal::CaptureStdout();
    const int result = runRecordSelfTest(*controller, out, QStringLiteral("quick"));
    const QString text = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("^FAIL 进入录制中"), QRegularExpression::MultilineOption)))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("ALL OK"))) << qPrintable(text);
    EXPECT_EQ(controller->recordSession(), nullptr);
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

// Nothing to page through: the probe says so and fails before it opens a
// capture.
TEST_F(SelfTestRunTest, HistoryKeyProbeOnAnEmptyHistoryFails)
{
    AppController* controller = makeController();
    const auto [result, out]
        = captured([&] { return runHistoryKeyProbe(*controller, m_dir.filePath(QStringLiteral("out"))); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(out.startsWith(QStringLiteral("FAIL 历史里有记录可翻  [0 条]\n"))) << qPrintable(out);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("KEYPROBE FAIL"))) << qPrintable(out);
    EXPECT_TRUE(controller->overlays().isEmpty());
}

// Without an input method to answer, the probe says so first; the letters
// then land in the document as they are, and the composition checks fail.
TEST_F(SelfTestRunTest, ImeProbeWithoutInputMethodSaysSoBeforeItFails)
{
    qunsetenv("QT_IM_MODULE");
    AppController* controller = makeController();
    const auto [result, out]
        = captured([&] { return runImeProbe(*controller, m_dir.filePath(QStringLiteral("out"))); });
    EXPECT_EQ(result, 1);
    const qsizetype note = out.indexOf(QStringLiteral("NOTE 输入法（IBus）没有应答"));
    ASSERT_GE(note, 0) << qPrintable(out);
    EXPECT_LT(note, out.indexOf(QStringLiteral("FAIL "))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("FAIL 拼音串没被写进文档（只有上屏后才算文本）  [zhongguo]")))
        << qPrintable(out);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("IMEPROBE FAIL"))) << qPrintable(out);
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

// Without a tray icon the pins are still checked; the tray fails one check
// and its menu checks are left out rather than run on nothing.
TEST_F(SelfTestRunTest, PinSelfTestWithoutTrayFailsOnlyTheTrayIcon)
{
    AppController* controller = makeController();
    const auto [result, out]
        = captured([&] { return runPinSelfTest(*controller, m_dir.filePath(QStringLiteral("out"))); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("^FAIL "), QRegularExpression::MultilineOption)),
        out.contains(QStringLiteral("FAIL 系统托盘可用")) ? 2 : 1)
        << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("FAIL 菜单栏图标已创建且可见"))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("OK   切穿透后层级 / 跨 Space 不被重置"))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QStringLiteral("托盘菜单"))) << qPrintable(out);
    EXPECT_TRUE(out.trimmed().endsWith(QStringLiteral("PIN SELFTEST FAIL"))) << qPrintable(out);
    EXPECT_EQ(controller->pins()->count(), 0);
    EXPECT_EQ(test::XTestInput().buttonState(), 0u);
}

TEST(CapturerRegionFrames, CutsThePrimaryPictureAtTheRectangle)
{
    SyntheticCapturer capturer;
    const SyntheticCapturer::Screen primary { QStringLiteral("a"), QRect(0, 0, 400, 300), 2.0, true };
    const SyntheticCapturer::Screen other { QStringLiteral("b"), QRect(400, 0, 400, 300), 1.0, false };
    const platform::CaptureResult result = capturer.captureScreens({ other, primary });
    const QImage frame = CapturerRegionFrames::cut(result, QRect(10, 20, 100, 50));
    ASSERT_EQ(frame.size(), QSize(200, 100)) << "physical pixels of the primary display";
    EXPECT_EQ(frame.devicePixelRatio(), 2.0);
    EXPECT_EQ(frame, result.displays.first().image.copy(20, 40, 200, 100).convertToFormat(frame.format()));
    EXPECT_TRUE(CapturerRegionFrames::cut(result, QRect(350, 0, 100, 50)).isNull()) << "leaves the picture";
    EXPECT_TRUE(CapturerRegionFrames::cut({}, QRect(0, 0, 10, 10)).isNull()) << "no primary display";
}

} // namespace
} // namespace kivrel
