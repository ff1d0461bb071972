#pragma once

// Small test videos made with FFmpeg's libraries: every frame shows its own
// number as eight black and white bars (most significant bit left), and each
// audio track is a sine tone of its own frequency.

#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace kivrel::test {

struct FixtureVideo {
    QSize size { 320, 180 };
    double fps = 10;
    int frames = 30;
    bool withVideo = true; // false: an audio-only file
    int gop = 10; // key frame interval in frames
    int bFrames = 0; // > 0: up to this many B-frames in a row (stored out of order), as recordings have
    int rotation = 0; // clockwise degrees to show the frames upright
    QList<double> toneFrequencies; // one audio track per entry
    QStringList trackNames; // the audio tracks' names (handler), in order; fewer: unnamed
    double audioSeconds = -1; // < 0: as long as the video
};

// Writes the video; false with a message on failure.
bool writeFixtureVideo(const QString& path, const FixtureVideo& spec, QString* error = nullptr);

// The frame number shown in a picture made by writeFixtureVideo (as stored:
// a rotated picture must be turned upright first), or -1.
int frameNumberIn(const QImage& picture);

// Decoded facts of a file, read without the code under test.
struct ProbedFile {
    bool ok = false;
    QSize codedSize;
    int videoFrames = 0;
    double videoSeconds = 0; // last frame time + one frame
    // The last frame's time alone: the frame rate ffmpeg guesses for "one
    // frame" above is low when a busy machine dropped frames.
    double lastFrameSeconds = 0;
    int h264Profile = -1;
    int audioStreams = 0;
    double audioSeconds = 0; // of the first audio stream
    QList<QImage> firstFrames; // the first few decoded frames, RGB32

    // Whether the first frames show movement: some frame differs from the
    // first. (The first and the last alone may match: a pattern that runs
    // round in a second is back where it started after one.)
    bool firstFramesMove() const
    {
        return std::any_of(firstFrames.cbegin(), firstFrames.cend(),
            [this](const QImage& frame) { return frame != firstFrames.first(); });
    }
};
ProbedFile probeFile(const QString& path, int keepFrames = 3);

// Strength of `frequency` in the first audio stream between two times
// (Goertzel, relative to the signal's energy: about 1 for a pure tone, near
// 0 without it).
double toneStrength(const QString& path, int audioStream, double frequency, double from, double to);

// The settings x264 wrote into the file's first frame (its "options:" note,
// as `strings` shows it: "rc=crf", "crf=22.0", "vbv_maxrate=5598"), by
// name; empty when the file has none.
QMap<QString, QString> x264Settings(const QString& path);

// Each audio stream's tags as FFmpeg's ffprobe tool reports them, in
// stream order, e.g. {"handler_name": "Microphone", "title": ...}; empty
// when the tool is missing or fails.
QList<QMap<QString, QString>> probedAudioTags(const QString& path);

// Stripes of colours a wrong colour matrix shifts far (pure red, green and
// blue, yellow, a skin tone, grey, white, near black), each `size.width()`
// / 8 wide, for files whose colours are checked when read back.
QImage colourStripes(const QSize& size);
// The colour of stripe `i` of colourStripes().
QRgb colourStripe(int i);
// How far `picture`'s stripes lie from colourStripes() (the largest
// difference of one channel, at the middle of each stripe).
int colourStripesError(const QImage& picture);

// The first video frame of `path` as FFmpeg's ffmpeg tool decodes it (with
// the colour matrix and range the file is tagged with), RGB32; a null image
// when the tool is missing or fails.
QImage firstFrameByFfmpeg(const QString& path);

} // namespace kivrel::test
