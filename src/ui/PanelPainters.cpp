#include "ui/PanelPainters.h"

#include "ui/Theme.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>

namespace kivrel::ui {

void paintPanelBackground(QPainter& painter, const QRectF& rect, const Theme& theme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(theme.panelFill);
    painter.setPen(QPen(QBrush(theme.panelBorder), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), 12, 12, Qt::AbsoluteSize);
    painter.restore();
}

void paintSoftShadow(
    QPainter& painter, const QRectF& rect, double radius, double spread, double yOffset, const QColor& colour)
{
    if (spread <= 0 || colour.alpha() == 0)
        return;
    constexpr int kLayers = 12;
    const double half = spread / 2;
    QColor layer = colour;
    layer.setAlphaF(std::min(colour.alphaF() / kLayers * 1.3, 1.0));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(layer);
    for (int i = 0; i < kLayers; ++i) {
        const double d = (1.0 - double(i) / kLayers) * half;
        const QRectF grown(rect.x() - d, rect.y() + yOffset - d, rect.width() + 2 * d, rect.height() + 2 * d);
        painter.drawRoundedRect(grown, radius + d, radius + d, Qt::AbsoluteSize);
    }
    painter.restore();
}

QString wrappedLines(const QFont& font, const QString& text, int width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.naturalTextWidth() > width || lines.size() == maxLines) {
            layout.endLayout();
            return {};
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(u'\n');
}

} // namespace kivrel::ui
