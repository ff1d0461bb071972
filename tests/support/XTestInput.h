#pragma once

#include <QList>
#include <QPoint>
#include <QStringList>

#include <functional>

namespace kivrel::test {

// Real input through the X server's XTest extension, as a user would give it.
// Every call waits until the server has processed the events it sent.
class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool isValid() const;

    // Keys by X keysym name ("a", "Return", "Control_L", "Num_Lock").
    bool pressKey(const QString& keysymName);
    bool releaseKey(const QString& keysymName);
    // Presses the modifiers in order, taps the key, releases in reverse.
    bool tapKey(const QString& keysymName, const QStringList& modifiers = {});

    void moveTo(const QPoint& globalPos);
    void pressButton(int button = 1);
    void releaseButton(int button = 1);
    void click(const QPoint& globalPos, int button = 1);
    // Clicks the point `local` of the top-level X window `window` once the
    // server shows the window and would give a press there to it. A window
    // shown again may count as exposed in Qt, at its old place or at none,
    // before the window manager has mapped it anew, so a point mapped to the
    // screen by the toolkit then may lie anywhere. False, and nothing
    // clicked, when that does not come within the hang guard.
    bool clickInWindow(unsigned window, const QPoint& local, int button = 1);
    // Two clicks where the pointer rests, sent in one go: the server stamps
    // them a moment apart however busy the machine is, so they make a
    // double-click. `gapMs` makes the server wait that long before the
    // second press, as a hand would.
    void doubleClick(int button = 1, int gapMs = 0);
    void drag(const QPoint& from, const QPoint& to, int steps = 10);

    // One step of input for sendInOneGo().
    struct Stroke {
        enum Kind { KeyPress, KeyRelease, ButtonPress, ButtonRelease, Move };
        Kind kind = Move;
        QString key; // keys: the keysym name
        int button = 1;
        QPoint pos; // moves: where to
    };
    // Sends every stroke at once and then waits until the server has
    // handled them: it takes them back to back, many within one
    // millisecond, as from a fast hand or a remote desktop. False (and
    // nothing sent) when a key name is unknown.
    bool sendInOneGo(const QList<Stroke>& strokes);
    // A left-button drag that the window manager carries out (a move or a
    // resize it was asked for on the press). It follows the pointer only
    // once it has read the request and taken the pointer, which on a busy
    // machine may be after the pointer has reached the end; a release before
    // that leaves the window where it was. So the pointer stirs at `to`
    // until `started` holds (or the hang guard ends it), then lets go.
    // Returns `started()` as it was at the release.
    bool windowManagerDrag(const QPoint& from, const QPoint& to, const std::function<bool()>& started);

    QPoint pointerPosition() const;
    // Where the X server has the top-left of `window` now, in root
    // coordinates: toolkits may learn of a window manager's move only once
    // it ends.
    QPoint windowOrigin(unsigned window) const;
    // The innermost window the server would give a press at `globalPos` to
    // now, shapes and stacking as it has them (0 outside every window but
    // the root). A toolkit takes its window's new size or place as asked,
    // while the server applies it only once the window manager has; a click
    // sent before then lands where the window was.
    unsigned windowAt(const QPoint& globalPos) const;
    // Whether a window manager has `window` in its hands (WM_STATE Normal or
    // Iconic). A client that withdraws a window must wait until this ends
    // before it maps the window again (ICCCM 4.1.4); Qt does not, and a
    // window manager still unmanaging it then takes it up twice.
    bool isManaged(unsigned window) const;
    // The window the server gives the keys to now, and the one the window
    // manager names active (_NET_ACTIVE_WINDOW; 0 without one).
    unsigned inputFocus() const;
    unsigned activeWindow() const;
    // The X modifier and lock state (Shift 0x1, Lock 0x2, Control 0x4, Mod1
    // 0x8 .. Mod5 0x80) as the server has it now.
    unsigned modifierState() const;
    // The pointer buttons the server has down now (Button1 0x100 ..
    // Button5 0x1000).
    unsigned buttonState() const;

private:
    struct Private;
    Private* d;
};

// Processes Qt events for `ms` milliseconds.
void pumpEvents(int ms);

// Handles events until a pass finds none ready, so a chain of posted events
// (a restyle's layout requests, then the scroll ranges they change) has run
// to its end however long a busy machine kept this thread waiting. Timers
// that keep firing end it after a minute at most.
void drainEvents();

} // namespace kivrel::test
