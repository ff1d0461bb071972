#pragma once

#include "record/InputStore.h"

#include <QFile>
#include <QString>

namespace kivrel::record {

// A recording's "mouse.json" and "key.json" while it runs: the header line
// first, then the events appended in the files' own format as they come,
// each batch handed to the system at once, so that a process that dies
// leaves both files readable up to the last batch. The finished recording
// writes them whole again from everything it heard.
class LiveInputFiles {
public:
    LiveInputFiles() = default;
    LiveInputFiles(const LiveInputFiles&) = delete;
    LiveInputFiles& operator=(const LiveInputFiles&) = delete;

    // Creates both files in `folder` (private to the user), "mouse.json"
    // with the header of `header` (its events are left out). False when
    // either cannot be made; nothing is appended then.
    bool open(const QString& folder, const InputStore& header);
    bool isOpen() const { return m_mouse.isOpen() && m_keys.isOpen(); }
    // Appends the events of `events` (their header is left out). False once
    // a write failed; the files then stay as they were last written whole.
    bool append(const InputStore& events);
    void close();

private:
    QFile m_mouse;
    QFile m_keys;
};

} // namespace kivrel::record
