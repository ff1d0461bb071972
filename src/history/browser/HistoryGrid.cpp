#include "history/browser/HistoryGrid.h"

#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryModel.h"

#include <QDateTime>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace kivrel::ui {

namespace {
constexpr qint64 kFlashMs = 2200;
}

HistoryGrid::HistoryGrid(QWidget* parent)
    : QListView(parent)
{ }

HistoryGrid::~HistoryGrid() = default;

void HistoryGrid::mousePressEvent(QMouseEvent* event)
{
    m_actionIndex = QPersistentModelIndex();
    if (event->button() == Qt::LeftButton && tileDelegate) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid() && tileDelegate->actionHit(index, visualRect(index), pos)) {
            m_actionIndex = index;
            event->accept();
            return;
        }
    }
    QListView::mousePressEvent(event);
}

void HistoryGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_actionIndex.isValid()) {
        const QModelIndex index = m_actionIndex;
        m_actionIndex = QPersistentModelIndex();
        if (tileDelegate)
            tileDelegate->triggerAction(index, visualRect(index), event->position().toPoint());
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void HistoryGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (event->button() == Qt::LeftButton && index.isValid()
        && !(tileDelegate && tileDelegate->actionHit(index, visualRect(index), pos))) {
        if (onActivate)
            onActivate(index);
        event->accept();
        return;
    }
    event->accept();
}

void HistoryGrid::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (onViewportWidth)
        onViewportWidth(viewport()->width());
}

void HistoryGrid::startDrag(Qt::DropActions)
{
    if (!filesForDrag || !selectedIdsFn)
        return;
    const QStringList files = filesForDrag(selectedIdsFn());
    if (files.isEmpty())
        return;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void HistoryGrid::flashRows(int firstRow, int count)
{
    m_flashFirst = firstRow;
    m_flashCount = count;
    m_flashStartMs = QDateTime::currentMSecsSinceEpoch();
    auto* timer = new QTimer(this);
    timer->setInterval(40);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        viewport()->update();
        if (flashStrength() <= 0.0)
            timer->deleteLater();
    });
    timer->start();
    viewport()->update();
}

double HistoryGrid::flashStrength() const
{
    if (m_flashFirst < 0)
        return 0.0;
    const double t = double(QDateTime::currentMSecsSinceEpoch() - m_flashStartMs) / double(kFlashMs);
    if (t < 0.0 || t >= 1.0)
        return 0.0;
    return t <= 0.55 ? 1.0 : 1.0 - (t - 0.55) / 0.45;
}

void HistoryGrid::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    const double strength = flashStrength();
    if (strength <= 0.0 || !model() || !tileDelegate)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = tileDelegate->theme.accent;
    for (int row = m_flashFirst; row < m_flashFirst + m_flashCount && row < model()->rowCount(); ++row) {
        const QRect cell = visualRect(model()->index(row, 0));
        if (!cell.intersects(viewport()->rect()))
            continue;
        const QRect card = tileDelegate->geometry(cell).card;
        colour.setAlphaF(float(strength));
        painter.setPen(QPen(colour, 2.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 10, 10);
    }
}

} // namespace kivrel::ui
