#pragma once

#include "ui/Theme.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace kivrel {

class SettingsStore;

// The application's theme, kept current: it follows the theme setting and,
// where that leaves it to the desktop, the desktop's colour scheme. On each
// change the application palette takes it (Qt's own menus, combo-box popups
// and tool tips), and every top-level window, card and overlay that takes a
// theme (ui::ThemeTarget), shown or kept hidden for later, is handed the
// new value. Each window is restyled in an event-loop turn of its own, the
// active one first, then the other shown ones, then the hidden ones, so
// each repaints as soon as it is restyled rather than after all of them;
// a hidden window shown before its turn takes the theme as it is shown.
// The shown windows waiting for their turn do not paint meanwhile: the new
// application palette would have each repaint at once in its old style,
// all of them in one turn, and again in its own. A window restyled in one
// turn paints in the next.
// GUI thread.
class LiveTheme final : public QObject {
    Q_OBJECT
public:
    LiveTheme(SettingsStore* store, QObject* parent);
    // The desktop's palette goes back to the application.
    ~LiveTheme() override;

    const ui::Theme& theme() const { return m_theme; }

    // Works the theme out again; applies and hands it round when it changed.
    void refresh();

    // Whether windows still wait for the current theme.
    bool handingRound() const { return !m_waiting.isEmpty(); }

Q_SIGNALS:
    // A window is about to be restyled in the new theme, in its turn.
    void handing(QWidget* window);
    // A window (and the cards over it) was restyled in the new theme.
    void handed(QWidget* window);
    // After every window was handed the new theme.
    void changed(const ui::Theme& theme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    // Restyles the next waiting window and leaves the rest to later turns.
    void handNext();
    // `paintNow`: the window paints in this turn, not the next (one being
    // shown does).
    void handTo(QWidget* window, bool paintNow);
    // Lets a window held back from painting paint again.
    void release(QWidget* window);

    SettingsStore* m_store = nullptr;
    QString m_mode;
    ui::Theme m_theme;
    // Windows not yet handed the current theme, in the order they get it.
    QList<QPointer<QWidget>> m_waiting;
    // Of those, the ones whose updates were switched off until their turn.
    QList<QPointer<QWidget>> m_held;
    // The window restyled in this turn, to paint in the next.
    QPointer<QWidget> m_paintNext;
    // The next window's turn: a timer, not a posted call, so the paints a
    // restyle asked for run before the next window is restyled.
    QTimer m_turn;
};

} // namespace kivrel
