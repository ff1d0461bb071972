#pragma once

// The recorder's input and frame sources driven by the test, through the
// services bundle the recorder takes them from, and an element detector
// whose answers the test releases: the order of click, frame and element
// answer is the fault these tests catch, and real sources cannot be made
// to deliver in a chosen order.

#include "platform/ElementDetector.h"
#include "platform/FrameSource.h"
#include "platform/HostClock.h"
#include "platform/InputMonitor.h"

#include <QMutex>
#include <QSemaphore>
#include <QWindow>

#include <atomic>

namespace kivrel::test {

class ScriptedInputMonitor : public platform::IInputMonitor {
public:
    bool hasPermission() const override { return permission; }
    bool requestPermission() override
    {
        ++permissionRequests;
        return permission;
    }
    void setClicksOnly(bool on) override { clicksOnly = on; }
    void setLiveKeys(bool on) override { liveKeys = on; }
    bool start(QString* error) override
    {
        if (failStart) {
            if (error)
                *error = QStringLiteral("no clicks here");
            return false;
        }
        running = true;
        return true;
    }
    QList<platform::InputEventRecord> stop() override
    {
        running = false;
        return {};
    }
    bool isRunning() const override { return running; }

    void mouse(qint32 kind, qint32 button, const QPointF& pos, double hostMs)
    {
        platform::InputEventRecord record;
        record.kind = kind;
        record.button = button;
        record.pos = pos;
        record.hostMs = hostMs;
        Q_EMIT eventRecorded(record);
    }
    void click(qint32 button, const QPointF& pos, double hostMs)
    {
        mouse(platform::InputEventRecord::Press, button, pos, hostMs);
        mouse(platform::InputEventRecord::Release, button, pos, hostMs + 40);
    }
    void key(int qtKey, quint8 modifiers, const QPointF& pos, double hostMs, const QString& label)
    {
        platform::InputEventRecord record;
        record.kind = platform::InputEventRecord::KeyDown;
        record.qtKey = qtKey;
        record.modifiers = modifiers;
        record.pos = pos;
        record.hostMs = hostMs;
        record.keyLabel = label;
        Q_EMIT eventRecorded(record);
    }

    bool permission = true;
    bool failStart = false;
    bool running = false;
    bool clicksOnly = false;
    bool liveKeys = false;
    int permissionRequests = 0;
};

class ScriptedFrameSource : public platform::IFrameSource {
public:
    void setExcludedWindows(const QList<QWindow*>& windows) override { excluded = windows; }
    bool start(int intervalMs, QString* error) override
    {
        interval = intervalMs;
        if (failStart) {
            if (error)
                *error = QString();
            return false;
        }
        running = true;
        return true;
    }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }

    void send(
        const QRect& geometry, double hostMs, double ratio = 1.0, QColor colour = Qt::white, quint32 id = 1)
    {
        platform::DisplayInfo display;
        display.displayId = id;
        display.geometry = geometry;
        display.devicePixelRatio = ratio;
        QImage image((geometry.size() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        Q_EMIT frame(display, image, hostMs);
    }

    QList<QWindow*> excluded;
    bool failStart = false;
    bool running = false;
    int interval = 0;
};

class GatedElementDetector : public platform::IElementDetector {
public:
    QList<platform::WindowInfo> visibleWindows() const override { return windows; }
    QList<platform::WindowInfo> allWindows() const override
    {
        if (windowsGated)
            windowGate.tryAcquire(1, 60000);
        return windows;
    }
    bool elementsAvailable() const override { return true; }
    void requestElementAccess() override { }
    QList<QRectF> elementChainAt(const QPointF&, qint64) const override { return {}; }
    QString pageUrlAt(const QPointF&, qint64) const override { return {}; }
    platform::ElementInfo elementInfoAt(const QPointF&, qint64) const override
    {
        ++asked;
        if (gated)
            gate.acquire();
        ++answered;
        QMutexLocker lock(&mutex);
        return answer;
    }
    QImage appIconForPid(qint64, int) const override { return {}; }

    void open(int answers = 1) { gate.release(answers); }
    void openWindows() { windowGate.release(); }

    QList<platform::WindowInfo> windows;
    mutable QMutex mutex;
    platform::ElementInfo answer;
    bool gated = false;
    mutable QSemaphore gate;
    mutable std::atomic_int asked { 0 };
    mutable std::atomic_int answered { 0 };
    std::atomic_bool windowsGated { false };
    mutable QSemaphore windowGate;
};

} // namespace kivrel::test
