#pragma once

#include "config/AppInfo.h"
#include "config/SettingsStore.h"

#include <gtest/gtest.h>

namespace kivrel::test {

// Records in the settings a started kivrel reads that this version's
// welcome was seen, so no welcome window takes the focus from what a test
// drives. Runs once per test process, after its private HOME exists.
class WelcomeSeen : public testing::Environment {
public:
    void SetUp() override
    {
        // No path: the application's own native store.
        SettingsStore store;
        SettingsConfig config = store.config();
        config.welcomeShownVersion = appVersion();
        store.update(config);
    }
};

} // namespace kivrel::test
