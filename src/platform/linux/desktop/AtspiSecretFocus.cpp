#include "platform/SecretFocus.h"

#include "platform/HostClock.h"
#include "platform/linux/Backends.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/desktop/AtspiThread.h"

#include <atspi/atspi.h>

#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kivrel::platform {

namespace {

// The accessibility thread looks at the bus at least every 100 ms between
// jobs: a focus change is heard up to that late, plus the bus's own delay.
// A secret stretch therefore begins this much before it was heard (the key
// that moved the focus there may go with it; no typed character slips out).
constexpr double kHearingLagMs = 250;

// The stretches in which a password field had the focus, shared with the
// listener on the accessibility thread.
struct SecretLog {
    std::mutex mutex;
    std::vector<std::pair<double, double>> spans; // [begin, end); end = +inf while focused
    bool focused = false;

    void focusChanged(bool secret, double nowMs)
    {
        std::lock_guard lock(mutex);
        if (secret && !focused) {
            spans.emplace_back(nowMs - kHearingLagMs, std::numeric_limits<double>::infinity());
            focused = true;
        } else if (!secret && focused) {
            spans.back().second = nowMs;
            focused = false;
        }
    }

    bool at(double hostMs)
    {
        std::lock_guard lock(mutex);
        for (const auto& [begin, end] : spans) {
            if (hostMs >= begin && hostMs < end)
                return true;
        }
        return false;
    }
};

void onFocusEvent(AtspiEvent* event, void* data)
{
    SecretLog* log = static_cast<std::shared_ptr<SecretLog>*>(data)->get();
    if (!event || !event->source)
        return;
    GError* error = nullptr;
    const AtspiRole role = atspi_accessible_get_role(event->source, &error);
    if (error) {
        g_error_free(error);
        return;
    }
    if (event->detail1 != 0)
        log->focusChanged(role == ATSPI_ROLE_PASSWORD_TEXT, hostNowMs());
    else if (role == ATSPI_ROLE_PASSWORD_TEXT)
        log->focusChanged(false, hostNowMs()); // the next gain says what comes then
}

void dropLogReference(void* data)
{
    delete static_cast<std::shared_ptr<SecretLog>*>(data);
}

constexpr const char* kFocusEvent = "object:state-changed:focused";

class AtspiSecretFocus final : public ISecretFocus {
public:
    ~AtspiSecretFocus() override { stop(); }

    bool start() override
    {
        if (m_listener)
            return true;
        xdesk::enableAccessibility();
        // The listener lives on the accessibility thread, where its events
        // are dispatched; it keeps its own reference to the log, and the
        // slot is shared so that a registration later than the wait is
        // still undone by stop().
        m_listener = std::make_shared<AtspiEventListener*>(nullptr);
        const bool ran = xdesk::AtspiThread::instance().run(
            [log = m_log, slot = m_listener] {
                AtspiEventListener* made = atspi_event_listener_new(
                    onFocusEvent, new std::shared_ptr<SecretLog>(log), dropLogReference);
                GError* error = nullptr;
                if (!atspi_event_listener_register(made, kFocusEvent, &error)) {
                    if (error)
                        g_error_free(error);
                    g_object_unref(made);
                    return;
                }
                *slot = made;
            },
            2000);
        return ran && *m_listener;
    }

    void stop() override
    {
        if (!m_listener)
            return;
        xdesk::AtspiThread::instance().run(
            [slot = std::exchange(m_listener, nullptr)] {
                if (AtspiEventListener* listener = std::exchange(*slot, nullptr)) {
                    atspi_event_listener_deregister(listener, kFocusEvent, nullptr);
                    g_object_unref(listener);
                }
            },
            1000);
    }

    bool secretAt(double hostMs) const override { return m_log->at(hostMs); }

private:
    std::shared_ptr<SecretLog> m_log = std::make_shared<SecretLog>();
    // Written on the accessibility thread only.
    std::shared_ptr<AtspiEventListener*> m_listener;
};

} // namespace

std::unique_ptr<ISecretFocus> backends::makeSecretFocus()
{
    return std::make_unique<AtspiSecretFocus>();
}

} // namespace kivrel::platform
