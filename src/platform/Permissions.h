#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kivrel::platform {

enum class PermissionKind {
    ScreenCapture = 0,
    Accessibility = 1,
    InputMonitoring = 2,
    Microphone = 3,
    Camera = 4,
};

enum class PermissionState {
    Granted = 0,
    Denied = 1,
    NotDetermined = 2,
};

// The privacy permissions the application needs.
class IPermissions {
public:
    virtual ~IPermissions() = default;

    virtual bool supported(PermissionKind kind) const = 0;
    // Never blocks and never shows anything.
    virtual PermissionState state(PermissionKind kind) const = 0;
    // Asks for the permission, then calls `done` (may be empty) with the state.
    virtual void request(PermissionKind kind, std::function<void(PermissionState)> done) = 0;
    virtual void openSettings(PermissionKind kind) = 0;
};

// Starting the application when the user logs in.
class IAutoStart {
public:
    virtual ~IAutoStart() = default;

    virtual bool isEnabled() const = 0;
    virtual bool setEnabled(bool enabled, QString* error) = 0;
};

std::unique_ptr<IPermissions> createPermissions();
std::unique_ptr<IAutoStart> createAutoStart();

} // namespace kivrel::platform
