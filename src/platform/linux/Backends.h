#pragma once

#include <memory>

class QCursor;
class QObject;
class QString;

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
std::unique_ptr<IAudioPlayer> makeAudioPlayer(); // FFmpeg and Qt Multimedia
std::unique_ptr<IVideoReader> makeVideoReader(const QString& path, QString* error); // FFmpeg
std::unique_ptr<IVideoWriter> makeVideoWriter(); // FFmpeg
std::unique_ptr<IScreenRecorder> makeScreenRecorder(QObject* parent); // MIT-SHM, x264 and PulseAudio
std::unique_ptr<ICameraRecorder> makeCameraRecorder(QObject* parent); // V4L2 through libavdevice

} // namespace backends
} // namespace kivrel::platform
