// The step-guide dogfood run of the real kivrel, each case on a test
// desktop of its own and over a private profile: a guide of the image
// editor made with real clicks, given the texts of a fixture and read back
// by Chromium and poppler; and the runs that must stop: an English
// interface, another application's window over the editor, a profile that
// does not open finished guides.

#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/GuideReaders.h"
#include "devtools/ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

using test::ArtefactDir;
using test::outText;
using test::ProcessResult;
using test::runTool;

// A profile of its own for one run: its welcome seen, and whether finished
// guides open in the step editor.
class Profile {
public:
    explicit Profile(bool openEditor = true)
    {
        SettingsStore store(
            configDir() + QStringLiteral("/") + organisationName() + QStringLiteral("/Kivrel.conf"));
        SettingsConfig config = store.config();
        config.welcomeShownVersion = appVersion();
        config.stepOpenEditor = openEditor;
        store.update(config);
        store.flush();
    }
    bool isValid() const { return root.isValid(); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), root.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
        return env;
    }
    // Every guide folder the run left in the profile.
    QStringList guides() const
    {
        QStringList found;
        QDirIterator it(dataDir(), { QStringLiteral("doc.json") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

private:
    QString configDir() const { return root.filePath(QStringLiteral("config")); }
    QString dataDir() const { return root.filePath(QStringLiteral("data")); }

    QTemporaryDir root;
};

QStringList dogfoodArguments(const QString& language, const QString& out, const QString& texts = {})
{
    QStringList arguments { QStringLiteral("--lang"), language, QStringLiteral("--step-dogfood"), out };
    if (!texts.isEmpty())
        arguments << QStringLiteral("--step-texts") << texts;
    return arguments;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The step count the run printed; -1 without its document line.
int printedSteps(const QString& out)
{
    static const QRegularExpression line(
        QStringLiteral("^document=.+ steps=(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(out);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The fixture's texts for the first four steps, the third hidden: its
// recorded title ("点击「线条」") must leave the exports, and so must the
// title the hidden entry carries.
const QByteArray kTexts = R"({
  "title": "图片编辑 · 五步上手",
  "steps": [
    { "title": "从剪贴板打开截图", "desc": "截图已经在剪贴板里。" },
    { "title": "框出第一张卡片", "desc": "形状工具拖一个框。" },
    { "hidden": true, "title": "这一步不该出现" },
    { "title": "遮住电话号码", "desc": "马赛克涂过号码。" }
  ]
})";
const QStringList kFixtureTitles { QStringLiteral("从剪贴板打开截图"), QStringLiteral("框出第一张卡片"),
    QStringLiteral("遮住电话号码") };

TEST(StepDogfoodRun, RecordsTheEditorAndExportsTheFixturesTexts)
{
    const Profile profile;
    ASSERT_TRUE(profile.isValid());
    const ArtefactDir dir(QStringLiteral("step-dogfood"));
    ASSERT_TRUE(dir.isValid());
    const QString out = QFileInfo(dir.filePath(QStringLiteral("x"))).absolutePath();
    const QString texts = dir.filePath(QStringLiteral("texts.json"));
    ASSERT_TRUE(writeFile(texts, kTexts));

    const ProcessResult run
        = runTool(dogfoodArguments(QStringLiteral("zh"), out, texts), profile.environment());
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    const QString text = outText(run);
    EXPECT_EQ(run.exitCode, 0) << run.out.constData();
    EXPECT_TRUE(text.endsWith(QStringLiteral("RESULT: OK\n"))) << run.out.constData();
    EXPECT_FALSE(text.contains(QStringLiteral("FAILED"))) << run.out.constData();
    EXPECT_FALSE(text.contains(QStringLiteral("ABORT"))) << run.out.constData();
    const int steps = printedSteps(text);
    ASSERT_GT(steps, 4) << run.out.constData();
    EXPECT_TRUE(
        text.contains(QStringLiteral("texts 有 4 条，指南有 %1 步：后面的步骤保留录下的文字").arg(steps)))
        << run.out.constData();
    // The guide stays in the profile, as a recording of the user's would.
    EXPECT_EQ(profile.guides().size(), 1);

    // The step editor's window as grabbed, at its own size.
    QImageReader shot(QDir(out).filePath(QStringLiteral("editor.png")), "png");
    EXPECT_EQ(shot.read().size(), QSize(1320, 800));

    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString dom = test::chromiumDom(QDir(out).filePath(QStringLiteral("guide.html")), work.path());
    const QString pdf = test::pdfText(QDir(out).filePath(QStringLiteral("guide.pdf")));
    for (const auto& [reader, reading] : { std::pair { "chromium", dom }, std::pair { "pdftotext", pdf } }) {
        SCOPED_TRACE(reader);
        ASSERT_FALSE(reading.isEmpty());
        EXPECT_TRUE(reading.contains(QStringLiteral("图片编辑·五步上手"))
            || reading.contains(QStringLiteral("图片编辑 · 五步上手")));
        qsizetype at = -1;
        for (const QString& title : kFixtureTitles) {
            const qsizetype found = reading.indexOf(title, at + 1);
            EXPECT_GT(found, at) << title.toStdString();
            at = std::max(at, found);
        }
        EXPECT_FALSE(reading.contains(QStringLiteral("这一步不该出现")));
        EXPECT_FALSE(reading.contains(QStringLiteral("点击「线条」")));
        // A step the fixture left alone keeps its recorded title.
        EXPECT_TRUE(reading.contains(QStringLiteral("点击「序号」")));
    }
    // One picture per visible step.
    EXPECT_EQ(dom.count(QStringLiteral("<img")), steps - 1);
}

// A session where no input can be injected (a Wayland one) stops the run
// at once, with the one line that says so.
TEST(StepDogfoodRun, NoInjectedInputNoRun)
{
    const Profile profile;
    ASSERT_TRUE(profile.isValid());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcessEnvironment env = profile.environment();
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    const ProcessResult run = runTool(dogfoodArguments(QStringLiteral("zh"), out.path()), env);
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(test::reportLines(run),
        QStringList { QStringLiteral("需要「辅助功能」授权（用来注入真实鼠标点击）") })
        << run.out.constData();
    EXPECT_EQ(profile.guides(), QStringList());
}

// An output folder that takes no files (proc's root refuses even root's
// writes): the guide is still recorded and listed, and the picture and
// both exports each say that they failed; the run fails. Without a texts
// file the recorded titles stay.
TEST(StepDogfoodRun, AnUnwritableOutputFolderFailsEachFile)
{
    const Profile profile;
    ASSERT_TRUE(profile.isValid());
    const QString out = QStringLiteral("/proc");
    const ProcessResult run = runTool(dogfoodArguments(QStringLiteral("zh"), out), profile.environment());
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1);
    const QString text = outText(run);
    EXPECT_TRUE(
        text.contains(QStringLiteral("\nFAILED %1\n").arg(QDir(out).filePath(QStringLiteral("editor.png")))))
        << run.out.constData();
    for (const char* format : { "html", "pdf" }) {
        static const QString line = QStringLiteral("\nexport %1: FAILED ");
        const qsizetype at = text.indexOf(line.arg(QLatin1String(format)));
        ASSERT_GE(at, 0) << format << '\n' << run.out.constData();
        // The export says why.
        EXPECT_NE(text.at(at + line.arg(QLatin1String(format)).size()), u'\n') << format;
    }
    EXPECT_TRUE(text.endsWith(QStringLiteral("RESULT: FAILED\n"))) << run.out.constData();
    EXPECT_TRUE(text.contains(QStringLiteral("[click] \"点击「线条」\""))) << run.out.constData();
}

// An English interface has no "从剪贴板打开": the run stops before the
// editor and leaves no recording behind.
TEST(StepDogfoodRun, AnEnglishInterfaceFindsNoButton)
{
    const Profile profile;
    ASSERT_TRUE(profile.isValid());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const ProcessResult run
        = runTool(dogfoodArguments(QStringLiteral("en"), out.path()), profile.environment());
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1);
    const QString text = outText(run);
    EXPECT_TRUE(text.contains(QStringLiteral("找不到控件：从剪贴板打开\n没有打开图片编辑窗口\n")))
        << run.out.constData();
    EXPECT_FALSE(text.contains(QStringLiteral("RESULT:"))) << run.out.constData();
    EXPECT_EQ(profile.guides(), QStringList());
}

// A profile that keeps finished guides closed: the guide is finished and
// saved, but no step editor comes to list and export it.
TEST(StepDogfoodRun, NoStepEditorWhenTheProfileKeepsGuidesClosed)
{
    const Profile profile(false);
    ASSERT_TRUE(profile.isValid());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const ProcessResult run
        = runTool(dogfoodArguments(QStringLiteral("zh"), out.path()), profile.environment());
    ASSERT_TRUE(kivrel::test::ranToEnd(run));
    EXPECT_EQ(run.exitCode, 1);
    const QString text = outText(run);
    EXPECT_TRUE(text.endsWith(QStringLiteral("没有打开操作指南编辑页\n"))) << run.out.constData();
    EXPECT_FALSE(text.contains(QStringLiteral("ABORT"))) << run.out.constData();
    EXPECT_EQ(profile.guides().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath(QStringLiteral("guide.html"))));
}

// Another application's window raised over the editor once it opened: the
// guard stops every later click, the guide is never finished, and the
// recording is discarded rather than left to be saved at the end.
TEST(StepDogfoodRun, AForeignWindowOverTheEditorAborts)
{
    const Profile profile;
    ASSERT_TRUE(profile.isValid());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess kivrel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    const QProcessEnvironment own = profile.environment();
    for (const QString& key : own.keys())
        env.insert(key, own.value(key));
    kivrel.setProcessEnvironment(env);
    kivrel.start(
        test::builtProgram(QStringLiteral("kivrel")), dogfoodArguments(QStringLiteral("zh"), out.path()));
    ASSERT_TRUE(kivrel.waitForStarted());
    QByteArray printed;
    const auto readUntil = [&](const QByteArray& text) {
        return test::waitUntil(
            [&] {
                kivrel.waitForReadyRead(50);
                printed += kivrel.readAllStandardOutput();
                return printed.contains(text) || kivrel.state() == QProcess::NotRunning;
            },
            int(test::kToolRunLimit.count()));
    };
    ASSERT_TRUE(readUntil("click 从剪贴板打开 ok")) << printed.constData();

    // Outside the window manager, which would keep a new window that takes
    // no focus below the active editor.
    QProcess cover;
    cover.start(QStringLiteral("xmessage"),
        { QStringLiteral("-geometry"), QStringLiteral("1900x1060+0+0"), QStringLiteral("-xrm"),
            QStringLiteral("*overrideRedirect: true"), QStringLiteral("在编辑器前面的别的应用") });
    ASSERT_TRUE(cover.waitForStarted());
    // To the end of the run.
    ASSERT_TRUE(readUntil("\x01")) << printed.constData();
    kivrel.waitForFinished();
    printed += kivrel.readAllStandardOutput();
    // With its log, for a failure's report.
    const QByteArray report = printed + "\nstderr:\n" + kivrel.readAllStandardError().right(4000);
    cover.kill();
    cover.waitForFinished();

    const QString text = QString::fromUtf8(printed);
    EXPECT_EQ(kivrel.exitCode(), 1);
    static const QRegularExpression abort(
        QStringLiteral("^ABORT：点 \\([-\\d.]+,[-\\d.]+\\) 处最上层窗口 [1-9]\\d* 不是目标窗口 "
                       "[1-9]\\d*，为避免点到别的应用而中止$"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(abort.match(text).hasMatch()) << report.constData();
    EXPECT_TRUE(text.contains(QStringLiteral("click 复制 FAILED\n"))) << report.constData();
    EXPECT_TRUE(text.endsWith(QStringLiteral("没有打开操作指南编辑页\n"))) << report.constData();
    EXPECT_EQ(profile.guides(), QStringList());
}

} // namespace
} // namespace kivrel
