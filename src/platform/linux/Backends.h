#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <utility>

class QCursor;
class QObject;

namespace kivrel::platform {

class IAudioPlayer;
class IAutoStart;
class ICameraRecorder;
class IElementDetector;
class IFileDialogs;
class IFrameSource;
class IGlobalHotkey;
class IInputMonitor;
class IPermissions;
class IScreenCapturer;
class IScreenRecorder;
class ISecretFocus;
class ISecureStore;
class IUpdater;
class IVideoReader;
class IVideoWriter;
class IWindowController;
enum class SystemCursor;

// The makers of the Linux backends, one per platform service. Only
// LinuxPlatform.cpp calls them: it is the one place that picks a backend.
namespace backends {

std::unique_ptr<IScreenCapturer> makeScreenCapturer(QObject* parent); // X11
std::unique_ptr<IGlobalHotkey> makeGlobalHotkey(QObject* parent); // X11 key grabs
std::unique_ptr<IWindowController> makeWindowController(); // EWMH
std::unique_ptr<IPermissions> makePermissions(); // X11
std::unique_ptr<IAutoStart> makeAutoStart(); // XDG autostart entry
std::unique_ptr<IFileDialogs> makeFileDialogs(); // Qt's file dialog
QCursor makeSystemCursor(SystemCursor kind); // Qt's cursor shapes
std::unique_ptr<IUpdater> makeUpdater(); // Debian's package manager
std::unique_ptr<IInputMonitor> makeInputMonitor(QObject* parent); // XInput2
std::unique_ptr<IFrameSource> makeFrameSource(QObject* parent); // MIT-SHM
std::unique_ptr<IElementDetector> makeElementDetector(); // EWMH and AT-SPI
std::unique_ptr<ISecureStore> makeSecureStore(); // Secret Service
std::unique_ptr<ISecretFocus> makeSecretFocus(); // AT-SPI focus events
std::unique_ptr<IAudioPlayer> makeAudioPlayer(); // FFmpeg and PulseAudio
std::unique_ptr<IVideoReader> makeVideoReader(
    const QString& path, QString* error, int decoderThreads); // FFmpeg
std::unique_ptr<IVideoReader> makeRecordingVideoReader(
    const QString& path, QString* error); // FFmpeg, MP4/MOV
std::unique_ptr<IVideoWriter> makeVideoWriter(); // FFmpeg
std::unique_ptr<IScreenRecorder> makeScreenRecorder(QObject* parent); // MIT-SHM, x264 and PulseAudio
std::unique_ptr<ICameraRecorder> makeCameraRecorder(QObject* parent); // V4L2 through libavdevice
bool concatVideos(const QList<QString>& parts, const QString& outPath, QString* error); // FFmpeg
bool exportPassthrough(const QString& source, const QList<std::pair<double, double>>& ranges,
    const QList<int>& audioTracks, const QString& outPath, QString* error); // FFmpeg
bool salvageVideo(
    const QString& source, const QString& outPath, QSize* size, double* seconds, QString* error); // FFmpeg

// The video, sound and recording backends above, which need FFmpeg and
// PulseAudio, live in the shared library kivrel_media that
// LinuxPlatform.cpp opens on first use: a screenshot or a hand-over never
// loads those libraries. The library's entry kMediaEntry returns this table.
struct MediaBackends {
    std::unique_ptr<IAudioPlayer> (*makeAudioPlayer)() = nullptr;
    std::unique_ptr<IVideoReader> (*makeVideoReader)(const QString& path, QString* error, int decoderThreads)
        = nullptr;
    std::unique_ptr<IVideoWriter> (*makeVideoWriter)() = nullptr;
    std::unique_ptr<IScreenRecorder> (*makeScreenRecorder)(QObject* parent) = nullptr;
    std::unique_ptr<ICameraRecorder> (*makeCameraRecorder)(QObject* parent) = nullptr;
    bool (*concatVideos)(const QList<QString>& parts, const QString& outPath, QString* error) = nullptr;
    bool (*exportPassthrough)(const QString& source, const QList<std::pair<double, double>>& ranges,
        const QList<int>& audioTracks, const QString& outPath, QString* error)
        = nullptr;
    std::unique_ptr<IVideoReader> (*makeRecordingVideoReader)(const QString& path, QString* error) = nullptr;
    bool (*salvageVideo)(
        const QString& source, const QString& outPath, QSize* size, double* seconds, QString* error)
        = nullptr;
};
inline constexpr char kMediaModule[] = "kivrel_media";
inline constexpr char kMediaEntry[] = "kivrelMediaBackends";

} // namespace backends
} // namespace kivrel::platform
