#include "steps/FrameRing.h"

#include "annotate/AnnotationManager.h"
#include "config/SettingsConfig.h"

#include <algorithm>

namespace kivrel::steps {

namespace {

// A point on the right or bottom edge still belongs to the display.
QRectF pointRect(const QRect& geometry)
{
    return QRectF(geometry.x(), geometry.y(), geometry.width() + 1, geometry.height() + 1);
}

QRectF realRect(const QRect& r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

} // namespace

void FrameRing::add(Frame frame)
{
    frame.seq = ++sequence;
    DisplayFrames& entry = displayFor(frame.displayId);
    entry.frames.push_back(std::move(frame));
    while (qint64(entry.frames.size()) > qMax(perDisplay, 1))
        entry.frames.pop_front();
}

FrameRing::DisplayFrames& FrameRing::displayFor(quint32 displayId)
{
    for (DisplayFrames& entry : displays) {
        if (entry.displayId == displayId)
            return entry;
    }
    displays.push_back(DisplayFrames { displayId, {} });
    return displays.back();
}

void FrameRing::clear()
{
    displays.clear();
}

int FrameRing::count() const
{
    int total = 0;
    for (const DisplayFrames& entry : displays)
        total += int(entry.frames.size());
    return total;
}

const FrameRing::Frame* FrameRing::pick(const QPointF& point, double time) const
{
    const Frame* best = nullptr;
    for (const DisplayFrames& entry : displays) {
        if (entry.frames.empty() || !pointRect(entry.frames.back().geometry).contains(point))
            continue;
        for (auto it = entry.frames.rbegin(); it != entry.frames.rend(); ++it) {
            if (it->time <= time) {
                if (!best || it->time > best->time)
                    best = &*it;
                break;
            }
        }
    }
    return best;
}

const FrameRing::Frame* FrameRing::latestAt(const QPointF& point) const
{
    for (const DisplayFrames& entry : displays) {
        if (!entry.frames.empty() && pointRect(entry.frames.back().geometry).contains(point))
            return &entry.frames.back();
    }
    return nullptr;
}

int windowIndexAt(const QList<WindowRect>& windows, const QPointF& point)
{
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i].rect.contains(point))
            return i;
    }
    return -1;
}

bool pointBelongsToApp(const QList<WindowRect>& windows, qint64 pid, const QPointF& point)
{
    if (windows.isEmpty())
        return false;
    const int index = windowIndexAt(windows, point);
    return windows[index >= 0 ? index : 0].pid == pid;
}

StepShot makeStepShot(const FrameRing::Frame& frame, const QPointF& point, RecordScope scope,
    const WindowRect* window, double margin, const QRectF& region)
{
    StepShot shot;
    if (frame.image.isNull())
        return shot;
    const QRectF display = realRect(frame.geometry);
    QRectF crop = display;
    if (scope == RecordScope::App && window) {
        if (window->rect.contains(point)) {
            crop = window->rect.intersected(display);
        } else {
            const QRectF around(point.x() - margin, point.y() - margin, 2 * margin, 2 * margin);
            crop = window->rect.united(around).intersected(display);
        }
        if (crop.width() < 8 || crop.height() < 8)
            crop = display;
    } else if (scope == RecordScope::Region && region.width() > 0 && region.height() > 0) {
        const QRectF r = region.intersected(display);
        if (r.width() >= 8 && r.height() >= 8)
            crop = r;
    }
    const double s = frame.scale > 0 ? frame.scale : 1.0;
    const QPointF offset = crop.topLeft() - display.topLeft();
    QRect pixels = QRectF(offset * s, crop.size() * s).toAlignedRect().intersected(frame.image.rect());
    if (pixels.isEmpty()) {
        pixels = frame.image.rect();
        crop = display;
    }
    if (pixels == frame.image.rect() && frame.image.devicePixelRatio() == 1.0) {
        // The whole display: the step shares the frame's pixels (neither
        // changes them), so the GUI thread copies nothing per click.
        shot.image = frame.image;
    } else {
        shot.image = frame.image.copy(pixels);
        shot.image.setDevicePixelRatio(1.0);
    }
    shot.click = (point - display.topLeft()) * s - QPointF(pixels.topLeft());
    shot.crop = crop;
    return shot;
}

bool keyTriggerMatches(const KeyCombo& combo, int key, quint8 modifiers)
{
    if (key == 0 || combo.key == Qt::Key_unknown)
        return false;
    const auto folded = [](int k) { return k == Qt::Key_Enter ? int(Qt::Key_Return) : k; };
    if (folded(key) != folded(combo.key))
        return false;
    quint8 wanted = 0;
    if (combo.meta)
        wanted |= 1; // Ctrl
    if (combo.shift)
        wanted |= 2;
    if (combo.alt)
        wanted |= 4;
    if (combo.ctrl)
        wanted |= 8; // Super
    return modifiers == wanted;
}

double markerRadiusFor(const QSizeF& size)
{
    return std::clamp(0.024 * std::min(size.width(), size.height()), 18.0, 48.0);
}

QString clickMarkerAnnotations(const QPointF& point, double radius, QString* seqCounters)
{
    AnnotationManager manager;
    manager.setTool(ToolType::Circle);
    manager.setColor(kDefaultAnnotationColor);
    manager.setThickness(std::max(0.14 * radius, 3.0));
    const double r = std::max(radius, 6.0);
    const double x0 = point.x() - r;
    const double y0 = point.y() - r;
    manager.handleTouchStart(x0, y0, 15);
    manager.handleTouchMove(x0, y0, point.x() + r, point.y() + r, false);
    manager.handleTouchEnd();
    if (seqCounters)
        *seqCounters = manager.serializeSeqCounter();
    return manager.serializeAnnotations();
}

} // namespace kivrel::steps
