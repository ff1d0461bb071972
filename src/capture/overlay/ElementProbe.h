#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <atomic>

class QThread;

namespace kivrel::platform {
class IElementDetector;
}

namespace kivrel::ui {

// Looks up the accessibility elements under a point on a thread of its own,
// so that a slow or hung application never stalls the overlay. Only the
// latest request counts: an older one not yet looked up is skipped, and the
// answer of one overtaken during its lookup is dropped. One per application,
// shared by the overlays; requests and answers on the GUI thread.
class ElementProbe : public QObject {
    Q_OBJECT
public:
    // Chains longer than this are cut (innermost kept).
    static constexpr int kMaxChain = 24;

    ElementProbe(platform::IElementDetector* detector, QObject* parent = nullptr);
    ~ElementProbe() override;

    platform::IElementDetector* detector() const { return m_detector; }
    bool elementsAvailable() const;
    // Asks for the element chain at a global point in the application with
    // that process id; `ready` answers unless a newer request overtakes it.
    void request(const QPointF& globalPoint, qint64 pid);

    // What another program answered, made safe to use: frames that are not
    // finite, not at least 2 x 2, absurdly large or not under the point are
    // dropped, and at most kMaxChain are kept.
    static QList<QRectF> cleanChain(const QList<QRectF>& frames, const QPointF& point);

Q_SIGNALS:
    void ready(const QPointF& point, qint64 pid, const QList<QRectF>& rects);

private:
    platform::IElementDetector* m_detector = nullptr;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    std::atomic<qint64> m_generation { 0 };
};

} // namespace kivrel::ui
