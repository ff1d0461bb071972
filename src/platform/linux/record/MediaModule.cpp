#include "platform/AudioPlayer.h"
#include "platform/CameraRecorder.h"
#include "platform/ScreenRecorder.h"
#include "platform/VideoReader.h"
#include "platform/VideoWriter.h"
#include "platform/linux/Backends.h"

// The entry LinuxPlatform.cpp resolves after opening this library.
extern "C" __attribute__((visibility("default"))) const kivrel::platform::backends::MediaBackends*
kivrelMediaBackends()
{
    namespace b = kivrel::platform::backends;
    static const b::MediaBackends table {
        &b::makeAudioPlayer,
        &b::makeVideoReader,
        &b::makeVideoWriter,
        &b::makeScreenRecorder,
        &b::makeCameraRecorder,
        &b::concatVideos,
        &b::exportPassthrough,
        &b::makeRecordingVideoReader,
        &b::salvageVideo,
    };
    return &table;
}
