#pragma once

#include "ui/ThemeTarget.h"

#include <QPointer>
#include <QWidget>

namespace kivrel::platform {
class IWindowController;
}

namespace kivrel::ui::dialogs {

class DialogCard;

// A card shown inside its window: a dim layer over the whole window with
// the card near the upper middle. One card per window is seen at a time;
// later cards for the same window wait in a queue, in order of arrival.
class DialogSheet : public QWidget {
    Q_OBJECT
public:
    DialogSheet(QWidget* window, DialogCard* card);
    ~DialogSheet() override;

    // The sheet over w's window, presented at once or queued; null when w
    // has no visible, non-minimised window.
    static DialogSheet* attach(QWidget* w, DialogCard* card);
    // Card of the sheet shown over w's window; with w null, of the first
    // shown sheet.
    static DialogCard* activeCard(QWidget* w);
    static int count();
    // The cards of every sheet over w's window, shown or queued, in
    // `theme`, with their dim layers.
    static void setTheme(QWidget* w, const Theme& theme);
    // Schedules the next queued sheet of the window for the next pass of
    // the event loop, when none is shown.
    static void pump(QWidget* window);

    void present();
    void fit();
    void dismiss();

    DialogCard* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCard();

    QPointer<QWidget> m_window;
    QPointer<DialogCard> m_card;
    QPointer<QWidget> m_focusBefore;
    bool m_presented = false;
};

// A frameless top-level window around a card, for dialogs without a usable
// parent window. Opens above the centre of the screen under the pointer,
// inside its available area.
class FloatingDialog : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    explicit FloatingDialog(DialogCard* card);
    ~FloatingDialog() override;

    static FloatingDialog* open(DialogCard* card, platform::IWindowController* controller);
    static FloatingDialog* latest();
    // Closes every floating card; their cards answer as cancelled.
    static void closeAll();
    static int count();

    DialogCard* card() const { return m_card; }
    // The card and the frame around it in `theme`.
    void setTheme(const Theme& theme) override;
    // False when no compositor can show translucent windows: the card is
    // then drawn opaque, without a shadow margin.
    bool isTranslucent() const { return m_translucent; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToCard();

    QPointer<DialogCard> m_card;
    bool m_translucent = true;
};

// True when the windowing system can show translucent top-level windows
// (on X11: a compositing manager owns the _NET_WM_CM_Sn selection).
bool translucentWindowsAvailable();

} // namespace kivrel::ui::dialogs
