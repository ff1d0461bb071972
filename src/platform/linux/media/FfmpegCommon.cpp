#include "platform/linux/media/FfmpegCommon.h"

#include "config/AtomicFile.h"
#include "config/FileErrors.h"

#include <QByteArrayList>
#include <QFile>
#include <QThread>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kivrel::platform::ffmpeg {

void FormatOutputDeleter::operator()(AVFormatContext* c) const
{
    if (!c)
        return;
    if (c->pb && !(c->oformat->flags & AVFMT_NOFILE))
        avio_closep(&c->pb);
    avformat_free_context(c);
}

QString errorText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

QString writeErrorText(int code, const QString& path)
{
    const int errnum = AVUNERROR(code);
    return isNoRoomError(errnum) ? kivrel::writeErrorText(errnum, path) : errorText(code);
}

void Deadline::attach(AVFormatContext* context)
{
    context->interrupt_callback.callback = &Deadline::interrupt;
    context->interrupt_callback.opaque = this;
}

int Deadline::interrupt(void* self)
{
    return static_cast<Deadline*>(self)->expired() ? 1 : 0;
}

void quietLibraries()
{
    // FFmpeg's own chatter (encoder statistics, probe notes) stays out of
    // Kivrel's log; errors still come through.
    static const bool done = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    Q_UNUSED(done)
}

InputPtr openInput(const QString& path, Deadline& deadline, QString* error, bool recordingOnly)
{
    quietLibraries();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    deadline.attach(raw);
    const QByteArray file = QFile::encodeName(path);
    AVDictionary* settings = nullptr;
    const AVInputFormat* format = nullptr;
    if (recordingOnly) {
        raw->format_whitelist = av_strdup("mov,mp4,m4a,3gp,3g2,mj2");
        raw->protocol_whitelist = av_strdup("file");
        format = av_find_input_format("mov");
        av_dict_set(&settings, "enable_drefs", "0", 0);
    }
    int result = avformat_open_input(&raw, file.constData(), format, &settings);
    av_dict_free(&settings);
    if (result < 0) { // avformat_open_input frees the context on failure
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    InputPtr input(raw);
    result = avformat_find_stream_info(input.get(), nullptr);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    return input;
}

OutputPtr createMp4Output(const QString& path, QString* error)
{
    quietLibraries();
    AVFormatContext* raw = nullptr;
    const QByteArray file = QFile::encodeName(path);
    int result = avformat_alloc_output_context2(&raw, nullptr, "mp4", file.constData());
    if (result < 0 || !raw) {
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    OutputPtr output(raw);
    result = avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    return output;
}

qint64 automaticBitRate(int width, int height, double fps)
{
    const double rate = double(width) * height * fps * 0.1;
    return static_cast<qint64>(std::clamp(rate, 2000000.0, 60000000.0));
}

H264Quality exportQuality(int width, int height, double fps, qint64 maxBitRate)
{
    H264Quality quality;
    quality.maxBitRate = maxBitRate > 0 ? maxBitRate : automaticBitRate(width, height, fps);
    const double pixelRate = std::max(1.0, double(width) * double(height) * (fps > 0 ? fps : 30.0));
    const double bitsPerPixel = double(quality.maxBitRate) / pixelRate;
    // The export levels give 0.05, 0.1 and 0.2 or more bits a pixel.
    if (bitsPerPixel >= 0.15)
        quality.crf = 20;
    else if (bitsPerPixel >= 0.075)
        quality.crf = 23;
    else
        quality.crf = 26;
    return quality;
}

CodecPtr openH264Encoder(
    int width, int height, double fps, const H264Quality& quality, bool globalHeader, QString* error)
{
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) {
        if (error)
            *error = QStringLiteral("no H.264 encoder");
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    context->width = width;
    context->height = height;
    context->time_base = AVRational { 1, 90000 };
    context->framerate = av_d2q(fps > 0 ? fps : 30.0, 1000);
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    const qint64 ceiling = quality.maxBitRate > 0 ? quality.maxBitRate : automaticBitRate(width, height, fps);
    // No average bit rate for x264: that would be its ABR, which spends it
    // on a still screen too. Another encoder has no constant quality and
    // gets the ceiling as its average.
    const bool x264 = qstrcmp(codec->name, "libx264") == 0;
    context->bit_rate = x264 ? 0 : ceiling;
    context->rc_max_rate = ceiling;
    context->rc_buffer_size = static_cast<int>(
        std::min<double>(double(ceiling) * std::max(0.5, quality.bufferSeconds), double(INT32_MAX)));
    context->gop_size
        = quality.maxKeyInterval > 0 ? quality.maxKeyInterval : std::max(1, static_cast<int>(2 * fps));
    context->color_primaries = AVCOL_PRI_BT709;
    context->color_trc = AVCOL_TRC_BT709;
    // The matrix the frames were made with: players that honour the tag
    // (and those that assume it for untagged files) show the colours right.
    context->colorspace = AVCOL_SPC_SMPTE170M;
    context->color_range = AVCOL_RANGE_MPEG;
    context->thread_count = 0;
    if (quality.maxThreads > 0)
        context->thread_count
            = std::min(quality.maxThreads, std::max(1, QThread::idealThreadCount() * 3 / 2));
    if (quality.referenceFrames > 0)
        context->refs = quality.referenceFrames;
    if (quality.bFrames >= 0)
        context->max_b_frames = quality.bFrames;
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(context->priv_data, "preset", quality.preset ? quality.preset : "veryfast", 0);
    av_opt_set(context->priv_data, "profile", "high", 0);
    if (x264) {
        av_opt_set_double(context->priv_data, "crf", quality.crf, 0);
        av_opt_set_int(context->priv_data, "forced-idr", 1, 0); // a forced key frame starts afresh
        QByteArrayList params;
        if (quality.subpixelRefinement > 0)
            params << "subme=" + QByteArray::number(quality.subpixelRefinement);
        if (quality.motionSearch)
            params << QByteArray("me=") + quality.motionSearch;
        if (quality.trellis >= 0)
            params << "trellis=" + QByteArray::number(quality.trellis);
        if (quality.lookahead >= 0)
            params << "rc-lookahead=" + QByteArray::number(quality.lookahead);
        if (quality.slicedThreads)
            params << "sliced-threads=1";
        // Frame threads keep a look-ahead of their own (slice threads none).
        if (quality.maxThreads > 0)
            params << "sync-lookahead=0";
        if (!params.isEmpty())
            av_opt_set(context->priv_data, "x264-params", params.join(':').constData(), 0);
    }
    const int result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    return context;
}

CodecPtr openAacEncoder(bool globalHeader, QString* error, qint64 bitRate)
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) {
        if (error)
            *error = QStringLiteral("no AAC encoder");
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    context->sample_rate = kAudioRate;
    av_channel_layout_default(&context->ch_layout, 2);
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->bit_rate = bitRate;
    context->time_base = AVRational { 1, kAudioRate };
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int result = avcodec_open2(context.get(), codec, nullptr);
    if (result < 0) {
        if (error)
            *error = errorText(result);
        return nullptr;
    }
    return context;
}

bool commitTemporary(const QString& temporary, const QString& path, QString* error)
{
    if (replaceWithTemporary(temporary, path, false))
        return true;
    if (error)
        *error = QStringLiteral("cannot replace %1").arg(path);
    return false;
}

QImage scalerImage(const QSize& size, QImage::Format format)
{
    if (size.isEmpty() || size.width() > kMaxDimension || size.height() > kMaxDimension)
        return {};
    const qsizetype rowBytes
        = (qsizetype(size.width()) * 4 + kScalerRowAlign - 1) / kScalerRowAlign * kScalerRowAlign;
    void* pixels = av_malloc(size_t(rowBytes) * size_t(size.height()));
    if (!pixels)
        return {};
    return QImage(
        static_cast<uchar*>(pixels), size.width(), size.height(), rowBytes, format,
        [](void* block) { av_free(block); }, pixels);
}

QImage scalerCopy(const QImage& image)
{
    QImage copy = scalerImage(image.size(), image.format());
    if (copy.isNull() || image.depth() != 32)
        return {};
    const auto rowBytes = size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(copy.scanLine(y), image.constScanLine(y), rowBytes);
    return copy;
}

} // namespace kivrel::platform::ffmpeg
