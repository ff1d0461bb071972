#pragma once

#include <memory>

namespace kivrel::platform {

// Watches which element of the desktop has the keyboard focus and remembers
// when a password field had it, so that recorded and shown keys can leave
// out what is typed there. Focus changes are heard on the accessibility
// thread; secretAt() may be called from any thread.
class ISecretFocus {
public:
    virtual ~ISecretFocus() = default;

    // Starts listening; false when the desktop's accessibility bus cannot be
    // reached (then nothing is ever reported secret). From the start until
    // the watch has found where the focus is (a moment, on a busy desktop a
    // few seconds) the focus counts as secret.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Whether a password field had the focus at `hostMs` (hostNowMs() clock),
    // or has it now when `hostMs` lies in the future.
    virtual bool secretAt(double hostMs) const = 0;
};

std::unique_ptr<ISecretFocus> createSecretFocus();

} // namespace kivrel::platform
