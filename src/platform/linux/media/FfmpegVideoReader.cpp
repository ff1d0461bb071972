#include "platform/VideoReader.h"
#include "platform/linux/Backends.h"

#include "platform/linux/media/FfmpegCommon.h"

extern "C" {
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
}

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kivrel::platform {
namespace {

using namespace ffmpeg;

// A frame stored this little after a time counts as shown at it (stored
// times are rounded to their time bases).
constexpr double kTimeSlackSeconds = 1e-4;

// The output size for `maxSize`: the full size, or the size fitted inside it.
QSize fittedSize(const QSize& video, const QSize& maxSize)
{
    if (maxSize.width() < 1 || maxSize.height() < 1)
        return video;
    if (video.width() <= maxSize.width() && video.height() <= maxSize.height())
        return video;
    const double s
        = std::min(double(maxSize.width()) / video.width(), double(maxSize.height()) / video.height());
    return { std::max(2, int(std::lround(video.width() * s))),
        std::max(2, int(std::lround(video.height() * s))) };
}

class FfmpegVideoReader final : public IVideoReader {
public:
    bool open(const QString& path, QString* error, bool recordingOnly, int decoderThreads)
    {
        m_input = openInput(path, m_deadline, error, recordingOnly);
        if (!m_input)
            return false;
        const int index = av_find_best_stream(m_input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (index < 0) {
            if (error)
                *error = QStringLiteral("no video track");
            return false;
        }
        m_stream = m_input->streams[index];
        const AVCodecParameters* par = m_stream->codecpar;

        int width = par->width;
        int height = par->height;
        if (const auto* matrix = reinterpret_cast<const int32_t*>(
                av_stream_get_side_data(m_stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
            const double angle = -av_display_rotation_get(matrix); // clockwise degrees
            if (std::isfinite(angle))
                m_rotation = ((int(std::lround(angle / 90.0)) % 4) + 4) % 4 * 90;
        }
        if (m_rotation == 90 || m_rotation == 270)
            std::swap(width, height);

        double duration = 0;
        if (m_input->duration > 0)
            duration = double(m_input->duration) / AV_TIME_BASE;
        else if (m_stream->duration > 0)
            duration = m_stream->duration * av_q2d(m_stream->time_base);
        const AVRational rate = av_guess_frame_rate(m_input.get(), m_stream, nullptr);
        m_info.fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        m_info.duration = duration;
        m_info.size = QSize(width, height);
        for (unsigned i = 0; i < m_input->nb_streams; ++i) {
            if (m_input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                ++m_info.audioTracks;
        }
        m_info.hasAudio = m_info.audioTracks > 0;

        // A video without pixels, of absurd size, without a decoder or
        // without a length cannot be used.
        if (qint64(width) * qint64(height) > kMaxPixels) {
            if (error)
                *error = QStringLiteral("video too large");
            return false;
        }
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension || !(duration > 0)
            || !codec) {
            if (error)
                *error = QStringLiteral("invalid video");
            return false;
        }
        m_decoder.reset(avcodec_alloc_context3(codec));
        if (avcodec_parameters_to_context(m_decoder.get(), par) < 0) {
            if (error)
                *error = QStringLiteral("invalid video");
            return false;
        }
        m_decoder->thread_count = std::max(decoderThreads, 0);
        m_decoder->pkt_timebase = m_stream->time_base;
        if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0) {
            if (error)
                *error = QStringLiteral("invalid video");
            return false;
        }
        if (m_stream->start_time != AV_NOPTS_VALUE && m_stream->start_time > 0)
            m_startOffset = m_stream->start_time;
        m_info.ok = true;
        return true;
    }

    VideoInfo info() const override { return m_info; }

    QImage frameAt(double seconds, const QSize& maxSize) override
    {
        if (!m_info.ok)
            return {};
        const double t = seconds < 0 ? 0 : std::min(seconds, std::max(m_info.duration - 0.001, 0.0));
        const int64_t limit = streamTime(t + kTimeSlackSeconds);
        // Scrubbing moves forward in small steps: while the wanted frame
        // lies after the one shown last and no key frame comes between
        // them, decoding on from where the decoder stands is cheaper than
        // going back to the key frame.
        const int key = keyFrameIndex(t);
        const bool onward
            = m_positioned && m_shown && key >= 0 && key == m_shownKey && limit >= framePts(m_shown.get());
        m_skipBeforePts = limit;
        if (!onward) {
            if (!seekBefore(t, &m_ahead)) {
                m_skipBeforePts = AV_NOPTS_VALUE;
                return {};
            }
            m_positioned = true;
        }
        m_shownKey = key;
        FramePtr shown = std::move(m_shown);
        for (;;) {
            FramePtr frame = std::move(m_ahead);
            if (!frame) {
                frame = makeFrame();
                if (!nextFrame(frame.get()))
                    break;
            }
            if (framePts(frame.get()) > limit) {
                if (!shown) // nothing earlier: the first frame stands for early times
                    shown = std::move(frame);
                else
                    m_ahead = std::move(frame);
                break;
            }
            shown = std::move(frame);
        }
        m_skipBeforePts = AV_NOPTS_VALUE;
        m_shown = std::move(shown);
        if (!m_shown) {
            m_positioned = false;
            return {};
        }
        // The same frame at the same size again (a paused playhead nudged
        // within one frame) needs no second conversion.
        const QSize target = fittedSize(m_info.size, maxSize);
        const int64_t pts = framePts(m_shown.get());
        if (!m_shownImage.isNull() && m_shownImagePts == pts && m_shownImageTarget == target)
            return m_shownImage;
        m_shownImage = toImage(m_shown.get(), target, QImage::Format_ARGB32_Premultiplied);
        m_shownImagePts = pts;
        m_shownImageTarget = target;
        return m_shownImage;
    }

    bool readFrames(double start, double end, double fps, const QSize& maxSize,
        const std::function<bool(const QImage&, double)>& onFrame, QString* error) override
    {
        if (!m_info.ok) {
            if (error)
                *error = QStringLiteral("video not open");
            return false;
        }
        const double s = start < 0 ? 0 : std::min(start, m_info.duration);
        const double e = s > end ? s : std::min(end, m_info.duration);
        const QSize target = fittedSize(m_info.size, maxSize);
        FramePtr ahead;
        if (!seekBefore(s, &ahead)) {
            if (error)
                *error = QStringLiteral("cannot read the video");
            return false;
        }
        const double step = fps < 1 ? 1.0 : 1.0 / std::min(fps, 120.0);
        const auto count = static_cast<qint64>(std::floor((e - s) / step + 0.000001));

        // `candidate` is the latest decoded frame at or before the current
        // time, `ahead` the first one after it; only delivered frames are
        // converted.
        FramePtr candidate;
        bool haveAhead = ahead != nullptr;
        QImage held;
        qint64 candidateNumber = 0; // counts the frames taken as candidate
        qint64 heldNumber = 0;
        for (qint64 i = 0; i <= count; ++i) {
            const double ti = s + double(i) * step;
            const double limit = ti + kTimeSlackSeconds;
            const auto takeAhead = [&] {
                candidate = std::move(ahead);
                ++candidateNumber;
                ahead = makeFrame();
                haveAhead = nextFrame(ahead.get());
            };
            while (haveAhead && frameTime(ahead.get()) <= limit)
                takeAhead();
            if (!candidate && i == 0 && haveAhead) // the first frame stands for early times
                takeAhead();
            if (candidate && candidateNumber != heldNumber) {
                held = toImage(candidate.get(), target);
                heldNumber = candidateNumber;
            }
            if (held.isNull())
                continue;
            if (!onFrame(held, ti))
                break;
        }
        return true;
    }

private:
    // A frame's presentation time in stream units; a frame without one
    // counts as the start.
    int64_t framePts(const AVFrame* frame) const
    {
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = frame->pts;
        return pts == AV_NOPTS_VALUE ? m_startOffset : pts;
    }

    double frameTime(const AVFrame* frame) const
    {
        return double(framePts(frame) - m_startOffset) * av_q2d(m_stream->time_base);
    }

    int64_t streamTime(double seconds) const
    {
        return static_cast<int64_t>(std::floor(seconds / av_q2d(m_stream->time_base))) + m_startOffset;
    }

    // The demuxer's index entry of the key frame at or before `seconds`, or
    // -1 when the file has no index.
    int keyFrameIndex(double seconds) const
    {
        return av_index_search_timestamp(m_stream, streamTime(seconds), AVSEEK_FLAG_BACKWARD);
    }

    bool seekTo(double seconds)
    {
        m_positioned = false;
        m_shown.reset();
        m_ahead.reset();
        m_maxSentPts = AV_NOPTS_VALUE;
        m_deadline.restart();
        const auto ts = static_cast<int64_t>(seconds / av_q2d(m_stream->time_base)) + m_startOffset;
        if (av_seek_frame(m_input.get(), m_stream->index, ts, AVSEEK_FLAG_BACKWARD) < 0
            && av_seek_frame(
                   m_input.get(), m_stream->index, m_startOffset, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY)
                < 0)
            return false;
        avcodec_flush_buffers(m_decoder.get());
        m_drained = false;
        return true;
    }

    // Seeks so that the first frame decoded (put in `*first`; null when
    // there is none) is shown at `seconds` or before, or is the video's
    // first. The demuxer seeks to the key frame whose decoding time is at or
    // before the time asked for, and a key frame's picture may come later
    // than its decoding time: by the frames reordered around it, and by far
    // more in a file whose frames are far apart in places (recorders that
    // leave out a still screen's frames), where the key frame after a gap
    // may be decoded within the gap. From there the picture shown before it
    // could not be had; so the seek goes further back until the first frame
    // is early enough.
    bool seekBefore(double seconds, FramePtr* first)
    {
        double at = seconds;
        for (double back = 1.0;; back *= 2) {
            if (!seekTo(at))
                return false;
            FramePtr frame = makeFrame();
            if (!nextFrame(frame.get())) {
                first->reset();
                return true;
            }
            if (at <= 0 || frameTime(frame.get()) <= seconds + kTimeSlackSeconds) {
                *first = std::move(frame);
                return true;
            }
            at = std::max(0.0, seconds - back);
        }
    }

    // The next decoded frame in presentation order; false at the end or on
    // an error.
    bool nextFrame(AVFrame* frame)
    {
        PacketPtr packet = makePacket();
        for (;;) {
            const int received = avcodec_receive_frame(m_decoder.get(), frame);
            if (received == 0)
                return true;
            if (received != AVERROR(EAGAIN) || m_drained)
                return false;
            m_deadline.restart();
            const int read = av_read_frame(m_input.get(), packet.get());
            if (read < 0) {
                avcodec_send_packet(m_decoder.get(), nullptr); // drain
                m_drained = true;
                continue;
            }
            if (packet->stream_index == m_stream->index) {
                m_decoder->skip_frame = skippable(packet.get()) ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
                if (packet->pts != AV_NOPTS_VALUE)
                    m_maxSentPts
                        = m_maxSentPts == AV_NOPTS_VALUE ? packet->pts : std::max(m_maxSentPts, packet->pts);
                const int sent = avcodec_send_packet(m_decoder.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                    av_packet_unref(packet.get());
                    return false;
                }
            }
            av_packet_unref(packet.get());
        }
    }

    // True when the packet holds a frame that frameAt() will never show:
    // one before a frame already sent that is itself not after the wanted
    // time. Such a frame that no other frame refers to need not be decoded
    // at all.
    bool skippable(const AVPacket* packet) const
    {
        return m_skipBeforePts != AV_NOPTS_VALUE && packet->pts != AV_NOPTS_VALUE
            && m_maxSentPts != AV_NOPTS_VALUE && packet->pts < m_maxSentPts
            && m_maxSentPts <= m_skipBeforePts;
    }

    // Converts a decoded frame to an upright picture of `target` size in
    // `format` (RGB32 or ARGB32 premultiplied: both are the bytes the
    // scaler writes, with opaque alpha).
    QImage toImage(const AVFrame* frame, const QSize& target, QImage::Format format = QImage::Format_RGB32)
    {
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxDimension
            || frame->height > kMaxDimension || qint64(frame->width) * frame->height > kMaxPixels)
            return {};
        const bool quarter = m_rotation == 90 || m_rotation == 270;
        const QSize stored = quarter ? target.transposed() : target;
        m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame->width, frame->height,
            static_cast<AVPixelFormat>(frame->format), stored.width(), stored.height(), AV_PIX_FMT_BGRA,
            SWS_BICUBIC, nullptr, nullptr, nullptr));
        if (!m_scaler)
            return {};
        followColourTags(frame);
        // Written in whole 16-pixel steps: rows of exactly width * 4 bytes
        // would see the last one overrun for other widths (600, 1000, ...).
        QImage image = scalerImage(stored, format);
        if (image.isNull())
            return {};
        uint8_t* planes[4] = { image.bits(), nullptr, nullptr, nullptr };
        int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
        if (sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
            return {};
        if (m_rotation != 0)
            image = image.transformed(QTransform().rotate(m_rotation));
        return image.convertToFormat(format);
    }

    // The scaler turns the frame's YUV into RGB with the matrix and range
    // the file is tagged with (an HD camera's or an older recording's
    // BT.709), not always with its default BT.601.
    void followColourTags(const AVFrame* frame)
    {
        int* inverse = nullptr;
        int* table = nullptr;
        int srcRange = 0;
        int dstRange = 0;
        int brightness = 0;
        int contrast = 0;
        int saturation = 0;
        if (sws_getColorspaceDetails(
                m_scaler.get(), &inverse, &srcRange, &table, &dstRange, &brightness, &contrast, &saturation)
            < 0)
            return; // not a YUV source: nothing to choose
        // Unknown or unspecified matrices get swscale's default (BT.601); a
        // "J" pixel format is full range whatever the tag says.
        const int* coefficients = sws_getCoefficients(frame->colorspace);
        const auto format = static_cast<AVPixelFormat>(frame->format);
        const bool jFormat = format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P
            || format == AV_PIX_FMT_YUVJ444P || format == AV_PIX_FMT_YUVJ440P
            || format == AV_PIX_FMT_YUVJ411P;
        const int range = frame->color_range == AVCOL_RANGE_JPEG || jFormat ? 1 : 0;
        if (range == srcRange && std::equal(coefficients, coefficients + 4, inverse))
            return; // as set before (a cached scaler keeps its details)
        sws_setColorspaceDetails(
            m_scaler.get(), coefficients, range, table, dstRange, brightness, contrast, saturation);
    }

    Deadline m_deadline;
    InputPtr m_input;
    AVStream* m_stream = nullptr;
    CodecPtr m_decoder;
    SwsPtr m_scaler;
    VideoInfo m_info;
    int m_rotation = 0; // clockwise degrees to turn stored frames upright
    int64_t m_startOffset = 0;
    bool m_drained = false;

    // Where frameAt() left the decoder: the frame it showed, the first one
    // after it (already decoded), and the key frame that decoding began at.
    bool m_positioned = false;
    FramePtr m_shown;
    FramePtr m_ahead;
    int m_shownKey = -1;
    // The newest presentation time sent to the decoder since the last seek,
    // and the wanted time while frameAt() decodes (frames up to it may be
    // skipped as above).
    int64_t m_maxSentPts = AV_NOPTS_VALUE;
    int64_t m_skipBeforePts = AV_NOPTS_VALUE;
    // The last picture frameAt() made, to give again for the same frame.
    QImage m_shownImage;
    int64_t m_shownImagePts = AV_NOPTS_VALUE;
    QSize m_shownImageTarget;
};

} // namespace

namespace {

std::unique_ptr<IVideoReader> openReader(
    const QString& path, QString* error, bool recordingOnly, int decoderThreads = 0)
{
    auto reader = std::make_unique<FfmpegVideoReader>();
    QString reason;
    if (!reader->open(path, &reason, recordingOnly, decoderThreads)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return reader;
}

} // namespace

std::unique_ptr<IVideoReader> backends::makeVideoReader(
    const QString& path, QString* error, int decoderThreads)
{
    return openReader(path, error, false, decoderThreads);
}

std::unique_ptr<IVideoReader> backends::makeRecordingVideoReader(const QString& path, QString* error)
{
    return openReader(path, error, true);
}

} // namespace kivrel::platform
