#include "devtools/dev/ModalWatchdog.h"

#include "config/AtomicFile.h"
#include "devtools/dev/WindowQueries.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kivrel::dev {
namespace {

bool describe(QWidget* window, QRectF* rect, int* level)
{
    if (!window)
        return false;
    if (rect)
        *rect = QRectF(window->frameGeometry());
    if (level) {
        NativeWindowInfo info;
        *level = nativeWindowInfo(window->winId(), &info) ? info.level : kLevelNormal;
    }
    return true;
}

} // namespace

QWidget* findSavePanel()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<QFileDialog*>(widget))
            return widget;
    }
    return nullptr;
}

bool savePanelInfo(QRectF* rect, int* level)
{
    return describe(findSavePanel(), rect, level);
}

bool currentModalWindow(QRectF* rect, int* level)
{
    return describe(QApplication::activeModalWidget(), rect, level);
}

void cancelSavePanels()
{
    QWidget* panel = findSavePanel();
    if (!panel)
        return;
    if (qobject_cast<QDialog*>(panel))
        QMetaObject::invokeMethod(panel, "reject", Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(panel, "close", Qt::QueuedConnection);
}

void abortModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else if (modal)
        modal->close();
}

bool writeDesktopPicture(const QString& pngPath)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty() || pngPath.isEmpty())
        return false;
    QRect desktop;
    for (const QScreen* screen : screens)
        desktop |= screen->geometry();
    QImage picture(desktop.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen* screen : screens) {
        const QPixmap grabbed = screen->grabWindow(0);
        painter.drawPixmap(
            QRect(screen->geometry().topLeft() - desktop.topLeft(), screen->geometry().size()), grabbed);
    }
    painter.end();
    return writeImageAtomically(pngPath, picture, "PNG");
}

void startModalWatchdog(QObject* context, int delayMs, const QString& pngPath, std::function<bool()> callback,
    ModalWatchdogResult* result)
{
    Q_ASSERT(context && result);
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(
        timer, &QTimer::timeout, context, [timer, pngPath, callback = std::move(callback), result] {
            timer->deleteLater();
            QRectF rect;
            int level = 0;
            if (savePanelInfo(&rect, &level)) {
                result->rect = rect;
                result->level = level;
                result->found = true;
            }
            if (callback)
                result->callbackResult = callback();
            writeDesktopPicture(pngPath);
            cancelSavePanels();
            result->done.store(true, std::memory_order_release);
        });
    timer->start(std::max(0, delayMs));
}

} // namespace kivrel::dev
