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

namespace {

QImage renderPage(int width, int top, int height, void (*paint)(QPainter&, const QRect&, int))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    paint(painter, QRect(0, top, width, height), width);
    painter.end();
    return image;
}

} // namespace

QImage renderNumberedPage(int width, int top, int height)
{
    return renderPage(width, top, height, paintNumberedPage);
}

void paintRepeatedList(QPainter& painter, const QRect& area, int width)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    painter.fillRect(QRect(0, 0, width, kListHeadingHeight), QColor(40, 70, 120));
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, width - 32, kListHeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Inbox — every message alike"));
    const int first = std::max(0, (area.top() - kListHeadingHeight) / kNumberedRowHeight);
    const int last = (area.bottom() - kListHeadingHeight + kNumberedRowHeight) / kNumberedRowHeight;
    for (int row = first; row <= last; ++row) {
        const int y = kListHeadingHeight + row * kNumberedRowHeight;
        painter.fillRect(QRect(0, y, width, kNumberedRowHeight), QColor(250, 250, 250));
        painter.fillRect(QRect(0, y + kNumberedRowHeight - 1, width, 1), QColor(200, 200, 210));
        painter.fillRect(QRect(10, y + 8, 24, 24), QColor(70, 130, 200));
        painter.setPen(QColor(30, 30, 30));
        painter.drawText(QRect(48, y, width - 64, kNumberedRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Weekly report — nothing new this week"));
    }
}

QImage renderRepeatedList(int width, int top, int height)
{
    return renderPage(width, top, height, paintRepeatedList);
}

} // namespace kivrel::test
