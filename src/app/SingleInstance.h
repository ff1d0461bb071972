#pragma once

#include "app/InstanceName.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kivrel {

// The user's private runtime folder for the lock and the socket:
// $XDG_RUNTIME_DIR when it is a real folder of this user that nobody else may
// enter, else "<tmp>/kivrel-runtime-<uid>" (made 0700). Empty, with a reason
// in `error`, when neither is private to this user.
QString instanceRuntimeDir(QString* error = nullptr);

// What a second start asks the running instance to do: one line of compact
// JSON ending in a line feed.
struct HandOverRequest {
    bool capture = false;
    QStringList files; // absolute paths as sent
    bool history = false;
    bool settings = false;

    QByteArray toLine() const;
    // Bytes that are not a JSON object give the empty request.
    static HandOverRequest fromLine(const QByteArray& line);
};

// Timings of the sending side; the defaults bound the wait to about 6 s.
struct HandOverTiming {
    int attempts = 15;
    int connectWaitMs = 200;
    int retrySleepMs = 200;
    int writeWaitMs = 1000;
};

// Sends `request` to the instance listening at `serverPath`. True only when
// the whole line went out to a connected instance.
bool sendHandOver(const QString& serverPath, const HandOverRequest& request,
    const HandOverTiming& timing = {}, QString* error = nullptr);

// What the running instance does with a request.
struct HandOverActions {
    std::function<void(const QString& path)> openRecording;
    std::function<void()> showHistory;
    std::function<void()> startCapture;
    std::function<void()> showSettings;
};

// Hands every file to the opener (a recording package or a video opens in
// the video editor; the opener names any other file and why it cannot be
// opened), then shows the history, then starts a capture; the settings
// window only when nothing at all was asked.
void carryOutHandOver(const HandOverRequest& request, const HandOverActions& actions);

} // namespace kivrel
