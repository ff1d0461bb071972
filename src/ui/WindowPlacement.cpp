#include "ui/WindowPlacement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace kivrel::ui {

namespace {

// The decoration the last framed window of this process got; the first
// window, framed before any, is placed with a usual title bar and border
// and corrected once the window manager has framed it.
QMargins& lastFrame()
{
    static QMargins frame(1, 20, 1, 5);
    return frame;
}

bool isFrameless(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return flags.testFlag(Qt::FramelessWindowHint) || flags.testFlag(Qt::X11BypassWindowManagerHint);
}

// The frame the window has now, when the window manager has framed it.
std::optional<QMargins> knownFrame(const QWidget* window)
{
    if (isFrameless(window))
        return QMargins();
    const QWindow* handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return std::nullopt;
    const QMargins frame = handle->frameMargins();
    if (frame.isNull())
        return std::nullopt;
    return frame;
}

class Placement final : public QObject {
public:
    explicit Placement(QWidget* window)
        : QObject(window)
        , m_window(window)
        , m_preferred(window->size())
    {
        setObjectName(QStringLiteral("kivrelPlacement"));
        window->installEventFilter(this);
    }

    void place()
    {
        const QRect area = pointerWorkArea();
        if (area.isEmpty())
            return;
        const std::optional<QMargins> known = knownFrame(m_window);
        const QMargins frame = known.value_or(isFrameless(m_window) ? QMargins() : lastFrame());
        if (m_shownBefore && area.contains(frameRect(frame)))
            return; // where the user left it, on this monitor
        if (m_shownBefore)
            m_preferred = m_preferred.expandedTo(m_window->size());
        const QRect client = placedClientRect(m_preferred, m_window->minimumSize(), frame, area);
        if (m_window->minimumWidth() > client.width() || m_window->minimumHeight() > client.height())
            m_window->setMinimumSize(m_window->minimumSize().boundedTo(client.size()));
        m_window->resize(client.size());
        // A top-level window's position is that of its frame.
        m_window->move(client.topLeft() - QPoint(frame.left(), frame.top()));
        m_frameChecked = known.has_value();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous()) {
                place();
                m_shownBefore = true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            if (!m_frameChecked)
                checkFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QRect frameRect(const QMargins& frame) const
    {
        return QRect(m_window->pos(), m_window->size().grownBy(frame));
    }

    // Once framed: a decoration other than the one foreseen may push the
    // window out of the work area; it is brought back once.
    void checkFrame()
    {
        const std::optional<QMargins> frame = knownFrame(m_window);
        if (!frame)
            return;
        m_frameChecked = true;
        if (isFrameless(m_window))
            return;
        lastFrame() = *frame;
        const QRect area = pointerWorkAreaOf(m_window);
        const QRect framed = m_window->frameGeometry();
        if (area.isEmpty() || area.contains(framed))
            return;
        const QRect client = placedClientRect(m_window->size(), m_window->minimumSize(), *frame, area);
        if (m_window->minimumWidth() > client.width() || m_window->minimumHeight() > client.height())
            m_window->setMinimumSize(m_window->minimumSize().boundedTo(client.size()));
        m_window->resize(client.size());
        m_window->move(client.topLeft() - QPoint(frame->left(), frame->top()));
    }

    // The work area of the monitor the window was placed on.
    static QRect pointerWorkAreaOf(const QWidget* window)
    {
        QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
        if (!screen)
            return pointerWorkArea();
        return screen->availableGeometry();
    }

    QWidget* m_window;
    QSize m_preferred;
    bool m_shownBefore = false;
    bool m_frameChecked = false;
};

Placement* placementOf(QWidget* window)
{
    // Only this file names an object so.
    auto* placement = static_cast<Placement*>(
        window->findChild<QObject*>(QStringLiteral("kivrelPlacement"), Qt::FindDirectChildrenOnly));
    return placement ? placement : new Placement(window);
}

} // namespace

QRect placedClientRect(const QSize& size, const QSize& minimum, const QMargins& frame, const QRect& area)
{
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
        std::max(1, area.height() - frame.top() - frame.bottom()));
    const QSize client = size.expandedTo(minimum).boundedTo(room).expandedTo(QSize(1, 1));
    const QSize framed = client.grownBy(frame);
    const QPoint frameTopLeft(area.left() + (area.width() - framed.width()) / 2,
        area.top() + (area.height() - framed.height()) / 2);
    return QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client);
}

QScreen* pointerScreen()
{
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect pointerWorkArea()
{
    QScreen* screen = pointerScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void keepOnPointerScreen(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    Placement* placement = placementOf(window);
    if (window->isVisible())
        placement->place();
}

void placeOnPointerScreenBeforeShow(QWidget* window)
{
    if (!window || !window->isWindow() || window->isVisible())
        return;
    placementOf(window)->place();
}

} // namespace kivrel::ui
