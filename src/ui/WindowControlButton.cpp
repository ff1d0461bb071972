#include "ui/WindowControlButton.h"

#include "ui/WindowButtons.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace kivrel::ui {

WindowControlButton::WindowControlButton(int buttonKind, const Theme& colours, WindowButtons* parent)
    : QToolButton(parent)
    , kind(buttonKind)
    , theme(colours)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    setFixedWidth(46);
    static const char* const names[] = { "windowMinimize", "windowMaximize", "windowClose" };
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("WindowChrome", "最小化"),
        QT_TRANSLATE_NOOP("WindowChrome", "最大化"),
        QT_TRANSLATE_NOOP("WindowChrome", "关闭"),
    };
    if (kind >= Minimize && kind <= Close) {
        setObjectName(QLatin1String(names[kind]));
        const QString label = QCoreApplication::translate("WindowChrome", texts[kind]);
        setText(label);
        setToolTip(label);
    }
}

WindowControlButton::~WindowControlButton() = default;

void WindowControlButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool hovered = testAttribute(Qt::WA_UnderMouse);
    if (hovered)
        p.fillRect(rect(), kind == Close ? QColor(0xC4, 0x2B, 0x1C) : theme.controlHoverFill);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(hovered && kind == Close ? QColor(Qt::white) : theme.primaryText, 1));
    p.setBrush(Qt::NoBrush);
    const double cx = std::round(width() / 2.0) + 0.5;
    const double cy = std::round(height() / 2.0) + 0.5;
    switch (kind) {
    case Minimize:
        p.drawLine(QPointF(cx - 5, cy), QPointF(cx + 5, cy));
        break;
    case Maximize:
        if (maximized) {
            p.drawRect(QRectF(cx - 5, cy - 3, 8, 8));
            p.drawLine(QPointF(cx - 2, cy - 3), QPointF(cx - 2, cy - 5));
            p.drawLine(QPointF(cx - 2, cy - 5), QPointF(cx + 3, cy - 5));
            p.drawLine(QPointF(cx + 3, cy - 5), QPointF(cx + 3, cy - 3));
        } else {
            p.drawRect(QRectF(cx - 5, cy - 5, 10, 10));
        }
        break;
    case Close:
        p.drawLine(QPointF(cx - 5, cy - 5), QPointF(cx + 5, cy + 5));
        p.drawLine(QPointF(cx + 5, cy - 5), QPointF(cx - 5, cy + 5));
        break;
    default:
        break;
    }
}

} // namespace kivrel::ui
