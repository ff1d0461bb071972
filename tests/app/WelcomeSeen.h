#pragma once

#include "config/AppInfo.h"
#include "config/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kivrel::test {

// The settings file a kivrel started by a test reads (under the test's
// private HOME); its folder is made.
inline QString startedKivrelSettingsPath()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/brumel.cn/Kivrel.conf");
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

// Records in `store` that this version's welcome was seen.
inline void markWelcomeSeen(SettingsStore& store)
{
    SettingsConfig config = store.config();
    config.welcomeShownVersion = appVersion();
    store.update(config);
}

// Records in the settings a started kivrel reads that this version's
// welcome was seen, so no welcome window takes the focus from what a test
// drives. Runs once per test process, after its private HOME exists.
class WelcomeSeen : public testing::Environment {
public:
    void SetUp() override
    {
        SettingsStore store(startedKivrelSettingsPath());
        markWelcomeSeen(store);
    }
};

} // namespace kivrel::test
