#include "ui/WindowShape.h"

#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"

#include <QPainterPath>
#include <QWidget>

namespace kivrel::ui {

QRegion roundedRegion(const QRectF& rect, double radius)
{
    if (radius <= 0)
        return QRegion(rect.toAlignedRect());
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

void fitWindowShape(QWidget* window, const QRectF& painted, double radius)
{
    if (dialogs::translucentWindowsAvailable() && window->testAttribute(Qt::WA_TranslucentBackground)) {
        if (!window->mask().isEmpty())
            window->clearMask();
        return;
    }
    const QRegion shape = roundedRegion(painted, radius);
    if (window->mask() != shape)
        window->setMask(shape);
}

} // namespace kivrel::ui
