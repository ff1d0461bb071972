#pragma once

#include "app/AppController.h"
#include "config/SettingsStore.h"
#include "history/CaptureHistory.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

// A controller of the test's own: its settings, history and other folders
// in a temporary folder that goes with the test, and no tray unless the
// test asks for one.
class ControllerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<SettingsStore>(settingsPath());
    }
    void TearDown() override { m_controller.reset(); }

    virtual QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString historyDir() const { return m_dir.filePath(QStringLiteral("history")); }
    CaptureHistory history() const { return CaptureHistory(historyDir()); }

    // No tray, the history in the test's folder; the test adds the rest.
    AppServices trayless() const
    {
        AppServices services;
        services.trayMode = false;
        services.historyDir = historyDir();
        return services;
    }

    // Builds and starts the controller on the test's settings.
    AppController* startController(AppServices services)
    {
        m_controller = std::make_unique<AppController>(m_store.get(), std::move(services));
        m_controller->start();
        return m_controller.get();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<AppController> m_controller;
};

} // namespace kivrel::test
