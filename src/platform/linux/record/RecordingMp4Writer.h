#pragma once

#include "platform/linux/media/FfmpegCommon.h"

#include <QSize>
#include <QString>

#include <deque>
#include <vector>

namespace kivrel::platform {

// The MP4 file of a live recording: H.264 video from YUV 4:2:0 frames and
// any number of AAC tracks from interleaved 48 kHz stereo float samples.
//
// The file is written as a fragmented MP4 to a temporary name beside the
// output and flushed after every packet, so a process that dies mid-way
// leaves a file that plays up to its last complete fragment (about a second
// back, plus what the encoder still held). finish() renames it over the output path; a
// failed or abandoned recording never touches a file already there.
class RecordingMp4Writer {
public:
    RecordingMp4Writer() = default;
    ~RecordingMp4Writer(); // discards an unfinished file
    RecordingMp4Writer(const RecordingMp4Writer&) = delete;
    RecordingMp4Writer& operator=(const RecordingMp4Writer&) = delete;

    // Creates the temporary file and the video encoder.
    bool open(const QString& path, const QSize& size, int fps, qint64 bitRate, QString* error);
    // Adds an AAC track before begin(), named `name` in the file (players
    // list the tracks by it); its index, or -1.
    int addAudioTrack(qint64 bitRate, const QString& name, QString* error);
    // Writes the header; frames and samples may follow.
    bool begin(QString* error);
    bool isBegun() const { return m_begun; }

    // `frame` is YUV420P of the opened size; `ptsMs` counts from the file's
    // start and must increase. A `repeat` shows the picture of the frame
    // before again (the screen did not change): it shares that frame's
    // buffers (av_frame_clone), and a frame that only says so, with a
    // picture of its own, counts as changed (the frame it repeats may not
    // have come here). Key frames come at least
    // every 2 * fps frames that are no repeats, and at least every
    // kMaxStillKeySeconds of the file whatever the frames (also where its
    // frames are far apart): the frames of a screen at rest are not frames
    // anew, as a capture that delivers only changed pictures would never see
    // them, and a key frame every two seconds of a still page of text would
    // cost more than all the rest.
    //
    // A repeat is not coded again: the frame before lasts until the next one
    // (the file's frame times say so), except when kMaxUncodedMs passed
    // since the last coded frame or the encoder has held a frame back for
    // kMaxHeldMs (it holds frames by count, which a still screen's left-out
    // frames do not move on), and the last one, which finish() codes so
    // that the video lasts to its end. A screen at rest costs a frame a
    // second for each frame the encoder holds (one up to 2560 x 1600, a few
    // above), and a screen at work, which repeats itself in most frames,
    // costs the encoder a share of its frames.
    bool writeVideo(AVFrame* frame, double ptsMs, QString* error, bool repeat = false);
    // The frames the file shows, and those of them coded.
    int framesShown() const { return m_framesShown; }
    int framesCoded() const { return m_framesCoded; }
    // Appends samples to a track; its time line is the count of samples.
    bool writeAudio(int track, const float* interleaved, int frames, QString* error);
    // Appends `frames` of silence.
    bool writeSilence(int track, qint64 frames, QString* error);
    qint64 audioFramesWritten(int track) const;
    int audioTracks() const { return static_cast<int>(m_audio.size()); }

    // Drains the encoders, writes the trailer and renames the file into
    // place. False with a reason when any of it fails (the temporary file
    // is then removed).
    bool finish(QString* error);
    // After a failed write: closes the file as it is and renames it into
    // place when what reached the disk still plays (its complete
    // fragments); otherwise removes it. False with a reason when nothing
    // playable was left.
    bool keepWritten(QString* error);
    // Closes and removes the temporary file.
    void discard();

    QString path() const { return m_path; }
    QString temporaryPath() const { return m_temporary; }

private:
    struct AudioTrack {
        ffmpeg::CodecPtr encoder;
        AVStream* stream = nullptr;
        std::vector<float> left, right; // not yet encoded
        qint64 encodedFrames = 0; // samples handed to the encoder
        qint64 writtenFrames = 0; // samples accepted
    };

    bool encodeVideo(AVFrame* frame, qint64 pts, QString* error, bool repeat);
    bool drain(AVCodecContext* encoder, AVStream* stream, QString* error);
    bool encodeAudio(AudioTrack& track, bool flush, QString* error);
    void close();

    QString m_path;
    QString m_temporary;
    ffmpeg::OutputPtr m_output;
    ffmpeg::CodecPtr m_video;
    AVStream* m_videoStream = nullptr;
    std::vector<AudioTrack> m_audio;
    ffmpeg::PacketPtr m_packet;
    ffmpeg::FramePtr m_audioFrame;
    bool m_begun = false;
    bool m_closed = false;
    qint64 m_lastVideoPts = -1;
    int m_keyInterval = 60; // frames that are no repeats
    qint64 m_frameTicks = 3000; // one frame, in the encoder's 90 kHz
    int m_changedSinceKey = -1; // -1: no frame yet
    qint64 m_lastKeyPts = -1; // of the last key frame asked for
    qint64 m_lastCodedPts = -1;
    // The picture of the last frame taken, and the time of the newest repeat
    // of it not coded (-1: none).
    ffmpeg::FramePtr m_lastPicture;
    qint64 m_heldRepeatPts = -1;
    // The times of the frames handed to the encoder whose packets have not
    // come out yet, oldest first.
    std::deque<qint64> m_heldPts;
    int m_framesShown = 0;
    int m_framesCoded = 0;
};

// The longest a recording leaves its frames apart where the screen is still.
inline constexpr double kMaxUncodedMs = 1000;
// The longest the encoder may hold a frame back before a repeat is coded to
// move it on.
inline constexpr double kMaxHeldMs = 1000;

// The ceiling of a screen recording's video bit rate: fps * w * h * 0.09
// bit/s within 2 and 40 Mbit/s.
qint64 recordingBitRate(int width, int height, int fps);

// The longest stretch between key frames of a recording, in seconds.
inline constexpr int kMaxStillKeySeconds = 10;
// How a live recording of `size` with the ceiling `bitRate` is encoded: a
// quality about that of a screen recorder's usual defaults, at a preset the
// machine keeps up with in real time.
ffmpeg::H264Quality recordingQuality(const QSize& size, qint64 bitRate);

} // namespace kivrel::platform
