// The real kivrel ends when asked, whatever window is open: SIGTERM (a
// log-out, `kill`), SIGINT, SIGHUP and the tray's Quit. Each window is
// opened as a user opens it (see QuitScenes.h); the end must come within the
// hang guard, as a normal exit, with the history's index whole and what was
// being written on disk.

#include "QuitScenes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

using kivrel::test::QuitScene;
using kivrel::test::WindowScene;
using kivrel::test::XTree;

namespace {

enum class QuitWay { Sigterm, TrayQuit };

struct QuitCase {
    const WindowScene* scene;
    QuitWay way;
};

std::vector<QuitCase> quitCases()
{
    std::vector<QuitCase> cases;
    for (const WindowScene& scene : kivrel::test::windowScenes()) {
        cases.push_back({ &scene, QuitWay::Sigterm });
        if (scene.withTray)
            cases.push_back({ &scene, QuitWay::TrayQuit });
    }
    return cases;
}

// The end: as a normal exit, the history whole.
void expectEnded(QProcess* kivrel)
{
    ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs)) << "kivrel did not end\n"
                                                                     << QuitScene::logText().toStdString();
    EXPECT_EQ(kivrel->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kivrel->exitCode(), 0);
    EXPECT_TRUE(QuitScene::historyIndex().has_value()) << "the history's index is not whole";
}

class QuitWithWindowOpen : public testing::TestWithParam<QuitCase> { };

} // namespace

TEST_P(QuitWithWindowOpen, EndsWithWhatWasWritten)
{
    const QuitCase& c = GetParam();
    QuitScene scene(c.scene->welcomeSeen);
    ASSERT_TRUE(scene.isValid());
    if (c.way == QuitWay::TrayQuit || c.scene->needsTray)
        scene.startTrayer();
    QProcess* kivrel = scene.startKivrel(c.scene->arguments);
    ASSERT_TRUE(kivrel) << scene.failure().toStdString();
    ASSERT_TRUE(c.scene->open(scene)) << scene.failure().toStdString();
    if (c.way == QuitWay::Sigterm)
        ::kill(pid_t(kivrel->processId()), SIGTERM);
    else
        ASSERT_TRUE(scene.quitFromTray()) << scene.failure().toStdString();
    expectEnded(kivrel);
    scene.noteEnded();
    if (c.scene->missing) {
        EXPECT_EQ(c.scene->missing(scene).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, QuitWithWindowOpen, testing::ValuesIn(quitCases()),
    [](const testing::TestParamInfo<QuitCase>& info) {
        return std::string(info.param.scene->name)
            + (info.param.way == QuitWay::Sigterm ? "_Sigterm" : "_TrayQuit");
    });

// A busy machine holds Kivrel for seconds: the click on the tray's icon is
// read late, and the test can see the popup it opens before Kivrel reads on.
// A Kivrel settled after its start is held the same way here (stopped
// across the click, and again as the popup shows); the popup the click
// opened is the one the Quit click reaches, and Kivrel ends.
TEST(QuitProcess, TrayQuitReachesAKivrelThatAnswersLate)
{
    QuitScene scene;
    ASSERT_TRUE(scene.isValid());
    scene.startTrayer();
    QProcess* kivrel = scene.startKivrel();
    ASSERT_TRUE(kivrel) << scene.failure().toStdString();
    XTree tree;
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return bool(tree.embeddedIcon()); })) << "icon never embedded";
    QTest::qWait(1000);
    const pid_t pid = pid_t(kivrel->processId());
    ::kill(pid, SIGSTOP);
    std::thread holder([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        ::kill(pid, SIGCONT);
        const XTree watcher;
        const auto giveUp
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(kivrel::test::kHangGuardMs);
        while (!watcher.popupMenu()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(pid, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ::kill(pid, SIGCONT);
    });
    const bool asked = scene.quitFromTray();
    holder.join();
    ASSERT_TRUE(asked) << scene.failure().toStdString();
    expectEnded(kivrel);
}

// A fresh capture's record is read for the history's text search by the
// OCR engine, whose inference library keeps a usage-data store in the
// user's cache unless told not to, and writes it while the process ends.
// Kivrel tells it not to: after the record is read and Kivrel has ended,
// the cache holds nothing of it.
TEST(QuitProcess, OcrLeavesNoUsageDataOfTheInferenceLibrary)
{
    QuitScene scene;
    ASSERT_TRUE(scene.isValid());
    const QString cache = scene.folder(QStringLiteral("cache"));
    scene.setEnvironment(QStringLiteral("XDG_CACHE_HOME"), cache);
    QProcess* kivrel = scene.startKivrel();
    ASSERT_TRUE(kivrel) << scene.failure().toStdString();
    const auto& scenes = kivrel::test::windowScenes();
    const auto history = std::find_if(scenes.begin(), scenes.end(),
        [](const kivrel::test::WindowScene& s) { return std::string(s.name) == "HistoryWithViewer"; });
    ASSERT_NE(history, scenes.end());
    ASSERT_TRUE(history->open(scene)) << scene.failure().toStdString();
    const auto read = [] {
        for (const QJsonValue& value : QuitScene::historyIndex().value_or(QJsonArray())) {
            if (value.toObject().value(QStringLiteral("ocrState")).toString() == QLatin1String("done"))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(kivrel::test::waitUntil(read)) << QuitScene::logText().toStdString();
    ::kill(pid_t(kivrel->processId()), SIGTERM);
    expectEnded(kivrel);
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/Microsoft")));
}

// Every quit signal ends Kivrel with the settings window open; a second
// signal while it ends does no harm.
TEST(QuitProcess, EverySignalEndsItAndASecondDoesNoHarm)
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
        QuitScene scene;
        ASSERT_TRUE(scene.isValid());
        QProcess* kivrel = scene.startKivrel({ QStringLiteral("--settings") });
        ASSERT_TRUE(kivrel) << scene.failure().toStdString();
        ASSERT_TRUE(kivrel::test::windowScenes().front().open(scene)) << scene.failure().toStdString();
        for (int signal : c.signals)
            ::kill(pid_t(kivrel->processId()), signal);
        expectEnded(kivrel);
    }
}
