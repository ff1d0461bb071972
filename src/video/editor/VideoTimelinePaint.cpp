// Painting of the timeline: ruler, clip lane, zoom lane, track lanes,
// playhead and scroll indicator, drawn afresh from the bound lists.

#include "video/editor/VideoTimeline.h"

#include "video/VideoEffects.h"
#include "video/ZoomSegmentEditor.h"
#include "video/editor/TimeText.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace kivrel::ui {

namespace {

const QColor kBrandBlue(0x00, 0x7D, 0xFF);
const QColor kZoomHalo(0x8B, 0x6C, 0xF0);

QColor withAlphaF(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Ruler labels: minutes and seconds, with tenths when the step is below a
// second (the ticks are then whole halves of a second).
QString tickLabel(double seconds, bool tenths)
{
    if (tenths)
        return timeText(seconds * 1000);
    const qint64 whole = qint64(std::floor(seconds + 1e-9));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// The first of the labels that fits `room` at `font`; empty when none does.
QString fittingLabel(const QFont& font, double room, std::initializer_list<QString> labels)
{
    const QFontMetricsF metrics(font);
    for (const QString& label : labels) {
        if (metrics.horizontalAdvance(label) <= room)
            return label;
    }
    return {};
}

} // namespace

QFont VideoTimeline::textFont() const
{
    QFont base = font();
    base.setPixelSize(10);
    return base;
}

QFont VideoTimeline::captionFont() const
{
    QFont caption = textFont();
    caption.setWeight(QFont::DemiBold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return caption;
}

// Above the lane, as wide as the lane: long captions ("System Sound" and
// its translations) have the lane's whole width.
QRectF VideoTimeline::captionRect(const QRectF& lane)
{
    return QRectF(lane.x() + 2, lane.y() - 15, std::max(0.0, lane.width() - 4), 13);
}

VideoTimeline::BlockLabel VideoTimeline::videoBlockLabel(int index) const
{
    const video::TimeRanges& list = ranges();
    const QRectF b = videoBlockRect(index).adjusted(1.5, 3, -1.5, -3);
    const int number = list.size() >= 2 ? index + 1 : 0;
    const double seconds = (list[index].second - list[index].first) / 1000;
    const QString time = QStringLiteral("%1s").arg(seconds, 0, 'f', 1);
    BlockLabel label;
    label.full = QStringLiteral("%1 · %2").arg(number).arg(time);
    label.rect = QRectF(b.x() + 12, b.y(), std::max(0.0, b.width() - 22), b.height());
    label.shown = fittingLabel(textFont(), label.rect.width(), { label.full, time });
    return label;
}

QRectF VideoTimeline::zoomBlockRect(int index) const
{
    const video::ZoomSegment& segment = m_zoomSegments->at(index);
    const double x1 = xOfSrc(segment.startMs);
    const double x2 = xOfSrc(segment.endMs);
    const QRectF lane = zoomLaneRect();
    return QRectF(x1, lane.y() + 4, std::max(x2 - x1, 6.0), lane.height() - 8);
}

VideoTimeline::BlockLabel VideoTimeline::zoomBlockLabel(int index) const
{
    const video::ZoomSegment& segment = m_zoomSegments->at(index);
    const double level = m_videoWidth > 0 ? video::ZoomSegmentEditor::levelOf(segment, m_videoWidth) : 1.0;
    const QString number = QString::number(level, 'f', 1);
    const QRectF r = zoomBlockRect(index);
    BlockLabel label;
    label.full = number + QStringLiteral("×");
    label.rect = QRectF(r.x() + 9, r.y(), std::max(0.0, r.width() - 13), r.height());
    label.shown = fittingLabel(textFont(), label.rect.width(), { label.full, number });
    return label;
}

VideoTimeline::BlockLabel VideoTimeline::trackBlockLabel(int lane, int block) const
{
    const TrackBlock& b = m_lanes[lane].blocks[block];
    const QRectF R = trackLaneRect(lane);
    const double x1 = xOfSrc(b.startMs);
    const double x2 = xOfSrc(b.endMs);
    const QRectF r(x1 + 1, R.y() + 3, std::max(x2 - x1 - 2, 4.0), R.height() - 6);
    BlockLabel label;
    label.full = b.label;
    label.rect = QRectF(r.x() + 8, r.y(), std::max(0.0, r.width() - 14), r.height());
    label.shown = fittingLabel(textFont(), label.rect.width(), { label.full });
    return label;
}

QString VideoTimeline::emptyZoomHint() const
{
    return tr("在此处拖动添加缩放段，或在左侧「缩放」里自动分析");
}

QRectF VideoTimeline::emptyZoomHintRect() const
{
    const QRectF lane = zoomLaneRect();
    return QRectF(lane.x() + 14, lane.y(), std::max(0.0, lane.width() - 28), lane.height());
}

QList<ShownText> VideoTimeline::shownTexts() const
{
    QList<ShownText> texts;
    const auto caption = [&](const QRectF& lane, const QString& text) {
        const QRectF room = captionRect(lane);
        texts.append({ text, captionFont(), room.width(), QStringLiteral("lane caption"), room.x() });
    };
    caption(clipLaneRect(), tr("视频"));
    caption(zoomLaneRect(), tr("缩放"));
    for (int i = 0; i < m_lanes.size(); ++i)
        caption(trackLaneRect(i), m_lanes[i].label);
    if (zoomSegmentCount() == 0)
        texts.append({ emptyZoomHint(), textFont(), emptyZoomHintRect().width(),
            QStringLiteral("zoom lane hint"), emptyZoomHintRect().x() });
    const auto block = [&](const BlockLabel& label, const char* part) {
        if (!label.shown.isEmpty())
            texts.append(
                { label.shown, textFont(), label.rect.width(), QString::fromLatin1(part), label.rect.x() });
    };
    for (int i = 0; i < ranges().size(); ++i)
        block(videoBlockLabel(i), "clip");
    for (int i = 0; i < zoomSegmentCount(); ++i)
        block(zoomBlockLabel(i), "zoom block");
    for (int lane = 0; lane < m_lanes.size(); ++lane) {
        for (int j = 0; j < m_lanes[lane].blocks.size(); ++j)
            block(trackBlockLabel(lane, j), "track block");
    }
    return texts;
}

QString VideoTimeline::shortenedLabelAt(const QPointF& pos) const
{
    const auto whole
        = [](const BlockLabel& label) { return label.shown == label.full ? QString() : label.full; };
    if (clipLaneRect().contains(pos)) {
        const int i = videoBlockAt(pos.x(), nullptr);
        return i >= 0 ? whole(videoBlockLabel(i)) : QString();
    }
    if (zoomLaneRect().contains(pos)) {
        const int i = zoomSegmentAt(pos.x(), nullptr);
        return i >= 0 ? whole(zoomBlockLabel(i)) : QString();
    }
    int block = -1;
    int boundary = -1;
    const int lane = trackLaneAt(pos, &block, &boundary);
    return lane >= 0 && block >= 0 ? whole(trackBlockLabel(lane, block)) : QString();
}

void VideoTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(textFont());

    paintRuler(painter);
    paintClipLane(painter);
    paintZoomLane(painter);
    paintTrackLanes(painter);
    paintPlayhead(painter);

    if (m_viewZoom > 1.01) {
        const double lane = laneWidth();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.valueFill);
        painter.drawRoundedRect(
            QRectF(m_viewOffset / dispDuration() * lane + 16, height() - 8, lane / m_viewZoom, 4), 2, 2);
    }
}

void VideoTimeline::paintRuler(QPainter& painter) const
{
    const double lane = laneWidth();
    const double W = width();
    const double visible = span();
    const double seconds = dispDuration() / m_viewZoom / 1000;
    static constexpr std::array<double, 9> kSteps { 0.5, 1, 2, 5, 10, 15, 30, 60, 120 };
    double step = 300;
    for (const double candidate : kSteps) {
        if (lane / (seconds / candidate) > 70) {
            step = candidate;
            break;
        }
    }
    const double first = step * std::floor(m_viewOffset / 1000 / step);
    const double last = (m_viewOffset + visible) / 1000 + 0.000001;
    const bool tenths = step < 1;
    const QPen tickPen(m_theme.disabledText, 1);
    for (qint64 k = 0;; ++k) {
        const double t = first + double(k) * step;
        if (!(t <= last))
            break;
        const double x = xOfDisp(t * 1000);
        if (x > W - 15)
            break; // ticks only move right from here
        if (x < 15)
            continue;
        painter.setPen(tickPen);
        painter.drawLine(QPointF(x, 21), QPointF(x, 26));
        if (x + 38 < W - 4) {
            painter.setPen(m_theme.secondaryText);
            painter.drawText(
                QRectF(x + 4, 6, 60, 14), Qt::AlignLeft | Qt::AlignVCenter, tickLabel(t, tenths));
        }
    }
}

void VideoTimeline::paintLane(
    QPainter& painter, const QRectF& lane, const QString& caption, double radius) const
{
    const QFont base = painter.font();
    painter.setFont(captionFont());
    painter.setPen(m_theme.secondaryText);
    painter.drawText(captionRect(lane), Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setFont(base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_theme.controlFill);
    painter.drawRoundedRect(lane, radius, radius);
}

void VideoTimeline::paintClipLane(QPainter& painter) const
{
    const QRectF lane = clipLaneRect();
    paintLane(painter, lane, tr("视频"), 10);

    painter.save();
    painter.setClipRect(lane.adjusted(-8, -6, 8, 6));
    const video::TimeRanges& list = ranges();
    const QColor label(255, 255, 255, 235);
    for (int i = 0; i < list.size(); ++i) {
        const QRectF b = videoBlockRect(i).adjusted(1.5, 3, -1.5, -3);
        const bool selected = i == m_selectedVideoSegment;
        painter.setPen(Qt::NoPen);
        if (selected) {
            painter.setBrush(withAlphaF(kBrandBlue, 0.28));
            painter.drawRoundedRect(b.adjusted(-2.5, -2.5, 2.5, 2.5), 9, 9);
        }
        painter.setBrush(verticalGradient(b, QColor(0x2E, 0x94, 0xFF), QColor(0x00, 0x74, 0xF0)));
        painter.drawRoundedRect(b, 7, 7);

        const BlockLabel text = videoBlockLabel(i);
        painter.setPen(label);
        painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.shown);

        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, selected ? 235 : 150));
        const double handleY = b.center().y() - 8;
        painter.drawRoundedRect(QRectF(b.x() + 3, handleY, 3, 16), 1.5, 1.5);
        painter.drawRoundedRect(QRectF(b.x() + b.width() - 6, handleY, 3, 16), 1.5, 1.5);
    }
    painter.restore();
}

void VideoTimeline::paintZoomLane(QPainter& painter) const
{
    const QRectF lane = zoomLaneRect();
    paintLane(painter, lane, tr("缩放"), 10);

    if (zoomSegmentCount() == 0) {
        painter.setPen(m_theme.disabledText);
        painter.drawText(emptyZoomHintRect(), Qt::AlignLeft | Qt::AlignVCenter, emptyZoomHint());
        return;
    }

    painter.save();
    painter.setClipRect(lane);
    const QColor label(255, 255, 255, 240);
    for (int i = 0; i < m_zoomSegments->size(); ++i) {
        const video::ZoomSegment& segment = m_zoomSegments->at(i);
        if (!(xOfSrc(segment.endMs) - xOfSrc(segment.startMs) >= 0.5))
            continue;
        const QRectF r = zoomBlockRect(i);
        painter.setPen(Qt::NoPen);
        if (i == m_selectedSegment) {
            painter.setBrush(withAlphaF(kZoomHalo, 0.3));
            painter.drawRoundedRect(r.adjusted(-2.5, -2.5, 2.5, 2.5), 9, 9);
        }
        painter.setBrush(verticalGradient(r, QColor(0x9D, 0x82, 0xF7), QColor(0x7A, 0x5B, 0xE8)));
        painter.drawRoundedRect(r, 7, 7);
        const BlockLabel text = zoomBlockLabel(i);
        painter.setPen(label);
        painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.shown);
    }
    painter.restore();
}

void VideoTimeline::paintTrackLanes(QPainter& painter) const
{
    const QColor unlit = m_theme.dark ? QColor(255, 255, 255, 38) : QColor(0, 0, 0, 34);
    const QColor litText(255, 255, 255, 235);
    for (int i = 0; i < m_lanes.size(); ++i) {
        const TrackLane& lane = m_lanes[i];
        const QRectF R = trackLaneRect(i);
        paintLane(painter, R, lane.label, 8);

        painter.save();
        painter.setClipRect(R);
        const bool laneSelected = lane.id == m_selectedLane;
        for (int j = 0; j < lane.blocks.size(); ++j) {
            const TrackBlock& block = lane.blocks[j];
            const double x1 = xOfSrc(block.startMs);
            const double x2 = xOfSrc(block.endMs);
            if (!(x2 - x1 >= 0.5) || x2 < R.x() || x1 > R.x() + R.width())
                continue;
            const QRectF r(x1 + 1, R.y() + 3, std::max(x2 - x1 - 2, 4.0), R.height() - 6);
            const bool lit = lane.enabled && block.on;
            painter.setPen(Qt::NoPen);
            if (laneSelected && j == m_selectedBlock) {
                painter.setBrush(withAlphaF(lane.color, 0.3));
                painter.drawRoundedRect(r.adjusted(-2.5, -2.5, 2.5, 2.5), 8, 8);
            }
            if (lit)
                painter.setBrush(verticalGradient(r, lane.color.lighter(112), lane.color));
            else
                painter.setBrush(unlit);
            painter.drawRoundedRect(r, 6, 6);
            painter.setPen(lit ? litText : m_theme.secondaryText);
            const BlockLabel text = trackBlockLabel(i, j);
            painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.shown);
        }
        painter.restore();
    }
}

void VideoTimeline::paintPlayhead(QPainter& painter) const
{
    const double px = xOfSrc(m_playhead);
    if (!(px >= 15 && px <= width() - 15))
        return;
    const QColor colour = m_theme.dark ? QColor(0xF4, 0xF5, 0xF7) : QColor(0x1B, 0x1D, 0x22);
    const double bottom = m_lanes.isEmpty() ? 152 : double(kLaneStep) * double(m_lanes.size()) + 154;
    QPen pen(colour, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(px, 14), QPointF(px, bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(px - 6, 3, 12, 16), 4, 4);
}

} // namespace kivrel::ui
