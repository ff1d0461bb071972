#include "history/browser/WindowPixels.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

namespace kivrel::ui {

void settleWindowPixels(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    QBackingStore* store = top ? top->backingStore() : nullptr;
    if (!store || QGuiApplication::platformName() != QLatin1String("xcb") || !top->windowHandle()
        || !top->windowHandle()->isExposed() || top->testAttribute(Qt::WA_TranslucentBackground)
        || top->windowHandle()->format().hasAlpha() || store->paintDevice() == nullptr
        || store->paintDevice()->paintingActive())
        return;
    store->beginPaint(QRegion(QRect(widget->mapTo(top, QPoint()), widget->size())));
    store->endPaint();
}

} // namespace kivrel::ui
