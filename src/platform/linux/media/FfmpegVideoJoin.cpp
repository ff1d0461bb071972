#include "platform/linux/Backends.h"

#include "config/AtomicFile.h"

#include "platform/linux/media/FfmpegCommon.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kivrel::platform {
namespace {

using namespace ffmpeg;

struct OutStream {
    AVStream* stream = nullptr;
    int64_t lastDts = AV_NOPTS_VALUE; // in the output stream's time base
    int64_t lastEnd = 0; // end of the last packet written (pts + duration)
    // A video track's newest packet, written once the next one (or the end
    // of the output) says how long it lasts. A recording's packets come
    // without durations, which the MP4 writer takes from the next packet's
    // time; the last one would last nothing, the track and its edit list
    // would end where its picture begins, and a reader would drop that frame.
    PacketPtr held;
    int64_t frameTicks = 0; // one frame, in the output time base (video only)
};

// Takes the end of `packet` (in the output time base) into out.lastEnd.
void noteEnd(OutStream& out, const AVPacket* packet)
{
    if (packet->pts != AV_NOPTS_VALUE)
        out.lastEnd = std::max(out.lastEnd, packet->pts + std::max<int64_t>(packet->duration, 0));
}

// Writes the held packet, lasting until `until` (output time base) when it
// has no length of its own (or one frame, when `until` is not after it).
bool writeHeld(AVFormatContext* output, OutStream& out, int64_t until)
{
    if (!out.held)
        return true;
    AVPacket* packet = out.held.get();
    if (packet->duration <= 0 && packet->pts != AV_NOPTS_VALUE)
        packet->duration = until > packet->pts ? until - packet->pts : out.frameTicks;
    noteEnd(out, packet);
    const bool ok = av_interleaved_write_frame(output, packet) >= 0;
    out.held.reset();
    return ok;
}

// The same at the end of the output, `endSeconds` into it.
bool finishStream(AVFormatContext* output, OutStream& out, double endSeconds)
{
    return writeHeld(output, out, std::llround(endSeconds / av_q2d(out.stream->time_base)));
}

// Copies one packet into the output, moved by `offset` seconds, keeping the
// decode times of the stream strictly increasing.
bool writeShifted(
    AVFormatContext* output, OutStream& out, AVPacket* packet, AVRational inBase, double offsetSeconds)
{
    av_packet_rescale_ts(packet, inBase, out.stream->time_base);
    const auto offset = static_cast<int64_t>(std::llround(offsetSeconds / av_q2d(out.stream->time_base)));
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += offset;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += offset;
    else
        packet->dts = packet->pts;
    if (out.lastDts != AV_NOPTS_VALUE && packet->dts <= out.lastDts) {
        const int64_t bump = out.lastDts + 1 - packet->dts;
        packet->dts += bump;
        if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
            packet->pts = packet->dts;
    }
    out.lastDts = packet->dts;
    packet->stream_index = out.stream->index;
    packet->pos = -1;
    if (out.frameTicks > 0) {
        // The held packet lasts until this one begins.
        if (!writeHeld(output, out, packet->dts))
            return false;
        out.held = makePacket();
        av_packet_move_ref(out.held.get(), packet);
        noteEnd(out, out.held.get());
        return true;
    }
    noteEnd(out, packet);
    return av_interleaved_write_frame(output, packet) >= 0;
}

// Makes `out` a video track whose packets are held one back (see
// OutStream::held), once the output's header fixed its time base.
void holdVideoPackets(OutStream& out, const AVStream* source)
{
    AVRational rate = source->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = source->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational { 30, 1 };
    out.frameTicks = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), out.stream->time_base));
}

AVStream* firstStream(AVFormatContext* input, AVMediaType type)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == type)
            return input->streams[i];
    }
    return nullptr;
}

double mediaDuration(AVFormatContext* input)
{
    return input->duration > 0 ? double(input->duration) / AV_TIME_BASE : 0.0;
}

OutStream addCopyOf(AVFormatContext* output, const AVStream* source)
{
    OutStream out;
    out.stream = avformat_new_stream(output, nullptr);
    avcodec_parameters_copy(out.stream->codecpar, source->codecpar);
    out.stream->codecpar->codec_tag = 0;
    out.stream->time_base = source->time_base;
    // A track's name (a recording's "Microphone") goes along with it.
    for (const char* key : { "title", "handler_name" }) {
        if (const AVDictionaryEntry* entry = av_dict_get(source->metadata, key, nullptr, 0))
            av_dict_set(&out.stream->metadata, key, entry->value, 0);
    }
    if (const auto* matrix = av_stream_get_side_data(source, AV_PKT_DATA_DISPLAYMATRIX, nullptr)) {
        if (uint8_t* copy
            = av_stream_new_side_data(out.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)))
            std::copy_n(matrix, 9 * sizeof(int32_t), copy);
    }
    return out;
}

// An MPEG-4 file (not QuickTime's own brand) of one video track and
// nothing but audio beside it.
bool plainMp4(AVFormatContext* input)
{
    const AVDictionaryEntry* brand = av_dict_get(input->metadata, "major_brand", nullptr, 0);
    const QByteArray name = brand ? QByteArray(brand->value) : QByteArray();
    if (!name.startsWith("iso") && !name.startsWith("mp4") && name != "avc1")
        return false;
    int videos = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream* stream = input->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            ++videos;
        else if (type != AVMEDIA_TYPE_AUDIO)
            return false;
    }
    return videos == 1;
}

bool sameVideoFormat(const AVCodecParameters* a, const AVCodecParameters* b)
{
    return a->codec_id == b->codec_id && a->width == b->width && a->height == b->height;
}

// The output written to a temporary file and renamed over the target on
// success; a failed run leaves what was at the target untouched.
struct Output {
    QString path;
    QString temporary;
    OutputPtr context;

    // `exported`: an export to the user's folder, whose temporary is named
    // so that a killed run's leftover is recognised.
    bool create(const QString& target, QString* error, bool exported = false)
    {
        path = target;
        temporary = exported ? exportTemporaryPathFor(target) : temporaryPathFor(target);
        QFile::remove(temporary);
        context = createMp4Output(temporary, error);
        return context != nullptr;
    }
    bool commit(QString* error)
    {
        const int trailer = av_write_trailer(context.get());
        context.reset();
        if (trailer < 0) {
            if (error)
                *error = writeErrorText(trailer, path);
            QFile::remove(temporary);
            return false;
        }
        return commitTemporary(temporary, path, error);
    }
    void abandon()
    {
        context.reset();
        QFile::remove(temporary);
    }
};

bool fail(Output& output, QString* error, const QString& text)
{
    output.abandon();
    if (error)
        *error = text;
    return false;
}

} // namespace

bool backends::concatVideos(const QList<QString>& parts, const QString& outPath, QString* error)
{
    if (parts.isEmpty()) {
        if (error)
            *error = QStringLiteral("no segments");
        return false;
    }
    struct Part {
        Deadline deadline;
        InputPtr input;
        AVStream* video = nullptr;
        AVStream* audio = nullptr;
        double duration = 0;
    };
    std::vector<std::unique_ptr<Part>> inputs;
    for (const QString& path : parts) {
        auto part = std::make_unique<Part>();
        part->input = openInput(path, part->deadline, nullptr);
        part->video = part->input ? firstStream(part->input.get(), AVMEDIA_TYPE_VIDEO) : nullptr;
        if (!part->video) {
            if (error)
                *error = QStringLiteral("segment has no video: ") + path;
            return false;
        }
        part->audio = firstStream(part->input.get(), AVMEDIA_TYPE_AUDIO);
        part->duration = mediaDuration(part->input.get());
        if (!inputs.empty() && !sameVideoFormat(inputs.front()->video->codecpar, part->video->codecpar)) {
            if (error)
                *error = QStringLiteral("segments differ in video format: ") + path;
            return false;
        }
        inputs.push_back(std::move(part));
    }

    Output output;
    if (!output.create(outPath, error))
        return false;
    OutStream video = addCopyOf(output.context.get(), inputs.front()->video);
    OutStream audio;
    for (const auto& part : inputs) {
        if (part->audio) {
            audio = addCopyOf(output.context.get(), part->audio);
            break;
        }
    }
    const int header = avformat_write_header(output.context.get(), nullptr);
    if (header < 0)
        return fail(output, error, errorText(header));
    holdVideoPackets(video, inputs.front()->video);

    double cursor = 0;
    PacketPtr packet = makePacket();
    for (const auto& part : inputs) {
        // Parts follow each other: a part starts where the previous one ended,
        // or later when the previous one's last frame runs longer.
        const double videoEnd = double(video.lastEnd) * av_q2d(video.stream->time_base);
        const double start = std::max(cursor, video.lastDts == AV_NOPTS_VALUE ? 0.0 : videoEnd);
        double partEnd = part->duration;
        for (;;) {
            part->deadline.restart();
            if (av_read_frame(part->input.get(), packet.get()) < 0)
                break;
            AVStream* in = part->input->streams[packet->stream_index];
            bool ok = true;
            if (in == part->video) {
                ok = writeShifted(output.context.get(), video, packet.get(), in->time_base, start);
            } else if (in == part->audio && audio.stream) {
                ok = writeShifted(output.context.get(), audio, packet.get(), in->time_base, start);
            }
            av_packet_unref(packet.get());
            if (!ok)
                return fail(output, error, QStringLiteral("cannot write the joined video"));
        }
        if (partEnd <= 0)
            partEnd = double(video.lastEnd) * av_q2d(video.stream->time_base) - start;
        cursor = start + partEnd;
    }
    if (!finishStream(output.context.get(), video, cursor))
        return fail(output, error, QStringLiteral("cannot write the joined video"));
    return output.commit(error);
}

bool backends::salvageVideo(
    const QString& source, const QString& outPath, QSize* size, double* seconds, QString* error)
{
    Deadline deadline;
    InputPtr input = openInput(source, deadline, error, true);
    if (!input)
        return false;
    AVStream* videoIn = firstStream(input.get(), AVMEDIA_TYPE_VIDEO);
    const AVCodecParameters* picture = videoIn ? videoIn->codecpar : nullptr;
    if (!picture || picture->width < 1 || picture->height < 1 || picture->width > kMaxDimension
        || picture->height > kMaxDimension) {
        if (error)
            *error = QStringLiteral("no video track");
        return false;
    }

    Output output;
    if (!output.create(outPath, error))
        return false;
    // The first video track and every audio track, by input stream index.
    std::vector<std::optional<OutStream>> outs(input->nb_streams);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* stream = input->streams[i];
        if (stream == videoIn || stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            outs[i] = addCopyOf(output.context.get(), stream);
    }
    const int header = avformat_write_header(output.context.get(), nullptr);
    if (header < 0)
        return fail(output, error, errorText(header));

    OutStream* video = &*outs[unsigned(videoIn->index)];
    holdVideoPackets(*video, videoIn);
    const int64_t fileEnd = input->pb ? avio_size(input->pb) : -1;
    PacketPtr packet = makePacket();
    for (;;) {
        deadline.restart();
        if (av_read_frame(input.get(), packet.get()) < 0)
            break;
        // A packet that reaches the end of the file may be cut short there
        // (the reader hands out what it found): it is where the recording
        // stopped, and it and whatever follows are left out.
        const bool reachesEnd = fileEnd > 0 && packet->pos >= 0 && packet->pos + packet->size >= fileEnd;
        if ((packet->flags & AV_PKT_FLAG_CORRUPT) || reachesEnd) {
            av_packet_unref(packet.get());
            break;
        }
        std::optional<OutStream>& out = outs[unsigned(packet->stream_index)];
        bool ok = true;
        if (out) {
            AVStream* in = input->streams[packet->stream_index];
            ok = writeShifted(output.context.get(), *out, packet.get(), in->time_base, 0.0);
        }
        av_packet_unref(packet.get());
        if (!ok)
            return fail(output, error, QStringLiteral("cannot write the salvaged video"));
    }
    if (video->lastDts == AV_NOPTS_VALUE)
        return fail(output, error, QStringLiteral("no whole video frame"));
    // The last frame lasts one frame: where the recording stopped after it
    // is not known.
    if (!finishStream(output.context.get(), *video, 0))
        return fail(output, error, QStringLiteral("cannot write the salvaged video"));
    const double playing = double(video->lastEnd) * av_q2d(video->stream->time_base);
    if (!output.commit(error))
        return false;
    if (size)
        *size = QSize(picture->width, picture->height);
    if (seconds)
        *seconds = playing;
    return true;
}

bool backends::exportPassthrough(const QString& source, const QList<std::pair<double, double>>& ranges,
    const QList<int>& audioTracks, const QString& outPath, QString* error)
{
    Deadline deadline;
    InputPtr input = openInput(source, deadline, error);
    if (!input)
        return false;
    AVStream* videoIn = firstStream(input.get(), AVMEDIA_TYPE_VIDEO);
    if (!videoIn) {
        if (error)
            *error = QStringLiteral("no video track");
        return false;
    }

    // Ranges are clamped to the file, empty ones dropped, sorted and merged.
    const double duration = mediaDuration(input.get());
    std::vector<std::pair<double, double>> kept;
    for (const auto& [start, end] : ranges) {
        const double s = std::max(0.0, start);
        const double e = duration > 0 ? std::min(end, duration) : end;
        if (std::isfinite(s) && std::isfinite(e) && s < e)
            kept.emplace_back(s, e);
    }
    std::sort(kept.begin(), kept.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& range : kept) {
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    if (merged.empty()) {
        if (error)
            *error = QStringLiteral("no ranges");
        return false;
    }

    int audioCount = 0;
    int audioKept = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (audioTracks.isEmpty() || audioTracks.contains(audioCount))
            ++audioKept;
        ++audioCount;
    }
    if (merged.size() == 1 && merged.front().first <= 0 && duration > 0 && merged.front().second >= duration
        && audioKept == audioCount && plainMp4(input.get())) {
        // All of it, every track: the file's own bytes are the copy.
        input.reset();
        return copyFileAtomically(source, outPath, error);
    }

    Output output;
    if (!output.create(outPath, error, true))
        return false;
    OutStream video = addCopyOf(output.context.get(), videoIn);
    std::vector<std::pair<AVStream*, OutStream>> audio;
    int audioIndex = 0;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* stream = input->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (audioTracks.isEmpty() || audioTracks.contains(audioIndex))
            audio.emplace_back(stream, addCopyOf(output.context.get(), stream));
        ++audioIndex;
    }
    const int header = avformat_write_header(output.context.get(), nullptr);
    if (header < 0)
        return fail(output, error, errorText(header));
    holdVideoPackets(video, videoIn);

    double cursor = 0;
    PacketPtr packet = makePacket();
    for (size_t r = 0; r < merged.size(); ++r) {
        const auto [start, end] = merged[r];
        deadline.restart();
        const auto target = static_cast<int64_t>(start / av_q2d(videoIn->time_base));
        if (av_seek_frame(input.get(), videoIn->index, target, AVSEEK_FLAG_BACKWARD) < 0)
            return fail(output, error, QStringLiteral("cannot seek in the source"));

        // The first range starts exactly at its time (the frames from the key
        // frame before it get negative times, which the MP4 edit list hides);
        // later ranges start at their key frame.
        double rangeStart = start;
        bool first = true;
        bool videoDone = false;
        double offset = 0;
        std::vector<PacketPtr> early; // audio read before the first video packet
        while (!videoDone) {
            deadline.restart();
            if (av_read_frame(input.get(), packet.get()) < 0)
                break;
            AVStream* in = input->streams[packet->stream_index];
            const double pts = packet->pts == AV_NOPTS_VALUE ? 0 : packet->pts * av_q2d(in->time_base);
            const double dts = packet->dts == AV_NOPTS_VALUE ? pts : packet->dts * av_q2d(in->time_base);
            bool ok = true;
            if (in == videoIn) {
                if (first) {
                    first = false;
                    if (r > 0)
                        rangeStart = std::min(start, pts);
                    offset = cursor - rangeStart;
                    for (PacketPtr& waiting : early) {
                        AVStream* audioIn = input->streams[waiting->stream_index];
                        const double t = waiting->pts * av_q2d(audioIn->time_base);
                        for (auto& [source2, out] : audio) {
                            if (source2 == audioIn && t >= rangeStart && t < end)
                                ok = ok
                                    && writeShifted(
                                        output.context.get(), out, waiting.get(), audioIn->time_base, offset);
                        }
                    }
                    early.clear();
                }
                if (dts >= end) {
                    videoDone = true;
                } else {
                    ok = writeShifted(output.context.get(), video, packet.get(), in->time_base, offset);
                }
            } else {
                for (auto& [audioIn, out] : audio) {
                    if (audioIn != in)
                        continue;
                    if (first) {
                        PacketPtr copy = makePacket();
                        av_packet_move_ref(copy.get(), packet.get());
                        early.push_back(std::move(copy));
                    } else if (pts >= rangeStart && pts < end) {
                        ok = writeShifted(output.context.get(), out, packet.get(), in->time_base, offset);
                    }
                }
            }
            av_packet_unref(packet.get());
            if (!ok)
                return fail(output, error, QStringLiteral("cannot write the exported video"));
        }
        // Audio of the range that lies behind the last video packet read.
        cursor += end - rangeStart;
        const double videoEnd = double(video.lastEnd) * av_q2d(video.stream->time_base);
        cursor = std::max(cursor, videoEnd);
    }
    // The last frame lasts to the end of the last range.
    if (!finishStream(output.context.get(), video, cursor))
        return fail(output, error, QStringLiteral("cannot write the exported video"));
    return output.commit(error);
}

} // namespace kivrel::platform
