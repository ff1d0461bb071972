#include "video/window/ExportQualityPanel.h"

#include "ui/GroupCard.h"
#include "ui/PanelBuilders.h"
#include "ui/PanelStyle.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

// The texts belong to the editor window's catalogue context.
namespace kivrel::ui {

ExportQualityPanel::ExportQualityPanel(const Setup& setup, const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_system(setup.hasSystemTrack && setup.systemOn)
    , m_microphone(setup.hasMicrophoneTrack && setup.microphoneOn)
{
    setObjectName(QStringLiteral("exportQuality"));
    applyStyle(theme);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    const bool sizeChoice
        = setup.fullScaleSize.isValid() && setup.fullScaleLevels.size() == setup.levels.size();
    const bool fullScale = sizeChoice && setup.keepVideoScale;
    const QList<ExportLevel>& shown = fullScale ? setup.fullScaleLevels : setup.levels;
    m_group = new QButtonGroup(this);
    const int recommended = int(recommendedExportQuality(shown));
    for (int i = 0; i < shown.size() && i < 3; ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("exportLevel%1").arg(i));
        button->setCursor(Qt::PointingHandCursor);
        m_group->addButton(button, i);
        layout->addWidget(button);
        if (int(shown.at(i).quality) == recommended)
            button->setChecked(true);
    }
    showLevels(shown);

    if (sizeChoice) {
        layout->addWidget(makeSectionLabel(
            QCoreApplication::translate("kivrel::ui::VideoEditWindow", "输出尺寸"), theme, this));
        m_sizes = new QButtonGroup(this);
        const struct {
            QSize size;
            int percent;
        } sizes[] = { { setup.fullScaleSize, 100 }, { setup.canvasSize, setup.canvasPercent } };
        for (int i = 0; i < 2; ++i) {
            auto* button = new QRadioButton(
                QCoreApplication::translate("kivrel::ui::VideoEditWindow", "%1 × %2 · 录像 %3%")
                    .arg(sizes[i].size.width())
                    .arg(sizes[i].size.height())
                    .arg(sizes[i].percent),
                this);
            button->setObjectName(QStringLiteral("exportSize%1").arg(i));
            button->setCursor(Qt::PointingHandCursor);
            m_sizes->addButton(button, i);
            layout->addWidget(button);
            button->setChecked((i == 0) == fullScale);
        }
        // The estimates follow the size.
        connect(m_sizes, &QButtonGroup::idToggled, this, [this, setup](int id, bool on) {
            if (on)
                showLevels(id == 0 ? setup.fullScaleLevels : setup.levels);
        });
    }

    m_hint = makeHintLabel(setup.burnIn
            ? QCoreApplication::translate("kivrel::ui::VideoEditWindow",
                "当前有叠加 / 缩放 / 背景 / 剪辑等需烧录的效果：高 = "
                "按最高码率重编码，放大缩小也清晰；关掉这些效果则可原画直存（零损失 · 秒级）")
            : QCoreApplication::translate("kivrel::ui::VideoEditWindow",
                "无烧录效果：选「高」= 原画直存，与预览 / 源文件完全一致，零损失、秒级完成"),
        theme, this);
    layout->addWidget(m_hint);

    layout->addWidget(
        makeSectionLabel(QCoreApplication::translate("kivrel::ui::VideoEditWindow", "声音"), theme, this));
    auto* card = new GroupCard(theme, this);
    m_systemRow = makeToggleRow(QCoreApplication::translate("kivrel::ui::VideoEditWindow", "系统声音"),
        m_system, theme, card, [this](bool on) { m_system = on; });
    m_systemRow->setObjectName(QStringLiteral("exportSystemSound"));
    m_systemRow->setEnabled(setup.hasSystemTrack);
    m_microphoneRow = makeToggleRow(QCoreApplication::translate("kivrel::ui::VideoEditWindow", "麦克风"),
        m_microphone, theme, card, [this](bool on) { m_microphone = on; });
    m_microphoneRow->setObjectName(QStringLiteral("exportMicrophone"));
    m_microphoneRow->setEnabled(setup.hasMicrophoneTrack);
    card->addRow(m_systemRow);
    card->addRow(m_microphoneRow);
    layout->addWidget(card);
}

ExportQualityPanel::~ExportQualityPanel() = default;

void ExportQualityPanel::applyStyle(const Theme& theme)
{
    QColor checkedFill = theme.accent;
    checkedFill.setAlphaF(theme.dark ? 0.18f : 0.08f);
    setStyleSheet(panelStyleSheet(theme)
        + QStringLiteral(
            "QRadioButton { background: %1; border: 1.5px solid transparent; border-radius: 12px; "
            "padding: 11px 14px; font-size: 12.5px; }"
            "QRadioButton:hover { background: %2; }"
            "QRadioButton:checked { border-color: %3; background: %4; }"
            "QRadioButton::indicator { width: 0px; height: 0px; }")
              .arg(cssRgba(theme.controlFill), cssRgba(theme.controlHoverFill), cssRgba(theme.accent),
                  cssRgba(checkedFill)));
}

void ExportQualityPanel::setTheme(const Theme& theme)
{
    // Cards, labels and hairlines take their look from the style sheet.
    applyStyle(theme);
    for (ToggleSwitch* toggle : findChildren<ToggleSwitch*>())
        toggle->setTheme(theme);
}

void ExportQualityPanel::showLevels(const QList<ExportLevel>& levels)
{
    for (int i = 0; i < levels.size() && i < 3; ++i) {
        if (QAbstractButton* button = m_group->button(i))
            button->setText(levelText(levels.at(i)));
    }
}

bool ExportQualityPanel::keepVideoScale() const
{
    return m_sizes && m_sizes->checkedId() == 0;
}

QAbstractButton* ExportQualityPanel::sizeButton(int index) const
{
    return m_sizes ? m_sizes->button(index) : nullptr;
}

ExportQuality ExportQualityPanel::quality() const
{
    switch (m_group->checkedId()) {
    case 0:
        return ExportQuality::Low;
    case 1:
        return ExportQuality::Medium;
    default:
        return ExportQuality::High;
    }
}

QAbstractButton* ExportQualityPanel::levelButton(int index) const
{
    return m_group->button(index);
}

QString ExportQualityPanel::hintText() const
{
    auto* label = qobject_cast<QLabel*>(m_hint);
    return label ? label->text() : QString();
}

QString ExportQualityPanel::levelText(const ExportLevel& level)
{
    static const char* const names[] = { QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "低 · 省空间"),
        QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "中 · 推荐"),
        QT_TRANSLATE_NOOP("kivrel::ui::VideoEditWindow", "高 · 超高清") };
    const int index = std::clamp(int(level.quality), 0, 2);
    const QString detail = level.copy
        ? QCoreApplication::translate("kivrel::ui::VideoEditWindow", "原画直存 · %1MB · 秒级")
              .arg(level.sizeMb, 0, 'f', 1)
        : QCoreApplication::translate("kivrel::ui::VideoEditWindow", "%1Mbps · %2MB · 约%3s")
              .arg(level.mbps, 0, 'f', 1)
              .arg(level.sizeMb, 0, 'f', 1)
              .arg(level.seconds, 0, 'f', 0);
    return QCoreApplication::translate("kivrel::ui::VideoEditWindow", names[index]) + QLatin1Char('\n')
        + detail;
}

} // namespace kivrel::ui
