#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

namespace kivrel::platform {

// One normal application window on screen.
struct WindowInfo {
    quint32 windowId = 0;
    qint64 pid = 0;
    QRectF bounds; // the frame, window decorations included, logical points
    QString appName;
    QString title;
};

// A short description of a user-interface element.
struct ElementInfo {
    QString role;
    QString title; // at most 80 characters
    QString description; // at most 120 characters
};

// What is on screen at a point: windows front to back, the accessibility
// elements under a point, a browser's page address and application icons.
// Every operation may be called from any thread; element queries block their
// caller for a bounded time and answer empty when the application does not.
class IElementDetector {
public:
    virtual ~IElementDetector() = default;

    // Other applications' windows, front to back.
    virtual QList<WindowInfo> visibleWindows() const = 0;
    // The same, this application's own windows included.
    virtual QList<WindowInfo> allWindows() const = 0;
    // Whether applications publish their elements: answered from what the
    // platform keeps, so a screenshot that opens can ask.
    virtual bool elementsAvailable() const = 0;
    // The same, asked of the desktop now (it may wait for it briefly): for
    // settings, where a change made a moment ago elsewhere must show.
    virtual bool elementsAvailableNow() const { return elementsAvailable(); }
    virtual void requestElementAccess() = 0;
    // Frames of the element under the point and its ancestors, innermost
    // first, ending with its window.
    virtual QList<QRectF> elementChainAt(const QPointF& point, qint64 pid) const = 0;
    virtual QString pageUrlAt(const QPointF& point, qint64 pid) const = 0;
    virtual ElementInfo elementInfoAt(const QPointF& point, qint64 pid) const = 0;
    virtual QImage appIconForPid(qint64 pid, int size) const = 0;
};

std::unique_ptr<IElementDetector> createElementDetector();

} // namespace kivrel::platform
