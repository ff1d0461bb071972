#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kivrel {

// Turns SIGTERM, SIGINT and SIGHUP (log-out, Ctrl+C in a terminal) into a
// call of `onSignal` on the GUI thread, so the application shuts down as
// after its own Quit: history writes finished, files closed. One instance
// per process; the handlers stay installed until it is destroyed.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

    bool isActive() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kivrel
