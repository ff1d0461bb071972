#include "capture/overlay/LongCaptureToolbar.h"

#include "capture/overlay/PanelButton.h"
#include "ui/PanelPainters.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

LongCaptureToolbar::LongCaptureToolbar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("panel"));
    // As a window of its own it floats; as a child of the overlay these
    // flags are not applied and it is simply part of the overlay.
    if (!parent)
        setWindowFlags(
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(2);
    const struct {
        Action action;
        ToolType icon;
        const char* label;
    } rows[] = {
        { Save, ToolType::Save, QT_TR_NOOP("保存") },
        { Pin, ToolType::Pin, QT_TR_NOOP("贴图") },
        { Copy, ToolType::Copy, QT_TR_NOOP("复制") },
        { Edit, ToolType::Pen, QT_TR_NOOP("编辑") },
        { Cancel, ToolType::Cancel, QT_TR_NOOP("取消") },
    };
    for (const auto& row : rows) {
        auto* button = new PanelButton(m_theme, this);
        const QString label = tr(row.label);
        button->setText(label);
        button->setToolTip(label);
        button->setProperty("kivrelTextWidth", PanelButton::textWidthFor(label, button->font()));
        button->installEventFilter(this);
        m_layout->addWidget(button);
        m_buttons.append({ row.action, row.icon, button });
        const Action action = row.action;
        connect(button, &QToolButton::clicked, this, [this, action] { Q_EMIT actionTriggered(action); });
    }
    restyle();
}

PanelButton* LongCaptureToolbar::button(Action action) const
{
    for (const Entry& entry : m_buttons) {
        if (entry.action == action)
            return entry.button;
    }
    return nullptr;
}

void LongCaptureToolbar::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
}

void LongCaptureToolbar::setShowText(bool on)
{
    m_showText = on;
    restyle();
}

void LongCaptureToolbar::restyle()
{
    for (const Entry& entry : std::as_const(m_buttons)) {
        PanelButton* button = entry.button;
        button->theme = m_theme;
        button->showText = m_showText;
        button->normalIcon = sharedToolIcon(entry.icon, m_theme.toolIcon, 18);
        button->checkedIcon = sharedToolIcon(entry.icon, m_theme.toolIconAlt, 18);
        button->iconPixels = 18;
        button->setIconSize(QSize(18, 18));
        if (m_showText)
            button->setFixedSize(button->property("kivrelTextWidth").toInt(), 44);
        else
            button->setFixedSize(30, 30);
        button->update();
    }
    m_layout->activate();
    adjustSize();
    update();
}

void LongCaptureToolbar::moveClamped(QPoint topLeft)
{
    QPoint target = topLeft;
    if (!bounds.isNull()) {
        const auto clampAxis = [](int value, int low, int high, int extent) {
            if (value < low)
                return low;
            return std::min(value, std::max(low, high - extent + 1));
        };
        target.setX(clampAxis(topLeft.x(), bounds.left(), bounds.right(), width()));
        target.setY(clampAxis(topLeft.y(), bounds.top(), bounds.bottom(), height()));
    }
    if (target == pos())
        return;
    move(target);
    Q_EMIT moved();
}

bool LongCaptureToolbar::handleDrag(QEvent* event, const QPointF& globalPos)
{
    const BarDrag::Step step = m_drag.follow(event->type(), globalPos, pos());
    if (step.moveTo)
        moveClamped(*step.moveTo);
    return step.consumed;
}

// Any mouse button on a button may start a drag of the whole bar; a release
// that ends a drag is no click.
bool LongCaptureToolbar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && filterBarButtonDrag(button, event, true, m_drag, [this](QEvent* e, const QPointF& p) {
            return handleDrag(e, p);
        }))
        return true;
    return QFrame::eventFilter(watched, event);
}

void LongCaptureToolbar::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    handleDrag(event, event->globalPosition());
    event->accept();
}

void LongCaptureToolbar::mouseMoveEvent(QMouseEvent* event)
{
    handleDrag(event, event->globalPosition());
    event->accept();
}

void LongCaptureToolbar::mouseReleaseEvent(QMouseEvent* event)
{
    handleDrag(event, event->globalPosition());
    event->accept();
}

void LongCaptureToolbar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT actionTriggered(Edit);
        event->accept();
        return;
    case Qt::Key_Escape:
        Q_EMIT actionTriggered(Cancel);
        event->accept();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void LongCaptureToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanelBackground(painter, QRectF(0, 0, width(), height()), m_theme);
}

} // namespace kivrel::ui
