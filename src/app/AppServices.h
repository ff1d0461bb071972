#pragma once

#include "platform/ScreenCapturer.h"

#include <QString>

#include <functional>
#include <memory>

namespace kivrel {

// The services handed to the controller. Every member may stay empty; the
// controller then builds the production implementation. Start-up fills only
// test hooks.
struct AppServices {
    AppServices() = default;
    AppServices(AppServices&&) = default;
    AppServices& operator=(AppServices&&) = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    std::unique_ptr<platform::IScreenCapturer> screenCapturer;
    bool trayMode = true;
    QString historyDir;
    bool permissionHelp = true;
    // Folder under which each recording gets its folder; empty: the default.
    QString recordsDir;
    // Given the suggested path and the suffix ("mp4" or "gif") of a finished
    // quick recording, returns the path to write instead of asking.
    std::function<QString(const QString& suggestedPath, const QString& suffix)> savePathProvider;
};

} // namespace kivrel
