#pragma once

#include "platform/InputMonitor.h"

#include <memory>

namespace kivrel::platform {

// Global input through the RECORD extension (XInput2 raw events on the root
// window where the server has no RECORD), heard on a thread of its own with
// private X connections; nothing is grabbed or consumed. Keys and the
// pointer are handed out in the order the server took them.
class X11InputMonitor : public IInputMonitor {
    Q_OBJECT
public:
    explicit X11InputMonitor(QObject* parent = nullptr);
    ~X11InputMonitor() override;

    bool hasPermission() const override;
    bool requestPermission() override;
    void setClicksOnly(bool on) override;
    void setLiveKeys(bool on) override;
    bool start(QString* error = nullptr) override;
    QList<InputEventRecord> stop() override;
    bool isRunning() const override;
    QList<InputEventRecord> heardSince(double hostMs) const override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace kivrel::platform
