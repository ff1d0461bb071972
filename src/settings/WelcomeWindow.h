#pragma once

#include "config/SettingsConfig.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace kivrel::platform {
class IPermissions;
}

namespace kivrel::ui {

class WelcomeCarousel;

// The window that greets a new version: the feature cards, the user's own
// main shortcuts as key caps, the permissions Kivrel needs and a start
// button. It stores nothing; the owner records the version on start. Two
// layouts: side by side from 720 px wide, stacked below. Its own colours,
// in a light and a dark variant.
class WelcomeWindow : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    static constexpr int kWideFromWidth = 720;

    explicit WelcomeWindow(const SettingsConfig& config, QWidget* parent = nullptr);
    ~WelcomeWindow() override;

    // The permissions shown; null detaches (no permissions card).
    void setPermissions(platform::IPermissions* permissions);
    void setConfig(const SettingsConfig& config);
    // The caps of a combination's text, split at "+"; a final "+" is the
    // key itself ("Ctrl++" gives "Ctrl", "+"). Empty for no key.
    static QStringList keyCaps(const KeyCombo& combo);

    QPushButton* permissionButton(int kind) const;
    QLabel* permissionStatus(int kind) const;
    void fitPermissionRows();
    void refreshPermissions();
    // The light or dark variant of the window's colours, at once.
    void setTheme(const Theme& theme) override;
    const Theme& theme() const { return m_theme; }

    WelcomeCarousel* carousel() const { return m_carousel; }
    // Holds the carousel and the permission polling while the window is
    // covered (by a screenshot's overlay, which shows the frozen screen):
    // their paints and checks would only compete with the overlay's on the
    // GUI thread. Unpaused, both run again.
    void setAnimationsPaused(bool paused);
    bool animationsPaused() const { return m_animationsPaused; }
    bool pollingPermissions() const;
    bool isWide() const { return m_wide; }
    // Where Kivrel is: in the system tray, or without one in its menu window.
    void setTrayAvailable(bool available);
    QString trayHintText() const;
    // How often the layout changed between wide and narrow.
    int layoutSwitches() const { return m_layoutSwitches; }

Q_SIGNALS:
    void startRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Return and Enter press the focused button, else the start button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct PermissionRow {
        int kind = 0;
        QLabel* status = nullptr;
        QPushButton* button = nullptr;
        QWidget* row = nullptr;
        QLabel* title = nullptr;
        QLabel* hint = nullptr;
        // What a refused permission needs, shown as its status.
        QString remedy;
        // The state the row shows; -1 before the first refresh.
        int shownState = -1;
    };

    void applyLayout(bool wide);
    QFrame* makeShortcutsCard();
    QFrame* makePermissionsCard();
    void onPermissionClicked(int kind);
    void openSupportPage();
    // Every child's style sheet in the current variant.
    void restyle();
    void setSheet(QWidget* widget, const QString& lightSheet);

    SettingsConfig m_config;
    Theme m_theme;
    QBoxLayout* m_mainLayout = nullptr;
    QWidget* m_header = nullptr;
    QFrame* m_shortcutsCard = nullptr;
    QFrame* m_permissionsCard = nullptr;
    QList<PermissionRow> m_permissionRows;
    platform::IPermissions* m_permissions = nullptr;
    QTimer* m_pollTimer = nullptr;
    QWidget* m_hintRow = nullptr;
    QLabel* m_trayHint = nullptr;
    QWidget* m_sideColumn = nullptr;
    QVBoxLayout* m_sideLayout = nullptr;
    WelcomeCarousel* m_carousel = nullptr;
    QPushButton* m_startButton = nullptr;
    bool m_wide = true;
    bool m_animationsPaused = false;
    int m_layoutSwitches = 0;
};

} // namespace kivrel::ui
