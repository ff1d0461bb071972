#pragma once

#include "platform/FrameSource.h"

#include <memory>

namespace kivrel::platform {

// Live pictures of every RandR monitor, grabbed through MIT-SHM (plain
// GetImage as fallback) on a worker thread with its own X connection. A
// display whose last frame has not been delivered yet is skipped, so nothing
// queues up; monitors are re-read on every tick, so displays that come and go
// are followed. A lost X connection is reconnected; when that keeps failing
// the run ends and stopped() says why.
class X11FrameSource : public IFrameSource {
    Q_OBJECT
public:
    explicit X11FrameSource(QObject* parent = nullptr);
    ~X11FrameSource() override;

    void setExcludedWindows(const QList<QWindow*>& windows) override;
    bool start(int intervalMs, QString* error = nullptr) override;
    void stop() override;
    bool isRunning() const override;

    // The interval between two grabs for the one asked: 50 ms to 2 s.
    static int tickIntervalMs(int askedMs);

    struct State;

private:
    void endRun(quint32 generation, const QString& error);

    std::shared_ptr<State> m_state;
};

} // namespace kivrel::platform
