#include "app/LiveTheme.h"

#include "config/SettingsStore.h"
#include "platform/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/AppPalette.h"
#include "ui/ThemeTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

#include <utility>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

LiveTheme::LiveTheme(SettingsStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_mode(store ? store->config().theme : QString())
    , m_theme(ui::Theme::fromMode(m_mode))
{
    ui::applyApplicationPalette(m_theme);
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &LiveTheme::handNext);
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
    for (const QPointer<QWidget>& window : std::as_const(m_held)) {
        if (window)
            window->setUpdatesEnabled(true);
    }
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
    for (const QPointer<QWidget>& window : std::as_const(m_waiting)) {
        if (window)
            window->removeEventFilter(this);
    }
    m_waiting.clear();
    QList<QPointer<QWidget>> hidden;
    QWidget* active = QApplication::activeWindow();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == active)
            m_waiting.prepend(widget);
        else if (widget->isVisible())
            m_waiting.append(widget);
        else
            hidden.append(widget);
    }
    // The shown windows after the first keep their pixels until their turn
    // (the first is restyled now).
    if (QPointer<QWidget> restyled = std::exchange(m_paintNext, nullptr))
        release(restyled);
    m_held.removeAll(nullptr);
    for (qsizetype i = 1; i < m_waiting.size(); ++i) {
        QWidget* window = m_waiting.at(i);
        if (window->updatesEnabled() && !m_held.contains(window)) {
            window->setUpdatesEnabled(false);
            m_held.append(window);
        }
    }
    m_waiting.append(hidden);
    // A window shown before its turn takes the theme then.
    for (const QPointer<QWidget>& window : std::as_const(m_waiting))
        window->installEventFilter(this);
    QElapsedTimer timer;
    timer.start();
    ui::applyApplicationPalette(m_theme);
    qCDebug(lcController) << "theme: application palette in" << timer.restart() << "ms";
    handNext();
}

void LiveTheme::handNext()
{
    m_turn.stop();
    // The window restyled in the last turn paints in a turn of its own,
    // now: the next window's turn comes after this one ended, not in the
    // same pass of the event loop as a posted paint.
    if (QPointer<QWidget> restyled = std::exchange(m_paintNext, nullptr)) {
        release(restyled);
        if (restyled->isVisible())
            restyled->repaint();
        m_turn.start();
        return;
    }
    while (!m_waiting.isEmpty()) {
        QWidget* window = m_waiting.takeFirst();
        if (!window)
            continue;
        window->removeEventFilter(this);
        handTo(window, false);
        break;
    }
    if (m_waiting.isEmpty() && !m_paintNext) {
        Q_EMIT changed(m_theme);
        return;
    }
    m_turn.start();
}

void LiveTheme::handTo(QWidget* window, bool paintNow)
{
    Q_EMIT handing(window);
    QElapsedTimer timer;
    timer.start();
    auto* target = dynamic_cast<ui::ThemeTarget*>(window);
    if (target) {
        target->setTheme(m_theme);
        qCDebug(lcController) << "theme:" << window->metaObject()->className() << "in" << timer.elapsed()
                              << "ms";
    }
    // The cards open over the window (or waiting for it) go with it.
    ui::dialogs::setSheetTheme(window, m_theme);
    if (paintNow || !target || !m_held.contains(window))
        release(window);
    else
        m_paintNext = window;
    Q_EMIT handed(window);
}

void LiveTheme::release(QWidget* window)
{
    // Painting the whole window again, in the new theme.
    if (m_held.removeAll(window) > 0)
        window->setUpdatesEnabled(true);
}

bool LiveTheme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && m_waiting.removeAll(window) > 0) {
            window->removeEventFilter(this);
            handTo(window, true);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kivrel
