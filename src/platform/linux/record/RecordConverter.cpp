#include "platform/linux/record/RecordConverter.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <libyuv/convert.h>

#include "platform/ThreadPlacement.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {

bool packed32(AVPixelFormat format)
{
    return format == AV_PIX_FMT_BGR0 || format == AV_PIX_FMT_BGRA;
}

void keepPixels(void*, uint8_t*) { }

// Rows [top, top + rows) of a picture of the output's size into the same
// rows of `frame`; `top` is even, so the chroma rows start at top / 2.
bool convertRows(const uchar* pixels, int stride, AVFrame* frame, int width, int top, int rows)
{
    const auto luma = static_cast<ptrdiff_t>(top);
    const auto chroma = static_cast<ptrdiff_t>(top / 2);
    return libyuv::ARGBToI420(pixels + luma * stride, stride, frame->data[0] + luma * frame->linesize[0],
               frame->linesize[0], frame->data[1] + chroma * frame->linesize[1], frame->linesize[1],
               frame->data[2] + chroma * frame->linesize[2], frame->linesize[2], width, rows)
        == 0;
}

} // namespace

int pictureBands(const QSize& size)
{
    // From about 720p on: a 4K picture's few milliseconds then fit between
    // two frames on a machine whose processors are shared with other work.
    constexpr qint64 kBandedPixels = qint64(1280) * 720;
    constexpr int kMaxBands = 4;
    if (qint64(size.width()) * size.height() < kBandedPixels)
        return 1;
    return std::clamp(processorsAtHand(), 1, kMaxBands);
}

bool forEachBand(int height, int bands, const std::function<bool(int band, int top, int rows)>& work)
{
    bands = std::max(1, bands);
    const int bandRows = ((height + bands - 1) / bands + 1) & ~1; // even: whole chroma rows
    const int used = std::max(1, (height + bandRows - 1) / std::max(1, bandRows));
    std::vector<std::thread> helpers;
    std::vector<char> done(static_cast<size_t>(used), 0);
    for (int band = 1; band < used; ++band) {
        const int top = band * bandRows;
        const int rows = std::min(bandRows, height - top);
        char* ok = &done[static_cast<size_t>(band)];
        try {
            helpers.emplace_back([&work, ok, band, top, rows] { *ok = work(band, top, rows); });
        } catch (const std::system_error&) {
            *ok = work(band, top, rows); // no thread to be had
        }
    }
    done[0] = work(0, 0, std::min(bandRows, height));
    for (std::thread& helper : helpers)
        helper.join();
    return std::all_of(done.begin(), done.end(), [](char ok) { return ok != 0; });
}

RecordConverter::RecordConverter(const QSize& from, AVPixelFormat fromFormat, const QSize& to)
    : m_from(from)
    , m_fromFormat(fromFormat)
    , m_to(to)
{
    if (from.isEmpty() || to.isEmpty() || !packed32(fromFormat))
        return;
    if (from == to) {
        m_valid = true;
        return;
    }
    SwsContext* raw = sws_alloc_context();
    if (!raw)
        return;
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
        return;
    // The matrix libyuv converts with, so both paths give the same colours.
    const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
    sws_setColorspaceDetails(raw, bt601, 1, bt601, 0, 0, 1 << 16, 1 << 16);
    m_scaler = std::move(sws);
    m_valid = true;
}

void RecordConverter::tagColours(AVFrame* frame)
{
    frame->color_primaries = AVCOL_PRI_BT709; // a screen's sRGB primaries
    frame->color_trc = AVCOL_TRC_BT709;
    frame->colorspace = AVCOL_SPC_SMPTE170M; // the BT.601 matrix
    frame->color_range = AVCOL_RANGE_MPEG;
}

bool RecordConverter::convert(const uchar* pixels, int stride, AVFrame* frame) const
{
    if (!m_valid || !pixels || !frame || frame->format != AV_PIX_FMT_YUV420P || frame->width != m_to.width()
        || frame->height != m_to.height() || !frame->data[0] || !frame->data[1] || !frame->data[2]
        || stride < m_from.width() * 4)
        return false;
    tagColours(frame);
    if (!m_scaler) {
        // libyuv's "ARGB" is these bytes in memory (B, G, R, A); the fourth
        // one is not read for the colours.
        const int width = m_to.width();
        return forEachBand(m_to.height(), pictureBands(m_to),
            [=](int, int top, int rows) { return convertRows(pixels, stride, frame, width, top, rows); });
    }
    // Through frames, so the scaler shares the rows among its threads. The
    // reference lets it take the pixels without a copy; they stay put (and
    // are not freed by it) while it runs.
    FramePtr source = makeFrame();
    if (!source)
        return false;
    source->format = m_fromFormat;
    source->width = m_from.width();
    source->height = m_from.height();
    source->data[0] = const_cast<uchar*>(pixels);
    source->linesize[0] = stride;
    source->buf[0] = av_buffer_create(source->data[0], static_cast<size_t>(stride) * m_from.height(),
        &keepPixels, nullptr, AV_BUFFER_FLAG_READONLY);
    return source->buf[0] && sws_scale_frame(m_scaler.get(), frame, source.get()) >= 0;
}

} // namespace kivrel::platform
