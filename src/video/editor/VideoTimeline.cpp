#include "video/editor/VideoTimeline.h"

#include "config/ZoomInput.h"
#include "video/VideoEffects.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr double kLaneX = 16;
constexpr double kClipLaneY = 46;
constexpr double kZoomLaneY = 106;
constexpr double kLaneHeight = 40;
constexpr double kTrackLaneY = 166;
constexpr double kTrackLaneHeight = 26;
// Hit grace of the clip edges and of the zoom segments, pixels.
constexpr double kClipGrace = 6;
constexpr double kZoomGrace = 5;
constexpr double kEdgeGrab = 8;
constexpr double kBoundaryGrab = 6;
// Shortest zoom segment a drag leaves, ms.
constexpr double kMinZoomDragMs = 200;
// A drawn zoom segment shorter than this many pixels is a tap.
constexpr double kTapPixels = 150;

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Whether pos is on the lane, with a little room above and below.
bool onLane(const QRectF& lane, const QPointF& pos)
{
    return lane.adjusted(0, -4, 0, 4).contains(pos);
}

double clampedZoom(double zoom)
{
    return zoom < VideoTimeline::kMinViewZoom ? VideoTimeline::kMinViewZoom
                                              : std::min(zoom, VideoTimeline::kMaxViewZoom);
}

} // namespace

VideoTimeline::VideoTimeline(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kBaseHeight);
    setMouseTracking(true);
}

void VideoTimeline::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void VideoTimeline::setDuration(double ms)
{
    m_duration = std::max(finiteOr(ms, 0), 100.0);
    if (m_segments == &m_ownSegments && m_ownSegments.ranges.isEmpty())
        m_ownSegments.reset(m_duration);
    update();
}

void VideoTimeline::setSegments(const video::VideoSegments* segments)
{
    m_segments = segments ? segments : &m_ownSegments;
    clampView();
    update();
}

void VideoTimeline::setPlayhead(double srcMs)
{
    m_playhead = finiteOr(srcMs, 0);
    update();
}

void VideoTimeline::setZoomSegments(const QList<video::ZoomSegment>* segments)
{
    m_zoomSegments = segments;
    update();
}

void VideoTimeline::setSelectedSegment(int index)
{
    m_selectedSegment = index;
    update();
}

void VideoTimeline::setSelectedVideoSegment(int index)
{
    m_selectedVideoSegment = index;
    update();
}

void VideoTimeline::setVideoWidth(double width)
{
    m_videoWidth = finiteOr(width, 0);
    update();
}

void VideoTimeline::setViewZoom(double zoom)
{
    m_viewZoom = clampedZoom(finiteOr(zoom, kMinViewZoom));
    clampView();
    update();
}

void VideoTimeline::setTrackLanes(const QList<TrackLane>& lanes)
{
    m_lanes = lanes;
    setFixedHeight(kBaseHeight + kLaneStep * int(m_lanes.size()));
    bool keep = false;
    for (const TrackLane& lane : std::as_const(m_lanes)) {
        if (lane.id == m_selectedLane && m_selectedBlock >= 0 && m_selectedBlock < lane.blocks.size()) {
            keep = true;
            break;
        }
    }
    if (!keep) {
        m_selectedLane.clear();
        m_selectedBlock = -1;
    }
    update();
}

void VideoTimeline::setSelectedTrackBlock(const QString& laneId, int index)
{
    m_selectedLane = index >= 0 ? laneId : QString();
    m_selectedBlock = index;
    update();
}

void VideoTimeline::clampView()
{
    if (!(m_viewOffset >= 0))
        m_viewOffset = 0;
    else
        m_viewOffset = std::min(std::max(dispDuration() - span(), 0.0), m_viewOffset);
}

void VideoTimeline::ensurePlayheadVisible()
{
    const double d = dispOf(m_playhead);
    const double visible = span();
    if (d < m_viewOffset || d > m_viewOffset + visible) {
        m_viewOffset = d - 0.1 * visible;
        clampView();
    }
}

void VideoTimeline::zoomAround(double x, double factor)
{
    if (!std::isfinite(x) || !std::isfinite(factor))
        return;
    const double anchor = dispAt(x);
    m_viewZoom = clampedZoom(m_viewZoom * factor);
    const double width = laneWidth();
    m_viewOffset = width > 0 ? anchor - (x - kLaneX) / width * span() : anchor;
    clampView();
    update();
}

double VideoTimeline::laneWidth() const
{
    return width() - 2 * kLaneX;
}

double VideoTimeline::span() const
{
    return dispDuration() / m_viewZoom;
}

int VideoTimeline::zoomSegmentCount() const
{
    return m_zoomSegments ? int(m_zoomSegments->size()) : 0;
}

double VideoTimeline::dispDuration() const
{
    const double kept = m_segments->keptDuration();
    return kept > 0 ? kept : m_duration;
}

double VideoTimeline::dispOf(double srcMs) const
{
    return ranges().isEmpty() ? srcMs : m_segments->srcToDisp(srcMs);
}

double VideoTimeline::srcOfDisp(double dispMs) const
{
    return ranges().isEmpty() ? dispMs : m_segments->dispToSrc(dispMs);
}

double VideoTimeline::xOfDisp(double dispMs) const
{
    return (dispMs - m_viewOffset) / span() * laneWidth() + kLaneX;
}

double VideoTimeline::dispAt(double x) const
{
    const double width = laneWidth();
    const double d = width > 0 ? (x - kLaneX) / width * span() + m_viewOffset : m_viewOffset;
    return std::clamp(finiteOr(d, 0), 0.0, dispDuration());
}

double VideoTimeline::xOfSrc(double srcMs) const
{
    return xOfDisp(dispOf(srcMs));
}

double VideoTimeline::srcAt(double x) const
{
    return srcOfDisp(dispAt(x));
}

QRectF VideoTimeline::rulerRect() const
{
    return QRectF(kLaneX, 4, laneWidth(), 22);
}

QRectF VideoTimeline::clipLaneRect() const
{
    return QRectF(kLaneX, kClipLaneY, laneWidth(), kLaneHeight);
}

QRectF VideoTimeline::zoomLaneRect() const
{
    return QRectF(kLaneX, kZoomLaneY, laneWidth(), kLaneHeight);
}

QRectF VideoTimeline::trackLaneRect(int lane) const
{
    return QRectF(kLaneX, kTrackLaneY + kLaneStep * lane, laneWidth(), kTrackLaneHeight);
}

QRectF VideoTimeline::videoBlockRect(int index) const
{
    const video::TimeRanges& list = ranges();
    if (index < 0 || index >= list.size())
        return QRectF();
    double before = 0;
    for (int i = 0; i < index; ++i)
        before += list[i].second - list[i].first;
    const double left = xOfDisp(before);
    const double right = xOfDisp(before + list[index].second - list[index].first);
    return QRectF(left, kClipLaneY, right - left, kLaneHeight);
}

QRectF VideoTimeline::trackBlockRect(int lane, int block) const
{
    if (lane < 0 || lane >= m_lanes.size() || block < 0 || block >= m_lanes[lane].blocks.size())
        return QRectF();
    const TrackBlock& b = m_lanes[lane].blocks[block];
    const double left = xOfSrc(b.startMs);
    const QRectF row = trackLaneRect(lane);
    return QRectF(left, row.y(), xOfSrc(b.endMs) - left, row.height());
}

int VideoTimeline::videoBlockAt(double x, Drag* kind) const
{
    const video::TimeRanges& list = ranges();
    double before = 0;
    for (int i = 0; i < list.size(); ++i) {
        const double length = list[i].second - list[i].first;
        const double left = xOfDisp(before);
        const double right = xOfDisp(before + length);
        before += length;
        if (x < left - kClipGrace || x > right + kClipGrace)
            continue;
        if (kind)
            *kind = std::abs(x - left) <= kEdgeGrab ? ClipStart
                : std::abs(x - right) <= kEdgeGrab  ? ClipEnd
                                                    : Seek;
        return i;
    }
    return -1;
}

int VideoTimeline::zoomSegmentAt(double x, Drag* kind) const
{
    for (int i = zoomSegmentCount() - 1; i >= 0; --i) {
        const video::ZoomSegment& segment = m_zoomSegments->at(i);
        const double x1 = xOfSrc(segment.startMs);
        const double x2 = xOfSrc(segment.endMs);
        if (x < x1 - kZoomGrace || x > x2 + kZoomGrace)
            continue;
        if (kind)
            *kind = x - x1 < kEdgeGrab ? ZoomStart : x2 - x < kEdgeGrab ? ZoomEnd : ZoomMove;
        return i;
    }
    return -1;
}

int VideoTimeline::trackLaneAt(const QPointF& pos, int* block, int* boundary) const
{
    if (block)
        *block = -1;
    if (boundary)
        *boundary = -1;
    for (int i = 0; i < m_lanes.size(); ++i) {
        if (!trackLaneRect(i).adjusted(-4, -6, 4, 6).contains(pos))
            continue;
        const QList<TrackBlock>& blocks = m_lanes[i].blocks;
        for (int k = 0; k + 1 < blocks.size(); ++k) {
            if (std::abs(pos.x() - xOfSrc(blocks[k].endMs)) <= kBoundaryGrab) {
                if (boundary)
                    *boundary = k;
                return i;
            }
        }
        for (int j = 0; j < blocks.size(); ++j) {
            if (xOfSrc(blocks[j].startMs) <= pos.x() && pos.x() <= xOfSrc(blocks[j].endMs)) {
                if (block)
                    *block = j;
                break;
            }
        }
        return i;
    }
    return -1;
}

bool VideoTimeline::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomAround(gesture->position().x(), 1 + gesture->value());
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = shortenedLabelAt(help->pos());
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), whole, this);
        return true;
    }
    return QWidget::event(event);
}

void VideoTimeline::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        zoomAround(event->position().x(), input::zoomDeltaOf(*event) > 0 ? 1.25 : 0.8);
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint delta = (pixels.x() != 0 || pixels.y() != 0) ? pixels : event->angleDelta();
    const double width = laneWidth();
    if (width > 0)
        m_viewOffset -= double(delta.x() + delta.y()) / width * span();
    clampView();
    update();
}

void VideoTimeline::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_moved = false;
    const double t = dispAt(pos.x());

    if (onLane(zoomLaneRect(), pos)) {
        Drag kind = None;
        const int index = zoomSegmentAt(pos.x(), &kind);
        if (index >= 0) {
            const video::ZoomSegment& segment = m_zoomSegments->at(index);
            m_drag = kind;
            m_dragIndex = index;
            m_pressTime = t;
            m_startAtPress = segment.startMs;
            m_endAtPress = segment.endMs;
            m_currentStart = segment.startMs;
            m_currentEnd = segment.endMs;
            m_selectedSegment = index;
            Q_EMIT segmentSelected(index);
            update();
            return;
        }
        m_drag = ZoomCreate;
        m_pressTime = t;
        m_startAtPress = m_endAtPress = srcOfDisp(t);
        return;
    }

    if (onLane(clipLaneRect(), pos) && !ranges().isEmpty()) {
        Drag kind = None;
        const int index = videoBlockAt(pos.x(), &kind);
        if (index >= 0) {
            m_dragIndex = index;
            m_pressTime = t;
            m_startAtPress = m_currentStart = ranges()[index].first;
            m_endAtPress = m_currentEnd = ranges()[index].second;
            m_selectedVideoSegment = index;
            Q_EMIT videoSegmentSelected(index);
            m_drag = kind;
            if (kind == Seek)
                Q_EMIT seeked(srcOfDisp(t));
            update();
            return;
        }
    }

    int block = -1;
    int boundary = -1;
    const int lane = trackLaneAt(pos, &block, &boundary);
    if (lane >= 0 && boundary >= 0) {
        m_drag = TrackBoundary;
        m_dragLane = lane;
        m_dragBoundary = boundary;
        m_pressTime = t;
        return;
    }
    if (lane >= 0 && block >= 0) {
        m_selectedLane = m_lanes[lane].id;
        m_selectedBlock = block;
        Q_EMIT trackBlockSelected(m_lanes[lane].id, block);
        update();
    }
    m_drag = Seek;
    Q_EMIT seeked(srcOfDisp(t));
}

void VideoTimeline::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (m_drag == None) {
        updateHoverCursor(pos);
        return;
    }
    m_moved = true;
    const double t = dispAt(pos.x());
    const double delta = t - m_pressTime;
    const video::TimeRanges& list = ranges();
    const double lo = list.isEmpty() ? 0 : list.first().first;
    const double hi = list.isEmpty() ? 0 : list.last().second;
    const double s0 = m_startAtPress;
    const double e0 = m_endAtPress;
    switch (m_drag) {
    case Seek:
        Q_EMIT seeked(srcOfDisp(t));
        break;
    case ClipStart:
    case ClipEnd:
        m_currentStart = m_drag == ClipStart ? s0 + delta : s0;
        m_currentEnd = m_drag == ClipEnd ? e0 + delta : e0;
        Q_EMIT videoSegmentRangeChanged(m_dragIndex, m_currentStart, m_currentEnd, false);
        break;
    case ZoomStart:
    case ZoomEnd:
    case ZoomMove: {
        double start = s0;
        double end = e0;
        if (m_drag == ZoomStart) {
            start = s0 + delta < lo ? lo : std::min(s0 + delta, e0 - kMinZoomDragMs);
        } else if (m_drag == ZoomEnd) {
            end = e0 + delta < s0 + kMinZoomDragMs ? s0 + kMinZoomDragMs : std::min(e0 + delta, hi);
        } else {
            const double length = e0 - s0;
            start = s0 + delta < lo ? lo : std::min(s0 + delta, std::max(hi - length, lo));
            end = start + length;
        }
        m_currentStart = start;
        m_currentEnd = end;
        Q_EMIT segmentRangeChanged(m_dragIndex, start, end, false);
        break;
    }
    case ZoomCreate:
        update();
        break;
    case TrackBoundary:
        if (m_dragLane >= 0 && m_dragLane < m_lanes.size())
            Q_EMIT trackBoundaryChanged(m_lanes[m_dragLane].id, m_dragBoundary, srcOfDisp(t), false);
        break;
    case None:
        break;
    }
}

void VideoTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    const double t = dispAt(event->position().x());
    switch (m_drag) {
    case ClipStart:
    case ClipEnd:
        if (m_dragIndex >= 0 && m_dragIndex < ranges().size() && m_moved)
            Q_EMIT videoSegmentRangeChanged(m_dragIndex, m_currentStart, m_currentEnd, true);
        break;
    case ZoomStart:
    case ZoomEnd:
    case ZoomMove:
        if (m_dragIndex >= 0 && m_dragIndex < zoomSegmentCount() && m_moved)
            Q_EMIT segmentRangeChanged(m_dragIndex, m_currentStart, m_currentEnd, true);
        break;
    case ZoomCreate:
        if (std::abs(t - m_pressTime) > kTapPixels / m_viewZoom) {
            const double a = srcOfDisp(m_pressTime);
            const double b = srcOfDisp(t);
            Q_EMIT segmentCreated(std::min(a, b), std::max(a, b));
        } else {
            Q_EMIT segmentTapped(srcOfDisp(m_pressTime));
        }
        break;
    case TrackBoundary:
        if (m_dragLane >= 0 && m_dragLane < m_lanes.size() && m_moved)
            Q_EMIT trackBoundaryChanged(m_lanes[m_dragLane].id, m_dragBoundary, srcOfDisp(t), true);
        break;
    case Seek:
    case None:
        break;
    }
    m_drag = None;
    m_dragIndex = -1;
    m_dragLane = -1;
    m_dragBoundary = -1;
    update();
}

void VideoTimeline::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        int block = -1;
        int boundary = -1;
        const int lane = trackLaneAt(event->position(), &block, &boundary);
        if (lane >= 0 && block >= 0 && boundary < 0) {
            Q_EMIT trackBlockToggled(m_lanes[lane].id, block);
            event->accept();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void VideoTimeline::updateHoverCursor(const QPointF& pos)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    int boundary = -1;
    if (onLane(clipLaneRect(), pos)) {
        Drag kind = None;
        const int index = videoBlockAt(pos.x(), &kind);
        if (index >= 0 && (kind == ClipStart || kind == ClipEnd))
            shape = Qt::SizeHorCursor;
    } else if (trackLaneAt(pos, nullptr, &boundary) >= 0 && boundary >= 0) {
        shape = Qt::SizeHorCursor;
    } else if (zoomLaneRect().contains(pos)) {
        Drag kind = None;
        if (zoomSegmentAt(pos.x(), &kind) < 0)
            shape = Qt::CrossCursor;
        else
            shape = kind == ZoomMove ? Qt::OpenHandCursor : Qt::SizeHorCursor;
    }
    if (cursor().shape() != shape)
        setCursor(shape);
}

} // namespace kivrel::ui
