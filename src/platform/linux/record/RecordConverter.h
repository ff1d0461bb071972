#pragma once

#include "platform/linux/media/FfmpegCommon.h"

#include <QSize>

#include <functional>

namespace kivrel::platform {

// The colour conversion of a screen recording: packed 32-bit pictures (the
// bytes B, G, R and an unused or alpha byte, as X11 and QImage::Format_RGB32
// hold them) of `from` pixels into YUV 4:2:0 frames of `to`, with the BT.601
// matrix in limited range (what every H.264 file Kivrel writes says it
// holds). A picture of the output's size, the usual case, goes through
// libyuv's vector code, several times cheaper than swscale's general scaler;
// other sizes through swscale (bilinear, on up to four threads).
class RecordConverter {
public:
    RecordConverter(const QSize& from, AVPixelFormat fromFormat, const QSize& to);
    RecordConverter(const RecordConverter&) = delete;
    RecordConverter& operator=(const RecordConverter&) = delete;

    // False when the sizes are empty, the format is not a packed 32-bit
    // one, or swscale refused the sizes.
    bool isValid() const { return m_valid; }
    QSize from() const { return m_from; }
    AVPixelFormat fromFormat() const { return m_fromFormat; }
    QSize to() const { return m_to; }
    // swscale reads a picture's rows in whole steps of kScalerRowAlign
    // bytes: rows whose stride is not such a multiple need a copy first.
    bool readsWholeRowSteps() const { return m_scaler != nullptr; }

    // Converts `pixels` (rows `stride` bytes apart, `from` in size) into the
    // planes of `frame`, a YUV420P frame of `to` with its buffers, and tags
    // its colours. False when the frame does not fit or the conversion
    // failed.
    bool convert(const uchar* pixels, int stride, AVFrame* frame) const;

    // The colour tags of the frames convert() writes.
    static void tagColours(AVFrame* frame);

private:
    QSize m_from;
    AVPixelFormat m_fromFormat = AV_PIX_FMT_NONE;
    QSize m_to;
    ffmpeg::SwsPtr m_scaler; // only where the sizes differ
    bool m_valid = false;
};

// How many bands a picture of `size` is worked on in side by side: 1 for
// small ones, up to four for large ones as the processors at hand allow.
int pictureBands(const QSize& size);
// Runs `work(band, top, rows)` for `bands` bands of rows covering [0,
// `height`), each but the last an even number of rows, the first on the
// calling thread and the others on threads of their own; true when every
// band's work returned true. Returns once all have finished.
bool forEachBand(int height, int bands, const std::function<bool(int band, int top, int rows)>& work);

} // namespace kivrel::platform
