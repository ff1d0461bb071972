#include "platform/VideoWriter.h"

#include "config/AtomicFile.h"
#include "platform/linux/Backends.h"

#include "platform/linux/media/FfmpegAudioTrack.h"
#include "platform/linux/media/FfmpegCommon.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kivrel::platform {
namespace {

using namespace ffmpeg;

// The audio of the output: the chosen ranges of the source laid end to end,
// the audible tracks of each range mixed, encoded to AAC on a thread of its
// own while the frames are encoded. Shared with that thread, which may
// outlive a writer that gave up waiting for it.
struct AudioPass {
    QString source;
    QList<int> tracks; // used source tracks
    QList<std::pair<double, double>> ranges; // non-empty ranges only
    QList<QList<int>> audible; // per range, the audible tracks
    double volume = 1.0;
    CodecPtr encoder; // owned by the thread while it runs
    AVRational streamTimeBase { 1, kAudioRate };
    int streamIndex = -1;

    std::mutex mutex;
    std::condition_variable doneChanged;
    std::deque<PacketPtr> packets;
    bool done = false;
    std::atomic<bool> cancelled { false };

    void run();
    void push(AVPacket* packet)
    {
        PacketPtr copy = makePacket();
        av_packet_move_ref(copy.get(), packet);
        av_packet_rescale_ts(copy.get(), encoder->time_base, streamTimeBase);
        copy->stream_index = streamIndex;
        std::lock_guard lock(mutex);
        packets.push_back(std::move(copy));
    }
    void finish()
    {
        std::lock_guard lock(mutex);
        done = true;
        doneChanged.notify_all();
    }
};

void AudioPass::run()
{
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    FramePtr frame = makeFrame();
    frame->nb_samples = frameSize;
    frame->format = encoder->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
    frame->sample_rate = kAudioRate;
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        finish();
        return;
    }
    PacketPtr packet = makePacket();
    int64_t samplesOut = 0;
    int filled = 0;

    const auto drain = [&] {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0)
            push(packet.get());
    };
    const auto sendFrame = [&](bool last) {
        if (filled == 0 && !last)
            return;
        if (filled > 0) {
            frame->nb_samples = filled;
            frame->pts = samplesOut;
            samplesOut += filled;
            if (avcodec_send_frame(encoder.get(), frame.get()) >= 0)
                drain();
            av_frame_make_writable(frame.get());
            frame->nb_samples = frameSize;
            filled = 0;
        }
        if (last) {
            avcodec_send_frame(encoder.get(), nullptr);
            drain();
        }
    };

    std::vector<int16_t> chunk(static_cast<size_t>(frameSize) * 2);
    std::vector<int32_t> mix(static_cast<size_t>(frameSize) * 2);
    for (qsizetype r = 0; r < ranges.size() && !cancelled; ++r) {
        const auto [start, end] = ranges[r];
        std::vector<std::unique_ptr<AudioTrackReader>> readers;
        for (const int track : audible[r]) {
            auto reader = std::make_unique<AudioTrackReader>();
            if (reader->open(source, track, start, nullptr))
                readers.push_back(std::move(reader));
        }
        int64_t remaining = std::llround((end - start) * kAudioRate);
        while (remaining > 0 && !cancelled) {
            const int want = static_cast<int>(std::min<int64_t>(frameSize - filled, remaining));
            std::fill(mix.begin(), mix.begin() + want * 2, 0);
            for (const auto& reader : readers) {
                const int got = reader->read(chunk.data(), want);
                for (int i = 0; i < got * 2; ++i)
                    mix[size_t(i)] += chunk[size_t(i)];
            }
            auto* left = reinterpret_cast<float*>(frame->data[0]);
            auto* right = reinterpret_cast<float*>(frame->data[1]);
            for (int i = 0; i < want; ++i) {
                const auto scaled = [&](int32_t v) {
                    const double s = std::clamp(v * volume, -32768.0, 32767.0);
                    return static_cast<float>(std::trunc(s) / 32768.0);
                };
                left[filled + i] = scaled(mix[size_t(i) * 2]);
                right[filled + i] = scaled(mix[size_t(i) * 2 + 1]);
            }
            filled += want;
            remaining -= want;
            if (filled == frameSize)
                sendFrame(false);
        }
    }
    sendFrame(true);
    finish();
}

class FfmpegVideoWriter final : public IVideoWriter {
public:
    ~FfmpegVideoWriter() override { cancel(); }

    bool open(const VideoWriterOptions& options, QString* error) override
    {
        if (m_output || m_finished) {
            if (error)
                *error = QStringLiteral("writer already used");
            return false;
        }
        m_options = options;
        m_width = options.size.width() & ~1;
        m_height = options.size.height() & ~1;
        if (m_width < 16 || m_height < 16 || m_width > kMaxDimension || m_height > kMaxDimension) {
            if (error)
                *error = QStringLiteral("invalid output size");
            return false;
        }
        m_temporary = exportTemporaryPathFor(options.path);
        QFile::remove(m_temporary);
        m_output = createMp4Output(m_temporary, error);
        if (!m_output)
            return false;
        const bool globalHeader = m_output->oformat->flags & AVFMT_GLOBALHEADER;
        m_video = openH264Encoder(m_width, m_height, options.fps,
            exportQuality(m_width, m_height, options.fps, options.bitRate), globalHeader, error);
        if (!m_video) {
            abandon();
            return false;
        }
        m_videoStream = avformat_new_stream(m_output.get(), nullptr);
        avcodec_parameters_from_context(m_videoStream->codecpar, m_video.get());
        m_videoStream->time_base = m_video->time_base;
        m_videoStream->avg_frame_rate = m_video->framerate;

        prepareAudio(globalHeader);

        const int written = avformat_write_header(m_output.get(), nullptr);
        if (written < 0) {
            if (error)
                *error = errorText(written);
            abandon();
            return false;
        }
        if (!prepareScaler()) {
            if (error)
                *error = QStringLiteral("no colour converter");
            abandon();
            return false;
        }
        if (m_audio) {
            m_audio->streamTimeBase = m_output->streams[m_audio->streamIndex]->time_base;
            std::thread([pass = m_audio] { pass->run(); }).detach();
        }
        m_started = true;
        return true;
    }

    bool appendFrame(const QImage& image, double seconds) override
    {
        if (!m_started || m_failed || image.isNull())
            return false;
        QImage picture = image;
        if (picture.size() != QSize(m_width, m_height))
            picture = picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (picture.format() != QImage::Format_RGB32
            && picture.format() != QImage::Format_ARGB32_Premultiplied)
            picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);

        FramePtr source = makeFrame();
        source->format = AV_PIX_FMT_BGRA;
        source->width = m_width;
        source->height = m_height;
        source->data[0] = const_cast<uint8_t*>(picture.constBits());
        source->linesize[0] = static_cast<int>(picture.bytesPerLine());
        // The conversion refers to the picture's pixels instead of copying
        // them into a new buffer first (what it does with pixels it cannot
        // reference); the QImage outlives the call. One YUV picture serves
        // every frame: the encoder copies what it keeps.
        source->buf[0] = av_buffer_create(
            source->data[0], size_t(picture.sizeInBytes()), [](void*, uint8_t*) {}, nullptr,
            AV_BUFFER_FLAG_READONLY);
        if (!source->buf[0])
            return fail();
        if (!m_yuv) {
            m_yuv = makeFrame();
            m_yuv->format = AV_PIX_FMT_YUV420P;
            m_yuv->width = m_width;
            m_yuv->height = m_height;
            if (av_frame_get_buffer(m_yuv.get(), 0) < 0)
                return fail();
        } else if (av_frame_make_writable(m_yuv.get()) < 0) {
            return fail();
        }
        AVFrame* yuv = m_yuv.get();
        if (sws_scale_frame(m_scaler.get(), yuv, source.get()) < 0)
            return fail();
        int64_t pts = std::llround(seconds * 90000.0);
        if (pts <= m_lastPts)
            pts = m_lastPts + 1;
        m_lastPts = pts;
        yuv->pts = pts;
        if (avcodec_send_frame(m_video.get(), yuv) < 0)
            return fail();
        if (!writeVideoPackets())
            return fail();
        return writeAudioPackets(false) || fail();
    }

    bool finish(QString* error) override
    {
        if (!m_started)
            return false;
        m_started = false;
        m_finished = true;
        bool ok = !m_failed;
        if (ok) {
            avcodec_send_frame(m_video.get(), nullptr);
            ok = writeVideoPackets();
        }
        if (ok && m_audio)
            ok = writeAudioPackets(true);
        if (ok) {
            const int trailer = av_write_trailer(m_output.get());
            ok = trailer >= 0;
            if (!ok && error)
                *error = writeErrorText(trailer, m_options.path);
        } else if (error) {
            *error = failure();
            if (error->isEmpty())
                *error = QStringLiteral("writing the video failed");
        }
        stopAudio();
        m_output.reset(); // closes the file
        if (!ok) {
            QFile::remove(m_temporary);
            return false;
        }
        return commitTemporary(m_temporary, m_options.path, error);
    }

    QString failure() const override
    {
        return m_writeError == 0 ? QString() : writeErrorText(m_writeError, m_options.path);
    }

    void cancel() override
    {
        if (!m_started && !m_output)
            return;
        m_started = false;
        abandon();
    }

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    void abandon()
    {
        stopAudio();
        m_output.reset();
        QFile::remove(m_temporary);
    }

    void stopAudio()
    {
        if (!m_audio)
            return;
        m_audio->cancelled = true;
        m_audio.reset(); // the thread keeps its own reference
    }

    bool prepareScaler()
    {
        SwsContext* raw = sws_alloc_context();
        if (!raw)
            return false;
        av_opt_set_int(raw, "srcw", m_width, 0);
        av_opt_set_int(raw, "srch", m_height, 0);
        av_opt_set_int(raw, "src_format", AV_PIX_FMT_BGRA, 0);
        av_opt_set_int(raw, "dstw", m_width, 0);
        av_opt_set_int(raw, "dsth", m_height, 0);
        av_opt_set_int(raw, "dst_format", AV_PIX_FMT_YUV420P, 0);
        av_opt_set_int(raw, "sws_flags", SWS_BILINEAR, 0);
        av_opt_set_int(raw, "threads", std::clamp(QThread::idealThreadCount(), 1, 4), 0);
        if (sws_init_context(raw, nullptr, nullptr) < 0) {
            sws_freeContext(raw);
            return false;
        }
        m_scaler.reset(raw);
        return true;
    }

    // Chooses the audio of the output; a source that cannot give any leaves
    // the file without audio.
    void prepareAudio(bool globalHeader)
    {
        if (m_options.audioSource.isEmpty() || m_options.audioRanges.isEmpty())
            return;
        const int available = AudioTrackReader::countTracks(m_options.audioSource);
        if (available <= 0)
            return;
        const bool perRange = !m_options.rangeTracks.isEmpty()
            && m_options.rangeTracks.size() == m_options.audioRanges.size();
        auto pass = std::make_shared<AudioPass>();
        pass->source = m_options.audioSource;
        pass->volume = std::max(0.0, m_options.audioVolume);
        for (int i = 0; i < available; ++i) {
            bool used = false;
            if (perRange) {
                for (const QList<int>& entry : std::as_const(m_options.rangeTracks))
                    used = used || entry.contains(i);
            } else {
                used = m_options.audioTracks.isEmpty() || m_options.audioTracks.contains(i);
            }
            if (used)
                pass->tracks.append(i);
        }
        for (qsizetype r = 0; r < m_options.audioRanges.size(); ++r) {
            const auto range = m_options.audioRanges[r];
            if (!(range.first < range.second))
                continue;
            QList<int> audible;
            for (const int track : std::as_const(pass->tracks)) {
                const bool on = perRange
                    ? m_options.rangeTracks[r].contains(track)
                    : m_options.audioTracks.isEmpty() || m_options.audioTracks.contains(track);
                if (on)
                    audible.append(track);
            }
            pass->ranges.append(range);
            pass->audible.append(audible);
        }
        if (pass->tracks.isEmpty() || pass->ranges.isEmpty())
            return;
        pass->encoder = openAacEncoder(globalHeader, nullptr);
        if (!pass->encoder)
            return;
        AVStream* stream = avformat_new_stream(m_output.get(), nullptr);
        if (!stream)
            return;
        avcodec_parameters_from_context(stream->codecpar, pass->encoder.get());
        stream->time_base = pass->encoder->time_base;
        pass->streamIndex = stream->index;
        m_audio = std::move(pass);
    }

    bool writeVideoPackets()
    {
        PacketPtr packet = makePacket();
        for (;;) {
            const int received = avcodec_receive_packet(m_video.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            // Every frame lasts one frame interval; without a duration the
            // last frame would fall outside the file's edit list.
            if (packet->duration <= 0)
                packet->duration = av_rescale_q(1, av_inv_q(m_video->framerate), m_video->time_base);
            av_packet_rescale_ts(packet.get(), m_video->time_base, m_videoStream->time_base);
            packet->stream_index = m_videoStream->index;
            if (!writePacket(packet.get()))
                return false;
        }
    }

    // Hands one packet to the muxer; a failed write is remembered for
    // failure().
    bool writePacket(AVPacket* packet)
    {
        const int written = av_interleaved_write_frame(m_output.get(), packet);
        if (written >= 0)
            return true;
        if (m_writeError == 0)
            m_writeError = written;
        return false;
    }

    // Hands the audio packets made so far to the muxer; at the end waits,
    // at most two minutes, for the audio pass to complete.
    bool writeAudioPackets(bool untilDone)
    {
        if (!m_audio)
            return true;
        std::deque<PacketPtr> ready;
        {
            std::unique_lock lock(m_audio->mutex);
            if (untilDone && !m_audio->doneChanged.wait_for(lock, std::chrono::seconds(120), [&] {
                    return m_audio->done;
                }))
                m_audio->cancelled = true; // the file keeps the audio made so far
            ready.swap(m_audio->packets);
        }
        for (PacketPtr& packet : ready) {
            if (!writePacket(packet.get()))
                return false;
        }
        return true;
    }

    VideoWriterOptions m_options;
    int m_width = 0;
    int m_height = 0;
    QString m_temporary;
    OutputPtr m_output;
    CodecPtr m_video;
    AVStream* m_videoStream = nullptr;
    SwsPtr m_scaler;
    FramePtr m_yuv;
    std::shared_ptr<AudioPass> m_audio;
    int64_t m_lastPts = -1;
    bool m_started = false;
    bool m_failed = false;
    bool m_finished = false;
    int m_writeError = 0; // the first failed write's code
};

} // namespace

std::unique_ptr<IVideoWriter> backends::makeVideoWriter()
{
    return std::make_unique<FfmpegVideoWriter>();
}

} // namespace kivrel::platform
