#include "ui/ColorBoard.h"

#include "annotate/AnnotationTypes.h"
#include "ui/PanelStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace kivrel::ui {

namespace {

constexpr int kPreviewHeight = 36;

std::optional<QColor> parseHex(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    // QColor reads eight digits as #AARRGGBB, alpha first.
    return QColor::fromString(trimmed);
}

} // namespace

ColorBoard::ColorBoard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("colorBoard"));
    setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kPreviewHeight + 10, 0, 0);
    layout->setSpacing(10);

    auto* swatches = new QGridLayout;
    swatches->setSpacing(6);
    const QList<QColor>& presets = annotationColors();
    for (int i = 0; i < presets.size(); ++i) {
        auto* swatch = new QToolButton(this);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setFixedSize(22, 22);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setProperty("swatch", presets[i]);
        connect(swatch, &QToolButton::clicked, this, [this, colour = presets[i]] {
            setCurrent(colour, true);
            Q_EMIT colorCommitted(colorHex());
        });
        swatches->addWidget(swatch, i / 5, i % 5);
        m_swatches.append(swatch);
    }
    layout->addLayout(swatches);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_hexField = new QLineEdit(this);
    m_hexField->setObjectName(QStringLiteral("colorHex"));
    m_hexField->setMaxLength(9);
    m_hexField->installEventFilter(this);
    connect(m_hexField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<QColor> colour = parseHex(text)) {
            setCurrent(*colour, false);
            Q_EMIT colorChanged(colorHex());
        }
    });
    row->addWidget(m_hexField, 1);
    m_eyedropper = new QToolButton(this);
    m_eyedropper->setObjectName(QStringLiteral("colorEyedropper"));
    m_eyedropper->setFocusPolicy(Qt::NoFocus);
    m_eyedropper->setText(QStringLiteral("⌖"));
    m_eyedropper->setToolTip(tr("取色"));
    connect(m_eyedropper, &QToolButton::clicked, this, &ColorBoard::eyedropperRequested);
    row->addWidget(m_eyedropper);
    layout->addLayout(row);

    setColor(QString(), true);
    restyle();
}

void ColorBoard::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
}

void ColorBoard::setColor(const QString& text, bool alsoOld)
{
    const QColor colour = parseHex(text).value_or(QColor(QStringLiteral("#F93442")));
    if (alsoOld)
        m_oldColor = colour;
    setCurrent(colour, true);
}

void ColorBoard::setEyedropperVisible(bool visible)
{
    m_eyedropper->setVisible(visible);
}

QString ColorBoard::colorHex() const
{
    const QString rgb = QStringLiteral("%1%2%3")
                            .arg(m_color.red(), 2, 16, QLatin1Char('0'))
                            .arg(m_color.green(), 2, 16, QLatin1Char('0'))
                            .arg(m_color.blue(), 2, 16, QLatin1Char('0'))
                            .toUpper();
    if (m_color.alphaF() >= 0.995f)
        return QLatin1Char('#') + rgb;
    const int alpha = int(std::lround(m_color.alphaF() * 255.0));
    return QLatin1Char('#') + QStringLiteral("%1").arg(alpha, 2, 16, QLatin1Char('0')).toUpper() + rgb;
}

bool ColorBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hexField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            Q_EMIT closeRequested();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT colorCommitted(colorHex());
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColorBoard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        Q_EMIT closeRequested();
    event->accept();
}

void ColorBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF preview = previewRect();
    const QRectF oldHalf(preview.left(), preview.top(), preview.width() / 2, preview.height());
    const QRectF newHalf(oldHalf.right(), preview.top(), preview.width() / 2, preview.height());
    painter.setPen(Qt::NoPen);
    painter.setClipRect(oldHalf);
    painter.setBrush(m_oldColor);
    painter.drawRoundedRect(preview, 8, 8);
    painter.setClipRect(newHalf);
    painter.setBrush(m_color);
    painter.drawRoundedRect(preview, 8, 8);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_theme.surfaceBorder, 1));
    painter.drawRoundedRect(preview, 8, 8);
}

void ColorBoard::setCurrent(const QColor& colour, bool updateField)
{
    m_color = colour;
    if (updateField)
        m_hexField->setText(colorHex());
    update();
}

void ColorBoard::restyle()
{
    QString sheet
        = QStringLiteral("QToolButton#colorEyedropper { color: %1; background: %2; border: none;"
                         " border-radius: 6px; min-width: 28px; min-height: 28px; font-size: 15px; }"
                         "QToolButton#colorEyedropper:hover { background: %3; }")
              .arg(cssRgba(m_theme.primaryText), cssRgba(m_theme.controlFill),
                  cssRgba(m_theme.controlHoverFill));
    setStyleSheet(sheet);
    for (QToolButton* swatch : std::as_const(m_swatches)) {
        const QColor colour = swatch->property("swatch").value<QColor>();
        swatch->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 11px; }")
                .arg(cssRgba(colour), cssRgba(m_theme.surfaceBorder)));
    }
    update();
}

QRectF ColorBoard::previewRect() const
{
    return QRectF(0.5, 0.5, width() - 1.0, kPreviewHeight);
}

} // namespace kivrel::ui
