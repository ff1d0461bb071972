#pragma once

#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QComboBox>

namespace kivrel::ui {

// A flat, themed combo box with a double chevron; the popup list is Qt's.
class SettingsComboBox : public QComboBox, public ShownTexts {
    Q_OBJECT
public:
    explicit SettingsComboBox(QWidget* parent = nullptr);
    ~SettingsComboBox() override;

    void setTheme(const Theme& theme);
    const Theme& theme() const { return m_theme; }
    bool hovered() const { return m_hovered; }

    QSize sizeHint() const override;
    // Width available to the current text, which never reaches the
    // chevron area.
    double textWidth() const;
    // The font of the current text.
    QFont textFont() const;
    // The entries that can show in the closed box: a short list is the
    // application's own choices, any of which may become the current one; a
    // long one (font families) is the system's, and only its current entry
    // is the application's.
    QList<ShownText> shownTexts() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Left edge of the current text.
    double textX() const;

    Theme m_theme = Theme::light();
    bool m_hovered = false;
};

} // namespace kivrel::ui
