#pragma once

// GIF files read back by programs other than the encoder (Qt's GIF reader,
// ffmpeg and ffprobe, ImageMagick's identify), sources made with ffmpeg,
// and picture comparisons.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace kivrel::test {

QByteArray fileBytes(const QString& path);

// Every frame as Qt's GIF reader composes it (RGB32); empty when unreadable.
QList<QImage> qtFrames(const QString& path);

// The GIF decoded by ffmpeg, sampled at `rate` frames per second (each frame
// the image shown at that time), RGB32 of width x height.
QList<QImage> ffmpegFrames(const QString& path, int width, int height, double rate);

// The playing time that ffprobe reports, in seconds (-1 when unreadable).
double ffprobeSeconds(const QString& path);

// `identify`'s lines ("WxH" per frame); empty when it cannot read the file.
QStringList identifyFrames(const QString& path);

// Saves `frames` as the numbered PNG files f0000.png, f0001.png, ... in
// `folder` (made when missing); returns the pattern for ffmpeg ("%04d"),
// empty when a file cannot be written.
QString saveFramesForFfmpeg(const QList<QImage>& frames, const QString& folder);

// The GIF as ffmpeg decodes it, on a grid of `rate` frames a second,
// against the PNG files of `pattern` taken as frames at that rate, on RGB
// planes: ffmpeg's SSIM ("ssim", its All figure) or PSNR ("psnr", average
// dB); -1 when ffmpeg gives none.
double gifAgainstFrames(const QString& gif, const QString& pattern, double rate, const char* filter);

// Runs ffmpeg with the arguments (after "-v error -y"); true on exit 0.
bool runFfmpeg(const QStringList& arguments, QString* output = nullptr);

// A clip like a screen recording (text, a Mandelbrot still, a moving test
// pattern, a running frame counter) of width x height, H.264 at `crf`
// (12 hardly loses anything; 23, x264's default, is as lossy as a recording).
bool makeScreenClip(const QString& path, int width, int height, double seconds, int fps, int crf = 12);
// ffmpeg's testsrc2 pattern, H.264 (`codecArguments` replace the codec).
bool makeTestClip(const QString& path, int width, int height, double seconds, int fps,
    const QStringList& codecArguments = {});

// A picture like a desktop application's window: white, real text in
// several sizes and colours, buttons, a photo-like gradient and icons.
QImage screenLikePicture(int width, int height, int variant = 0);

// Peak signal-to-noise ratio of the RGB channels, in dB (99 for equal).
double psnr(const QImage& a, const QImage& b);

// Number of distinct RGB colours.
int colourCount(const QImage& image);

} // namespace kivrel::test
