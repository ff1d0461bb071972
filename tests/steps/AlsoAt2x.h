#pragma once

// Tests that also run at a device pixel ratio of 2: the test runs again in a
// child process with QT_SCALE_FACTOR=2, which fails this one when it fails.

#include "support/TestEnv.h"

#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace kivrel::test {

// Runs the current test again at 2x unless this process is the one at 2x;
// the scale of this process, "1x" or "2x".
inline QString runAlsoAt2x()
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        return QStringLiteral("2x");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    QByteArray output;
    EXPECT_TRUE(rerunCurrentTestInChild(environment, &output)) << output.toStdString();
    return QStringLiteral("1x");
}

} // namespace kivrel::test
