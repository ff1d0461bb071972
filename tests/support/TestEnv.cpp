#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QTest>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace kivrel::test {

namespace {

// Set in the environment of the children rerunCurrentTestInChild starts.
constexpr char kRerunChildVariable[] = "KIVREL_TEST_RERUN_CHILD";

} // namespace

QString privateHome()
{
    return qEnvironmentVariable("HOME");
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

QString builtProgram(const QString& name)
{
    return QStringLiteral(KIVREL_BINARY_DIR "/bin/") + name;
}

bool haveX11Display()
{
    return qEnvironmentVariableIsSet("DISPLAY")
        && qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("xcb")) == QLatin1String("xcb");
}

void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

ProcessResult runProgram(const QString& program, const QStringList& arguments,
    std::chrono::milliseconds timeout, const QProcessEnvironment& environment)
{
    ProcessResult result;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) {
        result.ending = QStringLiteral("did not start within 10 s: ") + process.errorString();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        result.ending = QStringLiteral("still running after %1 ms: killed").arg(timeout.count());
        process.kill();
        process.waitForFinished(5000);
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
        // Of a crash, the exit code is the signal's number.
        if (!result.finished)
            result.ending = QStringLiteral("ended by signal %1").arg(process.exitCode());
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

::testing::AssertionResult ranToEnd(const ProcessResult& result)
{
    if (result.finished)
        return ::testing::AssertionSuccess();
    constexpr qsizetype kErrTailBytes = 4000;
    const QByteArray tail = result.err.right(kErrTailBytes);
    return ::testing::AssertionFailure()
        << "the run did not end by itself: " << result.ending.toStdString() << "\n"
        << (result.err.size() > tail.size() ? "… " : "") << "stderr:\n"
        << tail.constData();
}

bool rerunCurrentTestInChild(const QProcessEnvironment& environment, QByteArray* output)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return false;
    QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
    merged.insert(environment);
    merged.insert(QString::fromLatin1(kRerunChildVariable), QStringLiteral("1"));
    const QString filter
        = QStringLiteral("--gtest_filter=%1.%2")
              .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
    const ProcessResult run
        = runProgram(QCoreApplication::applicationFilePath(), { filter }, std::chrono::seconds(60), merged);
    if (output)
        *output = run.out + run.err;
    return run.finished && run.exitCode == 0 && run.out.contains("[  PASSED  ] 1 test");
}

bool isRerunChild()
{
    return qEnvironmentVariableIsSet(kRerunChildVariable);
}

} // namespace kivrel::test
