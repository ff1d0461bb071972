#include "devtools/qa/DeliveredInput.h"

#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"

#include <QEvent>
#include <QWindow>

namespace kivrel {
namespace {

constexpr int kDeliveryWaitMs = 10000;

// Counts the left-button releases its window receives.
class ReleaseCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }
};

} // namespace

void releaseAndWait(QWindow* window, const QPointF& localPoint)
{
    if (!window)
        return;
    ReleaseCounter released;
    window->installEventFilter(&released);
    if (dev::postNativeMouse(window, dev::NativeMouse::Release, localPoint))
        dev::waitFor([&released] { return released.count > 0; }, kDeliveryWaitMs);
    window->removeEventFilter(&released);
}

} // namespace kivrel
