// Auto-detection: before a selection exists and while no tool is chosen, the
// region under the pointer is highlighted. Its candidates are the window
// under the pointer, the accessibility elements of that window's
// application (looked up by the element probe) and the region boundaries
// of the frozen image, merged into one list of nested levels.

#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OverlayGeometry.h"

#include "capture/overlay/ElementProbe.h"

#include <QTimer>

#include <cmath>

namespace kivrel::ui {

namespace {

bool isEmptyRect(const QRectF& r)
{
    return r.width() == 0 && r.height() == 0;
}

bool edgesMatch(const QRectF& a, const QRectF& b, double tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance
        && std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
}

double manhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

} // namespace

void CaptureOverlay::setDetectionSources(const QList<platform::WindowInfo>& list, ElementProbe* elementProbe)
{
    windows = list;
    if (probe)
        disconnect(probe.data(), nullptr, this, nullptr);
    probe = elementProbe;
    elementsAvailable = probe && probe->elementsAvailable();
    if (probe)
        connect(probe, &ElementProbe::ready, this, &CaptureOverlay::onElementsReady);
}

std::optional<platform::WindowInfo> CaptureOverlay::windowAtSelection() const
{
    if (!hasArea(selection))
        return std::nullopt;
    const QPointF centre = QPointF(display.geometry.topLeft()) + selection.center();
    for (const platform::WindowInfo& w : windows) {
        if (w.bounds.contains(centre))
            return w;
    }
    return std::nullopt;
}

void CaptureOverlay::updateAutoDetect(const QPointF& p)
{
    if (!config.autoDetectWindow || pickMode) {
        clearAutoDetect();
        return;
    }
    boundaryDetector.prepare(frozen);
    imageLevels = boundaryDetector.detectLevels(p);
    const QPointF origin(display.geometry.topLeft());
    const QPointF g = p + origin;
    qint64 pid = 0;
    windowLevel.reset();
    for (const platform::WindowInfo& w : windows) {
        if (w.bounds.contains(g)) {
            windowLevel = w.bounds.translated(-origin);
            pid = w.pid;
            break;
        }
    }
    const bool samePid = windowLevel && pid == probePid;
    probePid = pid;
    probePoint = g;
    autoDetectPos = p;
    if (!samePid) {
        elementLevels.clear();
        probePending = false;
    }
    if (windowLevel && elementsAvailable && probe && manhattan(g, lastProbeRequestPoint) >= 1) {
        lastProbeRequestPoint = g;
        probePending = true;
        probeClock.restart();
        probe->request(g, pid);
    }
    // While the answer for the new position is on its way, the highlight of
    // the same application stays a moment instead of flickering to the
    // image levels and back.
    if (samePid && !elementLevels.isEmpty() && probePending && probeClock.elapsed() < 150
        && !isEmptyRect(hoverTarget))
        return;
    rebuildAutoDetectLevels(true);
}

void CaptureOverlay::onElementsReady(const QPointF& point, qint64 pid, const QList<QRectF>& rects)
{
    if (!isVisible() || hasArea(selection) || pid != probePid || longActive)
        return;
    // Into overlay coordinates, clipped to this display; what lies off it
    // is no level here.
    const QPointF origin(display.geometry.topLeft());
    const QRectF bounds(0, 0, width(), height());
    QList<QRectF> local;
    for (const QRectF& r : rects) {
        const QRectF clipped = r.translated(-origin).intersected(bounds);
        if (hasArea(clipped))
            local.append(clipped);
    }
    const bool current = manhattan(point, probePoint) <= 2;
    if (!current && (local.isEmpty() || !local.first().contains(autoDetectPos)))
        return;
    probePending = false;
    if (local.isEmpty()) {
        // Nothing here now, or the program did not answer in time: the old
        // elements stay while the pointer is still on the innermost one.
        if (elementLevels.isEmpty() || elementLevels.first().contains(autoDetectPos))
            return;
    }
    if (local == elementLevels)
        return;
    elementLevels = local;
    rebuildAutoDetectLevels(false);
}

void CaptureOverlay::rebuildAutoDetectLevels(bool resetToInnermost)
{
    detect::LevelSources sources;
    sources.imageLevels = imageLevels;
    sources.elementLevels = elementLevels;
    sources.window = windowLevel;
    sources.bounds = QRectF(0, 0, width(), height());
    const QList<QRectF> merged = detect::mergeLevels(sources);
    if (merged.isEmpty()) {
        clearAutoDetect();
        return;
    }
    if (merged == detectLevels && !isEmptyRect(hoverTarget))
        return;
    const QRectF previousInnermost = detectLevels.isEmpty() ? QRectF() : detectLevels.first();
    detectLevels = merged;
    if (!resetToInnermost && !isEmptyRect(hoverTarget) && hoverTarget != previousInnermost
        && merged.contains(hoverTarget)) {
        refresh();
        return;
    }
    setHoverTarget(merged.first());
    wheelAccum = 0;
    refresh();
}

void CaptureOverlay::setHoverTarget(const QRectF& target)
{
    hoverTarget = target;
    if (!isEmptyRect(target) && !isEmptyRect(hoverRect) && hoverAnimated) {
        if (hoverRect != target && !hoverTimer->isActive()) {
            hoverClock.restart();
            hoverTimer->start();
        }
        return;
    }
    hoverRect = target;
    hoverTimer->stop();
}

void CaptureOverlay::stepAutoDetectLevels(int steps)
{
    if (steps == 0 || isEmptyRect(hoverTarget))
        return;
    QRectF cur = hoverTarget;
    for (int i = 0; i < std::abs(steps); ++i) {
        const std::optional<QRectF> next
            = detect::BoundaryDetector::pickNextLevel(cur, detectLevels, steps > 0);
        if (!next)
            break;
        cur = *next;
    }
    if (cur != hoverTarget) {
        setHoverTarget(cur);
        refresh();
    }
}

void CaptureOverlay::applyAutoDetectWheel(double notches)
{
    if (isEmptyRect(hoverTarget))
        return;
    wheelAccum += notches;
    wheelTimer->start();
}

void CaptureOverlay::onAutoDetectWheelTimeout()
{
    const int n = int(std::lround(wheelAccum));
    wheelAccum = 0;
    stepAutoDetectLevels(n);
}

void CaptureOverlay::jumpToWindowLevel()
{
    if (!windowLevel || detectLevels.isEmpty())
        return;
    const QRectF win = windowLevel->intersected(QRectF(0, 0, width(), height()));
    QRectF target;
    if (edgesMatch(hoverTarget, win, 1.5)) {
        target = detectLevels.first();
    } else {
        target = win;
        for (const QRectF& level : std::as_const(detectLevels)) {
            if (edgesMatch(level, win, 1.5)) {
                target = level;
                break;
            }
        }
    }
    setHoverTarget(target);
    wheelAccum = 0;
    refresh();
}

void CaptureOverlay::commitAutoDetect()
{
    if (!hasArea(hoverTarget))
        return;
    const QRectF target = hoverTarget;
    clearAutoDetect();
    Q_EMIT selectionStarted();
    setSelection(target);
}

void CaptureOverlay::setAutoDetectAnimated(bool on)
{
    hoverAnimated = on;
    if (!on) {
        hoverTimer->stop();
        hoverRect = hoverTarget;
        refresh();
    }
}

void CaptureOverlay::clearAutoDetect()
{
    if (isEmptyRect(hoverTarget) && detectLevels.isEmpty())
        return;
    hoverTarget = QRectF();
    hoverRect = QRectF();
    hoverTimer->stop();
    detectLevels.clear();
    imageLevels.clear();
    elementLevels.clear();
    windowLevel.reset();
    probePid = 0;
    wheelAccum = 0;
    refresh();
}

} // namespace kivrel::ui
