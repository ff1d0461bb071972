#include "app/AppShutdown.h"

#include "edit/ColorBg.h"
#include "ui/AppEnding.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

namespace kivrel {

Q_LOGGING_CATEGORY(lcShutdown, "kivrel.shutdown")

AppShutdown::AppShutdown(std::function<void()> orderlyWork, QObject* parent)
    : AppShutdown(std::move(orderlyWork), &QCoreApplication::exit, parent)
{ }

AppShutdown::AppShutdown(std::function<void()> orderlyWork, EndLoop endLoop, QObject* parent)
    : QObject(parent)
    , m_orderlyWork(std::move(orderlyWork))
    , m_endLoop(std::move(endLoop))
{ }

AppShutdown::~AppShutdown()
{
    if (m_ending)
        ui::setApplicationEnding(false);
}

void AppShutdown::request(int exitCode)
{
    if (m_ending)
        return;
    m_ending = true;
    ui::setApplicationEnding(true);
    qCInfo(lcShutdown) << "ending";
    // Work whose result nobody will use stops first, and ends while the
    // rest of the end runs: the editor's background styles drawn ahead.
    ColorBg::StopPreparation();
    QElapsedTimer lap;
    lap.start();
    if (m_orderlyWork)
        m_orderlyWork();
    qCDebug(lcShutdown) << "orderly work done in" << lap.restart() << "ms";
    closeOpenWindows();
    qCDebug(lcShutdown) << "windows closed in" << lap.elapsed() << "ms";
    if (m_endLoop)
        m_endLoop(exitCode);
}

void AppShutdown::closeOpenWindows()
{
    // Popups first: an open menu would otherwise take the close of the
    // window under it for a click outside.
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        if (!popup->close())
            popup->hide();
    }
    QList<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() != Qt::Desktop)
            open.append(widget);
    }
    // A window's close may close or delete others (its cards, its viewer).
    for (const QPointer<QWidget>& widget : std::as_const(open)) {
        if (!widget || !widget->isVisible())
            continue;
        if (!widget->close()) {
            qCWarning(lcShutdown) << "a window refused to close at the end:"
                                  << widget->metaObject()->className() << widget->objectName();
            widget->hide();
        }
    }
}

} // namespace kivrel
