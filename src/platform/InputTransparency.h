#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>

namespace kivrel::platform {

namespace detail {

// Applies Qt::WindowTransparentForInput again at the first exposure after
// every show of its window.
class InputTransparencyKeeper final : public QObject {
public:
    explicit InputTransparencyKeeper(QWindow* window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("kivrelInputTransparencyKeeper"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Show) {
            m_armed = true;
        } else if (event->type() == QEvent::Expose && m_armed && window->isExposed()) {
            m_armed = false;
            if (window->flags().testFlag(Qt::WindowTransparentForInput)) {
                window->setFlag(Qt::WindowTransparentForInput, false);
                window->setFlag(Qt::WindowTransparentForInput, true);
            }
        }
        return false;
    }

private:
    bool m_armed = true;
};

} // namespace detail

// Makes a window that carries Qt::WindowTransparentForInput really let
// clicks through: Qt's xcb plugin leaves it catching clicks when it is
// mapped with the flag, and sets the empty input shape only when the flag
// changes on a mapped window (a flag set right after show() races the map).
// Call it once the native window exists; once per window is enough.
inline void keepInputTransparent(QWindow* window)
{
    if (!window
        || window->findChild<QObject*>(
            QStringLiteral("kivrelInputTransparencyKeeper"), Qt::FindDirectChildrenOnly))
        return;
    new detail::InputTransparencyKeeper(window);
}

} // namespace kivrel::platform
