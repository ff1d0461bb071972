#pragma once

// The decoding side of FrameSource: lives on the source's thread and owns the
// video reader. Only FrameSource uses it.

#include "platform/VideoReader.h"
#include "ui/FrameSource.h"

#include <QImage>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <memory>

namespace kivrel::ui {

// What the two threads share. It outlives the source when a stuck job is
// left to finish by itself.
struct FrameSource::Shared {
    std::atomic<quint64> generation { 0 };
    std::atomic<bool> playing { false };
    std::atomic<double> pendingSeekMs { 0.0 };
    std::atomic<bool> seekPending { false };
    std::atomic<quint64> seekDecodes { 0 };
    std::atomic<quint64> replacedFrames { 0 };

    // One frame waiting for delivery; a newer one replaces it.
    QMutex mailboxMutex;
    QImage mailImage;
    double mailMs = 0.0;
    quint64 mailGeneration = 0;
    bool mailFull = false;
};

class FrameSourceWorker : public QObject {
    Q_OBJECT
public:
    FrameSourceWorker(const QString& path, std::shared_ptr<FrameSource::Shared> shared);
    ~FrameSourceWorker() override;

    void doSeek();
    void doPlay(double fromMs, double toMs, quint64 generation);

Q_SIGNALS:
    // The mailbox went from empty to full.
    void frameWaiting();
    void rangeFinished(quint64 generation);

private:
    bool ensureReader();
    void post(const QImage& image, double ms, quint64 generation);

    QString m_path;
    std::shared_ptr<FrameSource::Shared> m_shared;
    std::unique_ptr<platform::IVideoReader> m_reader;
};

} // namespace kivrel::ui
