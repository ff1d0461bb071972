#include "steps/ClickFilter.h"

#include <QLineF>

namespace kivrel::steps {

ClickFilter::Outcome ClickFilter::reject(Reason reason, const Event& event)
{
    pressRejected = true;
    pressReason = reason;
    ++ignoredCounts[size_t(reason)];
    Outcome out;
    out.reason = reason;
    out.pos = event.pos;
    out.time = event.time;
    return out;
}

ClickFilter::Outcome ClickFilter::feed(const Event& event)
{
    if (event.down) {
        // A press whose release never came is forgotten.
        pressDown = true;
        pressRejected = false;
        pressReason = NoReason;
        if (event.button != 1 && event.button != 2)
            return reject(OtherButton, event);
        pressButton = event.button;
        pressPos = event.pos;
        pressTime = event.time;
        if (paused)
            return reject(Paused, event);
        if (event.time < ignoreUntil)
            return reject(QuietPeriod, event);
        const double m = config.zoneMargin;
        for (const QRectF& zone : std::as_const(zones)) {
            if (QRectF(zone.x() - m, zone.y() - m, zone.width() + 2 * m, zone.height() + 2 * m)
                    .contains(event.pos))
                return reject(OnExcludedZone, event);
        }
        if (inScope && !inScope(event.pos))
            return reject(OutOfScope, event);
        const double sinceLast = event.time - lastPressTime;
        if (event.button == lastPressButton && sinceLast >= 0 && sinceLast < config.repeatPressMs)
            return reject(RepeatedPress, event);
        lastPressTime = event.time;
        lastPressButton = event.button;
        Outcome out;
        out.pos = event.pos;
        out.time = event.time;
        return out;
    }

    Outcome out;
    out.pos = event.pos;
    out.time = event.time;
    if (!pressDown || event.button != pressButton)
        return out;
    const QPointF downPos = pressPos;
    const double downTime = pressTime;
    const bool rejected = pressRejected;
    pressDown = false;
    pressRejected = false;
    pressReason = NoReason;
    if (rejected)
        return out;
    out.pos = downPos;
    out.time = downTime;
    if (QLineF(downPos, event.pos).length() > config.dragDistance) {
        ++ignoredCounts[Dragged];
        out.reason = Dragged;
        return out;
    }
    const bool right = event.button == 2;
    out.stepKind = right ? StepKind::Right : StepKind::Click;
    out.kind = 1;
    const double sinceClick = downTime - lastClickTime;
    const bool pairs = hasLastClick && lastClickButton == event.button && sinceClick >= 0
        && sinceClick <= config.doubleClickMs;
    const QPointF previousPos = lastClickPos;
    hasLastClick = true;
    lastClickButton = event.button;
    lastClickPos = downPos;
    lastClickTime = downTime;
    if (pairs && QLineF(previousPos, downPos).length() <= config.doubleClickDistance) {
        out.kind = 2;
        out.stepKind = right ? StepKind::Right : StepKind::Double;
    }
    return out;
}

void ClickFilter::setPaused(bool on)
{
    paused = on;
    if (on) {
        pressDown = false;
        pressRejected = false;
        pressReason = NoReason;
    }
}

void ClickFilter::reset()
{
    pressDown = false;
    pressRejected = false;
    pressReason = NoReason;
    pressButton = 0;
    pressPos = {};
    pressTime = 0;
    hasLastClick = false;
    lastClickButton = 0;
    lastClickPos = {};
    lastClickTime = 0;
    ignoreUntil = -1;
    lastPressTime = -1e12;
    lastPressButton = 0;
    ignoredCounts.fill(0);
}

quint32 ClickFilter::ignored(Reason reason) const
{
    const auto index = size_t(reason);
    return index < ignoredCounts.size() ? ignoredCounts[index] : 0;
}

} // namespace kivrel::steps
