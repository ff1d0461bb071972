#pragma once

// Small helpers shared by the FFmpeg-based media classes: owning pointers,
// error texts, deadlines on blocking I/O and the H.264/AAC settings of every
// MP4 that Kivrel writes.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QElapsedTimer>
#include <QImage>
#include <QString>

#include <memory>

namespace kivrel::platform::ffmpeg {

struct FormatInputDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FormatOutputDeleter {
    void operator()(AVFormatContext* c) const;
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsDeleter {
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};
struct SwrDeleter {
    void operator()(SwrContext* c) const { swr_free(&c); }
};

using InputPtr = std::unique_ptr<AVFormatContext, FormatInputDeleter>;
using OutputPtr = std::unique_ptr<AVFormatContext, FormatOutputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, SwrDeleter>;

inline FramePtr makeFrame()
{
    return FramePtr(av_frame_alloc());
}
inline PacketPtr makePacket()
{
    return PacketPtr(av_packet_alloc());
}

QString errorText(int code);
// The words for FFmpeg's code `code` from writing the file at `path`: a full
// disk is named as such, other errors in FFmpeg's words.
QString writeErrorText(int code, const QString& path);

// A time limit on the blocking calls of one format context: reads and probes
// of a file that stalls (a hung network share) end with an error instead of
// waiting for ever.
class Deadline {
public:
    explicit Deadline(qint64 limitMs = 30000)
        : m_limitMs(limitMs)
    {
        m_timer.start();
    }
    void restart() { m_timer.restart(); }
    bool expired() const { return m_timer.elapsed() > m_limitMs; }
    void attach(AVFormatContext* context);

private:
    static int interrupt(void* self);
    QElapsedTimer m_timer;
    qint64 m_limitMs;
};

// Limits FFmpeg's logging to errors (once per process).
void quietLibraries();

// Opens a media file for reading and reads its stream information. The
// deadline must outlive the context. `recordingOnly` admits only the MP4/MOV
// demuxer and the file protocol (no playlists, no references to other files
// or URLs).
InputPtr openInput(const QString& path, Deadline& deadline, QString* error, bool recordingOnly = false);

// Opens `path` for writing an MP4 through a context whose file is closed by
// the deleter.
OutputPtr createMp4Output(const QString& path, QString* error);

// Kivrel's MP4 video: H.264 High profile (x264), 90 kHz times, a key frame
// at least every 2 * fps frames, YUV 4:2:0 in limited range with the BT.601
// matrix (what swscale's and libyuv's RGB conversions give) and BT.709
// primaries (a screen's sRGB).
//
// Its bits follow the picture: x264's constant quality (CRF) decides what a
// frame costs, and a ceiling bit rate held over a buffer of a second or two
// (x264's VBV) caps the bursts. A screen that does not change costs next to
// nothing; a busy one never more than the ceiling.
struct H264Quality {
    double crf = 23; // x264's constant rate factor: lower is better and larger
    qint64 maxBitRate = 0; // the ceiling in bit/s; 0 or less: automaticBitRate()
    double bufferSeconds = 2; // how long the ceiling is averaged over
    const char* preset = "veryfast";
    int referenceFrames = 0; // frames a P frame may refer to; 0: the preset's
    int subpixelRefinement = 0; // x264's subme (motion search refinement); 0: the preset's
    // x264's motion search ("hex", "umh"); null: the preset's.
    const char* motionSearch = nullptr;
    int trellis = -1; // x264's trellis quantisation (0, 1 or 2); below 0: the preset's
    int bFrames = -1; // B frames at most in a row; below 0: the preset's
    // The encoder's frames held back, for a caller that must know what
    // reaches the file soon: x264's look-ahead in frames (below 0: the
    // preset's; 0 also turns off its macroblock tree), whether its threads
    // share each frame in slices (holding no frame) instead of taking a
    // frame each (holding one a thread), and its threads at most (0: about
    // one and a half a processor).
    int lookahead = -1;
    bool slicedThreads = false;
    int maxThreads = 0;
    // Frames at most between key frames; 0: 2 * fps. A caller that forces
    // key frames itself (AV_PICTURE_TYPE_I) gives a longer bound.
    int maxKeyInterval = 0;
};
// w * h * fps * 0.1 bit/s within 2 and 60 Mbit/s.
qint64 automaticBitRate(int width, int height, double fps);
// The quality of a rendered export whose ceiling is `maxBitRate` (0 or
// less: automatic): the more bits a pixel may have, the better the quality
// asked for, so a higher export level still buys a better picture.
H264Quality exportQuality(int width, int height, double fps, qint64 maxBitRate);
CodecPtr openH264Encoder(
    int width, int height, double fps, const H264Quality& quality, bool globalHeader, QString* error);

// Kivrel's MP4 audio: AAC-LC, 48 kHz stereo, 128 kbit/s unless told otherwise.
inline constexpr int kAudioRate = 48000;
CodecPtr openAacEncoder(bool globalHeader, QString* error, qint64 bitRate = 128000);

// Largest frame dimension accepted from a file; larger streams are refused
// rather than allocated.
inline constexpr int kMaxDimension = 16384;
// Largest frame area accepted from a file (8192 x 8192, twice an 8K
// screen): one such frame is 256 MiB as RGB32.
inline constexpr qint64 kMaxPixels = qint64(8192) * 8192;

// swscale's vector code reads and writes packed rows in steps of up to 16
// pixels (64 bytes). Rows of exactly width * 4 bytes let it run past the end
// of the last row, by up to 60 bytes, whenever the width is not a multiple
// of 16: rows handed to it are rounded up to this many bytes.
inline constexpr int kScalerRowAlign = 64;

// An empty picture of `size` in a 32-bit `format` that swscale can write
// whole: its rows are rounded up to kScalerRowAlign bytes, so its
// bytesPerLine is more than width * 4 for widths that are not a multiple of
// 16. Null when the memory is not there.
QImage scalerImage(const QSize& size, QImage::Format format);
// `image` (32 bits a pixel) copied into such rows, for swscale to read.
QImage scalerCopy(const QImage& image);

// Outputs go to kivrel::temporaryPathFor(path); this renames the temporary
// over `path` only when complete (kivrel::replaceWithTemporary).
bool commitTemporary(const QString& temporary, const QString& path, QString* error);

} // namespace kivrel::platform::ffmpeg
