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
#include "platform/SecretFocus.h"
#include "platform/SecureStore.h"
#include "platform/SystemCursor.h"
#include "platform/Updater.h"
#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"
#include "platform/WindowController.h"
#include "platform/VideoJoin.h"
#include "platform/Desktop.h"
#include "config/Modules.h"
#include "platform/linux/desktop/VideoDevices.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLoggingCategory>

// Every platform service of Kivrel on Linux comes from here. Today each has
// one backend, for X11 sessions (under Wayland they reach XWayland windows
// only, and global input is unavailable); a Wayland backend is chosen here by
// displaySession() when one exists.
namespace kivrel::platform {

namespace {

Q_LOGGING_CATEGORY(lcPlatform, "kivrel.platform")

// The video, sound and recording backends, opened on the first request; null
// (logged once) when the library cannot be opened.
const backends::MediaBackends* media(QString* error = nullptr)
{
    static QString failure;
    static const backends::MediaBackends* const table = [] {
        using Entry = const backends::MediaBackends* (*)();
        const auto entry
            = reinterpret_cast<Entry>(moduleSymbol(backends::kMediaModule, backends::kMediaEntry, &failure));
        if (!entry) {
            qCCritical(lcPlatform).noquote() << "video and recording are unavailable:" << failure;
            return static_cast<const backends::MediaBackends*>(nullptr);
        }
        return entry();
    }();
    if (!table && error)
        *error = failure;
    return table;
}

} // namespace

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

std::unique_ptr<ISecretFocus> createSecretFocus()
{
    return backends::makeSecretFocus();
}

std::unique_ptr<IAudioPlayer> createAudioPlayer()
{
    const backends::MediaBackends* m = media();
    return m ? m->makeAudioPlayer() : nullptr;
}

std::unique_ptr<IVideoReader> createVideoReader(const QString& path, QString* error, int decoderThreads)
{
    const backends::MediaBackends* m = media(error);
    return m ? m->makeVideoReader(path, error, decoderThreads) : nullptr;
}

std::unique_ptr<IVideoReader> createRecordingVideoReader(const QString& path, QString* error)
{
    const backends::MediaBackends* m = media(error);
    return m ? m->makeRecordingVideoReader(path, error) : nullptr;
}

std::unique_ptr<IVideoWriter> createVideoWriter()
{
    const backends::MediaBackends* m = media();
    return m ? m->makeVideoWriter() : nullptr;
}

std::unique_ptr<IScreenRecorder> createScreenRecorder(QObject* parent)
{
    const backends::MediaBackends* m = media();
    return m ? m->makeScreenRecorder(parent) : nullptr;
}

std::unique_ptr<ICameraRecorder> createCameraRecorder(QObject* parent)
{
    const backends::MediaBackends* m = media();
    return m ? m->makeCameraRecorder(parent) : nullptr;
}

// Recording permissions and devices are the desktop's, not the media
// library's: asking for them never loads it.
bool microphoneAuthorized()
{
    // The desktop has no microphone permission: PulseAudio lets every
    // client of the session record.
    return true;
}

void requestMicrophoneAccess(std::function<void(bool)> done)
{
    if (!done)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app, [done = std::move(done)] { done(microphoneAuthorized()); }, Qt::QueuedConnection);
}

RecordCapabilities recordCapabilities()
{
    RecordCapabilities caps;
    caps.microphone = true;
    caps.camera = xdesk::keptCameraPresent();
    return caps;
}

bool concatVideos(const QList<QString>& parts, const QString& outPath, QString* error)
{
    const backends::MediaBackends* m = media(error);
    return m && m->concatVideos(parts, outPath, error);
}

bool salvageVideo(const QString& source, const QString& outPath, QSize* size, double* seconds, QString* error)
{
    const backends::MediaBackends* m = media(error);
    return m && m->salvageVideo(source, outPath, size, seconds, error);
}

bool exportPassthrough(const QString& source, const QList<std::pair<double, double>>& ranges,
    const QList<int>& audioTracks, const QString& outPath, QString* error)
{
    const backends::MediaBackends* m = media(error);
    return m && m->exportPassthrough(source, ranges, audioTracks, outPath, error);
}

} // namespace kivrel::platform
