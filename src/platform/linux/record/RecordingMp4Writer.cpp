#include "platform/linux/record/RecordingMp4Writer.h"

#include "config/AtomicFile.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QFile>

#include <algorithm>
#include <cmath>

namespace kivrel::platform {

using namespace ffmpeg;

namespace {
// Longest look at a file kept after a failure.
constexpr qint64 kKeepProbeMs = 5000;
} // namespace

qint64 recordingBitRate(int width, int height, int fps)
{
    const double rate = double(fps) * double(width) * double(height) * 0.09;
    return static_cast<qint64>(std::clamp(std::floor(rate), 2000000.0, 40000000.0));
}

ffmpeg::H264Quality recordingQuality(const QSize& size, qint64 bitRate)
{
    H264Quality quality;
    quality.maxBitRate = bitRate;
    quality.bufferSeconds = 2;
    // About the quality of libx264's defaults ("medium" at CRF 23, what
    // ffmpeg records with), as SSIM to the grabbed frames of a desktop at
    // work tells, at less of its processor time: "veryfast" with the
    // sub-pixel motion refinement of "faster" (subme 4 instead of 2) up to
    // 2560 x 1600. On bench_record_cost's 1080p desktop that refinement
    // gives the SSIM of ffmpeg's file with one of 5 to 6 % fewer bytes, for
    // a little more encoder time, while the rest of "faster" (trellis, more
    // partitions, a longer look-ahead) costs nearly what "medium" does.
    // Larger screens must stay fast enough for real time on four cores:
    // "superfast", which is about twice as fast and still High profile. At
    // 4K "veryfast" kept up with about two frames of three there (94 and
    // 136 of 300 dropped in two runs of bench_record_cost on four cores);
    // "superfast" keeps up (the few frames it drops, 0 to 7 of 300, go while
    // the encoder comes up to speed).
    const qint64 pixels = qint64(size.width()) * size.height();
    const bool huge = pixels > qint64(3840) * 2160;
    const bool large = pixels > qint64(2560) * 1600;
    quality.preset = huge || large ? "superfast" : "veryfast";
    quality.subpixelRefinement = huge || large ? 0 : 4;
    // With key frames only where the screen changed (see writeVideo), a
    // busy 1080p desktop matched ffmpeg's SSIM at CRF 19 (1.13 to 1.15
    // times its size with a key frame every 250 frames, on six runs of
    // bench_record_cost); beyond 4K, CRF 20 (its finer pixels hide more).
    // At 4K "superfast" at CRF 23 gives 0.99 to 1.10 times ffmpeg's default
    // file at a higher SSIM (a kept grab and a run of bench_record_cost;
    // CRF 19 gave 1.29 times at far more than ffmpeg's SSIM).
    quality.crf = huge ? 20 : large ? 23 : 22;
    // The encoder holds few frames back: a frame left out (see writeVideo)
    // moves none of them on, so what it holds stands for ever more of the
    // recording while the screen is still, and a kill loses it. Up to
    // 2560 x 1600 its threads share each frame in slices and it looks no
    // frame ahead (one frame held; without the macroblock tree CRF 22 gives
    // about CRF 19's SSIM with it: on a kept 1080p grab of
    // bench_record_cost 1.83 MB at 0.999231 against ffmpeg's default 1.66 MB
    // at 0.999130, for less processor time than frame threads); above it,
    // where slices made the same 4K grab 9 % larger, six threads at most
    // take a frame each (six frames held) and "superfast" looks no frame
    // ahead anyway.
    quality.lookahead = 0;
    if (huge || large)
        quality.maxThreads = 6;
    else
        quality.slicedThreads = true;
    if (large && !huge) {
        // A page scrolled on a 4K screen moves further than the presets'
        // small searches (16 pixels at most) reach from their predictors, and the
        // blocks that miss are coded afresh. The uneven multi-hexagon
        // search finds them; with trellis quantisation, and the preset's
        // own coarser sub-pixel search, a 4K desktop at work came out at
        // 0.83 to 0.98 times ffmpeg's default file at its SSIM with
        // "veryfast" (five grabs of bench_record_cost at CRF 20) for about a
        // quarter less of the encoder's processor time than subme 4 with
        // the hexagon search; on a kept grab, trellis alone saves 7 % of the
        // file, the two together 26 %.
        quality.motionSearch = "umh";
        quality.trellis = 1;
    }
    // Three reference frames instead of the preset's one: a desktop shows
    // again what it showed a frame or two before (a caret, a menu, a
    // window dragged back). On a 10 s 1080p desktop at work the file is 9 %
    // smaller at a slightly higher SSIM for about the same processor time.
    quality.referenceFrames = 3;
    // No B frames: the frames of a still screen are left out (see
    // writeVideo), up to a second apart, and a B frame's reordering then
    // puts a frame's decoding time seconds before the picture it shows, so
    // the file's length as its track tells it (decoding times) misses the
    // presentation's by as much, and a reader seeking by decoding time lands
    // on a later key frame. Without them every frame decodes at its own
    // time, the encoder holds fewer frames back (less is lost to a kill),
    // and it costs less processor time; the file is 1 to 12 % larger at
    // about the same SSIM (bench_record_cost's grabs at 4K and 1080p; the
    // CRF figures above are without them).
    quality.bFrames = 0;
    return quality;
}

RecordingMp4Writer::~RecordingMp4Writer()
{
    if (m_output && !m_closed)
        discard();
}

bool RecordingMp4Writer::open(const QString& path, const QSize& size, int fps, qint64 bitRate, QString* error)
{
    m_path = path;
    m_temporary = temporaryPathFor(path);
    m_output = createMp4Output(m_temporary, error);
    if (!m_output)
        return false;
    m_keyInterval = std::max(1, 2 * fps);
    m_frameTicks = std::max<qint64>(1, std::llround(90000.0 / std::max(1, fps)));
    ffmpeg::H264Quality quality = recordingQuality(size, bitRate);
    quality.maxKeyInterval = std::max(1, kMaxStillKeySeconds * fps);
    m_video = openH264Encoder(size.width(), size.height(), fps, quality, true, error);
    if (!m_video) {
        discard();
        return false;
    }
    m_videoStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_videoStream || avcodec_parameters_from_context(m_videoStream->codecpar, m_video.get()) < 0) {
        if (error)
            *error = QStringLiteral("cannot add video input");
        discard();
        return false;
    }
    m_videoStream->time_base = m_video->time_base;
    m_videoStream->avg_frame_rate = m_video->framerate;
    m_packet = makePacket();
    m_audioFrame = makeFrame();
    return true;
}

int RecordingMp4Writer::addAudioTrack(qint64 bitRate, const QString& name, QString* error)
{
    if (!m_output || m_begun)
        return -1;
    AudioTrack track;
    track.encoder = openAacEncoder(true, error, bitRate);
    if (!track.encoder)
        return -1;
    track.stream = avformat_new_stream(m_output.get(), nullptr);
    if (!track.stream || avcodec_parameters_from_context(track.stream->codecpar, track.encoder.get()) < 0) {
        if (error)
            *error = QStringLiteral("cannot add audio input");
        return -1;
    }
    track.stream->time_base = track.encoder->time_base;
    if (!name.isEmpty()) {
        // MP4 keeps the name twice: as the track's user data ("title") and
        // in its handler box, which most players show.
        const QByteArray text = name.toUtf8();
        av_dict_set(&track.stream->metadata, "title", text.constData(), 0);
        av_dict_set(&track.stream->metadata, "handler_name", text.constData(), 0);
    }
    m_audio.push_back(std::move(track));
    return static_cast<int>(m_audio.size()) - 1;
}

bool RecordingMp4Writer::begin(QString* error)
{
    if (!m_output || m_begun)
        return false;
    AVDictionary* options = nullptr;
    // A fragment at least every second (and at every key frame), each
    // complete on disk once written. The index at the front is written with
    // the first fragment, so it can carry the edit list that starts the
    // video at zero despite the encoder's frame reordering.
    av_dict_set(&options, "movflags", "frag_keyframe+delay_moov+default_base_moof", 0);
    av_dict_set(&options, "frag_duration", "1000000", 0);
    av_dict_set(&options, "flush_packets", "1", 0);
    const int result = avformat_write_header(m_output.get(), &options);
    av_dict_free(&options);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return false;
    }
    m_begun = true;
    return true;
}

bool RecordingMp4Writer::drain(AVCodecContext* encoder, AVStream* stream, QString* error)
{
    for (;;) {
        const int result = avcodec_receive_packet(encoder, m_packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            if (error)
                *error = errorText(result);
            return false;
        }
        // A frame lasts until the next one; the last one of the file (or of
        // a fragment written before the next frame came) for one frame's
        // time, not for as long as the gap before it, which a still screen
        // makes up to a second.
        if (encoder == m_video.get()) {
            if (m_packet->duration <= 0)
                m_packet->duration = m_frameTicks;
            // Without B frames packets come in the frames' order.
            if (!m_heldPts.empty())
                m_heldPts.pop_front();
        }
        av_packet_rescale_ts(m_packet.get(), encoder->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // Written at once, not held for interleaving: each fragment keeps
        // its tracks apart anyway, and a packet held back is a packet a
        // killed process loses.
        const int written = av_write_frame(m_output.get(), m_packet.get());
        if (written < 0) {
            if (error)
                *error = errorText(written);
            return false;
        }
    }
}

bool RecordingMp4Writer::writeVideo(AVFrame* frame, double ptsMs, QString* error, bool repeat)
{
    if (!m_begun)
        return false;
    const qint64 pts = std::llround(ptsMs * 90.0);
    if (pts <= m_lastVideoPts)
        return true; // a frame at the same instant adds nothing
    m_lastVideoPts = pts;
    ++m_framesShown;
    // A repeat is one of the picture last taken only when it is that
    // picture: the frame before it may never have come here (the queue was
    // full, or it fell into a pause), and the file then shows an older one.
    const bool samePicture = repeat && m_lastPicture && frame->buf[0] && m_lastPicture->buf[0]
        && frame->buf[0]->data == m_lastPicture->buf[0]->data;
    // The encoder holds frames back (its look-ahead, its threads), by count:
    // a frame left out moves none of them on, and a kill loses what it holds.
    // Once the oldest it holds is kMaxHeldMs old, a repeat is coded all the
    // same to move it on.
    const bool heldLong = !m_heldPts.empty() && pts - m_heldPts.front() >= std::llround(kMaxHeldMs * 90.0);
    if (samePicture && !heldLong && m_lastCodedPts >= 0
        && pts - m_lastCodedPts < std::llround(kMaxUncodedMs * 90.0)) {
        // The picture the file shows already. Coding it again would cost
        // the encoder about a quarter of a changed frame (at 4K, 24 against
        // 92 ms of processor time) for a few bytes of nothing.
        m_heldRepeatPts = pts;
        return true;
    }
    m_heldRepeatPts = -1;
    // Kept (a reference, not a copy) to know its repeats, and to code the
    // last of them at the end.
    m_lastPicture.reset(av_frame_clone(frame));
    if (!m_lastPicture) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    return encodeVideo(frame, pts, error, samePicture);
}

bool RecordingMp4Writer::encodeVideo(AVFrame* frame, qint64 pts, QString* error, bool repeat)
{
    frame->pts = pts;
    // The encoder places its own key frames too (a new scene, the longest
    // stretch); these are the ones a changing screen needs.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    if (!repeat) {
        if (m_changedSinceKey < 0 || m_changedSinceKey >= m_keyInterval)
            frame->pict_type = AV_PICTURE_TYPE_I;
        ++m_changedSinceKey;
    }
    // The encoder's own longest stretch counts frames, which the repeats
    // left out space apart: this one counts time.
    if (m_lastKeyPts >= 0 && pts - m_lastKeyPts >= qint64(kMaxStillKeySeconds) * 90000)
        frame->pict_type = AV_PICTURE_TYPE_I;
    if (frame->pict_type == AV_PICTURE_TYPE_I || m_lastKeyPts < 0) {
        m_changedSinceKey = repeat ? 0 : 1;
        m_lastKeyPts = pts;
    }
    const int result = avcodec_send_frame(m_video.get(), frame);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return false;
    }
    m_lastCodedPts = pts;
    m_heldPts.push_back(pts);
    ++m_framesCoded;
    return drain(m_video.get(), m_videoStream, error);
}

bool RecordingMp4Writer::encodeAudio(AudioTrack& track, bool flush, QString* error)
{
    AVCodecContext* encoder = track.encoder.get();
    const auto frameSize = static_cast<size_t>(encoder->frame_size > 0 ? encoder->frame_size : 1024);
    while (track.left.size() >= frameSize || (flush && !track.left.empty())) {
        const size_t count = std::min(frameSize, track.left.size());
        AVFrame* frame = m_audioFrame.get();
        av_frame_unref(frame);
        frame->format = encoder->sample_fmt;
        frame->sample_rate = encoder->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
        frame->nb_samples = static_cast<int>(frameSize);
        if (av_frame_get_buffer(frame, 0) < 0) {
            if (error)
                *error = QStringLiteral("out of memory");
            return false;
        }
        auto* l = reinterpret_cast<float*>(frame->data[0]);
        auto* r = reinterpret_cast<float*>(frame->data[1]);
        std::copy_n(track.left.begin(), count, l);
        std::copy_n(track.right.begin(), count, r);
        std::fill(l + count, l + frameSize, 0.0f);
        std::fill(r + count, r + frameSize, 0.0f);
        track.left.erase(track.left.begin(), track.left.begin() + static_cast<std::ptrdiff_t>(count));
        track.right.erase(track.right.begin(), track.right.begin() + static_cast<std::ptrdiff_t>(count));
        frame->pts = track.encodedFrames;
        track.encodedFrames += static_cast<qint64>(frameSize);
        const int result = avcodec_send_frame(encoder, frame);
        if (result < 0) {
            if (error)
                *error = errorText(result);
            return false;
        }
        if (!drain(encoder, track.stream, error))
            return false;
    }
    return true;
}

bool RecordingMp4Writer::writeAudio(int track, const float* interleaved, int frames, QString* error)
{
    if (!m_begun || track < 0 || track >= audioTracks() || frames <= 0)
        return m_begun;
    AudioTrack& t = m_audio[static_cast<size_t>(track)];
    for (int i = 0; i < frames; ++i) {
        t.left.push_back(interleaved[2 * i]);
        t.right.push_back(interleaved[2 * i + 1]);
    }
    t.writtenFrames += frames;
    return encodeAudio(t, false, error);
}

bool RecordingMp4Writer::writeSilence(int track, qint64 frames, QString* error)
{
    if (!m_begun || track < 0 || track >= audioTracks() || frames <= 0)
        return m_begun;
    AudioTrack& t = m_audio[static_cast<size_t>(track)];
    t.left.insert(t.left.end(), static_cast<size_t>(frames), 0.0f);
    t.right.insert(t.right.end(), static_cast<size_t>(frames), 0.0f);
    t.writtenFrames += frames;
    return encodeAudio(t, false, error);
}

qint64 RecordingMp4Writer::audioFramesWritten(int track) const
{
    if (track < 0 || track >= audioTracks())
        return 0;
    return m_audio[static_cast<size_t>(track)].writtenFrames;
}

bool RecordingMp4Writer::finish(QString* error)
{
    if (!m_begun || m_closed) {
        if (error && error->isEmpty())
            *error = QStringLiteral("nothing was written");
        discard();
        return false;
    }
    QString failure;
    // The last frame shown, when it was a repeat left out: the video lasts
    // until it.
    bool ok = true;
    if (m_heldRepeatPts >= 0 && m_lastPicture)
        ok = encodeVideo(m_lastPicture.get(), m_heldRepeatPts, &failure, true);
    m_heldRepeatPts = -1;
    ok = ok && avcodec_send_frame(m_video.get(), nullptr) >= 0
        && drain(m_video.get(), m_videoStream, &failure);
    for (AudioTrack& track : m_audio) {
        ok = ok && encodeAudio(track, true, &failure) && avcodec_send_frame(track.encoder.get(), nullptr) >= 0
            && drain(track.encoder.get(), track.stream, &failure);
    }
    if (ok) {
        const int result = av_write_trailer(m_output.get());
        if (result < 0) {
            ok = false;
            failure = errorText(result);
        }
    }
    if (ok && m_output->pb && m_output->pb->error < 0) {
        ok = false;
        failure = errorText(m_output->pb->error);
    }
    close();
    if (ok)
        ok = commitTemporary(m_temporary, m_path, &failure);
    else
        QFile::remove(m_temporary);
    if (!ok && error)
        *error = failure.isEmpty() ? QStringLiteral("finishWriting failed") : failure;
    return ok;
}

bool RecordingMp4Writer::keepWritten(QString* error)
{
    if (!m_begun || m_closed) {
        discard();
        if (error)
            *error = QStringLiteral("nothing was written");
        return false;
    }
    close();
    QString why;
    bool plays = false;
    Deadline deadline(kKeepProbeMs);
    if (const InputPtr input = openInput(m_temporary, deadline, &why, true)) {
        const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const PacketPtr packet = makePacket();
        while (!plays && video >= 0 && av_read_frame(input.get(), packet.get()) >= 0) {
            plays = packet->stream_index == video;
            av_packet_unref(packet.get());
        }
    }
    if (plays)
        plays = commitTemporary(m_temporary, m_path, &why);
    else
        QFile::remove(m_temporary);
    if (!plays && error)
        *error = why.isEmpty() ? QStringLiteral("nothing playable was written") : why;
    return plays;
}

void RecordingMp4Writer::close()
{
    m_closed = true;
    m_lastPicture.reset();
    m_output.reset(); // closes the file
    m_video.reset();
    m_audio.clear();
}

void RecordingMp4Writer::discard()
{
    const bool had = m_output != nullptr;
    close();
    if (had)
        QFile::remove(m_temporary);
}

} // namespace kivrel::platform
