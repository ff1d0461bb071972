#pragma once

#include "app/AppServices.h"

#include <QObject>

namespace kivrel {

class SettingsStore;

// The composition root: owns the services and windows and routes every
// request of the user.
class AppController : public QObject {
    Q_OBJECT
public:
    AppController(SettingsStore* store, AppServices services, QObject* parent = nullptr);
    ~AppController() override;

    void start();

    void showHistory();
    void showSettings();
    void showWelcome();
    void startCapture();
    void openRecording(const QString& path, const QString& historyUuid, const QString& statePath);
    void retranslateUi();

    SettingsStore* store() const { return m_store; }
    platform::IScreenCapturer* screenCapturer() const { return m_services.screenCapturer.get(); }

private:
    SettingsStore* m_store = nullptr;
    AppServices m_services;
};

} // namespace kivrel
