#pragma once

#include "platform/VideoReader.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace kivrel::ui {

class FrameSourceWorker;

// Decodes one video for on-screen playback on a thread of its own: show the
// frame at a time (seek), play a range in real time (play), stop (pause).
// Requests are cheap and may come faster than frames can be decoded; the
// newest one always wins, older results are dropped. Frames reach the owner's
// thread one at a time: while one waits for delivery, a newer frame replaces
// it, so a busy window never piles up pictures.
//
// Requests, construction and destruction belong to the owner's thread; the
// signals are delivered there too. Destruction never waits long for the
// decoder: a job stuck in a slow or hostile file is left to end by itself
// and is cleaned up then.
class FrameSource : public QObject {
    Q_OBJECT
public:
    // The largest frame delivered; larger videos are scaled down to fit.
    static constexpr int kMaxFrameWidth = 1920;
    static constexpr int kMaxFrameHeight = 1200;
    // Playback rate of play().
    static constexpr double kPlayFps = 30.0;
    // How long the destructor waits for a running job before it leaves the
    // job to finish by itself.
    static constexpr int kStopWaitMs = 150;

    explicit FrameSource(const QString& path, QObject* parent = nullptr);
    ~FrameSource() override;

    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;

    // What the file holds; `ok` false when it cannot be opened, and then no
    // request ever produces a frame.
    platform::VideoInfo info;

    const QString& path() const { return m_path; }
    bool isPlaying() const;
    // Frames decoded by seek jobs (not counting play), for measurements.
    quint64 seekDecodes() const;
    // Frames replaced in the mailbox before the owner took them.
    quint64 replacedFrames() const;
    // Decoding jobs still running after their source was deleted.
    static int detachedJobs();

public Q_SLOTS:
    void seek(double ms);
    // Plays in real time from `fromMs` to `toMs`. A start before the video's
    // own (negative: a camera that started after the screen) shows the first
    // frame at once and holds it until the clock reaches 0.
    void play(double fromMs, double toMs);
    void pause();

Q_SIGNALS:
    void frame(const QImage& image, double ms);
    // A play range ran to its end (not emitted after pause or a newer request).
    void playbackFinished();

private Q_SLOTS:
    void deliverFrame();
    void deliverFinished(quint64 generation);

public:
    struct Shared;

private:
    QString m_path;
    std::shared_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
    FrameSourceWorker* m_worker = nullptr;
};

} // namespace kivrel::ui
