#pragma once

#include <QFrame>

class QVBoxLayout;

namespace kivrel::ui {

struct Theme;

// A card of a side-panel section that stacks rows with hairlines between
// them; its look comes from the panel style sheet (object name
// "groupCard").
class GroupCard : public QFrame {
public:
    GroupCard(const Theme& theme, QWidget* parent = nullptr);
    ~GroupCard() override;

    // Adds a row; with `hairline`, a 1-px separator goes before every row
    // but the first.
    void addRow(QWidget* row, bool hairline = true);

    QVBoxLayout* layout = nullptr;
    int rows = 0;
};

} // namespace kivrel::ui
