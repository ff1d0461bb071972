#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class QWindow;

namespace kivrel::platform {

// One display as the live frame source and the recorders see it.
struct DisplayInfo {
    quint32 displayId = 0;
    QString name; // the Qt screen name when made from a QScreen
    QRect geometry; // logical points, global desktop coordinates
    double devicePixelRatio = 1.0;
    bool primary = false;
};

// A steady, low-rate stream of pictures of every display. frame() arrives on
// the GUI thread; at most one frame per display waits for delivery, so a busy
// receiver gets fewer frames, never a backlog.
class IFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setExcludedWindows(const QList<QWindow*>&) { }
    // intervalMs is clamped to 50..2000.
    virtual bool start(int intervalMs, QString* error = nullptr) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

Q_SIGNALS:
    // image: ARGB32 premultiplied, full pixel size, the display's pixel ratio.
    void frame(const kivrel::platform::DisplayInfo& display, const QImage& image, double hostMs);
    // The run ended by itself (the display server went away, say); the
    // source is no longer running.
    void stopped(const QString& error);
};

std::unique_ptr<IFrameSource> createFrameSource(QObject* parent = nullptr);

} // namespace kivrel::platform

Q_DECLARE_METATYPE(kivrel::platform::DisplayInfo)
