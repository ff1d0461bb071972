#pragma once

#include "ui/Theme.h"

#include <QObject>
#include <QString>

namespace kivrel {

class SettingsStore;

// The application's theme, kept current: it follows the theme setting and,
// where that leaves it to the desktop, the desktop's colour scheme. On each
// change the application palette takes it (Qt's own menus, combo-box popups
// and tool tips), and every top-level window, card and overlay that takes a
// theme (ui::ThemeTarget), shown or kept hidden for later, is handed the
// new value and repaints at once. GUI thread.
class LiveTheme final : public QObject {
    Q_OBJECT
public:
    LiveTheme(SettingsStore* store, QObject* parent);
    // The desktop's palette goes back to the application.
    ~LiveTheme() override;

    const ui::Theme& theme() const { return m_theme; }

    // Works the theme out again; applies and hands it round when it changed.
    void refresh();

Q_SIGNALS:
    // After every window was handed the new theme.
    void changed(const ui::Theme& theme);

private:
    void apply();

    SettingsStore* m_store = nullptr;
    QString m_mode;
    ui::Theme m_theme;
};

} // namespace kivrel
