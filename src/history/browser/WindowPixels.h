#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QWidget;

namespace kivrel::platform {
class ServerRoundTrip;
}

namespace kivrel::ui {

// Qt hands a flushed frame to the X server in memory both share, and its
// next paint over those pixels first asks the server for a reply, so as not
// to draw over what the server may still be copying. On a busy machine that
// round trip waits for the server to get a processor, in front of the next
// paint. Called a moment after a paint of `widget`, while the event loop is
// idle, the question finds the copy done and the next paint starts at once.
// Nothing is drawn: an opaque window's backing store is only waited for,
// and a translucent one (which Qt would clear) is left alone.
void settleWindowPixels(QWidget* widget);

// Settles the window's pixels after each paint of a widget
// (settleWindowPixels) without holding the GUI thread while the server
// copies: on the turn after the paint (its frame flushed by then) a question
// is sent without waiting, its reply looked for on later turns of the event
// loop, and only once it is in (the server has done all asked before it,
// the copy too) are the pixels settled, which then takes the server a
// moment. The window's pixels are settled also when the widget was hidden
// meanwhile (the viewer's page left for the grid): the next paint there
// would wait for the same copy. The timer, named `timerName` and a child of
// the widget, is active until then.
class WindowPixelsSettle : public QObject {
public:
    WindowPixelsSettle(QWidget* widget, const QString& timerName);
    ~WindowPixelsSettle() override;

    // After each paint of the widget.
    void painted();

private:
    void check();

    QPointer<QWidget> m_widget;
    QTimer* m_timer = nullptr;
    // The question to the display server in flight, if any.
    std::unique_ptr<platform::ServerRoundTrip> m_roundTrip;
    QElapsedTimer m_asked;
};

} // namespace kivrel::ui
