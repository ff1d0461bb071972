#include "video/gif/GifExport.h"

#include "config/AtomicFile.h"
#include "config/FileErrors.h"
#include "platform/VideoReader.h"
#include "video/gif/GifEncoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace kivrel {

namespace {

// Rounds halves away from zero.
long long roundHalfAway(double value)
{
    return static_cast<long long>(std::round(value));
}

// The encoder's two streams behind one face.
class GifSink {
public:
    GifSink(bool difference, int delay)
        : m_difference(difference)
        , m_delay(delay)
    { }
    ~GifSink() { end(nullptr); }
    GifSink(const GifSink&) = delete;
    GifSink& operator=(const GifSink&) = delete;

    bool begin(int width, int height, const std::string& path, std::string* error)
    {
        if (m_difference)
            m_diff
                = GifEncoder::GifDiffStreamBegin(width, height, path, 0, error, GifEncoder::kLossyTolerance);
        else
            m_whole = GifEncoder::GifStreamBegin(width, height, m_delay, path, error);
        return m_diff || m_whole;
    }
    // `image` holds rows of width x 4 bytes in the encoder's `format`.
    bool add(const QImage& image, int format, std::string* error)
    {
        const auto* bits = image.constBits();
        if (m_diff)
            return GifEncoder::GifDiffStreamAddFrame(
                       m_diff, bits, format, image.width(), image.height(), m_delay, error)
                == 0;
        return GifEncoder::GifStreamAddFrame(m_whole, bits, format, image.width(), image.height(), error)
            == 0;
    }
    // 0 on success.
    int end(std::string* error)
    {
        int result = 0;
        if (m_diff)
            result = GifEncoder::GifDiffStreamEnd(m_diff, error);
        else if (m_whole)
            result = GifEncoder::GifStreamEnd(m_whole, error);
        m_diff = nullptr;
        m_whole = nullptr;
        return result;
    }

private:
    bool m_difference;
    int m_delay;
    GifEncoder::GifDiffStream* m_diff = nullptr;
    GifEncoder::GifStream* m_whole = nullptr;
};

} // namespace

double autoGifFps(double durationSec, int width, int height)
{
    const double pixels = double(std::max(width, 1)) * double(std::max(height, 1)) * 4.0;
    const double budget = std::min(std::floor(524288000.0 / pixels), 300.0);
    double fps = std::floor(budget / std::max(durationSec, 0.5));
    if (!(fps > 0))
        fps = 6;
    return std::clamp(fps, 6.0, 15.0);
}

int gifDelayFor(double fps)
{
    // Browsers, ffmpeg and most viewers show a delay of 0 or 1 as 10: 50
    // frames a second is the fastest a GIF plays everywhere.
    const double delay = std::round(100.0 / fps);
    if (!(delay >= 2))
        return 2;
    return delay > 65535 ? 65535 : int(delay);
}

bool exportGif(const GifExportOptions& options, const std::function<bool(double)>& progress, QString* error)
{
    const auto failWith = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // What an export killed before it finished left in this folder.
    sweepExportLeftovers(QFileInfo(options.outputPath).absolutePath());
    QString readerError;
    auto reader = platform::createVideoReader(options.sourcePath, &readerError);
    if (!reader)
        return failWith(readerError.isEmpty() ? QStringLiteral("invalid video") : readerError);
    const platform::VideoInfo info = reader->info();
    const int sourceWidth = info.size.width();
    const int sourceHeight = info.size.height();
    const double duration = info.duration;
    if (sourceWidth < 1 || sourceHeight < 1 || !(duration > 0) || !std::isfinite(duration))
        return failWith(QStringLiteral("invalid video"));

    const double start = options.startSec > 0 ? options.startSec : 0.0;
    const double end = (options.endSec < 0 || options.endSec > duration || std::isnan(options.endSec))
        ? duration
        : options.endSec;
    if (!(start < end))
        return failWith(QStringLiteral("empty range"));

    const int width = std::min(std::max(options.maxWidth, 320), sourceWidth);
    long long height = roundHalfAway(double(sourceHeight) * width / sourceWidth);
    if (height < 3)
        height = 2;
    if (height > 65535)
        return failWith(QString::fromUtf8("GifEncoder: 帧尺寸非法"));

    const double fps = options.fps > 0 && std::isfinite(options.fps)
        ? options.fps
        : autoGifFps(end - start, width, int(height));
    const int delay = gifDelayFor(fps);
    // Frames are taken every `delay` hundredths of a second, so that the
    // GIF plays as long as the range (within one frame).
    const double rate = 100.0 / delay;

    const QString temporary = exportTemporaryPathFor(options.outputPath);
    const std::string temporaryBytes = temporary.toUtf8().toStdString();
    std::string encoderError;
    GifSink sink(options.frameDifference, delay);
    if (!sink.begin(width, int(height), temporaryBytes, &encoderError)) {
        QFile::remove(temporary);
        return failWith(QString::fromStdString(encoderError));
    }

    const QSize size(width, int(height));
    bool encoderFailed = false;
    // The system's error of the write that failed: the encoder's own words
    // do not name a full disk.
    int writeErrno = 0;
    bool cancelled = false;
    long long framesWritten = 0;
    long long nextSample = 0;
    const auto onFrame = [&](const QImage& frame, double t) {
        // The reader delivers at least one frame a second: take only the
        // frames on this GIF's own time grid, and none at the range's end.
        if (t < start + double(nextSample) / rate - 1e-6)
            return true;
        if (framesWritten > 0 && t >= end - 1e-6)
            return false;
        ++nextSample;
        QImage image = frame.size() == size
            ? frame
            : frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // 32-bit RGB is blue, green, red, 255 in memory on this byte order:
        // the encoder's format 3 reads it as it is, without a converted copy,
        // when its rows are packed (the reader pads the rows of some widths).
        const bool direct = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && image.format() == QImage::Format_RGB32
            && image.bytesPerLine() == qsizetype(image.width()) * 4;
        if (!direct)
            image = image.convertToFormat(QImage::Format_RGBA8888);
        errno = 0;
        if (image.isNull() || !sink.add(image, direct ? 3 : 2, &encoderError)) {
            writeErrno = errno;
            if (image.isNull())
                encoderError = "GifEncoder: 内存不足";
            encoderFailed = true;
            return false;
        }
        ++framesWritten;
        if (progress && !progress(std::clamp((t - start) / (end - start), 0.0, 1.0))) {
            cancelled = true;
            return false;
        }
        return true;
    };
    const bool read = reader->readFrames(start, end, std::max(rate, 1.0), size, onFrame, &readerError);
    reader.reset();
    errno = 0;
    const bool ended = sink.end(encoderFailed ? nullptr : &encoderError) == 0;
    if (!ended && writeErrno == 0)
        writeErrno = errno;
    if (!ended && !encoderFailed && !cancelled)
        encoderFailed = true;

    if (read && !cancelled && !encoderFailed && framesWritten > 0) {
        // The encoder has forced the data to the disk; until the rename the
        // old file stays.
        if (replaceWithTemporary(temporary, options.outputPath, false))
            return true;
        return failWith(QStringLiteral("cannot write ") + options.outputPath);
    }
    QFile::remove(temporary);
    if (cancelled)
        return failWith(QStringLiteral("cancelled"));
    if (encoderFailed && isNoRoomError(writeErrno))
        return failWith(writeErrorText(writeErrno, options.outputPath));
    if (encoderFailed)
        return failWith(QString::fromStdString(encoderError));
    if (!readerError.isEmpty())
        return failWith(readerError);
    return failWith(QStringLiteral("encode failed"));
}

} // namespace kivrel
