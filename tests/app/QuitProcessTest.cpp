// The real kivrel ends when asked, whatever window is open: SIGTERM (a
// log-out, `kill`), SIGINT, SIGHUP and the tray's Quit. Each window is
// opened as a user opens it (the command line, hotkeys and keys through
// XTest); the end must come within the hang guard, as a normal exit, with
// the history's index whole and what was being written on disk.

#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"
#include "WelcomeSeen.h"
#include "XTree.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

using kivrel::test::builtProgram;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::test::XTree;

const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

QString logPath()
{
    return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log");
}

QString logText()
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString historyDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/brumel.cn/Kivrel/history");
}

// The history's index; nullopt when it is there but cannot be read whole.
std::optional<QJsonArray> historyIndex()
{
    QFile file(historyDir() + QStringLiteral("/index.json"));
    if (!file.exists())
        return QJsonArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

int recordsOf(const QString& action)
{
    int count = 0;
    for (const QJsonValue& value : historyIndex().value_or(QJsonArray()))
        count += value.toObject().value(QStringLiteral("action")).toString() == action ? 1 : 0;
    return count;
}

enum class QuitWay { Sigterm, TrayQuit };

class QuitProcessTest;

// One kind of window: how the user opens it, and what must be on disk
// after the end.
struct WindowCase {
    const char* name;
    std::function<QStringList(QuitProcessTest&)> arguments; // the start's
    std::function<void(QuitProcessTest&)> open;
    std::function<void(QuitProcessTest&)> expectWritten;
    bool withTray = true; // reachable with the tray's menu
    bool needsTray = false; // opened with the tray's menu
};

class QuitProcessTest : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(kivrel::test::haveX11Display());
        ASSERT_TRUE(m_input.isValid());
        ASSERT_TRUE(m_dir.isValid());
        m_input.moveTo(QPoint(900, 700));
        QFile::remove(logPath());
        // Each row starts from an empty history.
        QDir(historyDir()).removeRecursively();
        writeSettings([this](kivrel::SettingsConfig& config) {
            config.welcomeShownVersion = kivrel::appVersion();
            config.saveToSpecifiedPath = true;
            config.savePath = m_dir.filePath(QStringLiteral("shots"));
            config.stepRecordHotkey = { true, guideCombo() };
        });
    }

    void TearDown() override
    {
        for (const auto& process : m_processes)
            kivrel::test::stopProcess(*process);
        m_input.releaseKey(QStringLiteral("Control_L"));
        m_input.releaseKey(QStringLiteral("Shift_L"));
    }

    static kivrel::KeyCombo guideCombo()
    {
        kivrel::KeyCombo combo;
        combo.key = Qt::Key_G;
        combo.ctrl = true;
        combo.shift = true;
        return combo;
    }

    static void writeSettings(const std::function<void(kivrel::SettingsConfig&)>& change)
    {
        kivrel::SettingsStore store(kivrel::test::startedKivrelSettingsPath());
        kivrel::SettingsConfig config = store.config();
        change(config);
        store.update(config);
    }

    QProcess* start(const QString& program, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(kivrel::test::kHangGuardMs)) << program.toStdString();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    QProcess* startKivrel(const QStringList& arguments = {})
    {
        QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")), arguments);
        EXPECT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
        return kivrel;
    }

    // A second start hands its request to the running kivrel and ends.
    void handOver(const QStringList& arguments)
    {
        QProcess* second = start(builtProgram(QStringLiteral("kivrel")), arguments);
        ASSERT_TRUE(second->waitForFinished(kivrel::test::kHangGuardMs));
        EXPECT_EQ(second->exitCode(), 0);
    }

    void startTrayer()
    {
        start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--SetDockType"),
                QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false") });
    }

    // Presses a key until the log says what it did: a press that comes
    // before the hotkeys are in place, or that the X server drops, is
    // pressed again as a user would.
    bool pressUntilLogged(const QString& key, const QStringList& modifiers, const QString& text)
    {
        const int before = logText().count(text);
        return waitUntil([&] {
            m_input.tapKey(key, modifiers);
            return waitUntil([&] { return logText().count(text) > before; }, 3000);
        });
    }

    static bool waitForLog(const QString& text, int count = 1)
    {
        return waitUntil([&] { return logText().count(text) >= count; });
    }

    // A viewable kivrel window that `accept` takes.
    bool waitForWindow(const std::function<bool(const QRect&)>& accept, const char* what)
    {
        const bool shown = waitUntil([&] {
            return bool(m_tree.find(
                "kivrel", {}, true, [&](const XTree::Window& window) { return accept(window.rect); }));
        });
        EXPECT_TRUE(shown) << "no " << what << " on screen\n" << logText().toStdString();
        return shown;
    }

    // The capture hotkey, the overlay up, and a selection dragged on it. A
    // capture the X server was too slow for is given up by Kivrel, which
    // says so; the key is pressed again then, as a user would.
    void openOverlay()
    {
        const int readyBefore = logText().count(QStringLiteral("截图就绪"));
        const bool ready = waitUntil([&] {
            const int timeoutsBefore = logText().count(QStringLiteral("抓屏超时"));
            m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") });
            waitUntil([&] {
                const QString text = logText();
                return text.count(QStringLiteral("截图就绪")) > readyBefore
                    || text.count(QStringLiteral("抓屏超时")) > timeoutsBefore;
            });
            return logText().count(QStringLiteral("截图就绪")) > readyBefore;
        });
        ASSERT_TRUE(ready) << logText().toStdString();
        waitForWindow([](const QRect& rect) { return rect.width() == 1920; }, "overlay");
    }

    void selectOnOverlay()
    {
        openOverlay();
        m_input.drag(QPoint(300, 250), QPoint(640, 480), 12);
        QTest::qWait(200);
    }

    // An output key on a selection, repeated until Kivrel has done it (a
    // drag the overlay took before it had the pointer is dragged again).
    void selectAndOutput(const QString& key, const QString& action)
    {
        const int before = recordsOf(action);
        selectOnOverlay();
        m_input.tapKey(key, { QStringLiteral("Control_L") });
        ASSERT_TRUE(waitUntil([&] { return recordsOf(action) > before; }))
            << "no " << action.toStdString() << " record\n"
            << logText().toStdString();
    }

    // The history window with a picture in it, from a second start with
    // --history.
    void openHistory(bool seed = true)
    {
        if (seed)
            seedHistory();
        handOver({ QStringLiteral("--history") });
        ASSERT_TRUE(waitForLog(QStringLiteral("history window opened"))) << logText().toStdString();
        ASSERT_TRUE(waitUntil([this] { return studioWindows() >= 1; })) << "no history window";
        QTest::qWait(500);
    }

    // The large windows on screen (history, editors).
    int studioWindows() const
    {
        int count = 0;
        m_tree.find("kivrel", {}, true, [&](const XTree::Window& w) {
            count += w.rect.width() >= 800 && w.rect.width() < 1920 ? 1 : 0;
            return false;
        });
        return count;
    }

    // A picture in the history, as a capture copied leaves it.
    void seedHistory() { selectAndOutput(QStringLiteral("c"), QStringLiteral("copy")); }

    // A recording as the history keeps it: the video and its poster.
    void addRecordingToHistory()
    {
        kivrel::HistoryRecord record;
        record.kind = QStringLiteral("video");
        record.mediaPath = makeVideo();
        record.createdAt = QDateTime::currentDateTime();
        record.durationMs = 20000;
        record.sourceW = 640;
        record.sourceH = 360;
        QImage poster(640, 360, QImage::Format_RGB32);
        poster.fill(Qt::darkCyan);
        ASSERT_NE(kivrel::CaptureHistory(historyDir()).addMedia(record, poster).id, 0);
    }

    QString makeVideo()
    {
        const QString path = m_dir.filePath(QStringLiteral("clip.mp4"));
        const auto result = kivrel::test::runProgram(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=duration=20:size=640x360:rate=25"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p"), path });
        EXPECT_TRUE(result.finished && result.exitCode == 0) << result.err.toStdString();
        return path;
    }

    // The tray's popup at the icon; nullopt (and a failure) when none came.
    std::optional<XTree::Window> trayPopup()
    {
        std::optional<XTree::Window> icon;
        EXPECT_TRUE(waitUntil([&] { return bool(icon = m_tree.embeddedIcon()); })) << "icon never embedded";
        if (!icon)
            return std::nullopt;
        std::optional<XTree::Window> popup = kivrel::test::openTrayPopup(m_tree, m_input, *icon);
        EXPECT_TRUE(popup) << "no popup";
        return popup;
    }

    void chooseTrayRow(int rowsAbove, int separatorsAbove)
    {
        const std::optional<XTree::Window> popup = trayPopup();
        ASSERT_TRUE(popup);
        m_input.click(kivrel::test::trayPopupRow(popup->rect, rowsAbove, separatorsAbove));
    }

    // Its last row, 退出 Kivrel.
    void quitFromTray()
    {
        const std::optional<XTree::Window> popup = trayPopup();
        ASSERT_TRUE(popup);
        m_input.click(QPoint(popup->rect.left() + 80, popup->rect.bottom() - 6 - 15));
    }

    // The end: as a normal exit, the history whole.
    void expectEnded(QProcess* kivrel)
    {
        ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs)) << "kivrel did not end\n"
                                                                         << logText().toStdString();
        EXPECT_EQ(kivrel->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kivrel->exitCode(), 0);
        EXPECT_TRUE(historyIndex().has_value()) << "the history's index is not whole";
    }

    XTestInput m_input;
    XTree m_tree;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The rows of the tray's popup that open windows.
constexpr int kStepGuideRow = 4;
constexpr int kOpenRecordingRow = 11;

const WindowCase kWindowCases[] = {
    { .name = "Settings",
        .arguments = [](QuitProcessTest&) { return QStringList { QStringLiteral("--settings") }; },
        .open =
            [](QuitProcessTest& t) {
                t.waitForWindow(
                    [](const QRect& r) { return r.width() >= 760 && r.width() < 1920; }, "settings");
            } },
    { .name = "HistoryWithViewer",
        .open =
            [](QuitProcessTest& t) {
                ASSERT_NO_FATAL_FAILURE(t.openHistory());
                // Ctrl+A selects the one record, Space opens it in the viewer.
                t.m_input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
                t.m_input.tapKey(QStringLiteral("space"));
                QTest::qWait(500);
            } },
    { .name = "ImageEditor",
        .open =
            [](QuitProcessTest& t) {
                ASSERT_NO_FATAL_FAILURE(t.openHistory());
                // Return edits the selected record: the editor comes beside
                // the history.
                ASSERT_TRUE(waitUntil([&] {
                    t.m_input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
                    t.m_input.tapKey(QStringLiteral("Return"));
                    return waitUntil([&] { return t.studioWindows() >= 2; }, 3000);
                })) << "no editor\n"
                    << logText().toStdString();
            } },
    // A recording in the history, opened from there with Return.
    { .name = "VideoEditorPlaying",
        .open =
            [](QuitProcessTest& t) {
                t.addRecordingToHistory();
                ASSERT_NO_FATAL_FAILURE(t.openHistory(false));
                ASSERT_TRUE(waitUntil([&] {
                    t.m_input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
                    t.m_input.tapKey(QStringLiteral("Return"));
                    return waitUntil(
                        [] { return logText().contains(QStringLiteral("video editor shows the recording at")); },
                        3000);
                })) << logText().toStdString();
                QTest::qWait(300);
                t.m_input.tapKey(QStringLiteral("space"));
                QTest::qWait(500);
            } },
    { .name = "StepRecorderBar",
        .open =
            [](QuitProcessTest& t) {
                ASSERT_NO_FATAL_FAILURE(t.chooseTrayRow(kStepGuideRow, 0));
                ASSERT_TRUE(t.waitForLog(QStringLiteral("guide recording started in"))) << logText().toStdString();
                QTest::qWait(500);
                // A step: a click on the desktop.
                t.m_input.click(QPoint(700, 500));
                QTest::qWait(1000);
            },
        .expectWritten =
            [](QuitProcessTest&) {
                EXPECT_TRUE(logText().contains(QStringLiteral("guide finished with"))) << logText().toStdString();
            },
        .needsTray = true },
    { .name = "Welcome",
        .open =
            [](QuitProcessTest& t) {
                ASSERT_TRUE(t.waitForLog(QStringLiteral("welcome window opened"))) << logText().toStdString();
                t.waitForWindow([](const QRect& r) { return r.width() >= 900 && r.width() < 1920; }, "welcome");
            } },
    { .name = "MenuWindow",
        .open =
            [](QuitProcessTest& t) {
                t.waitForWindow(
                    [](const QRect& r) { return r.width() == 300 && r.height() > 200; }, "menu window");
            },
        .withTray = false },
    { .name = "Pins",
        .open =
            [](QuitProcessTest& t) {
                t.selectAndOutput(QStringLiteral("p"), QStringLiteral("pin"));
                t.waitForWindow([](const QRect& r) { return r.width() >= 300 && r.width() < 400; }, "pin");
            } },
    // A user cannot reach the tray over an overlay.
    { .name = "OpenOverlay", .open = [](QuitProcessTest& t) { t.selectOnOverlay(); }, .withTray = false },
    // The card says "已保存"; the quit comes while it shows.
    { .name = "SavedCard",
        .open = [](QuitProcessTest& t) { t.selectAndOutput(QStringLiteral("s"), QStringLiteral("save")); },
        .expectWritten =
            [](QuitProcessTest& t) {
                EXPECT_FALSE(QDir(t.m_dir.filePath(QStringLiteral("shots"))).entryList(QDir::Files).isEmpty());
            } },
};

struct QuitCase {
    const WindowCase* window;
    QuitWay way;
};

std::vector<QuitCase> quitCases()
{
    std::vector<QuitCase> cases;
    for (const WindowCase& window : kWindowCases) {
        cases.push_back({ &window, QuitWay::Sigterm });
        if (window.withTray)
            cases.push_back({ &window, QuitWay::TrayQuit });
    }
    return cases;
}

class QuitWithWindowOpen : public QuitProcessTest, public testing::WithParamInterface<QuitCase> { };

} // namespace

TEST_P(QuitWithWindowOpen, EndsWithWhatWasWritten)
{
    const QuitCase& c = GetParam();
    if (std::string_view(c.window->name) == "Welcome") {
        writeSettings([](kivrel::SettingsConfig& config) { config.welcomeShownVersion.clear(); });
    }
    if (c.way == QuitWay::TrayQuit || c.window->needsTray)
        startTrayer();
    QProcess* kivrel = startKivrel(c.window->arguments ? c.window->arguments(*this) : QStringList());
    ASSERT_NO_FATAL_FAILURE(c.window->open(*this));
    if (c.way == QuitWay::Sigterm)
        ::kill(pid_t(kivrel->processId()), SIGTERM);
    else
        ASSERT_NO_FATAL_FAILURE(quitFromTray());
    expectEnded(kivrel);
    if (c.window->expectWritten)
        c.window->expectWritten(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, QuitWithWindowOpen, testing::ValuesIn(quitCases()),
    [](const testing::TestParamInfo<QuitCase>& info) {
        return std::string(info.param.window->name)
            + (info.param.way == QuitWay::Sigterm ? "_Sigterm" : "_TrayQuit");
    });

// Every quit signal ends Kivrel with the settings window open; a second
// signal while it ends does no harm.
TEST_F(QuitProcessTest, EverySignalEndsItAndASecondDoesNoHarm)
{
    struct SignalCase {
        const char* name;
        QList<int> signals;
    };
    const SignalCase cases[] = {
        { "SIGINT", { SIGINT } },
        { "SIGHUP", { SIGHUP } },
        { "SIGTERM twice", { SIGTERM, SIGTERM } },
        { "SIGTERM then SIGINT", { SIGTERM, SIGINT } },
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath());
        QProcess* kivrel = startKivrel({ QStringLiteral("--settings") });
        waitForWindow([](const QRect& r) { return r.width() >= 760 && r.width() < 1920; }, "settings");
        for (int signal : c.signals)
            ::kill(pid_t(kivrel->processId()), signal);
        expectEnded(kivrel);
    }
}
