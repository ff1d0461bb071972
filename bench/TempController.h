#pragma once

// An application controller of the benchmark's own: its settings and
// history in a temporary folder that goes with it, and no tray.

#include "app/AppController.h"
#include "config/SettingsStore.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kivrel::bench {

struct TempController {
    // `capturer`: the screen capturer in place of the X server's (null:
    // the X server's).
    explicit TempController(std::unique_ptr<platform::IScreenCapturer> capturer = nullptr)
        : store(std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini"))))
    {
        AppServices services;
        services.trayMode = false;
        services.historyDir = historyDir();
        if (capturer)
            services.screenCapturer = std::move(capturer);
        controller = std::make_unique<AppController>(store.get(), std::move(services));
        controller->start();
    }

    QString historyDir() const { return dir.filePath(QStringLiteral("history")); }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<AppController> controller;
};

} // namespace kivrel::bench
