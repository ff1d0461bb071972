// Several processes on one history folder, and processes killed mid-write.

#include "history/CaptureHistory.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;

namespace {

const QString kChild = QStringLiteral(KIVREL_HISTORY_CHILD);

QByteArray runChild(const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(kChild, arguments);
    process.waitForFinished(120000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput() + process.readAllStandardError();
}

// The record count of the index as it is on disk; -1 when it does not parse
// or a record names a missing file.
int checkedCount(const QString& root, QByteArray* report)
{
    int exitCode = -1;
    *report = runChild({ QStringLiteral("check"), root }, &exitCode).trimmed();
    if (exitCode != 0 || !report->startsWith("count "))
        return -1;
    return report->mid(6).toInt();
}

// Starts the child with `arguments` and kills it after a random while;
// whether the kill came before it ended, nothing when it did not start.
std::optional<bool> runAndKill(const QStringList& arguments, QRandomGenerator& random, QByteArray* output)
{
    QProcess child;
    child.start(kChild, arguments);
    if (!child.waitForStarted())
        return std::nullopt;
    QThread::msleep(60 + random.bounded(250));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    *output = child.readAllStandardOutput();
    return child.exitStatus() == QProcess::CrashExit;
}

int lastCount(const QByteArray& output, int fallback)
{
    int count = fallback;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("count "))
            count = line.mid(6).toInt();
    }
    return count;
}

struct ScriptRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray errors;
};

// Runs `script` with sh inside a private mount namespace, where it may mount
// a small tmpfs at "$0" (`mount`): a real full disk for this process tree
// only. $1 is the child program, $2... are `arguments`. Nothing when the
// machine has no user namespaces.
std::optional<ScriptRun> runOnPrivateMount(
    const QString& mount, const QString& script, const QStringList& arguments = {})
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return std::nullopt;
    QDir().mkpath(mount);
    QProcess probe;
    const QString mountOnly = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\"");
    probe.start(QStringLiteral("unshare"),
        { QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), mountOnly, mount });
    probe.waitForFinished(20000);
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("unshare"),
        QStringList {
            QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), script, mount, kChild }
            + arguments);
    ScriptRun run;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// Waits for `process` to end while the history under `root` keeps growing:
// a hang is a whole hang guard without a new file there. The adding takes
// minutes on a busy machine under a sanitizer, so a guard over all of it
// would tell a slow machine from a hang by the clock alone.
bool endsWhileAdding(QProcess& process, const QString& root)
{
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    qsizetype files = -1;
    while (!process.waitForFinished(1000)) {
        if (process.state() == QProcess::NotRunning)
            return true;
        qsizetype now = 0;
        for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++now;
        if (now != files) {
            files = now;
            sinceGrowth.restart();
        } else if (sinceGrowth.elapsed() > kivrel::test::kHangGuardMs) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(HistoryProcesses, TwoProcessesAddingAtOnceKeepEveryRecord)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("history"));
    QProcess first;
    QProcess second;
    first.start(kChild, { QStringLiteral("add"), root, QStringLiteral("500") });
    second.start(kChild, { QStringLiteral("add"), root, QStringLiteral("500") });
    ASSERT_TRUE(endsWhileAdding(first, root));
    ASSERT_TRUE(endsWhileAdding(second, root));
    EXPECT_EQ(first.exitCode(), 0) << first.readAll().constData();
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().constData();

    const QList<HistoryRecord> records = CaptureHistory(root).readIndex();
    EXPECT_EQ(records.size(), 1000);
    QSet<qint64> ids;
    QSet<QString> uuids;
    for (const HistoryRecord& r : records) {
        ids.insert(r.id);
        uuids.insert(r.uuid);
    }
    EXPECT_EQ(ids.size(), 1000);
    EXPECT_EQ(uuids.size(), 1000);
    QByteArray report;
    EXPECT_EQ(checkedCount(root, &report), 1000) << report.constData();
}

TEST(HistoryProcesses, KilledAtRandomPointsLeavesBeforeOrAfterState)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("history"));
    QRandomGenerator random(20261214);
    int count = 0;
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        QByteArray output;
        const std::optional<bool> killed
            = runAndKill({ QStringLiteral("churn"), root, QString::number(round + 1) }, random, &output);
        ASSERT_TRUE(killed.has_value());
        kills += *killed ? 1 : 0;
        const int reported = lastCount(output, count);

        QByteArray report;
        const int onDisk = checkedCount(root, &report);
        ASSERT_GE(onDisk, 0) << "round " << round << ": " << report.constData();
        // The operation under way when the kill came either happened or not.
        EXPECT_GE(onDisk, reported - 1) << "round " << round;
        EXPECT_LE(onDisk, reported + 1) << "round " << round;
        EXPECT_TRUE(QDir(root).entryList({ QStringLiteral("index.json.broken-*") }).isEmpty());
        count = onDisk;
    }
    EXPECT_GT(kills, 20);

    // What a kill left behind (files no record names) goes at the next start.
    const CaptureHistory history(root);
    history.sweepOrphans();
    QSet<QString> named;
    for (const HistoryRecord& r : history.readIndex()) {
        named.insert(r.imageFile);
        if (!r.renderedFile.isEmpty())
            named.insert(r.renderedFile);
    }
    for (const QString& name : QDir(root).entryList({ QStringLiteral("*.png") }, QDir::Files))
        EXPECT_TRUE(named.contains(name)) << name.toStdString();
}

// Killed while moving records to the trash, back, or emptying it: no
// record of the index or the trash is without its files, and what a kill
// left unnamed goes at the next start, without taking any record's file.
TEST(HistoryProcesses, KilledWhileTrashingLosesNoRecordsFiles)
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("history"));
    QRandomGenerator random(20261218);
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        QByteArray output;
        const std::optional<bool> killed = runAndKill(
            { QStringLiteral("trash-churn"), root, QString::number(round + 1) }, random, &output);
        ASSERT_TRUE(killed.has_value());
        kills += *killed ? 1 : 0;
        int exitCode = -1;
        const QByteArray report = runChild({ QStringLiteral("check-with-trash"), root }, &exitCode);
        ASSERT_EQ(exitCode, 0) << "round " << round << ": " << report.constData();
    }
    EXPECT_GT(kills, 20);

    const CaptureHistory history(root);
    history.sweepOrphans();
    int exitCode = -1;
    const QByteArray report = runChild({ QStringLiteral("check-with-trash"), root }, &exitCode);
    ASSERT_EQ(exitCode, 0) << report.constData();
    QSet<QString> named;
    QList<HistoryRecord> all = history.readIndex();
    for (const kivrel::TrashedRecord& t : history.trashed())
        all.append(t.record);
    for (const HistoryRecord& r : std::as_const(all)) {
        named.insert(r.imageFile);
        if (!r.renderedFile.isEmpty())
            named.insert(r.renderedFile);
    }
    EXPECT_FALSE(all.isEmpty());
    for (const QString& name : QDir(root).entryList({ QStringLiteral("*.png") }, QDir::Files))
        EXPECT_TRUE(named.contains(name)) << name.toStdString();
}

TEST(HistoryProcesses, FullDiskReportsFailureAndKeepsThePreviousState)
{
    QTemporaryDir dir;
    // Three records in a 256 KiB tmpfs, then the disk fills up, then changes
    // are tried.
    const QString script
        = QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$0\" && \"$1\" add \"$0/history\" 3 || exit 9;"
                         "dd if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null;"
                         "\"$1\" when-full \"$0/history\" \"$0/filler\" && exec \"$1\" check \"$0/history\"");
    const std::optional<ScriptRun> run = runOnPrivateMount(dir.filePath(QStringLiteral("small")), script);
    if (!run)
        GTEST_SKIP() << "no user namespaces for a private tmpfs here";
    const QByteArray& out = run->out;
    EXPECT_EQ(run->exitCode, 0) << out.constData() << run->errors.constData();
    EXPECT_TRUE(out.contains("failed 0\n")) << out.constData();
    EXPECT_TRUE(out.contains("add failed\n")) << out.constData();
    EXPECT_TRUE(out.contains("update failed\n")) << out.constData();
    EXPECT_TRUE(out.contains("records 3\n")) << out.constData();
    EXPECT_TRUE(out.endsWith("count 4\n")) << out.constData(); // whole, and no record without its files
    EXPECT_TRUE(out.contains("add-after ok\n")) << out.constData();
}

// A file the user picked to replace, on a disk with too little room for the
// new content and then on a full one: each save says it failed, and the old
// file is there byte for byte.
TEST(SaveServiceFullDisk, SavingOverAFileFailsAndKeepsIt)
{
    QTemporaryDir dir;
    QImage original(40, 30, QImage::Format_RGB32);
    original.fill(QColor(30, 120, 200));
    const QString originalPath = dir.filePath(QStringLiteral("original.png"));
    ASSERT_TRUE(original.save(originalPath));
    const QString keptPath = dir.filePath(QStringLiteral("kept.png"));
    const QString script
        = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\" && cp \"$2\" \"$0/shot.png\" || exit 9;"
                         "\"$1\" write-over \"$0/shot.png\" image 300;"
                         "dd if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null;"
                         "\"$1\" write-over \"$0/shot.png\" bytes 3000;"
                         "rm \"$0/filler\"; ls -A \"$0\"; cp \"$0/shot.png\" \"$3\"");
    const std::optional<ScriptRun> run
        = runOnPrivateMount(dir.filePath(QStringLiteral("small")), script, { originalPath, keptPath });
    if (!run)
        GTEST_SKIP() << "no user namespaces for a private tmpfs here";
    const QByteArray& out = run->out;
    EXPECT_EQ(run->exitCode, 0) << out.constData() << run->errors.constData();
    // Both attempts report the failure with the file's path and a reason.
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << out.constData();
    const QByteArray failed = "failed " + QStringLiteral("写入文件失败：").toUtf8();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lines.at(i).startsWith(failed)) << out.constData();
        EXPECT_TRUE(lines.at(i).contains("/shot.png | ")) << out.constData();
    }
    EXPECT_EQ(lines.at(2), "shot.png") << "no temporary file is left behind";
    QFile originalFile(originalPath), kept(keptPath);
    ASSERT_TRUE(originalFile.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), originalFile.readAll());
}
