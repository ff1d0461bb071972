#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace kivrel::ui {

struct Theme;

// A rounded card of setting rows with hairlines between them. The card
// carries no style sheet of its own: its window's sheet styles every card
// at once with styleRules(), so a card is not restyled row by row while it
// is filled nor one by one when the theme changes.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    explicit SettingsCard(QWidget* parent = nullptr);
    ~SettingsCard() override;

    // A row with a title, an optional subtitle and a control at the right.
    QWidget* addRow(const QString& title, const QString& subtitle, QWidget* control);
    void addWidget(QWidget* widget);

    int separatorCount() const { return static_cast<int>(m_separators.size()); }

    // The style-sheet rules for cards, their row titles, subtitles and
    // hairlines in `theme`, for the sheet of the window holding them.
    static QString styleRules(const Theme& theme);

private:
    QVBoxLayout* m_layout = nullptr;
    QList<QFrame*> m_separators;
};

} // namespace kivrel::ui
