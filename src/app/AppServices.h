#pragma once

#include "net/AccountService.h"
#include "net/FeedbackService.h"
#include "net/cloud/ICloudService.h"
#include "platform/ElementDetector.h"
#include "platform/FileDialogs.h"
#include "platform/FrameSource.h"
#include "platform/GlobalHotkey.h"
#include "platform/InputMonitor.h"
#include "platform/Permissions.h"
#include "platform/ScreenCapturer.h"
#include "platform/ScreenRecorder.h"
#include "platform/Updater.h"
#include "platform/WindowController.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kivrel {

// The services handed to the controller. Every member may stay empty; the
// controller then builds the production implementation. Start-up fills only
// test hooks. The feedback service joins this bundle with the area that
// builds it.
struct AppServices {
    AppServices() = default;
    AppServices(AppServices&&) = default;
    AppServices& operator=(AppServices&&) = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    std::unique_ptr<platform::IScreenCapturer> screenCapturer;
    std::unique_ptr<platform::IGlobalHotkey> globalHotkey;
    std::unique_ptr<platform::IWindowController> windowController;
    std::unique_ptr<platform::IFileDialogs> fileDialogs;
    std::unique_ptr<platform::IAutoStart> autoStart;
    std::unique_ptr<platform::IElementDetector> elementDetector;
    std::unique_ptr<platform::IPermissions> permissions;
    std::unique_ptr<platform::IUpdater> updater;
    // Preview frames of a media upload (path, is-video); empty: extracted
    // on the global thread pool.
    std::function<QList<QByteArray>(const QString& path, bool isVideo)> uploadFrames;
    // False runs without tray item, periodic jobs and welcome window.
    bool trayMode = true;
    // Empty: the application data folder + "/history".
    QString historyDir;
    bool permissionHelp = true;
    // Scrolling-capture frames from screenCapturer instead of the X server:
    // for a capturer whose pictures are not on the screen (--fake-capture).
    bool longFramesFromCapturer = false;
    std::unique_ptr<platform::IScreenRecorder> screenRecorder;
    std::unique_ptr<platform::IInputMonitor> inputMonitor;
    // Folder under which each recording gets its folder; empty: the default.
    QString recordsDir;
    // Given the suggested path and the suffix ("mp4" or "gif") of a finished
    // quick recording, returns the path to write instead of asking.
    std::function<QString(const QString& suggestedPath, const QString& suffix)> savePathProvider;
    std::unique_ptr<platform::IInputMonitor> stepInputMonitor;
    std::unique_ptr<platform::IFrameSource> stepFrameSource;
    QString stepsDir;
    // The user's account; empty: the production service over the API
    // server and the keyring.
    std::unique_ptr<account::IAccountService> accountService;
    // Where feedback reports go; empty: the API server.
    std::unique_ptr<feedback::IFeedbackService> feedbackService;
    // Uploads and share links; empty: the production service over the API
    // server, on the account above.
    std::unique_ptr<cloud::ICloudService> cloudService;
};

} // namespace kivrel
