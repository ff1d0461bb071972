#pragma once

#include <QList>

#include <functional>

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace kivrel::ui {

struct Theme;

// Builders of side-panel pages. Their widgets carry object names and
// "role" properties; the look comes from the panel style sheet the window
// installs.

// Fills `page` with a title, an optional hint and a scrolling column, and
// returns the column's layout for the page's sections.
QVBoxLayout* makePanelPage(QWidget* page, const QString& title, const Theme& theme, const QString& hint);
QLabel* makeSectionLabel(const QString& text, const Theme& theme, QWidget* parent);
QLabel* makeHintLabel(const QString& text, const Theme& theme, QWidget* parent);
// The buttons side by side, sharing the row equally, where each shows its
// whole label at the width the panel gives them; else one above the other
// (longer translations, a narrow panel). The row never widens the panel.
QWidget* makeButtonRow(const QList<QWidget*>& buttons, QWidget* parent);
// A 40-px row: label, stretch, switch. onToggled hears the user's changes
// (not the initial state) and must not be empty.
QWidget* makeToggleRow(const QString& label, bool checked, const Theme& theme, QWidget* parent,
    const std::function<void(bool)>& onToggled);

} // namespace kivrel::ui
