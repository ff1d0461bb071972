#include "capture/overlay/ToolbarConfigDialog.h"

#include "capture/overlay/ToolbarLayoutEditor.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace kivrel::ui {

namespace {

constexpr int kButtonHeight = 32;
constexpr int kInset = 16;
// The card is the editor plus its insets, the gap and the buttons.
constexpr int kChromeHeight = 74;

} // namespace

ToolbarConfigDialog::ToolbarConfigDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toolbarConfigDialog"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    m_tools = new QScrollArea(this);
    m_tools->setObjectName(QStringLiteral("toolbarConfigTools"));
    m_tools->setFrameShape(QFrame::NoFrame);
    m_tools->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tools->setFocusPolicy(Qt::NoFocus);
    m_tools->viewport()->setAutoFillBackground(false);
    m_editor = new ToolbarLayoutEditor;
    m_tools->setWidget(m_editor);
    // The card is painted below; the editor draws on it.
    m_editor->setAutoFillBackground(false);
    m_cancel = new QPushButton(tr("取消"), this);
    m_cancel->setObjectName(QStringLiteral("toolbarConfigCancel"));
    m_done = new QPushButton(tr("完成"), this);
    m_done->setObjectName(QStringLiteral("toolbarConfigDone"));
    for (QPushButton* button : { m_cancel, m_done }) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(kButtonHeight);
    }
    m_done->setStyleSheet(QStringLiteral("QPushButton { background: #007DFF; color: white; border: none; "
                                         "border-radius: 8px; font-size: 13px; }"
                                         "QPushButton:hover { background: #1A8CFF; }"));
    // An edit can add or remove a row of cells: the card follows the
    // editor's new height before anyone reacts, so the buttons never sit
    // under the editor.
    connect(m_editor, &ToolbarLayoutEditor::configChanged, this, [this](const QString& json) {
        layoutCard();
        Q_EMIT configChanged(json);
    });
    connect(m_done, &QPushButton::clicked, this, &ToolbarConfigDialog::closeRequested);
    connect(m_cancel, &QPushButton::clicked, this, &ToolbarConfigDialog::cancel);
    setTheme(m_theme);
}

void ToolbarConfigDialog::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_editor->setTheme(theme);
    // A transparent area with the panels' thin scroll bar.
    m_tools->setStyleSheet(panelStyleSheet(theme));
    const char* background = theme.dark ? "rgba(255,255,255,0.12)" : "rgba(0,0,0,0.06)";
    const char* text = theme.dark ? "#EEEEEE" : "#262626";
    const char* hover = theme.dark ? "rgba(255,255,255,0.2)" : "rgba(0,0,0,0.1)";
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                           "border-radius: 8px; font-size: 13px; }"
                                           "QPushButton:hover { background: %3; }")
                                .arg(QLatin1String(background), QLatin1String(text), QLatin1String(hover)));
    update();
}

void ToolbarConfigDialog::setConfig(const QString& json)
{
    m_editor->setConfig(json);
    layoutCard();
}

void ToolbarConfigDialog::beginSession(const QString& json)
{
    m_sessionConfig = json;
    m_cardOffset = QPoint();
    m_dragging = false;
    layoutCard();
}

void ToolbarConfigDialog::setAnchor(const QRect& anchor)
{
    m_anchor = anchor;
    layoutCard();
}

void ToolbarConfigDialog::setRoom(const QRect& room)
{
    m_room = room;
    layoutCard();
}

QRect ToolbarConfigDialog::room() const
{
    const QRect usable = m_room & rect();
    return usable.isEmpty() ? rect() : usable;
}

void ToolbarConfigDialog::cancel()
{
    m_editor->setConfig(m_sessionConfig);
    layoutCard();
    Q_EMIT configChanged(m_sessionConfig);
    Q_EMIT closeRequested();
}

int ToolbarConfigDialog::cardWidth() const
{
    return std::min(int(0.94 * room().width()), kMaxCardWidth);
}

int ToolbarConfigDialog::toolsHeight() const
{
    const int free = room().height() - 2 * kMargin - kChromeHeight;
    return std::min(m_editor->height(), std::max(kMinToolsHeight, free));
}

QRect ToolbarConfigDialog::centeredCard() const
{
    const int cardWidth = this->cardWidth();
    const int editorHeight = toolsHeight();
    const int cardHeight = editorHeight + kChromeHeight;
    const QRect room = this->room();
    const int bottom = room.y() + room.height();
    int x = room.x() + (room.width() - cardWidth) / 2;
    int y = room.y() + std::max(kMargin, (room.height() - cardHeight) / 2);
    if (!m_anchor.isEmpty()) {
        // Beside the bar it configures, not across a large screen from it:
        // right edges aligned, below the bar when the card fits there, else
        // above it, else centred on the screen's height.
        x = m_anchor.right() + 1 - cardWidth;
        if (m_anchor.bottom() + 1 + kAnchorGap + cardHeight <= bottom - kMargin)
            y = m_anchor.bottom() + 1 + kAnchorGap;
        else if (m_anchor.top() - kAnchorGap - cardHeight >= room.y() + kMargin)
            y = m_anchor.top() - kAnchorGap - cardHeight;
    }
    return QRect(x, y, cardWidth, cardHeight);
}

// How far a rectangle must move to stay 8 px inside; both shifts are added
// when it is larger than the room, so its bottom-right edge wins.
QPoint ToolbarConfigDialog::clampShift(const QRect& r) const
{
    const QRect room = this->room();
    const int dx = std::max(0, room.x() + kMargin - r.left())
        + std::min(0, room.x() + room.width() - kMargin - r.right());
    const int dy = std::max(0, room.y() + kMargin - r.top())
        + std::min(0, room.y() + room.height() - kMargin - r.bottom());
    return { dx, dy };
}

QRect ToolbarConfigDialog::clampedIntoWindow(const QRect& r) const
{
    return r.translated(clampShift(r));
}

QRect ToolbarConfigDialog::cardRect() const
{
    return clampedIntoWindow(centeredCard().translated(m_cardOffset));
}

void ToolbarConfigDialog::layoutCard()
{
    const int innerWidth = cardWidth() - 2 * kInset;
    m_editor->setFixedWidth(innerWidth);
    m_editor->relayout();
    if (toolsHeight() < m_editor->height()) {
        // Scrolled: the editor makes room for the scroll bar.
        m_editor->setFixedWidth(innerWidth - m_tools->verticalScrollBar()->sizeHint().width());
        m_editor->relayout();
    }
    const QRect card = cardRect();
    const int shown = toolsHeight();
    m_tools->setGeometry(card.left() + kInset, card.top() + kInset, innerWidth, shown);
    const int y = card.top() + shown + 26;
    const int half = (card.width() - 40) / 2;
    m_cancel->setGeometry(card.left() + kInset, y, half, kButtonHeight);
    m_done->setGeometry(card.left() + half + 24, y, card.width() - 40 - half, kButtonHeight);
    m_tools->raise();
    update();
}

void ToolbarConfigDialog::resizeEvent(QResizeEvent*)
{
    layoutCard();
}

void ToolbarConfigDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
    const QRectF card = cardRect();
    paintSoftShadow(painter, card, 12, 14, 3, QColor(0, 0, 0, 32));
    painter.setBrush(m_theme.dark ? QColor(0x2B, 0x2B, 0x2E) : QColor(Qt::white));
    painter.setPen(QPen(m_theme.panelBorder, 0.5));
    painter.drawRoundedRect(card.adjusted(0.25, 0.25, -0.25, -0.25), 12, 12);
}

void ToolbarConfigDialog::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!cardRect().contains(event->position().toPoint())) {
        // Closing by a press outside keeps the edits made so far.
        Q_EMIT closeRequested();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressPos = event->globalPosition().toPoint();
    m_offsetAtPress = m_cardOffset;
    setCursor(Qt::ClosedHandCursor);
}

void ToolbarConfigDialog::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging)
        return;
    const QPoint proposed = m_offsetAtPress + (event->globalPosition().toPoint() - m_pressPos);
    // The stored offset never points outside the margin, so dragging back
    // moves the card at once.
    m_cardOffset = proposed + clampShift(centeredCard().translated(proposed));
    layoutCard();
}

void ToolbarConfigDialog::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging)
        return;
    m_dragging = false;
    setCursor(Qt::ArrowCursor);
}

void ToolbarConfigDialog::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT closeRequested();
        break;
    default:
        break;
    }
}

} // namespace kivrel::ui
