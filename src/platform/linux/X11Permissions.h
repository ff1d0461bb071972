#pragma once

#include "platform/Permissions.h"

namespace kivrel::platform {

// What the desktop session allows. An X11 session restricts nothing: screen
// capture, accessibility and global input are open to every client. Under
// Wayland screen capture and input monitoring are denied (only XWayland
// windows are reachable). Accessibility is the desktop's AT-SPI switch:
// granted while on, not determined while off (asking turns it on), denied
// when the session has no AT-SPI bus. The camera is denied when video
// devices exist but none can be opened by this user.
class X11Permissions final : public IPermissions {
public:
    bool supported(PermissionKind kind) const override;
    PermissionState state(PermissionKind kind) const override;
    void request(PermissionKind kind, std::function<void(PermissionState)> done) override;
    void openSettings(PermissionKind kind) override;
};

// Start at login through an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/cn.brumel.kivrel.desktop, written atomically.
// The entry of earlier versions, kivrel.desktop beside it, still counts and
// is replaced (or removed) by the next change.
class XdgAutoStart final : public IAutoStart {
public:
    XdgAutoStart();
    // For tests: the entry's path and the program it starts.
    XdgAutoStart(QString entryPath, QString program);

    // What the entry starts for `program`: plain "kivrel" when that name on
    // PATH (`onPath`, empty when none) is the same file, as for an installed
    // Kivrel, so that the entry survives updates; else the program's path.
    static QString launcherCommand(const QString& program, const QString& onPath);

    bool isEnabled() const override;
    bool setEnabled(bool enabled, QString* error) override;

    QString entryPath() const { return m_entryPath; }

    // `text` as one argument of an Exec line, quoted and escaped.
    static QString quotedExecArgument(const QString& text);

private:
    QString legacyEntryPath() const;

    QString m_entryPath;
    QString m_program;
};

} // namespace kivrel::platform
