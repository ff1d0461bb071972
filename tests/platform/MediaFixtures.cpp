#include "MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <memory>
#include <vector>

namespace kivrel::test {
namespace {

QImage frameImage(const QSize& size, int number)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const int barWidth = size.width() / 8;
    for (int bit = 0; bit < 8; ++bit) {
        if (number & (1 << (7 - bit)))
            painter.fillRect(bit * barWidth, 0, barWidth, size.height() * 3 / 4, Qt::white);
    }
    // A red marker in the top-left corner shows which way is up.
    painter.fillRect(0, size.height() * 3 / 4, size.width() / 4, size.height() / 4, QColor(220, 30, 30));
    return image;
}

struct Track {
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
};

bool drain(AVFormatContext* out, Track& t)
{
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(t.codec, packet) == 0) {
        if (packet->duration == 0 && t.codec->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = av_rescale_q(1, av_inv_q(t.codec->framerate), t.codec->time_base);
        av_packet_rescale_ts(packet, t.codec->time_base, t.stream->time_base);
        packet->stream_index = t.stream->index;
        if (av_interleaved_write_frame(out, packet) < 0) {
            av_packet_free(&packet);
            return false;
        }
    }
    av_packet_free(&packet);
    return true;
}

} // namespace

bool writeFixtureVideo(const QString& path, const FixtureVideo& spec, QString* error)
{
    const auto failWith = [&](const char* what) {
        if (error)
            *error = QString::fromLatin1(what);
        return false;
    };
    AVFormatContext* out = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&out, nullptr, "mp4", file.constData()) < 0)
        return failWith("output");
    Track video;
    if (spec.withVideo) {
        video.codec = avcodec_alloc_context3(avcodec_find_encoder_by_name("libx264"));
        video.codec->width = spec.size.width();
        video.codec->height = spec.size.height();
        video.codec->time_base = AVRational { 1, 1000 };
        video.codec->framerate = av_d2q(spec.fps, 1000);
        video.codec->pix_fmt = AV_PIX_FMT_YUV420P;
        video.codec->gop_size = spec.gop;
        video.codec->keyint_min = spec.gop;
        video.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (spec.bFrames > 0) {
            video.codec->max_b_frames = spec.bFrames;
            av_opt_set(video.codec->priv_data, "preset", "veryfast", 0);
        } else {
            av_opt_set(video.codec->priv_data, "preset", "ultrafast", 0);
            av_opt_set(video.codec->priv_data, "tune", "zerolatency", 0); // no B-frames: times in order
        }
        av_opt_set(video.codec->priv_data, "x264-params", "scenecut=0", 0);
        if (avcodec_open2(video.codec, nullptr, nullptr) < 0)
            return failWith("video encoder");
        video.stream = avformat_new_stream(out, nullptr);
        avcodec_parameters_from_context(video.stream->codecpar, video.codec);
        video.stream->time_base = video.codec->time_base;
        if (spec.rotation != 0) {
            auto* matrix = reinterpret_cast<int32_t*>(
                av_stream_new_side_data(video.stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
            // Written this way, readers (FFmpeg, players) turn the frames clockwise
            // by `rotation` degrees.
            av_display_rotation_set(matrix, spec.rotation);
        }
    }

    std::vector<Track> audio;
    for (int i = 0; i < spec.toneFrequencies.size(); ++i) {
        Track t;
        t.codec = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_AAC));
        t.codec->sample_rate = 48000;
        av_channel_layout_default(&t.codec->ch_layout, 2);
        t.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        t.codec->bit_rate = 96000;
        t.codec->time_base = AVRational { 1, 48000 };
        t.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(t.codec, nullptr, nullptr) < 0)
            return failWith("audio encoder");
        t.stream = avformat_new_stream(out, nullptr);
        avcodec_parameters_from_context(t.stream->codecpar, t.codec);
        t.stream->time_base = t.codec->time_base;
        if (i < spec.trackNames.size())
            av_dict_set(&t.stream->metadata, "handler_name", spec.trackNames[i].toUtf8().constData(), 0);
        audio.push_back(t);
    }
    if (avio_open(&out->pb, file.constData(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(out, nullptr) < 0)
        return failWith("header");

    if (spec.withVideo) {
        SwsContext* sws
            = sws_getContext(spec.size.width(), spec.size.height(), AV_PIX_FMT_BGRA, spec.size.width(),
                spec.size.height(), AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = spec.size.width();
        frame->height = spec.size.height();
        av_frame_get_buffer(frame, 0);
        for (int n = 0; n < spec.frames; ++n) {
            av_frame_make_writable(frame);
            const QImage picture = frameImage(spec.size, n);
            const uint8_t* src[4] = { picture.constBits(), nullptr, nullptr, nullptr };
            const int strides[4] = { int(picture.bytesPerLine()), 0, 0, 0 };
            sws_scale(sws, src, strides, 0, spec.size.height(), frame->data, frame->linesize);
            frame->pts = std::llround(n * 1000.0 / spec.fps);
            avcodec_send_frame(video.codec, frame);
            if (!drain(out, video))
                return failWith("video write");
        }
        avcodec_send_frame(video.codec, nullptr);
        drain(out, video);
        av_frame_free(&frame);
        sws_freeContext(sws);
    }

    const double audioSeconds = spec.audioSeconds >= 0 ? spec.audioSeconds : spec.frames / spec.fps;
    for (size_t i = 0; i < audio.size(); ++i) {
        Track& t = audio[i];
        AVFrame* samples = av_frame_alloc();
        samples->format = AV_SAMPLE_FMT_FLTP;
        samples->nb_samples = t.codec->frame_size;
        av_channel_layout_copy(&samples->ch_layout, &t.codec->ch_layout);
        samples->sample_rate = 48000;
        av_frame_get_buffer(samples, 0);
        const auto total = static_cast<int64_t>(audioSeconds * 48000);
        const double frequency = spec.toneFrequencies[int(i)];
        for (int64_t at = 0; at < total; at += t.codec->frame_size) {
            av_frame_make_writable(samples);
            for (int c = 0; c < 2; ++c) {
                auto* data = reinterpret_cast<float*>(samples->data[c]);
                for (int k = 0; k < t.codec->frame_size; ++k)
                    data[k] = 0.5f * float(std::sin(2 * M_PI * frequency * double(at + k) / 48000.0));
            }
            samples->pts = at;
            avcodec_send_frame(t.codec, samples);
            drain(out, t);
        }
        avcodec_send_frame(t.codec, nullptr);
        drain(out, t);
        av_frame_free(&samples);
    }
    av_write_trailer(out);
    avio_closep(&out->pb);
    if (video.codec)
        avcodec_free_context(&video.codec);
    for (Track& t : audio)
        avcodec_free_context(&t.codec);
    avformat_free_context(out);
    return true;
}

int frameNumberIn(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const int barWidth = picture.width() / 8;
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const QRgb p = picture.pixel(bit * barWidth + barWidth / 2, picture.height() * 3 / 8);
        number = number * 2 + (qGray(p) > 128 ? 1 : 0);
    }
    return number;
}

ProbedFile probeFile(const QString& path, int keepFrames)
{
    ProbedFile result;
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return result;
    avformat_find_stream_info(in, nullptr);
    const int v = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int firstAudio = -1;
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        if (in->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            if (firstAudio < 0)
                firstAudio = int(i);
            ++result.audioStreams;
        }
    }
    if (v < 0) {
        avformat_close_input(&in);
        return result;
    }
    AVStream* stream = in->streams[v];
    result.codedSize = QSize(stream->codecpar->width, stream->codecpar->height);
    result.h264Profile = stream->codecpar->profile;
    AVCodecContext* decoder = avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id));
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, nullptr, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    double lastTime = 0;
    int64_t audioEnd = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            ++result.videoFrames;
            lastTime = std::max(lastTime, frame->best_effort_timestamp * av_q2d(stream->time_base));
            if (result.firstFrames.size() < keepFrames) {
                // swscale may write a little past the end of a row: convert
                // into a wider picture and cut it to size.
                QImage image((frame->width + 31) & ~31, frame->height + 1, QImage::Format_RGB32);
                SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                    frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                uint8_t* dst[4] = { image.bits(), nullptr, nullptr, nullptr };
                int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
                sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, strides);
                sws_freeContext(sws);
                result.firstFrames.append(image.copy(0, 0, frame->width, frame->height));
            }
        }
    };
    while (av_read_frame(in, packet) >= 0) {
        if (packet->stream_index == v) {
            avcodec_send_packet(decoder, packet);
            receive();
        } else if (packet->stream_index == firstAudio) {
            audioEnd = std::max(audioEnd, packet->pts + packet->duration);
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    receive();
    const double fps = av_q2d(av_guess_frame_rate(in, stream, nullptr));
    result.videoSeconds = lastTime + (fps > 0 ? 1.0 / fps : 0);
    result.lastFrameSeconds = lastTime;
    if (firstAudio >= 0)
        result.audioSeconds = audioEnd * av_q2d(in->streams[firstAudio]->time_base);
    result.ok = true;
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&in);
    return result;
}

double toneStrength(const QString& path, int audioStream, double frequency, double from, double to)
{
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(in, nullptr);
    AVStream* stream = nullptr;
    int seen = 0;
    for (unsigned i = 0; i < in->nb_streams && !stream; ++i) {
        if (in->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && seen++ == audioStream)
            stream = in->streams[i];
    }
    if (!stream) {
        avformat_close_input(&in);
        return 0;
    }
    AVCodecContext* decoder = avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id));
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, nullptr, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    double s1 = 0, s2 = 0, energy = 0;
    int64_t n = 0;
    const double coeff = 2 * std::cos(2 * M_PI * frequency / decoder->sample_rate);
    const auto take = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            const double start = frame->pts * av_q2d(stream->time_base);
            for (int k = 0; k < frame->nb_samples; ++k) {
                const double t = start + double(k) / frame->sample_rate;
                if (t < from || t >= to)
                    continue;
                const double x = reinterpret_cast<const float*>(frame->data[0])[k];
                const double s0 = x + coeff * s1 - s2;
                s2 = s1;
                s1 = s0;
                energy += x * x;
                ++n;
            }
        }
    };
    while (av_read_frame(in, packet) >= 0) {
        if (packet->stream_index == stream->index) {
            avcodec_send_packet(decoder, packet);
            take();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&in);
    if (n == 0 || energy <= 0)
        return 0;
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return power / (energy * double(n) / 2.0);
}

QMap<QString, QString> x264Settings(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The note sits in the first frame, within the file's first megabytes.
    const QByteArray head = file.read(8 << 20);
    const qsizetype at = head.indexOf("x264 - core");
    if (at < 0)
        return {};
    const qsizetype options = head.indexOf("options:", at);
    const qsizetype end = head.indexOf('\0', at);
    if (options < 0 || (end >= 0 && options > end))
        return {};
    const QByteArray text = head.mid(options + 8, end < 0 ? -1 : end - options - 8);
    QMap<QString, QString> settings;
    for (const QByteArray& item : text.simplified().split(' ')) {
        const qsizetype equals = item.indexOf('=');
        if (equals > 0)
            settings.insert(
                QString::fromLatin1(item.left(equals)), QString::fromLatin1(item.mid(equals + 1)));
    }
    return settings;
}

QList<QMap<QString, QString>> probedAudioTags(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (tool.isEmpty())
        return {};
    QProcess probe;
    probe.start(tool,
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("a"), QStringLiteral("-show_entries"), QStringLiteral("stream_tags"),
            QStringLiteral("-of"), QStringLiteral("json"), path });
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return {};
    QList<QMap<QString, QString>> streams;
    const QJsonArray array = QJsonDocument::fromJson(probe.readAllStandardOutput())
                                 .object()
                                 .value(QStringLiteral("streams"))
                                 .toArray();
    for (const QJsonValue& stream : array) {
        QMap<QString, QString> tags;
        const QJsonObject object = stream.toObject().value(QStringLiteral("tags")).toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            tags.insert(it.key(), it.value().toString());
        streams.append(tags);
    }
    return streams;
}

namespace {

constexpr QRgb kStripes[8] = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
    qRgb(224, 172, 105), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(16, 16, 16) };

} // namespace

QRgb colourStripe(int i)
{
    return kStripes[i];
}

QImage colourStripes(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    const int width = std::max(1, size.width() / 8);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, kStripes[std::min(7, x / width)]);
    }
    return image;
}

int colourStripesError(const QImage& picture)
{
    if (picture.isNull())
        return 256;
    const int width = picture.width() / 8;
    int worst = 0;
    for (int i = 0; i < 8; ++i) {
        const QRgb got = picture.pixel(i * width + width / 2, picture.height() / 2);
        const QRgb want = kStripes[i];
        worst = std::max({ worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
            std::abs(qBlue(got) - qBlue(want)) });
    }
    return worst;
}

QImage firstFrameByFfmpeg(const QString& path)
{
    const ProbedFile probed = probeFile(path, 0);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (!probed.ok || tool.isEmpty() || probed.codedSize.isEmpty())
        return {};
    QProcess decoder;
    decoder.start(tool,
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
            QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"),
            QStringLiteral("-") });
    if (!decoder.waitForFinished(60000) || decoder.exitCode() != 0)
        return {};
    const QByteArray bytes = decoder.readAllStandardOutput();
    const QSize size = probed.codedSize;
    if (bytes.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), size.width(), size.height(),
        size.width() * 4, QImage::Format_RGB32)
        .copy();
}

} // namespace kivrel::test
