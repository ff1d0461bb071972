#pragma once

#include "platform/linux/record/FfmpegCameraRecorder.h"

#include <QString>

#include <optional>

// What the platform probes read from the command line and the environment.
namespace kivrel::devtools {

// A recording's length in milliseconds from the seconds given on the
// command line: base-10, 0 for anything that is no number, negative or
// beyond an int; counted in 64 bits, so that a large count cannot wrap.
qint64 recordingMsFromSeconds(const QString& seconds);

// The environment variable that points the hardware probe's camera at a
// source other than the first V4L2 camera, for machines without one:
// "lavfi:<test source>" (FFmpeg's test patterns, e.g.
// "lavfi:testsrc2=size=1280x720:rate=30") or "v4l2:/dev/video<N>".
inline constexpr char kCameraInputVariable[] = "KIVREL_CAMERA_INPUT";

// The camera input that `text` names; nothing, with the reason in *why,
// for anything else. Only FFmpeg's generated test patterns are taken from
// lavfi (no filter that reads files or chains other filters), and only
// /dev/video<N> from V4L2.
std::optional<platform::CameraInput> cameraInputFromText(const QString& text, QString* why);

} // namespace kivrel::devtools
