#include "ui/WindowChrome.h"

#include "ui/WindowBorder.h"
#include "ui/WindowButtons.h"
#include "ui/WindowControlButton.h"
#include "ui/WindowResizeEdge.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace kivrel::ui {

WindowChrome::WindowChrome(QWidget* managed, const Theme& theme, int titleHeight, bool withButtons)
    : QObject(managed)
    , window(managed)
    , barHeight(titleHeight)
{
    border = new WindowBorder(theme, window);
    const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
    if (withButtons || frameless)
        buttons = new WindowButtons(theme, 32, window);
    if (frameless) {
        const Qt::Edges all[] = { Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge,
            Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge, Qt::BottomEdge | Qt::LeftEdge,
            Qt::BottomEdge | Qt::RightEdge };
        for (const Qt::Edges edges : all)
            resizeEdges.append(new WindowResizeEdge(edges, window));
    }
    window->installEventFilter(this);
    layOut();
    raiseLater();
}

WindowChrome::~WindowChrome() = default;

void WindowChrome::setTheme(const Theme& theme)
{
    border->theme = theme;
    border->update();
    if (buttons)
        buttons->setTheme(theme);
}

void WindowChrome::layOut()
{
    const int w = window->width();
    const int h = window->height();
    const bool fullScreen = window->isFullScreen();
    border->setGeometry(0, 0, w, h);
    border->setVisible(!fullScreen);
    if (buttons) {
        buttons->setGeometry(w - buttons->width(), std::max(0, (barHeight - buttons->height()) / 2),
            buttons->width(), buttons->height());
    }
    const bool resizable = !fullScreen && !window->isMaximized();
    const int e = kResizeEdge;
    const int corner = 2 * kResizeEdge;
    for (WindowResizeEdge* edge : std::as_const(resizeEdges)) {
        const Qt::Edges edges = edge->edges;
        const bool left = edges & Qt::LeftEdge;
        const bool right = edges & Qt::RightEdge;
        const bool top = edges & Qt::TopEdge;
        const bool bottom = edges & Qt::BottomEdge;
        QRect r;
        if ((left || right) && (top || bottom))
            r = QRect(left ? 0 : w - corner, top ? 0 : h - corner, corner, corner);
        else if (left || right)
            r = QRect(left ? 0 : w - e, corner, e, h - 2 * corner);
        else
            r = QRect(corner, top ? 0 : h - e, w - 2 * corner, e);
        edge->setGeometry(r);
        edge->setVisible(resizable);
    }
}

void WindowChrome::raiseLater()
{
    // Deferred so that children the window adds while handling the same
    // event end up below the chrome; the context object drops the call once
    // the chrome is gone.
    QTimer::singleShot(0, this, [this] {
        border->raise();
        if (buttons)
            buttons->raise();
        for (WindowResizeEdge* edge : std::as_const(resizeEdges))
            edge->raise();
    });
}

bool WindowChrome::eventFilter(QObject* object, QEvent* event)
{
    if (object != window)
        return false;
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (buttons) {
            const bool maximized = window->isMaximized();
            if (buttons->maximizeButton->maximized != maximized) {
                buttons->maximizeButton->maximized = maximized;
                buttons->maximizeButton->update();
            }
        }
        [[fallthrough]];
    case QEvent::Resize:
    case QEvent::Show:
        layOut();
        raiseLater();
        break;
    default:
        break;
    }
    return false;
}

} // namespace kivrel::ui
