#include "platform/linux/Backends.h"

#include "platform/AudioPlayer.h"
#include "platform/CameraRecorder.h"
#include "platform/ElementDetector.h"
#include "platform/FileDialogs.h"
#include "platform/FrameSource.h"
#include "platform/GlobalHotkey.h"
#include "platform/InputMonitor.h"
#include "platform/Permissions.h"
#include "platform/ScreenCapturer.h"
#include "platform/ScreenRecorder.h"
#include "platform/SecureStore.h"
#include "platform/SystemCursor.h"
#include "platform/Updater.h"
#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"
#include "platform/WindowController.h"
#include "platform/Desktop.h"

#include <QCursor>
#include <QLoggingCategory>

// Every platform service of Kivrel on Linux comes from here. Today each has
// one backend, for X11 sessions (under Wayland they reach XWayland windows
// only, and global input is unavailable); a Wayland backend is chosen here by
// displaySession() when one exists.
namespace kivrel::platform {

std::unique_ptr<IScreenCapturer> createScreenCapturer(QObject* parent)
{
    return backends::makeScreenCapturer(parent);
}

std::unique_ptr<IGlobalHotkey> createGlobalHotkey(QObject* parent)
{
    return backends::makeGlobalHotkey(parent);
}

std::unique_ptr<IWindowController> createWindowController()
{
    return backends::makeWindowController();
}

std::unique_ptr<IPermissions> createPermissions()
{
    return backends::makePermissions();
}

std::unique_ptr<IAutoStart> createAutoStart()
{
    return backends::makeAutoStart();
}

std::unique_ptr<IFileDialogs> createFileDialogs()
{
    return backends::makeFileDialogs();
}

QCursor createSystemCursor(SystemCursor kind)
{
    return backends::makeSystemCursor(kind);
}

std::unique_ptr<IUpdater> createUpdater()
{
    return backends::makeUpdater();
}

std::unique_ptr<IInputMonitor> createInputMonitor(QObject* parent)
{
    return backends::makeInputMonitor(parent);
}

std::unique_ptr<IFrameSource> createFrameSource(QObject* parent)
{
    return backends::makeFrameSource(parent);
}

std::unique_ptr<IElementDetector> createElementDetector()
{
    return backends::makeElementDetector();
}

std::unique_ptr<ISecureStore> createSecureStore()
{
    return backends::makeSecureStore();
}

std::unique_ptr<IAudioPlayer> createAudioPlayer()
{
    return backends::makeAudioPlayer();
}

std::unique_ptr<IVideoReader> createVideoReader(const QString& path, QString* error)
{
    return backends::makeVideoReader(path, error);
}

std::unique_ptr<IVideoWriter> createVideoWriter()
{
    return backends::makeVideoWriter();
}

std::unique_ptr<IScreenRecorder> createScreenRecorder(QObject* parent)
{
    return backends::makeScreenRecorder(parent);
}

std::unique_ptr<ICameraRecorder> createCameraRecorder(QObject* parent)
{
    return backends::makeCameraRecorder(parent);
}

} // namespace kivrel::platform
