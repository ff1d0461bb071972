#include "history/browser/HistoryWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kivrel::ui {

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

// --- SideItem

SideItem::SideItem(const QString& text, const Theme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , theme(theme)
{
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

SideItem::~SideItem() = default;

QSize SideItem::sizeHint() const
{
    return QSize(150, 34);
}

void SideItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SideItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SideItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5);
    if (isChecked() || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            isChecked() ? withAlpha(theme.accent, theme.dark ? 0.22 : 0.12) : theme.controlHoverFill);
        painter.drawRoundedRect(body, 8, 8);
    }
    const QColor ink = isChecked() ? theme.accent : theme.primaryText;
    int x = 10;
    if (!icon.isEmpty()) {
        cachedIcon(icon, isChecked() ? theme.accent : theme.secondaryText, 16)
            .paint(&painter, QRect(x, (height() - 16) / 2, 16, 16));
        x += 26;
    }
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    const QString number = QString::number(count);
    QFont small = font;
    small.setPixelSize(12);
    small.setWeight(QFont::Normal);
    const int numberWidth = QFontMetrics(small).horizontalAdvance(number);
    const QRect textRect(x, 0, std::max(0, width() - x - numberWidth - 20), height());
    painter.setPen(ink);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, textRect.width()));
    painter.setFont(small);
    painter.setPen(theme.secondaryText);
    painter.drawText(QRect(0, 0, width() - 10, height()), Qt::AlignRight | Qt::AlignVCenter, number);
}

// --- FlatPanel

FlatPanel::FlatPanel(QWidget* parent)
    : QWidget(parent)
{ }

FlatPanel::~FlatPanel() = default;

void FlatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fill);
    const int x = rightEdge ? width() - 1 : 0;
    painter.fillRect(QRect(x, 0, 1, height()), edge);
}

// --- BatchPill

BatchPill::BatchPill(const Theme& theme, QWidget* parent)
    : QFrame(parent)
    , theme(theme)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 6, 8, 6);
    layout->setSpacing(4);
}

BatchPill::~BatchPill() = default;

void BatchPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(theme.surface);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(body, body.height() / 2, body.height() / 2);
}

// --- PillSep

PillSep::PillSep(const QColor& colour, QWidget* parent)
    : QWidget(parent)
    , colour(colour)
{
    setFixedSize(9, 18);
}

PillSep::~PillSep() = default;

void PillSep::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(4, 0, 1, height()), colour);
}

// --- InsetCard

InsetCard::InsetCard(QWidget* parent, const Theme& theme)
    : QFrame(parent)
    , theme(theme)
{ }

InsetCard::~InsetCard() = default;

void InsetCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(theme.dark ? theme.sunkenSurface : theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// --- TagChip

TagChip::TagChip(const QString& tag, const Theme& theme, QWidget* parent)
    : QToolButton(parent)
    , theme(theme)
{
    setText(tag);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(26);
}

TagChip::~TagChip() = default;

QSize TagChip::sizeHint() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    return QSize(std::min(220, QFontMetrics(font).horizontalAdvance(QStringLiteral("#") + text()) + 34), 26);
}

void TagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hovered = underMouse();
    painter.setPen(Qt::NoPen);
    painter.setBrush(hovered ? theme.controlHoverFill : theme.controlFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(theme.primaryText);
    const QRect textRect = rect().adjusted(10, 0, -22, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(QStringLiteral("#") + text(), Qt::ElideRight, textRect.width()));
    cachedIcon(IconRef { QStringLiteral("ed_close") }, theme.secondaryText, 12)
        .paint(&painter, QRect(width() - 18, (height() - 12) / 2, 12, 12));
}

// --- ElidedLabel

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    // Window titles, links and notes come from other programs.
    setTextFormat(Qt::PlainText);
}

ElidedLabel::~ElidedLabel() = default;

void ElidedLabel::setFullText(const QString& text)
{
    m_text = text;
    setToolTip(text.toHtmlEscaped());
    refresh();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::refresh()
{
    QLabel::setText(fontMetrics().elidedText(m_text, elideMode, std::max(0, width())));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && onClick) {
        onClick();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// --- OcrTextEdit

OcrTextEdit::OcrTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , badge(new QLabel(this))
{
    badge->setTextFormat(Qt::PlainText);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeBadge();
}

OcrTextEdit::~OcrTextEdit() = default;

void OcrTextEdit::placeBadge()
{
    badge->adjustSize();
    int right = width() - 7;
    if (verticalScrollBar()->isVisible())
        right -= verticalScrollBar()->width();
    badge->move(right - badge->width(), height() - 7 - badge->height());
    badge->raise();
}

void OcrTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    placeBadge();
}

// --- DragPill

DragPill::DragPill(const QString& text, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
    , m_text(text)
{
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(30);
}

DragPill::~DragPill() = default;

QSize DragPill::sizeHint() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    return QSize(QFontMetrics(font).horizontalAdvance(m_text) + 36, 30);
}

void DragPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.surfaceBorder, 1, Qt::DashLine));
    painter.setBrush(underMouse() ? theme.controlHoverFill : theme.controlFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(theme.secondaryText);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void DragPill::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressAt = event->position().toPoint();
}

void DragPill::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !event->buttons().testFlag(Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressed = false;
    if (onDrag)
        onDrag();
}

} // namespace kivrel::ui
