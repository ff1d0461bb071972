#pragma once

#include "platform/Permissions.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

namespace kivrel::platform {

struct CaptureOptions {
    bool showCursor = false;
    bool excludeSelf = false;
    QList<quint32> exceptWindowIds; // kept in the pictures despite excludeSelf
};

// One frozen display.
struct CapturedDisplay {
    quint32 displayId = 0;
    QString name; // the matching QScreen's name, empty when none
    QRect geometry; // logical points, global desktop coordinates
    double devicePixelRatio = 1.0;
    bool primary = false;
    QImage image; // ARGB32 premultiplied, full pixel size
};

struct CaptureResult {
    QList<CapturedDisplay> displays; // main display first
    QString error; // empty on full success
    qint64 elapsedMs = 0;
};

// Freezes every display at once. captured() answers each captureAll() once,
// on the GUI thread, never from inside captureAll() itself.
class IScreenCapturer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual PermissionState permission() const = 0;
    virtual bool requestPermission() = 0;
    virtual void captureAll(const CaptureOptions& options) = 0;
    // True while the capturer readies what its next capture would otherwise
    // set up itself (memory, the display server's side of it): work that
    // the caller's own preparation would compete with. warmedUp() follows
    // on the GUI thread once that has ended, however it ended (done, given
    // way to a capture, failed). A capturer with nothing to ready is never
    // warming up.
    virtual bool isWarmingUp() const { return false; }

Q_SIGNALS:
    void captured(const kivrel::platform::CaptureResult& result);
    void warmedUp();
};

std::unique_ptr<IScreenCapturer> createScreenCapturer(QObject* parent = nullptr);

} // namespace kivrel::platform

Q_DECLARE_METATYPE(kivrel::platform::CaptureResult)
