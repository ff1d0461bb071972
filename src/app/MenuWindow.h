#pragma once

#include "platform/WindowController.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace kivrel {

// Kivrel's commands in a small window of their own, for desktops without a
// system tray: the rows of the tray menu, each a button. A row with a
// submenu opens it as a popup beside the row; any other row runs, and the
// window stays until the user closes it.
class MenuWindow : public QWidget, public ui::ThemeTarget {
    Q_OBJECT
public:
    // Shows a submenu's rows anchored at a global rectangle; false when it
    // showed nothing.
    using PopUp = std::function<bool(const QList<platform::PopupMenuItem>& rows, const QRect& anchor)>;

    explicit MenuWindow(PopUp popUp, QWidget* parent = nullptr);

    void setRows(const QList<platform::PopupMenuItem>& rows);
    // The window, its rows and their icons in `theme`.
    void setTheme(const ui::Theme& theme) override;
    // The row buttons, in order, separators left out (for tests).
    QList<QWidget*> rowWidgets() const { return m_rowWidgets; }
    // The font of the row titles, and the width the title of row `index`
    // has (a longer title is elided).
    static QFont rowTitleFont();
    int rowTitleRoom(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const platform::PopupMenuItem& row, QWidget* rowWidget);

    PopUp m_popUp;
    ui::Theme m_theme;
    QScrollArea* m_rowsArea = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<QWidget*> m_rowWidgets;
    QList<QWidget*> m_separators;
};

} // namespace kivrel
