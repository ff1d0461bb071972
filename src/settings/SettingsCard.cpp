#include "settings/SettingsCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kivrel::ui {

SettingsCard::SettingsCard(QWidget* parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("card"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setTheme(m_theme);
}

SettingsCard::~SettingsCard() = default;

void SettingsCard::addWidget(QWidget* widget)
{
    if (m_layout->count() > 0) {
        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        auto* box = new QHBoxLayout;
        box->setContentsMargins(14, 0, 0, 0);
        box->addWidget(line);
        m_layout->addLayout(box);
        m_separators.append(line);
    }
    m_layout->addWidget(widget);
    setTheme(m_theme);
}

QWidget* SettingsCard::addRow(const QString& title, const QString& subtitle, QWidget* control)
{
    auto* row = new QWidget(this);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(14, 8, 14, 8);
    box->setSpacing(14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* titleLabel = new QLabel(title, row);
    texts->addWidget(titleLabel);
    m_titles.append(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, row);
        sub->setObjectName(QStringLiteral("rowSubtitle"));
        sub->setWordWrap(true);
        texts->addWidget(sub);
        m_subtitles.append(sub);
    }
    box->addLayout(texts, 1);
    if (control) {
        control->setParent(row);
        box->addWidget(control, 0, Qt::AlignVCenter);
    }
    addWidget(row);
    return row;
}

void SettingsCard::setTheme(const Theme& theme)
{
    m_theme = theme;
    const auto hex
        = [&](int index, QColor::NameFormat format) { return m_theme.colorAt(index)->name(format); };
    setStyleSheet(QStringLiteral("QFrame#card { background: %1; border: none; border-radius: 12px; }")
                      .arg(hex(37, QColor::HexArgb)));
    for (QLabel* label : std::as_const(m_titles))
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; background: transparent;")
                                 .arg(hex(2, QColor::HexRgb)));
    for (QLabel* label : std::as_const(m_subtitles))
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; background: transparent;")
                                 .arg(hex(3, QColor::HexRgb)));
    for (QFrame* line : std::as_const(m_separators))
        line->setStyleSheet(QStringLiteral("background: %1;").arg(hex(44, QColor::HexArgb)));
}

} // namespace kivrel::ui
