#pragma once

#include <atspi/atspi.h>

namespace kivrel::platform::xdesk {

// An owned reference to a GObject that libatspi handed out.
template <typename T> class AtspiRef {
public:
    AtspiRef() = default;
    explicit AtspiRef(T* object)
        : m_object(object)
    { }
    ~AtspiRef() { reset(); }
    AtspiRef(AtspiRef&& other) noexcept
        : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    AtspiRef& operator=(AtspiRef&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    AtspiRef(const AtspiRef&) = delete;
    AtspiRef& operator=(const AtspiRef&) = delete;

    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    void reset()
    {
        if (m_object)
            g_object_unref(m_object);
        m_object = nullptr;
    }

private:
    T* m_object = nullptr;
};

using Accessible = AtspiRef<AtspiAccessible>;

// Whether `node` reports `state`; false when it cannot be asked.
inline bool hasState(AtspiAccessible* node, AtspiStateType state)
{
    AtspiStateSet* set = atspi_accessible_get_state_set(node);
    const bool on = set && atspi_state_set_contains(set, state);
    if (set)
        g_object_unref(set);
    return on;
}

// A top-level window of an application (frame, window or dialog).
inline bool isWindowRole(AtspiRole role)
{
    return role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_DIALOG;
}

} // namespace kivrel::platform::xdesk
