#pragma once

#include "ui/Theme.h"

#include <QAbstractButton>

namespace kivrel::ui {

// A painted page button of the settings sidebar: a coloured icon tile and
// the page's name.
class SidebarButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Page { General = 0, Capture, Save, Pin, Recording, Guide, Hotkeys, Account, About };

    SidebarButton(Page page, const QString& text, QWidget* parent = nullptr);
    ~SidebarButton() override;

    Page page() const { return m_page; }
    void setTheme(const Theme& theme);
    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Page m_page = General;
    Theme m_theme = Theme::light();
    bool m_hovered = false;
};

} // namespace kivrel::ui
