#include "capture/colors/ColorBoard.h"

#include "capture/colors/ColorBoardParts.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "platform/SystemCursor.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr double kMinAlpha = 0.05;
constexpr double kOpaqueFrom = 0.995;
constexpr double kMaxHue = 0.9999;
const char* const kFallbackColor = "#F93442";

enum Phase { Press = 0, Move = 1, Release = 2 };

} // namespace

void paintChecker(QPainter& painter, const QRectF& rect, double cell, bool dark)
{
    if (cell <= 0 || rect.isEmpty())
        return;
    painter.save();
    QPainterPath clip;
    const double radius = std::min(12.0, rect.height() / 2);
    clip.addRoundedRect(rect, radius, radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(rect, dark ? QColor(0x46, 0x46, 0x4A) : QColor(0xFF, 0xFF, 0xFF));
    const QColor second = dark ? QColor(0x64, 0x64, 0x6A) : QColor(0xD6, 0xD6, 0xDA);
    const int rows = int(std::ceil(rect.height() / cell));
    const int columns = int(std::ceil(rect.width() / cell));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if ((r + c) % 2 == 1)
                painter.fillRect(QRectF(rect.x() + c * cell, rect.y() + r * cell, cell, cell), second);
        }
    }
    painter.restore();
}

ColorBoard::ColorBoard(QWidget* parent)
    : ColorChooser(parent)
{
    setObjectName(QStringLiteral("colorBoard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFixedWidth(268);
    hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    m_sv = new ColorSvArea(this);
    column->addWidget(m_sv);
    m_hueBar = new ColorHueBar(this);
    column->addWidget(m_hueBar);

    auto* alphaRow = new QHBoxLayout;
    alphaRow->setContentsMargins(0, 0, 0, 0);
    alphaRow->setSpacing(8);
    m_alphaBar = new ColorAlphaBar(this, 196);
    alphaRow->addWidget(m_alphaBar);
    m_alphaLabel = new QLabel(QStringLiteral("100%"), this);
    m_alphaLabel->setObjectName(QStringLiteral("alphaText"));
    m_alphaLabel->setFixedWidth(36);
    m_alphaLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    alphaRow->addWidget(m_alphaLabel);
    column->addLayout(alphaRow);

    auto* valueRow = new QHBoxLayout;
    valueRow->setContentsMargins(0, 2, 0, 0);
    valueRow->setSpacing(10);
    m_preview = new ColorPreview(this);
    valueRow->addWidget(m_preview);
    auto* hexBox = new QFrame(this);
    hexBox->setObjectName(QStringLiteral("hexBox"));
    hexBox->setFixedHeight(40);
    auto* hexRow = new QHBoxLayout(hexBox);
    hexRow->setContentsMargins(12, 0, 12, 0);
    hexRow->setSpacing(4);
    auto* hash = new QLabel(QStringLiteral("#"), hexBox);
    hash->setObjectName(QStringLiteral("hexHash"));
    hexRow->addWidget(hash);
    m_hexField = new QLineEdit(hexBox);
    m_hexField->setObjectName(QStringLiteral("hexEdit"));
    m_hexField->setMaxLength(6);
    m_hexField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), m_hexField));
    m_hexField->setFocusPolicy(Qt::ClickFocus);
    m_hexField->setInputMethodHints(
        Qt::ImhNoAutoUppercase | Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText | Qt::ImhLatinOnly);
    m_hexField->setToolTip(tr("十六进制颜色值（例如 F93442）"));
    m_hexField->installEventFilter(this);
    hexRow->addWidget(m_hexField, 1);
    valueRow->addWidget(hexBox, 1);
    m_eyedropper = new EyedropperButton(this);
    valueRow->addWidget(m_eyedropper);
    column->addLayout(valueRow);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_paletteTitle = new QLabel(tr("色板"), this);
    titleRow->addWidget(m_paletteTitle);
    titleRow->addStretch(1);
    m_reset = new QPushButton(tr("重置"), this);
    m_reset->setObjectName(QStringLiteral("resetPalette"));
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setFocusPolicy(Qt::NoFocus);
    m_reset->setToolTip(tr("恢复成默认的 10 个预设色（自己加的、删掉的、排过序的都还原）"));
    titleRow->addWidget(m_reset);
    column->addLayout(titleRow);

    m_chips = new ColorChipRow(24, 8, 0, this);
    m_chips->removable = true;
    m_chips->setAddButton(true, [this] { ColorLibrary::instance()->add(rgbHex()); });
    m_chips->onPick = [this](const QString& colour) {
        setColor(colour, false);
        Q_EMIT colorChanged(colorHex());
        Q_EMIT colorCommitted(colorHex());
    };
    column->addWidget(m_chips);

    m_emptyHint = new QLabel(
        tr("色板是空的：点 ＋ 加入当前颜色，或点「重置」恢复默认。按住色块拖动可以调整顺序"), this);
    m_emptyHint->setWordWrap(true);
    column->addWidget(m_emptyHint);

    connect(m_eyedropper, &QAbstractButton::clicked, this, [this] { Q_EMIT eyedropperRequested(); });
    connect(m_reset, &QPushButton::clicked, this, [] { ColorLibrary::instance()->reset(); });
    connect(ColorLibrary::instance(), &ColorLibrary::changed, this, &ColorBoard::rebuildSaved);
    connect(m_hexField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() != 6)
            return;
        const QColor parsed = QColor::fromString(QLatin1Char('#') + text);
        if (!parsed.isValid())
            return;
        setHsvFrom(parsed);
        syncFromHsv();
        Q_EMIT colorChanged(colorHex());
    });
    connect(m_hexField, &QLineEdit::editingFinished, this, [this] {
        updateHex();
        Q_EMIT colorCommitted(colorHex());
    });

    syncFromHsv();
    restyle();
    rebuildSaved();
}

void ColorBoard::setTheme(const Theme& theme)
{
    m_theme = theme;
    const QColor icon = m_theme.overlayText;
    if (m_theme.dark)
        m_eyedropper->setColors(icon, QColor(255, 255, 255, 18), QColor(255, 255, 255, 34));
    else
        m_eyedropper->setColors(icon, QColor(0, 0, 0, 12), QColor(0, 0, 0, 24));
    restyle();
    syncFromHsv();
    rebuildSaved();
    update();
}

void ColorBoard::setColor(const QString& text, bool asOld)
{
    QString source = text.trimmed();
    double a = asOld ? 1.0 : m_alpha;
    if (source.size() == 9 && source.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int digits = source.mid(1, 2).toInt(&ok, 16);
        if (ok)
            a = digits / 255.0;
        source = QLatin1Char('#') + source.mid(3);
    }
    QColor parsed = QColor::fromString(source);
    if (!parsed.isValid())
        parsed = QColor::fromString(QLatin1String(kFallbackColor));
    setHsvFrom(parsed);
    m_alpha = a < kMinAlpha ? kMinAlpha : std::min(a, 1.0);
    if (asOld) {
        m_oldColor = parsed;
        m_oldColor.setAlphaF(float(m_alpha));
    }
    syncFromHsv();
    rebuildSaved();
}

void ColorBoard::setEyedropperVisible(bool visible)
{
    m_eyedropper->setVisible(visible);
}

QString ColorBoard::rgbHex() const
{
    const QRgb rgb = QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_value), 1).rgb() & 0xFFFFFF;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString ColorBoard::colorHex() const
{
    if (m_alpha >= kOpaqueFrom)
        return rgbHex();
    const int alpha = int(std::lround(m_alpha * 255));
    return QStringLiteral("#%1%2").arg(alpha, 2, 16, QLatin1Char('0')).arg(rgbHex().mid(1)).toUpper();
}

QColor ColorBoard::currentColor() const
{
    QColor colour = QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_value), 1);
    colour.setAlphaF(float(m_alpha));
    return colour;
}

void ColorBoard::applyPicked(const QColor& colour)
{
    if (!colour.isValid())
        return;
    setHsvFrom(colour);
    syncFromHsv();
    rebuildSaved();
    Q_EMIT colorChanged(colorHex());
    Q_EMIT colorCommitted(colorHex());
}

void ColorBoard::placeNear(const QRect& anchor)
{
    if (!parentWidget())
        return;
    m_anchor = anchor;
    m_placed = true;
    m_placing = true;
    ensurePolished();
    if (layout())
        layout()->activate();
    adjustSize();
    m_placing = false;
    placeAt(anchor);
    raise();
}

void ColorBoard::resizeEvent(QResizeEvent* event)
{
    ColorChooser::resizeEvent(event);
    if (m_placed && !m_placing && parentWidget())
        placeAt(m_anchor);
}

void ColorBoard::placeAt(const QRect& anchor)
{
    QWidget* parent = parentWidget();
    const int w = width();
    const int h = height();
    const int pw = parent->width();
    const int ph = parent->height();
    const int x0 = (anchor.left() + anchor.right()) / 2 - w / 2;
    const int m = pw - w < 17 ? 8 : pw - w - 8;
    const int x = x0 < 8 ? 8 : std::min(x0, m);
    int y = anchor.bottom() + 8;
    if (anchor.bottom() + h + 16 > ph) {
        int t = anchor.top() - h;
        if (t < 16)
            t = std::max(16, ph - h);
        y = t - 8;
    }
    move(x, y);
}

QWidget* ColorBoard::svWidget() const
{
    return m_sv;
}

QWidget* ColorBoard::hueWidget() const
{
    return m_hueBar;
}

QWidget* ColorBoard::alphaWidget() const
{
    return m_alphaBar;
}

void ColorBoard::dragSv(const QPointF& pos, const QSizeF& area, int phase)
{
    m_saturation = std::clamp(pos.x() / std::max(1.0, area.width()), 0.0, 1.0);
    m_value = 1 - std::clamp(pos.y() / std::max(1.0, area.height()), 0.0, 1.0);
    afterDrag(phase);
}

void ColorBoard::dragHue(const QPointF& pos, double width, int phase)
{
    m_hue = std::clamp((pos.x() - 10) / std::max(1.0, width - 20), 0.0, kMaxHue);
    afterDrag(phase);
}

void ColorBoard::dragAlpha(const QPointF& pos, double width, int phase)
{
    m_alpha = kMinAlpha + (1 - kMinAlpha) * std::clamp((pos.x() - 10) / std::max(1.0, width - 20), 0.0, 1.0);
    afterDrag(phase);
}

void ColorBoard::afterDrag(int phase)
{
    applyHsv(phase == Release);
}

void ColorBoard::setHsvFrom(const QColor& colour)
{
    float h = 0;
    float s = 0;
    float v = 0;
    colour.toHsv().getHsvF(&h, &s, &v);
    if (h >= 0)
        m_hue = std::min(double(h), kMaxHue);
    m_saturation = s;
    m_value = v;
}

void ColorBoard::updateHex()
{
    const QSignalBlocker blocker(m_hexField);
    m_hexField->setText(rgbHex().mid(1));
}

void ColorBoard::syncFromHsv()
{
    updateHex();
    const QColor current = currentColor();
    m_preview->setColors(m_theme.dark, m_oldColor.isValid() ? m_oldColor : current, current);
    m_sv->update();
    m_hueBar->update();
    m_alphaBar->update();
    m_alphaLabel->setText(QStringLiteral("%1%").arg(std::lround(m_alpha * 100)));
}

void ColorBoard::applyHsv(bool commit)
{
    syncFromHsv();
    Q_EMIT colorChanged(colorHex());
    if (commit) {
        rebuildSaved();
        Q_EMIT colorCommitted(colorHex());
    }
}

void ColorBoard::rebuildSaved()
{
    ColorLibrary* library = ColorLibrary::instance();
    m_chips->setTheme(m_theme);
    m_chips->reload(rgbHex());
    m_emptyHint->setVisible(library->colors().isEmpty());
    m_reset->setEnabled(!library->isDefault());
    if (layout())
        layout()->activate();
    adjustSize();
    if (isVisible())
        update();
}

void ColorBoard::restyle()
{
    const QColor muted = [this] {
        QColor c = m_theme.overlayText;
        c.setAlphaF(0.55f);
        return c;
    }();
    const QColor field = m_theme.dark ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 12);
    setStyleSheet(
        QStringLiteral("QFrame#colorBoard { background: transparent; border: none; }"
                       "QLabel { background: transparent; color: %1; font-size: 11px; font-weight: 600; }"
                       "QLabel#hexHash { color: %1; font-size: 14px; font-weight: 600; }"
                       "QFrame#hexBox { background: %2; border: 1px solid %3; border-radius: 10px; }"
                       "QFrame#hexBox:focus-within { border: 1px solid %4; }"
                       "QPushButton#resetPalette { background: transparent; border: none; color: %6; "
                       "font-size: 11px; font-weight: 600; padding: 2px 6px; }"
                       "QPushButton#resetPalette:hover { color: %4; }"
                       "QPushButton#resetPalette:disabled { color: %1; }"
                       "QLineEdit#hexEdit { background: transparent; border: none; color: %5; "
                       "font-size: 14px; font-weight: 600; selection-background-color: %4; "
                       "selection-color: #FFFFFF; }")
            .arg(cssRgba(muted), cssRgba(field), cssRgba(m_theme.trackFill), cssRgba(m_theme.accent),
                cssRgba(m_theme.overlayText), cssRgba(m_theme.overlayText)));
}

bool ColorBoard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_hexField)
        return ColorChooser::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        platform::setLatinInputOnly(true);
        break;
    case QEvent::FocusOut:
        platform::setLatinInputOnly(false);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_hexField->clearFocus();
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            Q_EMIT closeRequested();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ColorChooser::eventFilter(watched, event);
}

void ColorBoard::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape)
        Q_EMIT closeRequested();
}

void ColorBoard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ColorBoard::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void ColorBoard::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void ColorBoard::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void ColorBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanelBackground(painter, QRectF(rect()), m_theme);
}

void installColorBoard()
{
    setColorChooserFactory([] { return new ColorBoard; });
}

} // namespace kivrel::ui
