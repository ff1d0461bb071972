#include "video/KeyNames.h"
#include "video/RenderLayers.h"
#include "video/VideoEffects.h"
#include "video/VideoRounding.h"
#include "video/VideoScene.h"

#include "record/InputStore.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kivrel::video {

namespace {

constexpr double kFitShare = 0.94;

struct Cap {
    qint32 keyCode = 0;
    QString label;
    bool released = false;
};

Cap* capOf(QList<Cap>& caps, qint32 keyCode)
{
    for (Cap& cap : caps) {
        if (cap.keyCode == keyCode)
            return &cap;
    }
    return nullptr;
}

// The keys shown at the end of events [from, to): a combination shows from
// its first press until its last key is released.
QList<Cap> replayKeys(const QList<record::InputEvent>& keys, qsizetype from, qsizetype to)
{
    QList<Cap> caps;
    for (qsizetype k = from; k < to; ++k) {
        const record::InputEvent& event = keys[k];
        if (event.code == QLatin1String("kd")) {
            const QString label = keyDisplayName(event.keyCode, event.keyName);
            const bool anyDown
                = std::any_of(caps.cbegin(), caps.cend(), [](const Cap& c) { return !c.released; });
            if (!anyDown) {
                caps.clear();
            } else if (!isModifierKeyName(label)) {
                caps.removeIf([](const Cap& c) { return c.released && !isModifierKeyName(c.label); });
            }
            if (Cap* cap = capOf(caps, event.keyCode))
                cap->released = false;
            else
                caps.append(Cap { event.keyCode, label, false });
        } else {
            if (Cap* cap = capOf(caps, event.keyCode))
                cap->released = true;
            if (std::all_of(caps.cbegin(), caps.cend(), [](const Cap& c) { return c.released; }))
                caps.clear();
        }
    }
    return caps;
}

struct CapRow {
    double unit = 0;
    QFont font;
    double height = 0;
    QList<double> widths;
    double gap = 0;
    double total = 0;
};

CapRow measure(const QStringList& caps, double unit)
{
    CapRow row;
    row.unit = unit;
    row.font = QGuiApplication::font();
    row.font.setPixelSize(std::max(6, static_cast<int>(roundHalfAway(unit))));
    row.font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(row.font);
    row.height = 2.2 * unit;
    row.gap = 0.45 * unit;
    for (const QString& cap : caps) {
        const double width = std::max(row.height, metrics.horizontalAdvance(cap) + 1.4 * unit);
        row.widths.append(width);
        row.total += width;
    }
    row.total += double(caps.size() - 1) * row.gap;
    return row;
}

} // namespace

InputIndex buildInputIndex(const record::InputStore& input)
{
    InputIndex index;
    index.lastButton.reserve(input.mouse.size());
    qint32 button = -1;
    for (qsizetype k = 0; k < input.mouse.size(); ++k) {
        if (input.mouse[k].code.size() == 2)
            button = qint32(k);
        index.lastButton.append(button);
    }
    // Before an event with no key held the caption list is (or becomes)
    // empty, so replaying from there gives the same caps as from the start.
    index.keyReplayStart.reserve(input.keys.size());
    std::unordered_set<qint32> down;
    qint32 start = 0;
    for (qsizetype k = 0; k < input.keys.size(); ++k) {
        const record::InputEvent& event = input.keys[k];
        if (down.empty())
            start = qint32(k);
        if (event.code == QLatin1String("kd"))
            down.insert(event.keyCode);
        else
            down.erase(event.keyCode);
        index.keyReplayStart.append(start);
    }
    return index;
}

QStringList keyCaptionsAt(const record::InputStore& input, double timeMs, const InputIndex* index)
{
    const QList<record::InputEvent>& events = input.keys;
    // Replay stops at the first event later than the frame.
    qsizetype end = 0;
    qsizetype from = 0;
    if (index && index->keyReplayStart.size() == events.size()) {
        const auto later = std::upper_bound(events.cbegin(), events.cend(), timeMs,
            [](double time, const record::InputEvent& event) { return time < event.time; });
        end = later - events.cbegin();
        from = end > 0 ? index->keyReplayStart[end - 1] : 0;
    } else {
        while (end < events.size() && !(events[end].time > timeMs))
            ++end;
    }
    QList<Cap> caps = replayKeys(events, from, end);
    std::stable_sort(caps.begin(), caps.end(),
        [](const Cap& a, const Cap& b) { return keyDisplayRank(a.label) < keyDisplayRank(b.label); });
    QStringList labels;
    for (const Cap& cap : caps)
        labels.append(cap.label);
    return labels;
}

void paintKeyCaptions(QPainter& painter, const FrameContext& frame, const KeyEffects& keys,
    const record::InputStore& input, double timeMs, const InputIndex* index)
{
    const QStringList caps = keyCaptionsAt(input, timeMs, index);
    if (caps.isEmpty())
        return;

    const double canvasWidth = frame.layout.canvasWidth;
    const double canvasHeight = frame.layout.canvasHeight;
    double unit = (keys.size / 22) * std::max(canvasHeight / 34, 12.0);
    if (!std::isfinite(unit) || unit <= 0)
        return;
    CapRow row = measure(caps, unit);
    if (row.total > kFitShare * canvasWidth && row.total > 0)
        row = measure(caps, unit * kFitShare * canvasWidth / row.total);
    if (row.total > canvasWidth)
        return;

    QColor colour(keys.color);
    if (!colour.isValid())
        colour = Qt::white;
    const double opacity = keys.opacity > 0 ? std::min(keys.opacity, 1.0) : 0.9;
    const bool filled = keys.style == QLatin1String("fill");
    QColor text;
    if (filled) {
        const double luma = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
        text = luma >= 150 ? QColor(Qt::black) : QColor(Qt::white);
    } else {
        text = colour;
    }
    colour.setAlphaF(float(opacity));
    text.setAlphaF(float(opacity));
    const QColor shadow(0, 0, 0, static_cast<int>(opacity * 70));

    const QPointF topLeft = placeAnchored(canvasWidth, canvasHeight, row.total, row.height, keys.fx, keys.fy);
    const double u = row.unit;
    const double radius = 0.3 * row.height;
    painter.save();
    painter.setFont(row.font);
    double x = topLeft.x();
    for (qsizetype k = 0; k < caps.size(); ++k) {
        const QRectF cap(x, topLeft.y(), row.widths[k], row.height);
        if (filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            painter.drawRoundedRect(cap.translated(0, 0.14 * u), radius, radius);
            painter.setBrush(colour);
        } else {
            painter.setPen(
                QPen(colour, std::max(1.0, 0.09 * u), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawRoundedRect(cap, radius, radius);
        painter.setPen(text);
        painter.drawText(cap, Qt::AlignCenter, caps[k]);
        x += row.widths[k] + row.gap;
    }
    painter.restore();
}

} // namespace kivrel::video
