#include "platform/linux/media/FfmpegAudioTrack.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kivrel::platform::ffmpeg {

int AudioTrackReader::countTracks(const QString& path)
{
    Deadline deadline;
    InputPtr input = openInput(path, deadline, nullptr);
    if (!input)
        return -1;
    int count = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            ++count;
    }
    return count;
}

bool AudioTrackReader::open(const QString& path, int track, double fromSeconds, QString* error)
{
    m_input = openInput(path, m_deadline, error);
    if (!m_input)
        return false;
    int seen = 0;
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        AVStream* stream = m_input->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (seen++ == track) {
            m_stream = stream;
            break;
        }
    }
    if (!m_stream) {
        if (error)
            *error = QStringLiteral("no such audio track");
        return false;
    }
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        if (m_input->streams[i] != m_stream)
            m_input->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVCodec* codec = avcodec_find_decoder(m_stream->codecpar->codec_id);
    if (!codec) {
        if (error)
            *error = QStringLiteral("no audio decoder");
        return false;
    }
    m_decoder.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(m_decoder.get(), m_stream->codecpar);
    m_decoder->pkt_timebase = m_stream->time_base;
    const int opened = avcodec_open2(m_decoder.get(), codec, nullptr);
    if (opened < 0) {
        if (error)
            *error = errorText(opened);
        return false;
    }
    m_from = std::max(fromSeconds, 0.0);
    if (m_from > 0) {
        const auto ts = static_cast<int64_t>(m_from / av_q2d(m_stream->time_base));
        av_seek_frame(m_input.get(), m_stream->index, ts, AVSEEK_FLAG_BACKWARD);
    }
    return true;
}

bool AudioTrackReader::decodeMore()
{
    FramePtr frame = makeFrame();
    PacketPtr packet = makePacket();
    for (;;) {
        const int received = avcodec_receive_frame(m_decoder.get(), frame.get());
        if (received == 0)
            break;
        if (received != AVERROR(EAGAIN) || m_drained)
            return false;
        m_deadline.restart();
        const int read = av_read_frame(m_input.get(), packet.get());
        if (read < 0) {
            avcodec_send_packet(m_decoder.get(), nullptr);
            m_drained = true;
            continue;
        }
        if (packet->stream_index == m_stream->index)
            avcodec_send_packet(m_decoder.get(), packet.get());
        av_packet_unref(packet.get());
    }

    if (!m_resampler) {
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, 2);
        AVChannelLayout inLayout;
        if (frame->ch_layout.nb_channels > 0)
            av_channel_layout_copy(&inLayout, &frame->ch_layout);
        else
            av_channel_layout_default(&inLayout, std::max(1, m_decoder->ch_layout.nb_channels));
        SwrContext* raw = nullptr;
        if (swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_S16, kAudioRate, &inLayout,
                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr)
                < 0
            || swr_init(raw) < 0) {
            swr_free(&raw);
            av_channel_layout_uninit(&inLayout);
            return false;
        }
        av_channel_layout_uninit(&inLayout);
        m_resampler.reset(raw);
    }
    if (m_firstFrame) {
        m_firstFrame = false;
        // Drop what lies before the start position.
        if (frame->pts != AV_NOPTS_VALUE) {
            const double frameStart = double(frame->pts) * av_q2d(m_stream->time_base);
            m_skipFrames = std::max<int64_t>(0, std::llround((m_from - frameStart) * kAudioRate));
        }
    }
    const int capacity = swr_get_out_samples(m_resampler.get(), frame->nb_samples);
    if (capacity <= 0)
        return true;
    std::vector<int16_t> converted(static_cast<size_t>(capacity) * 2);
    uint8_t* outPlanes[1] = { reinterpret_cast<uint8_t*>(converted.data()) };
    const int produced = swr_convert(m_resampler.get(), outPlanes, capacity,
        const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (produced < 0)
        return false;
    int64_t begin = std::min<int64_t>(m_skipFrames, produced);
    m_skipFrames -= begin;
    if (m_pendingOffset >= m_pending.size()) {
        m_pending.clear();
        m_pendingOffset = 0;
    }
    m_pending.insert(m_pending.end(), converted.begin() + begin * 2, converted.begin() + produced * 2);
    return true;
}

int AudioTrackReader::read(int16_t* out, int frames)
{
    if (!m_decoder)
        return 0;
    int done = 0;
    while (done < frames) {
        const size_t available = (m_pending.size() - m_pendingOffset) / 2;
        if (available == 0) {
            if (m_finished || !decodeMore()) {
                m_finished = true;
                break;
            }
            continue;
        }
        const int take = std::min<int>(frames - done, static_cast<int>(available));
        std::memcpy(out + done * 2, m_pending.data() + m_pendingOffset, size_t(take) * 2 * sizeof(int16_t));
        m_pendingOffset += size_t(take) * 2;
        done += take;
    }
    return done;
}

} // namespace kivrel::platform::ffmpeg
