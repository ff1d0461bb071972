// The real kivrel on the test desktop, driven as a user drives it: a test
// pattern window on screen, the capture hotkey, a selection dragged with the
// pointer and the output key, all through XTest. What comes out is checked
// where the user would find it: the clipboard, the saved file, a pin on
// screen, and the history on disk.

#include "app/SingleInstance.h"
#include "config/SettingsStore.h"
#include "history/SaveService.h"
#include "WelcomeSeen.h"
#include "support/OtherXClient.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include <X11/keysym.h>
#include <sys/resource.h>

using kivrel::test::builtProgram;
using kivrel::test::OtherClient;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

const QString kPatternTitle = QStringLiteral("Kivrel test pattern");

// The colour of the pattern at a point of the pattern window: the position
// is spelled out in the pixel, so any cut-out tells where it came from.
QRgb patternAt(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) << 4 | ((y >> 8) & 0x0F));
}

QPoint positionOf(QRgb pixel)
{
    return { qRed(pixel) | (qBlue(pixel) >> 4) << 8, qGreen(pixel) | (qBlue(pixel) & 0x0F) << 8 };
}

class PatternWindow : public QWidget {
public:
    PatternWindow()
    {
        setWindowTitle(kPatternTitle);
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_image = QImage(kSize, QImage::Format_RGB32);
        for (int y = 0; y < kSize.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
            for (int x = 0; x < kSize.width(); ++x)
                line[x] = patternAt(x, y);
        }
        setFixedSize(kSize);
    }

    static constexpr QSize kSize { 800, 500 };

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
};

QImage grabScreen(const QRect& rect)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
        .toImage();
}

class CaptureEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kivrel::test::haveX11Display());
        ASSERT_TRUE(m_input.isValid());
        ASSERT_TRUE(m_dir.isValid());
        kivrel::test::pumpEvents(0);
    }

    void TearDown() override
    {
        for (const auto& process : m_processes)
            kivrel::test::stopProcess(*process);
        m_input.releaseKey(QStringLiteral("Control_L"));
    }

    // Shows the pattern and waits until the X server shows it where it says.
    void showPattern()
    {
        m_pattern = std::make_unique<PatternWindow>();
        m_pattern->move(200, 150);
        m_pattern->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pattern.get(), kivrel::test::kHangGuardMs));
        ASSERT_TRUE(waitUntil([this] {
            m_origin = m_input.windowOrigin(unsigned(m_pattern->winId()));
            const QImage shown = grabScreen(QRect(m_origin + QPoint(100, 100), QSize(1, 1)));
            return !shown.isNull() && (shown.pixel(0, 0) & 0xFFFFFF) == (patternAt(100, 100) & 0xFFFFFF);
        }));
    }

    // Settings the running kivrel reads at start.
    void writeSettings(const std::function<void(kivrel::SettingsConfig&)>& change)
    {
        kivrel::SettingsStore store(kivrel::test::startedKivrelSettingsPath());
        kivrel::SettingsConfig config = store.config();
        change(config);
        store.update(config);
    }

    // With `descriptorLimit`, the process may open no more descriptors than
    // that (soft and hard limit).
    QProcess* startKivrel(const QStringList& arguments = {}, rlim_t descriptorLimit = 0)
    {
        auto process = std::make_unique<QProcess>();
        if (descriptorLimit > 0) {
            process->setChildProcessModifier([descriptorLimit] {
                const rlimit limit { descriptorLimit, descriptorLimit };
                ::setrlimit(RLIMIT_NOFILE, &limit);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(builtProgram(QStringLiteral("kivrel")), arguments);
        EXPECT_TRUE(process->waitForStarted(kivrel::test::kHangGuardMs));
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    static QString logText()
    {
        QFile file(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool waitForLog(const QString& text, int count = 1, int timeoutMs = kivrel::test::kHangGuardMs)
    {
        return waitUntil([&] { return logText().count(text) >= count; }, timeoutMs);
    }

    static QString historyDir()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/brumel.cn/Kivrel/history");
    }

    static QJsonArray historyRecords()
    {
        QFile file(historyDir() + QStringLiteral("/index.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    // Capture hotkey, overlay up, a selection dragged over the pattern and
    // shown undimmed: the overlay holds the selection. On a starved X server
    // the capture can outlast Kivrel's own time-out, which it reports and
    // gives up; the key is pressed again then, as a user would, within the
    // hang guard.
    void captureSelection(int expectedReady = 1)
    {
        openOverlay(expectedReady);
        if (testing::Test::HasFatalFailure())
            return;
        m_from = m_origin + QPoint(100, 120);
        m_to = m_origin + QPoint(420, 330);
        m_input.drag(m_from, m_to, 12);
        const QPoint inside = m_origin + QPoint(250, 200);
        ASSERT_TRUE(waitUntil([&] {
            const QImage shown = grabScreen(QRect(inside, QSize(1, 1)));
            return !shown.isNull() && (shown.pixel(0, 0) & 0xFFFFFF) == (patternAt(250, 200) & 0xFFFFFF);
        })) << "the selection never showed";
    }

    // Capture hotkey until the overlay covers the pattern.
    void openOverlay(int expectedReady = 1)
    {
        m_input.moveTo(m_origin + QPoint(20, 20));
        const QString ready = QStringLiteral("capture ready:");
        const QString timedOut = QStringLiteral("screen grab timed out");
        QElapsedTimer waited;
        waited.start();
        bool shown = false;
        while (!shown && waited.elapsed() < kivrel::test::kHangGuardMs) {
            const int timeoutsBefore = logText().count(timedOut);
            ASSERT_TRUE(m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") }));
            ASSERT_TRUE(waitUntil([&] {
                const QString text = logText();
                return text.count(ready) >= expectedReady || text.count(timedOut) > timeoutsBefore;
            })) << logText().toStdString();
            shown = logText().count(ready) >= expectedReady;
        }
        ASSERT_TRUE(shown) << logText().toStdString();
        const QPoint probe = m_origin + QPoint(600, 50);
        ASSERT_TRUE(waitUntil([&] {
            const QImage shown = grabScreen(QRect(probe, QSize(1, 1)));
            return !shown.isNull() && (shown.pixel(0, 0) & 0xFFFFFF) != (patternAt(600, 50) & 0xFFFFFF);
        })) << "the overlay never covered the pattern";
    }

    // The output holds the pattern cut where the selection was dragged:
    // every pixel in place, the cut starting at the press point.
    void expectSelectionOf(const QImage& image) const
    {
        ASSERT_FALSE(image.isNull());
        const QSize dragged(m_to.x() - m_from.x(), m_to.y() - m_from.y());
        EXPECT_LE(std::abs(image.width() - dragged.width()), 1) << image.width();
        EXPECT_LE(std::abs(image.height() - dragged.height()), 1) << image.height();
        const QPoint start = positionOf(image.pixel(0, 0));
        const QPoint pressed = m_from - m_origin;
        EXPECT_LE((start - pressed).manhattanLength(), 2) << start.x() << "," << start.y();
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != (patternAt(start.x() + x, start.y() + y) & 0xFFFFFF))
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    // Waits for the history record of `action` and checks what it says.
    QJsonObject waitForRecord(const QString& action) const
    {
        QJsonObject found;
        EXPECT_TRUE(waitUntil([&] {
            for (const QJsonValue& value : historyRecords()) {
                if (value.toObject().value(QStringLiteral("action")).toString() == action)
                    found = value.toObject();
            }
            return !found.isEmpty();
        })) << "no history record for "
            << action.toStdString();
        return found;
    }

    void expectRecordOfSelection(const QJsonObject& record) const
    {
        EXPECT_EQ(record.value(QStringLiteral("sourceTitle")).toString(), kPatternTitle);
        EXPECT_FALSE(record.value(QStringLiteral("sourceApp")).toString().isEmpty());
        const QString image = record.value(QStringLiteral("imageFile")).toString();
        ASSERT_FALSE(image.isEmpty());
        EXPECT_TRUE(QFile::exists(historyDir() + u'/' + image));
        EXPECT_NEAR(record.value(QStringLiteral("rectW")).toDouble(), m_to.x() - m_from.x(), 1.0);
        EXPECT_NEAR(record.value(QStringLiteral("rectH")).toDouble(), m_to.y() - m_from.y(), 1.0);
    }

    // The copy key: the selection reaches the clipboard and the history.
    void copyAndExpectTheSelection()
    {
        ASSERT_TRUE(m_input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") }));
        QImage copied;
        ASSERT_TRUE(waitUntil([&] {
            copied = QGuiApplication::clipboard()->image();
            return !copied.isNull();
        })) << logText().toStdString();
        expectSelectionOf(copied);
        expectRecordOfSelection(waitForRecord(QStringLiteral("copy")));
    }

    XTestInput m_input;
    QTemporaryDir m_dir;
    std::unique_ptr<PatternWindow> m_pattern;
    QPoint m_origin;
    QPoint m_from;
    QPoint m_to;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(CaptureEndToEndTest, CopyPutsTheSelectionOnTheClipboardAndInTheHistory)
{
    showPattern();
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    captureSelection();
    copyAndExpectTheSelection();
}

// The pattern window sits at the centre of its monitor; the monitor dragged
// from corner to corner is filed under the monitor, a region under the window.
TEST_F(CaptureEndToEndTest, WholeMonitorIsFiledUnderTheMonitorNotTheWindowAtItsCentre)
{
    showPattern();
    const QScreen* monitor = QGuiApplication::screenAt(m_origin);
    ASSERT_NE(monitor, nullptr);
    const QRect area = monitor->geometry();
    ASSERT_TRUE(QRectF(m_pattern->frameGeometry()).contains(QRectF(area).center()));
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    openOverlay();
    m_input.drag(area.topLeft(), area.bottomRight(), 12);
    kivrel::test::pumpEvents(300);
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") }));
    const QJsonObject record = waitForRecord(QStringLiteral("copy"));
    EXPECT_GE(record.value(QStringLiteral("rectW")).toDouble(), area.width() - 1);
    EXPECT_GE(record.value(QStringLiteral("rectH")).toDouble(), area.height() - 1);
    EXPECT_EQ(record.value(QStringLiteral("sourceApp")).toString(), monitor->name());
    EXPECT_EQ(record.value(QStringLiteral("sourceTitle")).toString(), monitor->name());
}

TEST_F(CaptureEndToEndTest, TerminatedRightAfterACopyStillWritesTheRecord)
{
    showPattern();
    QProcess* kivrel = startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    captureSelection();
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") }));
    // The record is queued before the clipboard is filled: end the process
    // as a log-out would, at once.
    ASSERT_TRUE(waitUntil([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    kivrel->terminate();
    ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(kivrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kivrel->exitCode(), 0);
    const QJsonArray records = historyRecords();
    ASSERT_EQ(records.size(), 1);
    expectRecordOfSelection(records.first().toObject());
}

TEST_F(CaptureEndToEndTest, SaveWritesTheTemplateNamedFileAndNotesItInTheHistory)
{
    const QString folder = m_dir.filePath(QStringLiteral("shots"));
    const QString filenameTemplate = QStringLiteral("Shot_{{window}}_{{index}}");
    writeSettings([&](kivrel::SettingsConfig& config) {
        config.saveToSpecifiedPath = true;
        config.savePath = folder;
        config.filenameFormat = filenameTemplate;
        config.filenameCounter = 4;
    });
    showPattern();
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    captureSelection();
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("s"), { QStringLiteral("Control_L") }));

    kivrel::FilenameContext context;
    context.windowTitle = kPatternTitle;
    context.index = 5;
    const QString expected = QDir(folder).filePath(
        kivrel::SaveService::expandFilenameTemplate(filenameTemplate, QDateTime::currentDateTime(), context)
        + QStringLiteral(".png"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(expected); })) << expected.toStdString() << "\n"
                                                                    << logText().toStdString();
    ASSERT_TRUE(waitForLog(QStringLiteral("saved: ") + expected));
    expectSelectionOf(QImage(expected).convertToFormat(QImage::Format_RGB32));

    // The record learns where its output went.
    QJsonObject record;
    EXPECT_TRUE(waitUntil([&] {
        record = waitForRecord(QStringLiteral("save"));
        return record.value(QStringLiteral("savedPath")).toString() == expected;
    }));
    expectRecordOfSelection(record);
}

TEST_F(CaptureEndToEndTest, PinShowsTheSelectionWhereItWas)
{
    showPattern();
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    captureSelection();
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("p"), { QStringLiteral("Control_L") }));
    expectRecordOfSelection(waitForRecord(QStringLiteral("pin")));

    // With the pattern gone, what shows at the selection's place is the pin:
    // the same pixels where the pattern had them (its frame left aside, and
    // the pointer away so no hover control covers them).
    m_pattern->hide();
    m_input.moveTo(QPoint(1800, 1000));
    const QRect inner = QRect(m_from, m_to).adjusted(4, 4, -4, -4);
    auto pinShown = [&] {
        const QImage shown = grabScreen(inner).convertToFormat(QImage::Format_RGB32);
        if (shown.size() != inner.size())
            return false;
        const QPoint offset = inner.topLeft() - m_origin;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if ((shown.pixel(x, y) & 0xFFFFFF) != (patternAt(offset.x() + x, offset.y() + y) & 0xFFFFFF))
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(waitUntil(pinShown)) << "no pin at the selection's place";
}

TEST_F(CaptureEndToEndTest, SecondStartWithCaptureOpensTheOverlayOfTheFirst)
{
    showPattern();
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    m_input.moveTo(m_origin + QPoint(20, 20));
    QProcess* second = startKivrel({ QStringLiteral("--capture") });
    ASSERT_TRUE(second->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(waitForLog(QStringLiteral("capture ready:"))) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("start request was handed over")));
    // The overlay takes Escape and closes without output.
    ASSERT_TRUE(waitUntil([&] {
        const QImage shown = grabScreen(QRect(m_origin + QPoint(600, 50), QSize(1, 1)));
        return (shown.pixel(0, 0) & 0xFFFFFF) != (patternAt(600, 50) & 0xFFFFFF);
    }));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Escape")));
    EXPECT_TRUE(waitUntil([&] {
        const QImage shown = grabScreen(QRect(m_origin + QPoint(600, 50), QSize(1, 1)));
        return (shown.pixel(0, 0) & 0xFFFFFF) == (patternAt(600, 50) & 0xFFFFFF);
    }));
    EXPECT_TRUE(historyRecords().isEmpty());
}

TEST_F(CaptureEndToEndTest, HotkeyHeldByAnotherClientIsReported)
{
    OtherClient other;
    ASSERT_TRUE(other.grab(XK_1, XCB_MOD_MASK_CONTROL));
    startKivrel();
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    // The line is English; the reason after it comes in the language of the run.
    const QString line = QStringLiteral("hotkey registration failed: capture Ctrl+1 ");
    const QString log = logText();
    ASSERT_TRUE(log.contains(line)) << log.toStdString();
    EXPECT_FALSE(log.mid(log.indexOf(line) + line.size()).section(u'\n', 0, 0).trimmed().isEmpty());
    // The pin-clipboard key was free and is held.
    EXPECT_FALSE(logText().contains(QStringLiteral("注册热键失败： pin")));
}

TEST_F(CaptureEndToEndTest, FloodOfIdleHandOverConnectionsLeavesCopyAndSecondStartWorking)
{
    // A small descriptor limit that a flood of idle connections to the
    // single-instance socket would use up many times over.
    constexpr rlim_t kLimit = 200;
    showPattern();
    QProcess* kivrel = startKivrel({}, kLimit);
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    const QString socketPath = kivrel::instanceRuntimeDir() + u'/' + QLatin1String(kivrel::kInstanceName);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socketPath); }, 10000));

    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (rlim_t i = 0; i < 3 * kLimit; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath);
        socket->waitForConnected(1000);
        idle.push_back(std::move(socket));
        if (i % 16 == 0)
            QCoreApplication::processEvents();
    }
    kivrel::test::pumpEvents(200);
    ASSERT_EQ(kivrel->state(), QProcess::Running) << logText().toStdString();

    // A copy still reaches the clipboard and the history.
    captureSelection();
    copyAndExpectTheSelection();

    // The socket survived, and a second start hands its request over.
    EXPECT_TRUE(QFile::exists(socketPath));
    QProcess* second = startKivrel({ QStringLiteral("--history") });
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(waitForLog(QStringLiteral("history window requested"))) << logText().toStdString();
    EXPECT_EQ(kivrel->state(), QProcess::Running);
    EXPECT_TRUE(logText().contains(QStringLiteral("open descriptor limit: %1").arg(kLimit)));
}
