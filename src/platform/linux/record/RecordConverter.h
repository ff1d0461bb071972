#pragma once

#include "platform/linux/media/FfmpegCommon.h"

#include <QSize>

namespace kivrel::platform {

// The colour conversion of a screen recording: packed 32-bit pictures of
// `from` pixels into YUV 4:2:0 frames of `to` (BT.709, limited range,
// bilinear where the sizes differ), on up to four threads. Null when
// swscale refuses the sizes.
ffmpeg::SwsPtr makeRecordingConverter(const QSize& from, AVPixelFormat fromFormat, const QSize& to);

} // namespace kivrel::platform
