#include "app/LiveTheme.h"

#include "config/SettingsStore.h"
#include "platform/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/AppPalette.h"
#include "ui/ThemeTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QWidget>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

LiveTheme::LiveTheme(SettingsStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_mode(store ? store->config().theme : QString())
    , m_theme(ui::Theme::fromMode(m_mode))
{
    ui::applyApplicationPalette(m_theme);
    if (store) {
        connect(store, &SettingsStore::changed, this, [this](const SettingsConfig& config) {
            if (config.theme != m_mode)
                refresh();
        });
    }
    platform::watchColorScheme(this, [this] { refresh(); });
}

LiveTheme::~LiveTheme()
{
    ui::restoreDesktopPalette();
}

void LiveTheme::refresh()
{
    m_mode = m_store ? m_store->config().theme : QString();
    const ui::Theme theme = ui::Theme::fromMode(m_mode);
    if (theme.dark == m_theme.dark)
        return;
    m_theme = theme;
    apply();
}

void LiveTheme::apply()
{
    qCInfo(lcController) << "theme changed to" << (m_theme.dark ? "dark" : "light");
    QElapsedTimer timer;
    timer.start();
    ui::applyApplicationPalette(m_theme);
    qCDebug(lcController) << "theme: application palette in" << timer.restart() << "ms";
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* target = dynamic_cast<ui::ThemeTarget*>(widget)) {
            target->setTheme(m_theme);
            qCDebug(lcController) << "theme:" << widget->metaObject()->className() << "in" << timer.restart()
                                  << "ms";
        }
        // The cards open over the window (or waiting for it) go with it.
        ui::dialogs::setSheetTheme(widget, m_theme);
    }
    Q_EMIT changed(m_theme);
}

} // namespace kivrel
