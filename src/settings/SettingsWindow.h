#pragma once

#include "config/SettingsConfig.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QStackedWidget;

namespace kivrel {
class SettingsStore;
namespace account {
class IAccountService;
struct AccountOutcome;
} // namespace account
namespace cloud {
class ICloudService;
}
namespace platform {
class IAutoStart;
class IUpdater;
class IElementDetector;
class IPermissions;
enum class PermissionKind;
} // namespace platform
} // namespace kivrel

namespace kivrel::ui {

class HotkeyEdit;
class MenuPanel;
class SettingsCard;
class SettingsComboBox;
class SidebarButton;
class ToggleSwitch;
class ToolbarLayoutEditor;
class WindowChrome;
class WindowDragBar;

// One global hotkey as the hotkeys page lists it; `id` names it in the
// controller's status report.
struct GlobalHotkeyDef {
    const char* id;
    const char* label;
    const char* hint;
    HotkeyConfig SettingsConfig::*field;
};
extern const std::array<GlobalHotkeyDef, 9> kGlobalHotkeys;

// The settings window: a sidebar of pages, each control storing one field
// of the configuration through the store the moment it changes, and every
// stored change, from here or elsewhere, shown again.
class SettingsWindow : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    enum { kPageCount = 9 };

    SettingsWindow(SettingsStore* store, platform::IAutoStart* autoStart, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    int currentPage() const;
    // Shows a page, building it first if it was not built yet.
    void showPage(int index);
    // Only the first page shown is built with the window; the others are
    // built when first shown or, one an idle slice, after the first paint.
    bool isPageBuilt(int index) const;
    bool allPagesBuilt() const;

    // Status texts (a conflict, a registration error) by hotkey id; an id
    // that is not there clears its row.
    void setHotkeyStatus(const QHash<QString, QString>& statuses);
    QString hotkeyStatus(const QString& id) const;

    // Sets every control from the stored configuration without storing.
    void reload();
    // The theme of the stored setting.
    void applyTheme();
    // Whether the window restyles itself in a turn of its own when the
    // stored theme setting changes (the default). Off where the application
    // hands every window the theme in an order of its own (setTheme): a
    // restyle of its own would come in another window's turn.
    void setFollowsStoredTheme(bool on) { m_followsStoredTheme = on; }
    void setTheme(const Theme& theme) override;

    // The privacy permissions shown on the general page; null hides them.
    void setPermissions(platform::IPermissions* permissions);
    void refreshPermissions();
    void onPermissionClicked(platform::PermissionKind kind);
    // What a denied permission needs on this desktop, as its row says it
    // (the untranslated text); empty for an unknown kind.
    static QString deniedPermissionHelp(platform::PermissionKind kind);
    // Asks for every permission not asked yet, one after another.
    void requestAllPermissions();
    // The element access the capture page shows.
    void setElementDetector(platform::IElementDetector* detector);
    void refreshElementAccess();

    // The about page's update card shows only for an updater that is
    // available.
    void setUpdater(platform::IUpdater* updater);
    // Opens the feedback dialog; 发送反馈… stays disabled while empty.
    std::function<void()> feedbackHook;
    // Sets feedbackHook and enables the about page's 发送反馈… for it.
    void setFeedbackOpener(std::function<void()> opener);

    // The save page's preview of the next file name.
    void updateFilenamePreview();

    // The account the account page and the profile header show and drive;
    // not owned, may be null.
    void setAccountService(account::IAccountService* service);
    account::IAccountService* accountService() const { return m_account; }
    // The cloud service of the uploads; kept for the account page, not
    // owned, may be null.
    void setCloudService(cloud::ICloudService* service) { m_cloud = service; }
    cloud::ICloudService* cloudService() const { return m_cloud; }
    // Brings the profile header and the account page into line with the
    // service.
    void refreshAccountSection();
    void refreshProfileHeader();
    // The sidebar's header: the picture and the room its two lines get.
    static constexpr int kHeaderAvatarPx = 36;
    static constexpr int kHeaderMarginPx = 8;
    static constexpr int kHeaderSpacingPx = 8;
    // Asks the server for the current account; `silent` shows no progress
    // and no failure but an expired session.
    void refreshAccountFromServer(bool silent);
    void onAccountOutcome(const kivrel::account::AccountOutcome& outcome);

    const Theme& theme() const { return m_theme; }
    SidebarButton* sidebarButton(int index) const { return m_sidebarButtons.value(index); }
    // The recorder of a global hotkey; builds the hotkeys page if needed.
    HotkeyEdit* hotkeyEdit(const QString& id);

Q_SIGNALS:
    // A key recorder started or ended recording; the owner drops its global
    // grabs meanwhile so the keys reach the recorder.
    void hotkeyRecordingChanged(bool recording);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct HotkeyRow {
        QString id;
        QString label;
        HotkeyConfig SettingsConfig::*field = nullptr;
        HotkeyEdit* edit = nullptr;
        QLabel* status = nullptr;
    };

    struct PermissionRow {
        int kind = 0;
        QWidget* row = nullptr;
        QLabel* status = nullptr;
        QPushButton* button = nullptr;
    };

    void build();
    void ensurePage(int index);
    QWidget* buildPage(int index);
    // Builds the first page not built yet and queues the next one.
    void buildNextPage();
    void applyUpdater();
    void buildPermissionRows(SettingsCard* card);
    QWidget* buildSidebar();
    QWidget* buildGeneral();
    QWidget* buildCapture();
    QWidget* buildSave();
    QWidget* buildPin();
    QWidget* buildRecording();
    QWidget* buildSteps();
    QWidget* buildHotkeys();
    QWidget* buildAccount();
    QWidget* buildAbout();

    ToggleSwitch* makeSwitch(const QString& objectName);
    SettingsComboBox* makeCombo(const QString& objectName);
    HotkeyEdit* makeHotkeyEdit(const QString& objectName);
    QLabel* sectionLabel(const QString& text);
    QWidget* wrapPage(const QString& title, const QList<QWidget*>& widgets);
    // Stores `change` applied to a copy of the stored configuration.
    void edit(const std::function<void(SettingsConfig&)>& change);
    // A switch that stores its checked state in `field`.
    ToggleSwitch* fieldSwitch(const QString& objectName, bool SettingsConfig::*field);
    void onStoreChanged();
    void onAutoStartToggled(bool on);
    void onGlobalHotkey(int row, const KeyCombo& combo);
    void reloadCapture(const SettingsConfig& c);
    void onWindowDetectionToggled(bool on);
    void onElementDetectionToggled(bool on);
    // A combo box that stores the data of the item the user picks in `field`.
    template <typename T> SettingsComboBox* fieldCombo(const QString& objectName, T SettingsConfig::*field);
    void resetHotkeys();
    void onSaveFolderEdited();
    void onSaveFolderChosen(const QString& directory);
    void onDirectSaveToggled(bool on);
    void showFilenameVariables(QWidget* anchor);
    // Says under the folder field what is wrong with a folder; empty hides it.
    void setSaveFolderHint(const QString& text);
    // The folder and name fields at rest show the start of what they hold.
    void fitSaveFields();
    static void selectData(SettingsComboBox* combo, const QVariant& value);
    // Gives `part` (the sidebar or a page holder) the current sheet unless
    // it has it already.
    void restylePart(QWidget* part);

    SettingsStore* m_store = nullptr;
    platform::IAutoStart* m_autoStart = nullptr;
    bool m_syncing = false;
    Theme m_theme = Theme::light();
    QString m_appliedThemeMode;
    // Applies a theme setting changed in the store, in a turn of its own.
    QTimer m_themeTurn;
    bool m_followsStoredTheme = true;
    // The style sheet of the current theme. The window itself carries none
    // (it paints its own background): the sidebar and each page holder
    // carry it, so a theme change restyles the sidebar and the page on show
    // at once and every other page only when it is next shown or built,
    // rather than every widget of every page in one turn.
    QString m_sheet;
    WindowChrome* m_chrome = nullptr;
    WindowDragBar* m_dragBar = nullptr;
    QWidget* m_sidebar = nullptr;
    QStackedWidget* m_pages = nullptr;
    // One holder per page in the stack; a page is built into its holder.
    std::array<QWidget*, kPageCount> m_pageHolders {};
    std::array<bool, kPageCount> m_pageBuilt {};
    bool m_idleBuildQueued = false;
    // Shown before: the window is kept while closed and shown again.
    bool m_shownBefore = false;
    // Shown again: the permissions are read once its first frame is out.
    bool m_refreshAfterFrame = false;
    QList<SidebarButton*> m_sidebarButtons;
    QList<ToggleSwitch*> m_switches;
    QList<SettingsComboBox*> m_combos;
    QList<HotkeyEdit*> m_hotkeyEdits;
    // Each switch with the field it shows.
    QList<QPair<ToggleSwitch*, bool SettingsConfig::*>> m_fieldSwitches;

    ToggleSwitch* m_autoStartSwitch = nullptr;
    SettingsComboBox* m_themeCombo = nullptr;
    SettingsComboBox* m_languageCombo = nullptr;
    SettingsComboBox* m_wheelCombo = nullptr;
    QSlider* m_opacitySlider = nullptr;
    QLabel* m_opacityLabel = nullptr;
    HotkeyEdit* m_stepKeyEdit = nullptr;
    QList<HotkeyRow> m_hotkeyRows;
    // The controller's last status report, kept for a page built later.
    QHash<QString, QString> m_hotkeyStatuses;

    ToggleSwitch* m_autoDetectSwitch = nullptr;
    ToggleSwitch* m_detectElementsSwitch = nullptr;
    // Each combo box with how it shows its stored field.
    QList<std::function<void(const SettingsConfig&)>> m_fieldCombos;
    ToolbarLayoutEditor* m_toolbarEditor = nullptr;

    QLineEdit* m_savePathEdit = nullptr;
    QLabel* m_savePathHint = nullptr;
    ToggleSwitch* m_directSaveSwitch = nullptr;
    QLineEdit* m_filenameEdit = nullptr;
    QLabel* m_filenamePreview = nullptr;
    ToggleSwitch* m_filenameUtcSwitch = nullptr;
    SettingsComboBox* m_imageFormatCombo = nullptr;
    SettingsComboBox* m_clipboardCombo = nullptr;
    QPointer<MenuPanel> m_popupMenu;

    platform::IUpdater* m_updater = nullptr;
    SettingsCard* m_updateCard = nullptr;
    ToggleSwitch* m_autoUpdateSwitch = nullptr;
    QPushButton* m_feedbackButton = nullptr;

    platform::IPermissions* m_permissions = nullptr;
    platform::IElementDetector* m_elementDetector = nullptr;
    SettingsCard* m_permissionCard = nullptr;
    QLabel* m_permissionSection = nullptr;
    QPushButton* m_permissionAll = nullptr;
    QTimer* m_permissionPoll = nullptr;
    // Keeps the file-name preview on the clock while the window shows.
    QTimer* m_previewClock = nullptr;
    QList<PermissionRow> m_permissionRows;
    QLabel* m_elementStatus = nullptr;
    QPushButton* m_elementButton = nullptr;
    std::array<HotkeyEdit*, 6> m_builtinEdits {};
    std::array<ToggleSwitch*, 6> m_builtinSwitches {};

    account::IAccountService* m_account = nullptr;
    cloud::ICloudService* m_cloud = nullptr;
    QList<QMetaObject::Connection> m_accountConnections;
    SettingsCard* m_signInCard = nullptr;
    SettingsCard* m_profileCard = nullptr;
    SettingsCard* m_cloudCard = nullptr;
    QLabel* m_accountMessage = nullptr;
    QLabel* m_loginHint = nullptr;
    QString m_defaultLoginHint;
    QWidget* m_loginUrlRow = nullptr;
    QLabel* m_loginUrl = nullptr;
    QPushButton* m_browserLogin = nullptr;
    QPushButton* m_loginCancel = nullptr;
    QLabel* m_accountName = nullptr;
    QLabel* m_accountEmail = nullptr;
    QLabel* m_accountAvatar = nullptr;
    QLabel* m_sessionNote = nullptr;
    QPushButton* m_accountRefresh = nullptr;
    QLabel* m_cloudStatus = nullptr;
    QLabel* m_cloudDetail = nullptr;
    bool m_accountRefreshing = false;
    bool m_refreshOnActivate = false;
    QElapsedTimer m_lastAccountRefresh;
};

} // namespace kivrel::ui
