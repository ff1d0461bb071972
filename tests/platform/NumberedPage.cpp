#include "NumberedPage.h"

#include <QFont>
#include <QPainter>
#include <QRect>

namespace kivrel::test {

void paintNumberedPage(QPainter& painter, const QRect& area, int width)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    const int first = std::max(0, area.top() / kNumberedRowHeight);
    const int last = (area.bottom() + kNumberedRowHeight) / kNumberedRowHeight;
    for (int row = first; row <= last; ++row) {
        const int y = row * kNumberedRowHeight;
        // Neighbouring rows differ in shade, in the bar's length and in
        // their number.
        const QColor shade = QColor::fromHsv((row * 37) % 360, 40 + (row % 5) * 20, 230 - (row % 3) * 12);
        painter.fillRect(QRect(0, y, width, kNumberedRowHeight), shade);
        painter.fillRect(QRect(8, y + 6, 20 + (row * 53) % 180, 8), QColor(30, 30, 30));
        painter.setPen(QColor(20, 20, 60));
        painter.drawText(QRect(16, y + 14, width - 32, kNumberedRowHeight - 14),
            Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Row %1 — line number %1").arg(row));
    }
}

QImage renderNumberedPage(int width, int top, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    paintNumberedPage(painter, QRect(0, top, width, height), width);
    painter.end();
    return image;
}

} // namespace kivrel::test
