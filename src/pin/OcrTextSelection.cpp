#include "pin/OcrTextSelection.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivrel::ui {

void OcrTextSelection::setLines(const QList<Line>& lines, const QFont& font)
{
    m_lines = lines;
    m_font = font;
    m_edgeCache = QList<QList<qreal>>(m_lines.size());
    m_ranges.clear();
    m_pressed = false;
    m_dragged = false;
    m_anchorLine = -1;
}

void OcrTextSelection::clear()
{
    m_lines.clear();
    m_edgeCache.clear();
    m_ranges.clear();
    m_pressed = false;
    m_dragged = false;
    m_anchorLine = -1;
}

void OcrTextSelection::clearSelection()
{
    m_ranges.clear();
}

QList<qreal> OcrTextSelection::charEdges(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    if (!m_edgeCache[row].isEmpty())
        return m_edgeCache[row];
    const Line& line = m_lines[row];
    QFont font = m_font;
    font.setPixelSize(std::max(8, int(std::lround(line.rect.height() * 0.8))));
    const QFontMetricsF metrics(font);
    const int n = int(line.text.size());
    QList<qreal> widths;
    widths.reserve(n);
    qreal total = 0;
    for (const QChar c : line.text) {
        const qreal w = std::max<qreal>(0.2, metrics.horizontalAdvance(c));
        widths.append(w);
        total += w;
    }
    QList<qreal> edges;
    edges.reserve(n + 1);
    const qreal left = line.rect.left() + 2;
    const qreal span = line.rect.width() - 4;
    edges.append(left);
    qreal sum = 0;
    for (int k = 0; k < n; ++k) {
        sum += widths[k];
        edges.append(left + span * sum / total);
    }
    m_edgeCache[row] = edges;
    return edges;
}

int OcrTextSelection::lineAt(const QPointF& point) const
{
    int best = -1;
    qreal bestArea = std::numeric_limits<qreal>::max();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRectF& r = m_lines[i].rect;
        if (!r.contains(point))
            continue;
        const qreal area = r.width() * r.height();
        if (area < bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

std::pair<int, int> OcrTextSelection::caretAt(const QPointF& point) const
{
    if (m_lines.isEmpty())
        return { -1, 0 };
    int best = -1;
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRectF& r = m_lines[i].rect;
        qreal score = 0;
        if (r.contains(point)) {
            score = r.width() * r.height() * 0.000001 - 1000000;
        } else {
            const qreal dx = point.x() < r.left() ? r.left() - point.x()
                : point.x() > r.right()           ? point.x() - r.right()
                                                  : 0;
            const qreal dy = point.y() < r.top() ? r.top() - point.y()
                : point.y() > r.bottom()         ? point.y() - r.bottom()
                                                 : 0;
            score = dx + 3 * dy;
        }
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    const QList<qreal> edges = charEdges(best);
    int character = 0;
    qreal nearest = std::numeric_limits<qreal>::max();
    for (int k = 0; k < edges.size(); ++k) {
        const qreal d = std::abs(edges[k] - point.x());
        if (d < nearest) {
            nearest = d;
            character = k;
        }
    }
    return { best, character };
}

void OcrTextSelection::press(const QPointF& point, bool additive)
{
    m_pressed = true;
    m_dragged = false;
    m_additive = additive;
    m_pressPos = point;
    m_baseRanges = m_ranges;
    const auto [line, character] = caretAt(point);
    m_anchorLine = line;
    m_anchorChar = character;
}

bool OcrTextSelection::move(const QPointF& point)
{
    if (!m_pressed)
        return false;
    if (!m_dragged) {
        if (std::hypot(point.x() - m_pressPos.x(), point.y() - m_pressPos.y()) <= kDragThreshold)
            return false;
        m_dragged = true;
    }
    if (m_anchorLine < 0)
        return false;
    Ranges next = m_additive ? m_baseRanges : Ranges();
    const std::pair<int, int> caret = caretAt(point);
    if (caret.first >= 0) {
        const std::pair<int, int> anchor(m_anchorLine, m_anchorChar);
        const auto [first, last] = std::minmax(anchor, caret);
        for (int row = first.first; row <= last.first; ++row) {
            const int from = row == first.first ? first.second : 0;
            const int to = row == last.first ? last.second : int(m_lines[row].text.size());
            if (to > from)
                next[row] = { from, to };
        }
    }
    const bool changed = next != m_ranges;
    m_ranges = next;
    return changed;
}

void OcrTextSelection::release()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_dragged) {
        const int row = lineAt(m_pressPos);
        Ranges next = m_additive ? m_baseRanges : Ranges();
        if (row >= 0) {
            if (m_additive && m_baseRanges.contains(row))
                next.remove(row);
            else
                next[row] = { 0, int(m_lines[row].text.size()) };
        }
        m_ranges = next;
    }
    m_dragged = false;
    m_anchorLine = -1;
}

bool OcrTextSelection::hasSelection() const
{
    return std::any_of(
        m_ranges.cbegin(), m_ranges.cend(), [](const std::pair<int, int>& r) { return r.second > r.first; });
}

void OcrTextSelection::selectAll()
{
    m_ranges.clear();
    for (int i = 0; i < m_lines.size(); ++i)
        m_ranges[i] = { 0, int(m_lines[i].text.size()) };
}

QString OcrTextSelection::text(bool allIfEmpty) const
{
    QStringList pieces;
    if (hasSelection()) {
        for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it) {
            if (it.key() < 0 || it.key() >= m_lines.size())
                continue;
            const QString& line = m_lines[it.key()].text;
            const int start = std::clamp(it.value().first, 0, int(line.size()));
            const int end = std::clamp(it.value().second, start, int(line.size()));
            pieces.append(line.mid(start, end - start));
        }
    } else if (allIfEmpty) {
        for (const Line& line : m_lines)
            pieces.append(line.text);
    }
    return pieces.join(QLatin1Char('\n'));
}

void OcrTextSelection::paintSelection(QPainter& painter, const QColor& colour) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = colour;
    fill.setAlphaF(0.42f);
    painter.setBrush(fill);
    for (auto it = m_ranges.cbegin(); it != m_ranges.cend(); ++it) {
        const auto [start, end] = it.value();
        if (end <= start || it.key() < 0 || it.key() >= m_lines.size())
            continue;
        const QList<qreal> edges = charEdges(it.key());
        const int n = int(edges.size());
        const qreal x0 = edges[std::clamp(start, 0, n - 1)];
        const qreal x1 = edges[std::clamp(end, 0, n - 1)];
        const qreal padLeft = start == 0 ? 2 : 0;
        const qreal padRight = end >= n - 1 ? 2 : 0;
        const QRectF& r = m_lines[it.key()].rect;
        painter.drawRoundedRect(
            QRectF(QPointF(x0 - padLeft, r.top()), QPointF(x1 + padRight, r.bottom())), 2, 2);
    }
    painter.restore();
}

qint64 OcrTextSelection::flashDurationMs() const
{
    return kFlashStepMs * m_lines.size() + kFlashLineMs;
}

bool OcrTextSelection::paintFlash(QPainter& painter, const QColor& colour, qint64 elapsedMs) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    bool running = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const double t = double(elapsedMs - kFlashStepMs * i) / double(kFlashLineMs);
        if (t >= 1)
            continue;
        running = true;
        if (t < 0)
            continue;
        const double a = t < 0.2 ? t / 0.2 : 1 - (t - 0.2) / 0.8;
        QColor fill = colour;
        fill.setAlphaF(float(0.55 * std::clamp(a, 0.0, 1.0)));
        painter.setBrush(fill);
        painter.drawRoundedRect(m_lines[i].rect, 3, 3);
    }
    painter.restore();
    return running;
}

} // namespace kivrel::ui
