#pragma once

#include "config/SettingsStore.h"

#include <QList>
#include <QString>

namespace kivrel {

class AppController;

namespace probes {

// Key codes of the ANSI layout that kivrel::dev's key functions take.
inline constexpr int kKey1 = 18;
inline constexpr int kKeyQ = 12;
inline constexpr int kKeyEscape = 53;

// A key tap posted system-wide: down, 30 ms, up; `command` holds Ctrl.
void tapKey(int keyCode, bool command);

// How long a capture session may take to open or to close after its key:
// on a busy machine the screens' pictures alone can take seconds.
inline constexpr int kOverlayWaitMs = 8000;
// Processes events until the controller has `count` capture sessions open
// or kOverlayWaitMs passed; whether it has.
bool waitForOverlays(const AppController& controller, int count);

// Creates the output folder (with its parents) and answers whether this
// session takes synthetic input; without it prints "FAIL 需要辅助功能授权"
// before anything is posted.
bool prepare(const QString& dir);

// The application holding the keyboard (kivrel::dev::focusedAppId) and
// whether that is Kivrel.
QString frontmost();
bool isOwnApplication(const QString& id);

// A list of desktop numbers as "3 5 " (each followed by a blank).
QString spaceList(const QList<int>& spaces);

// The capture sessions and pins left open, as one plain line that the tests
// read: "结束时 覆盖层数=<n> 贴图数=<m>".
void printLeftOver(const AppController& controller);

// Keeps the configuration of the start and writes it back when it goes
// out of scope, on every path out of a probe.
class SettingsRestore {
public:
    explicit SettingsRestore(SettingsStore* store);
    ~SettingsRestore();
    SettingsRestore(const SettingsRestore&) = delete;
    SettingsRestore& operator=(const SettingsRestore&) = delete;

    const SettingsConfig& saved() const { return m_saved; }

private:
    SettingsStore* m_store;
    SettingsConfig m_saved;
};

} // namespace probes
} // namespace kivrel
