#pragma once

#include <QObject>

#include <functional>

namespace kivrel {

// Ends Kivrel from whatever state it is in, for every way of asking: the
// tray's and the menu window's Quit, quit signals (log-out, Ctrl+C), an
// update's restart. Qt's own quit asks every window to close and gives up
// when one refuses (the settings window only hides), so it is not used.
// Instead: the owner's orderly work first (what must be written is
// finished), then every open window closes (each keeps what it keeps at a
// close; none may refuse, see ui::applicationEnding), then the event loop
// ends. A second request while ending does nothing.
class AppShutdown : public QObject {
    Q_OBJECT
public:
    using EndLoop = std::function<void(int exitCode)>;

    explicit AppShutdown(std::function<void()> orderlyWork, QObject* parent = nullptr);
    // `endLoop` ends the event loop (QCoreApplication::exit by default).
    AppShutdown(std::function<void()> orderlyWork, EndLoop endLoop, QObject* parent = nullptr);
    ~AppShutdown() override;

    void request(int exitCode = 0);
    bool isEnding() const { return m_ending; }

    // Closes every open top-level window and popup; one that refuses is
    // hidden, and the others close all the same.
    static void closeOpenWindows();

private:
    std::function<void()> m_orderlyWork;
    EndLoop m_endLoop;
    bool m_ending = false;
};

} // namespace kivrel
