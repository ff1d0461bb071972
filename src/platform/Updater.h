#pragma once

#include <QObject>

#include <memory>

namespace kivrel::platform {

// The application's software-update service.
class IUpdater : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() = 0;
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecks() = 0;
    virtual void setAutomaticallyChecks(bool on) = 0;
    // Told false when a capture session opens, true when it or a recording ends.
    virtual void setIdle(bool idle) { Q_UNUSED(idle); }

Q_SIGNALS:
    // The updater needs the application to quit (e.g. to install an update).
    void shutdownRequested();
};

std::unique_ptr<IUpdater> createUpdater();

} // namespace kivrel::platform
