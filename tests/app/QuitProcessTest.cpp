// The real kivrel ends when asked, whatever window is open: SIGTERM (a
// log-out, `kill`), SIGINT, SIGHUP and the tray's Quit. Each window is
// opened as a user opens it (see QuitScenes.h); the end must come within the
// hang guard, as a normal exit, with the history's index whole and what was
// being written on disk.

#include "QuitScenes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>

using kivrel::test::QuitScene;
using kivrel::test::WindowScene;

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
