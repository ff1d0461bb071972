#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <memory>

class QThread;

namespace kivrel::platform {

namespace x11 {
class Grabber;
}

// Grabs one rectangle of the screen at a time on a thread of its own, by
// shared memory when the X server offers it: the frames of a scrolling
// capture, which need the region alone, not every display.
class RegionGrabber : public QObject {
    Q_OBJECT
public:
    explicit RegionGrabber(QObject* parent = nullptr);
    ~RegionGrabber() override;

    // Grabs `pixels` (root-window pixels; the image gets `devicePixelRatio`)
    // and answers with grabbed(). False, and nothing asked, while a grab is
    // still under way.
    bool request(const QRect& pixels, double devicePixelRatio);
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    // The pixels, opaque ARGB32; null when the grab failed.
    void grabbed(const QImage& image, const QRect& pixels);

private:
    std::unique_ptr<x11::Grabber> m_grabber;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    bool m_busy = false;
};

} // namespace kivrel::platform
