#include "settings/SettingsCard.h"

#include "ui/Theme.h"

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
}

SettingsCard::~SettingsCard() = default;

void SettingsCard::addWidget(QWidget* widget)
{
    if (m_layout->count() > 0) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("cardLine"));
        line->setFixedHeight(1);
        auto* box = new QHBoxLayout;
        box->setContentsMargins(14, 0, 0, 0);
        box->addWidget(line);
        m_layout->addLayout(box);
        m_separators.append(line);
    }
    m_layout->addWidget(widget);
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
    titleLabel->setObjectName(QStringLiteral("rowTitle"));
    // Long titles (translations run longer) wrap beside the control rather
    // than push the card wider than the page.
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, row);
        sub->setObjectName(QStringLiteral("rowSubtitle"));
        sub->setWordWrap(true);
        texts->addWidget(sub);
    }
    box->addLayout(texts, 1);
    if (control) {
        control->setParent(row);
        box->addWidget(control, 0, Qt::AlignVCenter);
    }
    addWidget(row);
    return row;
}

QString SettingsCard::styleRules(const Theme& theme)
{
    const auto hex = [&](int index, QColor::NameFormat format) { return theme.colorAt(index)->name(format); };
    return QStringLiteral("QFrame#card { background: %1; border: none; border-radius: 12px; }"
                          "QLabel#rowTitle { color: %2; font-size: 13px; background: transparent; }"
                          "QLabel#rowSubtitle { color: %3; font-size: 11px; background: transparent; }"
                          "QFrame#cardLine { background: %4; }")
        .arg(hex(37, QColor::HexArgb), hex(2, QColor::HexRgb), hex(3, QColor::HexRgb),
            hex(44, QColor::HexArgb));
}

} // namespace kivrel::ui
