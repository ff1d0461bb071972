#pragma once

#include "platform/ElementDetector.h"

#include <memory>

namespace kivrel::platform {

// Windows from the window manager's EWMH lists on a private X connection;
// elements and page addresses from AT-SPI on its own thread; icons from
// _NET_WM_ICON.
class X11ElementDetector : public IElementDetector {
public:
    X11ElementDetector();
    ~X11ElementDetector() override;

    QList<WindowInfo> visibleWindows() const override;
    QList<WindowInfo> allWindows() const override;
    bool elementsAvailable() const override;
    bool elementsAvailableNow() const override;
    void requestElementAccess() override;
    QList<QRectF> elementChainAt(const QPointF& point, qint64 pid) const override;
    QString pageUrlAt(const QPointF& point, qint64 pid) const override;
    ElementInfo elementInfoAt(const QPointF& point, qint64 pid) const override;
    QImage appIconForPid(qint64 pid, int size) const override;

    // Whether `text` is a web page address ("http://" or "https://").
    static bool isWebAddress(const QString& text);

    struct Private;

private:
    QList<WindowInfo> collectWindows(bool includeOwn) const;

    std::unique_ptr<Private> d;
};

} // namespace kivrel::platform
