#pragma once

#include "config/SettingsConfig.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kivrel {

namespace ui {
class StepEditorWindow;
}

// Keeps the one step editor window of the application: makes it on the
// first guide to open, reuses it while it lives, and tells the owner when
// a guide was let go (to refresh its history record) and when a guide
// could not be opened.
class StepEditorHost : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        std::function<SettingsConfig()> config;
        // Platform set-up of a new window before it is shown.
        std::function<void(QWidget*)> prepareWindow;
        std::function<void(const QString& folder)> guideClosed;
        std::function<void(const QString& error)> openFailed;
    };

    explicit StepEditorHost(Hooks hooks, QObject* parent = nullptr);
    // A window still open is deleted, saving its guide, and the guide is
    // let go as after a close.
    ~StepEditorHost() override;

    // Opens the guide folder in the window and shows it; false (and the
    // failure hook) when the folder holds no readable guide. A window made
    // for it opens the guide and shows on later turns of the event loop.
    bool open(const QString& folder);
    ui::StepEditorWindow* window() const;

private:
    void showWindow();

    Hooks m_hooks;
    QPointer<ui::StepEditorWindow> m_window;
};

} // namespace kivrel
