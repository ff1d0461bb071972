// The self-tests run in this process against a controller of the test's
// own, on the synthetic screen.
#include "../app/ControllerFixture.h"
#include "app/CapturerRegionFrames.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/SyntheticCapturer.h"
#include "pin/PinManager.h"
#include "devtools/selftests/RecordSelfTest.h"
#include "devtools/selftests/SelfTests.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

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
