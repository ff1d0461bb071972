#pragma once

#include "ui/Theme.h"

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace kivrel::ui {

// A rounded card of setting rows with hairlines between them.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);
    ~SettingsCard() override;

    // A row with a title, an optional subtitle and a control at the right.
    QWidget* addRow(const QString& title, const QString& subtitle, QWidget* control);
    void addWidget(QWidget* widget);
    void setTheme(const Theme& theme);

    int separatorCount() const { return static_cast<int>(m_separators.size()); }

private:
    QVBoxLayout* m_layout = nullptr;
    Theme m_theme = Theme::light();
    QList<QFrame*> m_separators;
    QList<QLabel*> m_titles;
    QList<QLabel*> m_subtitles;
};

} // namespace kivrel::ui
