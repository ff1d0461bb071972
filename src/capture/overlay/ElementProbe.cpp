#include "capture/overlay/ElementProbe.h"

#include "platform/ElementDetector.h"
#include "platform/GuiThread.h"

#include <QPointer>
#include <QThread>

#include <cmath>

namespace kivrel::ui {

namespace {

// Coordinates beyond this are no screen's: a broken answer.
constexpr double kFarthest = 1e6;

bool sane(const QRectF& r)
{
    const double values[] = { r.x(), r.y(), r.width(), r.height() };
    for (double v : values) {
        if (!std::isfinite(v) || std::abs(v) > kFarthest)
            return false;
    }
    return r.width() >= 2 && r.height() >= 2;
}

} // namespace

ElementProbe::ElementProbe(platform::IElementDetector* detector, QObject* parent)
    : QObject(parent)
    , m_detector(detector)
{
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("kivrel-element-probe"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

ElementProbe::~ElementProbe()
{
    // Skips what is queued; a lookup under way ends within its own time
    // limit.
    ++m_generation;
    QMetaObject::invokeMethod(m_worker, &QObject::deleteLater, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool ElementProbe::elementsAvailable() const
{
    return m_detector && m_detector->elementsAvailable();
}

QList<QRectF> ElementProbe::cleanChain(const QList<QRectF>& frames, const QPointF& point)
{
    QList<QRectF> out;
    for (const QRectF& r : frames) {
        if (out.size() >= kMaxChain)
            break;
        if (sane(r) && r.adjusted(-1, -1, 1, 1).contains(point))
            out.append(r);
    }
    return out;
}

void ElementProbe::request(const QPointF& globalPoint, qint64 pid)
{
    if (!m_detector)
        return;
    const qint64 generation = ++m_generation;
    platform::IElementDetector* detector = m_detector;
    QPointer<ElementProbe> self(this);
    QMetaObject::invokeMethod(
        m_worker,
        [this, self, detector, globalPoint, pid, generation] {
            // m_generation lives as long as the thread: the destructor waits
            // for it before the probe goes.
            if (generation != m_generation.load())
                return;
            const QList<QRectF> rects = cleanChain(detector->elementChainAt(globalPoint, pid), globalPoint);
            if (generation != m_generation.load())
                return;
            platform::onGuiThread(self, [globalPoint, pid, rects, generation](ElementProbe* probe) {
                if (generation == probe->m_generation.load())
                    Q_EMIT probe->ready(globalPoint, pid, rects);
            });
        },
        Qt::QueuedConnection);
}

} // namespace kivrel::ui
