#include "history/browser/HistoryWidgets.h"

#include "ui/PanelPainters.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace kivrel::ui {

namespace {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QFont sizedFont(const QFont& base, int pixelSize, int weight)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

// --- SideItem

SideItem::SideItem(const QString& text, const Theme& theme, QWidget* parent)
    : QAbstractButton(parent)
    , theme(theme)
{
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(32);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

SideItem::~SideItem() = default;

QSize SideItem::sizeHint() const
{
    return QSize(150, 32);
}

QFont SideItem::nameFont(bool checked) const
{
    return sizedFont(font(), 13, checked ? QFont::DemiBold : QFont::Normal);
}

QFont SideItem::countFont() const
{
    return sizedFont(font(), 11, QFont::Normal);
}

int SideItem::nameRoom() const
{
    const int countWidth = QFontMetrics(countFont()).horizontalAdvance(QString::number(count));
    return std::max(0, width() - countWidth - 20 - nameX());
}

int SideItem::neededWidth() const
{
    const int countWidth = QFontMetrics(countFont()).horizontalAdvance(QString::number(count));
    return nameX() + QFontMetrics(nameFont(true)).horizontalAdvance(text()) + 1 + countWidth + 20;
}

QList<ShownText> SideItem::shownTexts() const
{
    return { { text(), nameFont(isChecked()), double(nameRoom()), QStringLiteral("name"), double(nameX()) } };
}

void SideItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 1, width(), height() - 2);
    const bool checked = isChecked();
    if (checked || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(checked ? withAlpha(theme.accent, theme.dark ? 0.2 : 0.1) : theme.controlHoverFill);
        painter.drawRoundedRect(r, 9, 9);
    }
    if (!iconName.isEmpty()) {
        const int iconY = int(std::lround(r.y() + r.height() / 2.0 - 8));
        cachedIcon(IconRef { iconName }, checked ? theme.accent : theme.secondaryText, 16)
            .paint(&painter, QRect(12, iconY, 16, 16));
    }
    const QString number = QString::number(count);
    const QFont name = nameFont(checked);
    const int nameWidth = nameRoom();
    painter.setFont(name);
    painter.setPen(checked ? theme.accent : theme.primaryText);
    painter.drawText(QRectF(nameX(), r.y(), nameWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(name).elidedText(text(), Qt::ElideRight, nameWidth));
    painter.setFont(countFont());
    painter.setPen(checked ? theme.accent : theme.secondaryText);
    painter.drawText(QRectF(0, r.y(), r.width() - 12, r.height()), Qt::AlignRight | Qt::AlignVCenter, number);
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
    const int x = lineSide == 1 ? width() - 1 : 0;
    painter.fillRect(QRect(x, 0, 1, height()), line);
}

// --- BatchPill

BatchPill::BatchPill(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , theme(theme)
{
    if (parent)
        parent->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 20, 22, 20);
    layout->setSpacing(2);
    setAttribute(Qt::WA_TranslucentBackground);
}

BatchPill::~BatchPill() = default;

void BatchPill::place()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    adjustSize();
    move((parent->width() - width()) / 2, parent->height() - height() - 6);
    raise();
}

bool BatchPill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void BatchPill::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
}

void BatchPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height();
    const QRectF pill(14, 14, width() - 28, h - 28);
    const double radius = (h - 28) / 2.0;
    paintSoftShadow(painter, pill, radius, 12, 2, QColor(0, 0, 0, theme.dark ? 60 : 22));
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(14.5, 14.5, width() - 29, h - 29), radius, radius);
}

// --- PillSep

PillSep::PillSep(QWidget* parent)
    : QWidget(parent)
{ }

PillSep::~PillSep() = default;

void PillSep::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(4, 0, 1, height()), color);
}

// --- InsetCard

InsetCard::InsetCard(QWidget* parent, const Theme& theme)
    : QWidget(parent)
    , theme(theme)
{ }

InsetCard::~InsetCard() = default;

void InsetCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.controlFill);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 12, 12);
}

// --- TagChip

TagChip::TagChip(const QString& tag, const Theme& theme, QWidget* parent)
    : QToolButton(parent)
    , tag(tag)
    , theme(theme)
{
    // Doubled ampersands: a tag such as "R&D" must not become an Alt+D
    // shortcut that removes it.
    setText(QString(tag).replace(QLatin1Char('&'), QStringLiteral("&&")));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QFont chipFont = font();
    chipFont.setPixelSize(12);
    setFont(chipFont);
    setFixedSize(std::min(QFontMetrics(chipFont).horizontalAdvance(tag), 156) + 44, 26);
}

TagChip::~TagChip() = default;

void TagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, width() - 1, height() - 1);
    const bool hovered = underMouse();
    const double alpha = theme.dark ? (hovered ? 0.32 : 0.2) : (hovered ? 0.18 : 0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(theme.accent, alpha));
    painter.drawRoundedRect(r, 13, 13);
    painter.setFont(font());
    painter.setPen(theme.accent);
    painter.drawText(QRectF(r.x() + 11, r.y(), r.width() - 33, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
        fontMetrics().elidedText(tag, Qt::ElideRight, int(r.width()) - 34));
    painter.setPen(QPen(theme.accent, 1.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(r.x() + r.width() - 12, r.y() + r.height() / 2.0);
    painter.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    painter.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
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
    setText(text);
    setToolTip(text.toHtmlEscaped());
}

QSize ElidedLabel::sizeHint() const
{
    return QSize(60, fontMetrics().height() + 4);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height() + 4);
}

void ElidedLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (clickable && onClick && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint()))
        onClick();
    event->accept();
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color.isValid() ? color : palette().color(QPalette::WindowText));
    painter.drawText(
        rect(), int(alignment() | Qt::AlignVCenter), fontMetrics().elidedText(text(), elideMode, width()));
}

// --- OcrTextEdit

OcrTextEdit::OcrTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , hint(new QLabel(this))
{
    hint->setTextFormat(Qt::PlainText);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->hide();
}

OcrTextEdit::~OcrTextEdit() = default;

void OcrTextEdit::placeHint()
{
    hint->adjustSize();
    int x = width() - hint->width() - 10;
    if (verticalScrollBar()->isVisible())
        x -= verticalScrollBar()->width();
    hint->move(x, height() - hint->height() - 8);
    hint->raise();
}

void OcrTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    placeHint();
}

// --- DragPill

DragPill::DragPill(const QString& text, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , text(text)
    , theme(theme)
{
    setCursor(Qt::OpenHandCursor);
    setFixedSize(150, 34);
    setAttribute(Qt::WA_Hover);
}

DragPill::~DragPill() = default;

void DragPill::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressPos = event->position();
    dragging = true;
    setCursor(Qt::ClosedHandCursor);
}

void DragPill::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    const QPointF d = event->position() - pressPos;
    if (std::abs(d.x()) + std::abs(d.y()) <= 6.0)
        return;
    dragging = false;
    if (onDragStart)
        onDragStart();
    setCursor(Qt::OpenHandCursor);
}

void DragPill::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
    setCursor(Qt::OpenHandCursor);
}

void DragPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(QPen(theme.surfaceBorder, 1));
    painter.setBrush(underMouse() ? theme.controlHoverFill : theme.controlFill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h / 2, h / 2);
    painter.setPen(QPen(withAlpha(theme.secondaryText, 0.8), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const double dy : { -4.0, 0.0, 4.0 }) {
        const double y = h / 2 + dy;
        painter.drawLine(QPointF(15, y), QPointF(25, y));
        painter.drawLine(QPointF(w - 25, y), QPointF(w - 15, y));
    }
    painter.setFont(sizedFont(font(), 13, QFont::Medium));
    painter.setPen(theme.primaryText);
    painter.drawText(rect(), Qt::AlignCenter, text);
}

} // namespace kivrel::ui
