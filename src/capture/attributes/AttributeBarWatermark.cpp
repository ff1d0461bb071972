#include "capture/attributes/AttributeBar.h"

#include "annotate/AnnotationManager.h"
#include "annotate/WatermarkShape.h"
#include "capture/attributes/AttributeControls.h"
#include "ui/FlowLayout.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// The watermark panel of the attribute bar: the text with its time tokens,
// the layout, opacity, size and font.

namespace kivrel::ui {

namespace {

// The clock button that opens the time-token menu: a clock and a chevron.
class TimeMenuButton : public QToolButton {
public:
    TimeMenuButton(const Theme& theme, QWidget* parent)
        : QToolButton(parent)
        , m_theme(theme)
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        QColor fill = m_theme.tone16;
        if (isDown())
            fill.setAlphaF(fill.alphaF() * 0.9f);
        else if (underMouse())
            fill.setAlphaF(fill.alphaF() * 0.5f);
        if (isDown() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
        }
        paintAttrIcon(painter, QStringLiteral("clock"), QRectF(6, h / 2 - 9, 18, 18), m_theme.toolIcon);
        QPen pen(m_theme.toolIcon, 1.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPointF chevron[]
            = { { w - 13.7, h / 2 - 1.1 }, { w - 10.5, h / 2 + 2.1 }, { w - 7.3, h / 2 - 1.1 } };
        painter.drawPolyline(chevron, 3);
    }

private:
    Theme m_theme;
};

QString layoutIconName(const QString& id)
{
    return id == QLatin1String("tile") ? QStringLiteral("wmTile") : QStringLiteral("wm") + id.toUpper();
}

} // namespace

MenuPanel* AttributeBar::timeMenuWidget() const
{
    return m_timeMenu.data();
}

QWidget* AttributeBar::makeWatermarkPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("watermarkPanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(10);
    auto* row = new QWidget(panel);
    QLayout* rowLayout = nullptr;
    if (isPanel()) {
        row->setFixedWidth(m_flowWidth);
        rowLayout = new FlowLayout(row, 8, 12);
    } else {
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        rowLayout = line;
    }
    const QColor iconColour = m_theme.toolIcon;

    auto* field = new QLineEdit(row);
    field->setObjectName(QStringLiteral("watermarkEdit"));
    field->setText(m_manager->watermarkText);
    // Short enough for the field in every language; how to add the time
    // is one hover away.
    field->setPlaceholderText(tr("水印文字"));
    field->setToolTip(tr("水印文字，点右侧时钟插入时间"));
    field->setMaxLength(200);
    if (isPanel())
        field->setFixedWidth(m_flowWidth);
    else
        field->setMinimumWidth(230);
    field->setFixedHeight(32);
    field->setFocusPolicy(Qt::ClickFocus);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_manager->setWatermarkText(text, false);
        Q_EMIT previewChanged();
    });
    connect(field, &QLineEdit::editingFinished, this, [this] {
        m_manager->saveHistory();
        Q_EMIT previewChanged();
    });
    rowLayout->addWidget(field);

    auto* time = new TimeMenuButton(m_theme, row);
    time->setObjectName(QStringLiteral("watermarkTime"));
    time->setFocusPolicy(Qt::NoFocus);
    time->setCursor(Qt::PointingHandCursor);
    time->setAttribute(Qt::WA_Hover);
    time->setFixedSize(44, 32);
    time->setToolButtonStyle(Qt::ToolButtonIconOnly);
    time->setIcon(attrIcon(QStringLiteral("clock"), iconColour, 18));
    time->setToolTip(tr("插入时间"));
    connect(time, &QToolButton::clicked, this, [this, field, time] { toggleTimeMenu(field, time); });
    rowLayout->addWidget(time);

    if (!isPanel()) {
        auto* line = new QFrame(row);
        line->setFrameShape(QFrame::VLine);
        line->setFixedSize(1, 20);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(m_theme.trackFill.name(QColor::HexArgb)));
        rowLayout->addWidget(line);
    }

    auto* layoutBox = new SettingsComboBox(row);
    layoutBox->setObjectName(QStringLiteral("watermarkLayout"));
    layoutBox->setTheme(m_theme);
    layoutBox->setFixedWidth(isPanel() ? m_flowWidth - 52 : 104);
    layoutBox->setIconSize(QSize(16, 16));
    for (const WatermarkShape::Mode& mode : WatermarkShape::modes()) {
        const QString id = QString::fromLatin1(mode.id);
        layoutBox->addItem(attrIcon(layoutIconName(id), iconColour, 18), mode.label(), id);
    }
    // Wide enough for the longest placement name, which runs longer in
    // some languages than the bar's usual 104 px allow.
    if (!isPanel())
        layoutBox->setFixedWidth(std::max(104, layoutBox->sizeHint().width()));
    layoutBox->setCurrentIndex(std::max(0, layoutBox->findData(m_manager->watermarkMode)));
    layoutBox->setToolTip(tr("水印排布方式"));
    connect(layoutBox, &QComboBox::activated, this, [this, layoutBox](int i) {
        m_manager->setWatermarkMode(layoutBox->itemData(i).toString());
        Q_EMIT previewChanged();
    });
    rowLayout->addWidget(layoutBox);

    const auto addCompactSlider
        = [&](const QString& iconName, const QString& label, int min, int step, int value,
              const QString& suffix, std::function<void(int, bool)> onValue) {
              auto* box = new QWidget(row);
              box->setObjectName(QStringLiteral("watermarkSlider_") + iconName);
              auto* boxLayout = new QHBoxLayout(box);
              boxLayout->setContentsMargins(0, 0, 0, 0);
              boxLayout->setSpacing(4);
              auto* icon = new QLabel(box);
              icon->setPixmap(attrIcon(iconName, iconColour, 18).pixmap(18, 18));
              icon->setFixedSize(18, 18);
              icon->setToolTip(label);
              boxLayout->addWidget(icon);
              auto* slider = new QSlider(Qt::Horizontal, box);
              slider->setRange(min, 100);
              slider->setSingleStep(step);
              slider->setPageStep(step);
              slider->setValue(std::clamp(value, min, 100));
              slider->setFocusPolicy(Qt::NoFocus);
              if (isPanel()) {
                  box->setFixedWidth(m_flowWidth);
                  slider->setMinimumWidth(60);
                  slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
              } else {
                  slider->setFixedWidth(80);
              }
              boxLayout->addWidget(slider);
              auto* text = new QLabel(QString::number(slider->value()) + suffix, box);
              text->setMinimumWidth(36);
              boxLayout->addWidget(text);
              connect(slider, &QSlider::valueChanged, this, [this, slider, text, suffix, onValue](int v) {
                  text->setText(QString::number(v) + suffix);
                  onValue(v, !slider->isSliderDown());
                  Q_EMIT previewChanged();
              });
              // A press and release that left the value as it was is no step.
              auto pressedValue = std::make_shared<int>(slider->value());
              connect(slider, &QSlider::sliderPressed, this,
                  [slider, pressedValue] { *pressedValue = slider->value(); });
              connect(slider, &QSlider::sliderReleased, this, [this, slider, onValue, pressedValue] {
                  if (slider->value() == *pressedValue)
                      return;
                  *pressedValue = slider->value();
                  onValue(slider->value(), true);
                  Q_EMIT previewChanged();
              });
              rowLayout->addWidget(box);
          };
    addCompactSlider(QStringLiteral("opacity"), tr("透明度"), 5, 5,
        roundToInt(m_manager->watermarkOpacity * 100), QStringLiteral("%"),
        [this](int v, bool commit) { m_manager->setWatermarkOpacity(v / 100.0, commit); });
    addCompactSlider(QStringLiteral("fontSize"), tr("字号"), 10, 2, roundToInt(m_manager->watermarkSize),
        QString(), [this](int v, bool commit) { m_manager->setWatermarkSize(v, commit); });

    rowLayout->addWidget(makeFontCombo());
    if (auto* line = qobject_cast<QHBoxLayout*>(rowLayout))
        line->addStretch(1);
    panelLayout->addWidget(row);
    return panel;
}

void AttributeBar::toggleTimeMenu(QLineEdit* field, QWidget* anchor)
{
    QWidget* top = window();
    if (!top)
        return;
    if (!m_timeMenu || m_timeMenu->parentWidget() != top) {
        delete m_timeMenu.data();
        m_timeMenu = new MenuPanel(m_theme, top);
    }
    QList<MenuPanel::Item> rows;
    const QPointer<QLineEdit> target(field);
    for (const WatermarkShape::TokenChip& chip : WatermarkShape::tokenChips()) {
        MenuPanel::Item item;
        item.text = chip.label();
        const QString token = QString::fromLatin1(chip.token);
        item.action = [this, target, token] {
            if (!target)
                return;
            target->insert(token);
            m_manager->setWatermarkText(target->text(), true);
            Q_EMIT previewChanged();
        };
        rows.append(item);
    }
    m_timeMenu->setTheme(m_theme);
    m_timeMenu->update();
    m_timeMenu->setItems(rows);
    m_timeMenu->toggleAt(anchor);
}

} // namespace kivrel::ui
