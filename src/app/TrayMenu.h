#pragma once

#include "platform/WindowController.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QMenu;

namespace kivrel {

struct SettingsConfig;

// The rows of `menu` as platform popup rows: invisible actions left out,
// one separator per run and none at either end, mnemonic markers taken out
// of the texts, shortcut texts in the desktop's own spelling. A submenu
// row asks its menu's aboutToShow() and then its rows each time it opens; a
// row's trigger does nothing once its action is gone.
QList<platform::PopupMenuItem> popupItemsOf(QMenu* menu);

// `text` without its mnemonic markers: "&Open" reads "Open", "A&&B" reads
// "A&B".
QString withoutMnemonics(const QString& text);

// Text that another program chose (a window class, a window name) made fit
// for one menu row: control, format and bidirectional-override characters
// and broken encodings dropped, runs of white space made one space, and at
// most `maxChars` characters with an ellipsis.
QString menuRowText(const QString& text, int maxChars = 48);

// Whether the desktop's palette is dark (its window colour).
bool paletteIsDark();

// The icon of one tray entry by its name, 18 px, in the colour that reads
// on the palette of whatever it is painted into (the application's when
// drawn as a pixmap), so it follows changes of theme.
QIcon trayEntryIcon(const QString& name);

// The tray menu: every command of the application in a fixed order. The
// menu is the one source of the entries; its actions carry the behaviour
// and the popup, the Qt menu and the menu window are all made from it.
class TrayMenu {
public:
    enum Entry : int {
        Capture,
        LongCapture,
        Ocr,
        Record,
        StepGuide,
        StepScope, // submenu
        PinClipboard,
        ClosePins,
        PinClickThrough,
        History,
        Edit,
        OpenRecording,
        RecentGuides, // submenu
        Settings,
        Account,
        UserGuide,
        Feedback,
        CheckUpdates, // only with an updater that can check
        Quit,
        EntryCount,
    };

    // What the texts depend on besides the settings.
    struct State {
        bool recording = false;
        bool guideRecording = false;
        int guideSteps = 0;
        // Pins on screen, and whether any of them lets clicks through: the
        // pin entries act on them only.
        int pins = 0;
        bool pinClickingThrough = false;
    };

    explicit TrayMenu(bool withUpdateCheck);
    ~TrayMenu();
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;

    QMenu* menu() const { return m_menu.get(); }
    // The entry's action (a submenu's menu action); null for an absent one.
    QAction* action(Entry entry) const { return m_actions[entry]; }
    QMenu* scopeMenu() const { return m_scopeMenu; }
    QMenu* recentMenu() const { return m_recentMenu; }

    // Texts, icons, shortcut texts and the entries' states.
    void refresh(const SettingsConfig& config, const State& state);

    // Whether the window or flow behind an entry exists in this build;
    // entries without one stay in the menu, disabled.
    static bool isBuilt(Entry entry);

private:
    std::unique_ptr<QMenu> m_menu;
    std::array<QAction*, EntryCount> m_actions {};
    QMenu* m_scopeMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
};

} // namespace kivrel
