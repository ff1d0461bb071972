#include "platform/linux/RegionGrabber.h"

#include "platform/linux/x11/X11Grabber.h"

#include <QThread>

namespace kivrel::platform {

RegionGrabber::RegionGrabber(QObject* parent)
    : QObject(parent)
    , m_grabber(std::make_unique<x11::Grabber>())
{
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("kivrel-region-grab"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

RegionGrabber::~RegionGrabber()
{
    QMetaObject::invokeMethod(m_worker, &QObject::deleteLater, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool RegionGrabber::request(const QRect& pixels, double devicePixelRatio)
{
    if (m_busy || pixels.isEmpty())
        return false;
    m_busy = true;
    x11::Grabber* grabber = m_grabber.get();
    QMetaObject::invokeMethod(
        m_worker,
        [this, grabber, pixels, devicePixelRatio] {
            QImage image;
            if (grabber->isValid()) {
                if (const uchar* shared = grabber->grabShared(pixels, false)) {
                    image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
                    if (!image.isNull())
                        x11::copyOpaqueRows(image, shared, pixels.width() * 4, 0, pixels.height());
                } else {
                    QStringList errors;
                    image = grabber->grab({ pixels }, false, &errors).value(0);
                }
            }
            if (!image.isNull())
                image.setDevicePixelRatio(devicePixelRatio > 0 ? devicePixelRatio : 1.0);
            // Queued to this object: dropped with it, should it go first.
            QMetaObject::invokeMethod(
                this,
                [this, image, pixels] {
                    m_busy = false;
                    Q_EMIT grabbed(image, pixels);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace kivrel::platform
