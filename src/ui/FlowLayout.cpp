#include "ui/FlowLayout.h"

#include <algorithm>

namespace kivrel::ui {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

QSize FlowLayout::minimumSize() const
{
    int maxWidth = -1;
    int maxHeight = -1;
    for (const QLayoutItem* item : m_items) {
        const QSize size = item->minimumSize();
        maxWidth = std::max(maxWidth, size.width());
        maxHeight = std::max(maxHeight, size.height());
    }
    const QMargins m = contentsMargins();
    return { m.left() + m.right() + maxWidth, m.top() + m.bottom() + maxHeight };
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    walk(rect, true);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return walk(QRect(0, 0, width, 0), false);
}

int FlowLayout::walk(const QRect& rect, bool place) const
{
    const QMargins m = contentsMargins();
    int x = rect.x() + m.left();
    int y = rect.y() + m.top();
    int rowHeight = 0;
    const int rightLimit = rect.x() + rect.width() - m.right();
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        int nextX = x + size.width();
        if (nextX > rightLimit && rowHeight > 0) {
            x = rect.x() + m.left();
            y += rowHeight + m_vSpacing;
            rowHeight = 0;
            nextX = x + size.width();
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x = nextX + m_hSpacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight + m.bottom() - rect.y();
}

} // namespace kivrel::ui
