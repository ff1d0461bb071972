#pragma once

#include "platform/linux/record/FfmpegCameraRecorder.h"

#include <QString>

#include <optional>

namespace kivrel::devtools {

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
