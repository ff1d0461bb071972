// The real kivrel on the test desktop records as a user records (the record
// hotkey, "record and edit" clicked on the record panel, clicks and keys
// while it runs, all through XTest) and is
// killed with SIGKILL at several moments. The next start salvages what
// plays into a recording of its own, keeps the input up to its last write,
// tells the user once and sweeps what cannot be read.

#include "config/SettingsStore.h"
#include "WelcomeSeen.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kivrel::test::builtProgram;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

const QString kDataDir = QStringLiteral("/brumel.cn/Kivrel");

QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kDataDir;
}

QString recordsDir()
{
    return dataDir() + QStringLiteral("/records");
}

QString logText()
{
    QFile file(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool waitForLog(const QString& text, int count)
{
    return waitUntil([&] { return logText().count(text) >= count; }, kivrel::test::kHangGuardMs);
}

QJsonArray historyRecords()
{
    QFile file(dataDir() + QStringLiteral("/history/index.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

QJsonObject recordOf(const QString& mediaPath)
{
    for (const QJsonValue& value : historyRecords()) {
        if (value.toObject().value(QStringLiteral("mediaPath")).toString() == mediaPath)
            return value.toObject();
    }
    return {};
}

// Every recorder's file still under its temporary name.
QStringList temporaryFiles()
{
    QStringList found;
    QDirIterator it(recordsDir(), { QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden | QDir::System,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

int clicksIn(const QString& mousePath)
{
    QFile file(mousePath);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("\"e\":\"cd\"")) : 0;
}

struct FfprobeFacts {
    double seconds = -1;
    int audioStreams = 0;
};

FfprobeFacts ffprobe(const QString& path)
{
    FfprobeFacts facts;
    const kivrel::test::ProcessResult probe = kivrel::test::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=duration:stream=codec_type"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1"), path });
    if (!probe.finished || probe.exitCode != 0)
        return facts;
    for (const QByteArray& line : probe.out.split('\n')) {
        if (line.startsWith("duration="))
            facts.seconds = line.mid(9).toDouble();
        else if (line == "codec_type=audio")
            ++facts.audioStreams;
    }
    return facts;
}

class RecordSalvageProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display() || !qEnvironmentVariableIsSet("PULSE_SERVER"))
            GTEST_SKIP() << "needs the test desktop (X11 and PulseAudio)";
        ASSERT_TRUE(m_input.isValid());
        QDir(recordsDir()).removeRecursively();
        kivrel::SettingsStore store(kivrel::test::startedKivrelSettingsPath());
        kivrel::SettingsConfig config = store.config();
        config.recordHotkey = {
            true, kivrel::KeyCombo::fromStorageString(QStringLiteral("meta+51"))
        }; // Ctrl+3, as "meta+49" is the capture key Ctrl+1
        config.recordClickEffect = true;
        config.recordKeyOsd = true;
        config.recordSystemAudio = true;
        store.update(config);
        m_screen = QGuiApplication::primaryScreen()->geometry();
    }

    void TearDown() override
    {
        for (const auto& process : m_processes)
            kivrel::test::stopProcess(*process);
        m_input.releaseKey(QStringLiteral("Control_L"));
    }

    QProcess* startKivrel()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(builtProgram(QStringLiteral("kivrel")));
        EXPECT_TRUE(process->waitForStarted(kivrel::test::kHangGuardMs));
        m_processes.push_back(std::move(process));
        ++m_starts;
        // Started, and its look through the records folder done.
        EXPECT_TRUE(waitForLog(QStringLiteral("controller started"), m_starts)) << logText().toStdString();
        EXPECT_TRUE(waitForLog(QStringLiteral("recordings: cut-short recordings looked through"), m_starts))
            << logText().toStdString();
        return m_processes.back().get();
    }

    // The record hotkey and "record and edit" on the panel (the whole
    // display); answers the new recording's folder once its video is being written.
    QString startRecording()
    {
        const QStringList before = QDir(recordsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        const int ready = logText().count(QStringLiteral("capture ready:"));
        m_input.moveTo(m_screen.topLeft() + QPoint(40, 40));
        EXPECT_TRUE(m_input.tapKey(QStringLiteral("3"), { QStringLiteral("Control_L") }));
        EXPECT_TRUE(waitForLog(QStringLiteral("capture ready:"), ready + 1)) << logText().toStdString();
        // The record panel sits centred on the display it records;
        // "record and edit" spans its foot, 102 px below the centre.
        kivrel::test::pumpEvents(300);
        m_input.click(m_screen.center() + QPoint(0, 102));
        QString folder;
        EXPECT_TRUE(waitUntil([&] {
            for (const QString& name : QDir(recordsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString video = recordsDir() + u'/' + name + QStringLiteral("/video.mp4.tmp");
                if (!before.contains(name) && QFileInfo(video).size() > 0)
                    folder = recordsDir() + u'/' + name;
            }
            return !folder.isEmpty();
        })) << logText().toStdString();
        return folder;
    }

    // Clicks and a key inside the recorded region until the running
    // recording has written them to its input file.
    int clickUntilWritten(const QString& folder, int clicks)
    {
        const QString mouse = folder + QStringLiteral("/mouse.json");
        const int before = clicksIn(mouse);
        for (int i = 0; i < clicks; ++i) {
            m_input.click(m_screen.topLeft() + QPoint(260 + 40 * i, 220 + 20 * i));
            m_input.tapKey(QStringLiteral("Shift_L"));
        }
        EXPECT_TRUE(waitUntil([&] { return clicksIn(mouse) >= before + clicks; })) << clicksIn(mouse);
        return clicksIn(mouse);
    }

    // Kills `kivrel`, starts the next one and checks what it made of the
    // recording in `folder`: a recording of its own with at least
    // `keptClicks` clicks, or nothing at all when nothing in it played.
    void expectSalvaged(QProcess* kivrel, const QString& folder, int keptClicks, bool mustPlay)
    {
        const int told = logText().count(QStringLiteral("recordings: told the user of"));
        kivrel->kill(); // SIGKILL
        ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs));
        ASSERT_FALSE(temporaryFiles().isEmpty());
        startKivrel();
        EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(u' ').toStdString();
        const QString video = folder + QStringLiteral("/video.mp4");
        if (!mustPlay && !QFileInfo::exists(folder)) {
            // Killed before a whole fragment: swept without a word.
            EXPECT_EQ(logText().count(QStringLiteral("recordings: told the user of")), told);
            return;
        }
        ASSERT_TRUE(QFileInfo(video).isFile()) << logText().toStdString();
        // Told once, in the log as the notice says it.
        ASSERT_TRUE(waitForLog(QStringLiteral("recordings: told the user of 1 salvaged"), told + 1));
        QJsonObject record;
        ASSERT_TRUE(waitUntil([&] {
            record = recordOf(video);
            return !record.isEmpty();
        })) << "no history record for "
            << video.toStdString();
        EXPECT_EQ(record.value(QStringLiteral("action")).toString(), QStringLiteral("record"));
        EXPECT_EQ(record.value(QStringLiteral("kind")).toString(), QStringLiteral("video"));
        // The folder is the recording's project: its video is kept once.
        EXPECT_EQ(record.value(QStringLiteral("projectPath")).toString(), QString());
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/recording.kivrel")));
        EXPECT_EQ(QFileInfo(record.value(QStringLiteral("ownedDir")).toString()).canonicalFilePath(),
            QFileInfo(folder).canonicalFilePath());
        const FfprobeFacts facts = ffprobe(video);
        EXPECT_GT(facts.seconds, 0.5);
        EXPECT_EQ(facts.audioStreams, 1);
        EXPECT_GE(clicksIn(folder + QStringLiteral("/mouse.json")), keptClicks);
    }

    XTestInput m_input;
    QRect m_screen;
    int m_starts = 0;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(RecordSalvageProcessTest, KilledRecordingsAreSalvagedAtTheNextStartAndToldOnce)
{
    // Killed mid-way, its clicks on disk and the video past them.
    QProcess* kivrel = startKivrel();
    QString folder = startRecording();
    ASSERT_FALSE(folder.isEmpty());
    const int written = clickUntilWritten(folder, 3);
    kivrel::test::pumpEvents(2500);
    ASSERT_NO_FATAL_FAILURE(expectSalvaged(kivrel, folder, written, true));

    // Killed again later in a longer one, from the start that salvaged.
    kivrel = m_processes.back().get();
    folder = startRecording();
    ASSERT_FALSE(folder.isEmpty());
    clickUntilWritten(folder, 2);
    const int later = clickUntilWritten(folder, 2);
    kivrel::test::pumpEvents(2500);
    ASSERT_NO_FATAL_FAILURE(expectSalvaged(kivrel, folder, later, true));

    // Killed the moment the video file appears: what played is kept, or
    // nothing is and the folder goes.
    kivrel = m_processes.back().get();
    folder = startRecording();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectSalvaged(kivrel, folder, 0, false));

    // A start with nothing cut short says nothing more.
    const int told = logText().count(QStringLiteral("recordings: told the user of"));
    kivrel::test::stopProcess(*m_processes.back());
    startKivrel();
    EXPECT_EQ(logText().count(QStringLiteral("recordings: told the user of")), told);
}
