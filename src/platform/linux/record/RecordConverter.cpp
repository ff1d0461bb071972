#include "platform/linux/record/RecordConverter.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <thread>

namespace kivrel::platform {

using namespace ffmpeg;

SwsPtr makeRecordingConverter(const QSize& from, AVPixelFormat fromFormat, const QSize& to)
{
    SwsContext* raw = sws_alloc_context();
    if (!raw)
        return nullptr;
    SwsPtr sws(raw);
    av_opt_set_int(raw, "srcw", from.width(), 0);
    av_opt_set_int(raw, "srch", from.height(), 0);
    av_opt_set_int(raw, "src_format", fromFormat, 0);
    av_opt_set_int(raw, "dstw", to.width(), 0);
    av_opt_set_int(raw, "dsth", to.height(), 0);
    av_opt_set_int(raw, "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(raw, "sws_flags", SWS_BILINEAR, 0);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    av_opt_set_int(raw, "threads", std::min(cores, 4), 0);
    if (sws_init_context(raw, nullptr, nullptr) < 0)
        return nullptr;
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(raw, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return sws;
}

} // namespace kivrel::platform
