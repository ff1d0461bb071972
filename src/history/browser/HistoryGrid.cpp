#include "history/browser/HistoryGrid.h"

#include "history/browser/HistoryDelegate.h"
#include "history/browser/WindowPixels.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivrel::ui {

namespace {

// The event's position on the nearest whole pixel, half away from zero.
QPoint roundedPos(const QMouseEvent* event)
{
    const auto round = [](double v) {
        const double r = std::round(v);
        return int(
            std::clamp(r, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    };
    const QPointF p = event->position();
    return { round(p.x()), round(p.y()) };
}

} // namespace

HistoryGrid::HistoryGrid(QWidget* parent)
    : QListView(parent)
{
    // Tiles repaint as the pointer passes over them; the click that opens
    // one then finds the window's pixels settled (see WindowPixelsSettle).
    m_settle = new WindowPixelsSettle(viewport(), QStringLiteral("gridSettle"));
    m_aheadTimer.setSingleShot(true);
    m_aheadTimer.setInterval(0);
    connect(&m_aheadTimer, &QTimer::timeout, this, [this] {
        if (rowsAhead && isVisible())
            rowsAhead(rowsAheadOfView());
    });
    const auto moved = [this] {
        if (rowsAhead)
            m_aheadTimer.start();
    };
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, moved);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, moved);
}

QList<int> HistoryGrid::rowsInBand(int top, int bottom) const
{
    QList<int> rows;
    const int count = model() ? model()->rowCount() : 0;
    if (count < 1 || bottom <= top)
        return rows;
    // Tiles flow left to right and down, so their tops never fall with the
    // row: the first row reaching the band is found by halving.
    const auto rectOf = [this](int row) { return visualRect(model()->index(row, 0)); };
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QRect rect = rectOf(mid);
        if (rect.top() + rect.height() <= top)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int row = lo; row < count; ++row) {
        const QRect rect = rectOf(row);
        if (rect.top() >= bottom)
            break;
        if (rect.isValid() && rect.top() + rect.height() > top)
            rows << row;
    }
    return rows;
}

QList<int> HistoryGrid::rowsAheadOfView() const
{
    const int h = viewport()->height();
    if (h < 1)
        return {};
    QList<int> rows = rowsInBand(h, 2 * h);
    QList<int> above = rowsInBand(-h, 0);
    std::reverse(above.begin(), above.end());
    rows << above;
    return rows;
}

HistoryGrid::~HistoryGrid() = default;

bool HistoryGrid::openTileMenu(const QPoint& pos, const QPoint& globalPos)
{
    const QModelIndex index = indexAt(pos);
    if (!tileMenu || !index.isValid() || !(model()->flags(index) & Qt::ItemIsSelectable))
        return false;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    tileMenu(index, globalPos);
    return true;
}

void HistoryGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (openTileMenu(event->pos(), event->globalPos()))
        event->accept();
    else
        QListView::contextMenuEvent(event);
}

void HistoryGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second right click soon after the first arrives as a double click,
    // which closes the menu the first one opened: it opens it again.
    if (event->button() == Qt::RightButton
        && openTileMenu(roundedPos(event), event->globalPosition().toPoint())) {
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

QModelIndex HistoryGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    QModelIndex next = QListView::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || (model()->flags(next) & Qt::ItemIsSelectable))
        return next;
    const bool back = cursorAction == MoveUp || cursorAction == MoveLeft || cursorAction == MovePrevious
        || cursorAction == MovePageUp || cursorAction == MoveHome;
    for (int row = next.row(); row >= 0 && row < model()->rowCount(); row += back ? -1 : 1) {
        const QModelIndex tile = model()->index(row, 0);
        if (model()->flags(tile) & Qt::ItemIsSelectable)
            return tile;
    }
    // Nothing past the header that way (the first day's header): stay.
    return currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsSelectable)
        ? currentIndex()
        : QModelIndex();
}

void HistoryGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressIndex = QModelIndex();
    m_actionIndex = QModelIndex();
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = roundedPos(event);
        const QModelIndex index = indexAt(pos);
        if (delegate && index.isValid() && delegate->actionHit(index, visualRect(index), pos)) {
            // A tile button: the list view does not see the press, so the
            // selection stays as it is.
            m_actionIndex = index;
            event->accept();
            return;
        }
        if (openIndex && index.isValid()) {
            const QRect cell = visualRect(index);
            const bool onCheck = delegate
                && delegate->geometry(cell)
                       .check.adjusted(-kCheckSlop, -kCheckSlop, kCheckSlop, kCheckSlop)
                       .contains(pos);
            const bool plain
                = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
            const bool nothingSelected = !selectionModel() || !selectionModel()->hasSelection();
            if (!onCheck && plain && nothingSelected && !(delegate && delegate->actionHit(cell, pos)))
                m_pressIndex = index;
        }
    }
    QListView::mousePressEvent(event);
}

void HistoryGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_actionIndex.isValid()) {
        const QModelIndex pressed = m_actionIndex;
        m_actionIndex = QModelIndex();
        const QPoint pos = roundedPos(event);
        if (delegate && indexAt(pos) == pressed)
            delegate->triggerAction(pressed, visualRect(pressed), pos);
        // Consumed also over another tile or empty space.
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && m_pressIndex.isValid()) {
        const QModelIndex pressed = m_pressIndex;
        m_pressIndex = QModelIndex();
        if (indexAt(roundedPos(event)) == pressed && openIndex) {
            // The press selected the tile through the list view; an open
            // leaves no selection behind.
            clearSelection();
            openIndex(pressed);
            return;
        }
    }
    QListView::mouseReleaseEvent(event);
}

void HistoryGrid::mouseMoveEvent(QMouseEvent* event)
{
    // The list view never saw the press on a tile button: moving on with
    // the button held must not select tiles from a press it remembers
    // from before.
    if (m_actionIndex.isValid() && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void HistoryGrid::resizeEvent(QResizeEvent* event)
{
    // The justified rows follow the new width before the list view lays
    // the items out again.
    if (widthChanged)
        widthChanged(viewport()->width());
    QListView::resizeEvent(event);
}

void HistoryGrid::startDrag(Qt::DropActions)
{
    if (!exportFiles || !selectedIds)
        return;
    const QList<QString> paths = exportFiles(selectedIds());
    if (paths.isEmpty())
        return;
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap pixmap(paths.first());
    if (!pixmap.isNull())
        drag->setPixmap(pixmap.scaled(120, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag->exec(Qt::CopyAction);
    // A drag that began with a plain press on an unselected view leaves no
    // selection behind.
    if (m_pressIndex.isValid()) {
        m_pressIndex = QModelIndex();
        clearSelection();
    }
}

void HistoryGrid::flashRows(int firstRow, int lastRow, const QColor& colour)
{
    m_flashFirst = firstRow;
    m_flashLast = lastRow;
    m_flashColor = colour;
    if (!m_flashAnim) {
        m_flashAnim = new QVariantAnimation(this);
        m_flashAnim->setDuration(kFlashMs);
        // Full strength for 55 % of the time, then a fade to nothing.
        m_flashAnim->setKeyValueAt(0.0, 1.0);
        m_flashAnim->setKeyValueAt(0.55, 1.0);
        m_flashAnim->setKeyValueAt(1.0, 0.0);
        connect(m_flashAnim, &QVariantAnimation::valueChanged, this, [this] { viewport()->update(); });
        connect(m_flashAnim, &QVariantAnimation::finished, this, [this] {
            m_flashFirst = -1;
            viewport()->update();
        });
    }
    m_flashAnim->stop();
    m_flashAnim->start();
    viewport()->update();
}

double HistoryGrid::flashStrength() const
{
    if (m_flashFirst < 0 || m_flashFirst > m_flashLast)
        return 0.0;
    return m_flashAnim ? m_flashAnim->currentValue().toDouble() : 1.0;
}

void HistoryGrid::paintEvent(QPaintEvent* event)
{
    if (m_flashFirst >= 0 && m_flashFirst <= m_flashLast && model()) {
        QPainterPath path;
        const int rows = model()->rowCount();
        for (int row = m_flashFirst; row <= m_flashLast && row < rows; ++row) {
            const QRect cell = visualRect(model()->index(row, 0));
            if (cell.isEmpty())
                continue;
            QPainterPath tile;
            tile.addRoundedRect(QRectF(cell.adjusted(-1, -1, 1, 1)), 16, 16);
            path = path.united(tile);
        }
        const double t = flashStrength();
        QColor fill = m_flashColor;
        fill.setAlphaF(float(0.1 * t));
        QColor line = m_flashColor;
        line.setAlphaF(float(0.38 * t));
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(fill);
        painter.setPen(QPen(line, 1.2));
        painter.drawPath(path.simplified());
    }
    // The tiles lie on top of the highlight.
    QListView::paintEvent(event);
    m_settle->painted();
}

} // namespace kivrel::ui
