#pragma once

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

} // namespace kivrel::platform
